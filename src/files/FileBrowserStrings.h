// The user texts of the folder browser, its archives, the file clipboard and
// the folder path bar.
#pragma once

#include <QString>

inline const QString rsfilefolder = QStringLiteral("Folder");
inline const QString rsDirectoryContent = QStringLiteral("Directory content");
inline const QString rsPickDirectoryName = QStringLiteral("Please pick a valid directory name");
inline const QString rsPickFileName = QStringLiteral("Please pick a valid file name");
inline const QString rsDirectoryExists = QStringLiteral("Selected directory already exists");
inline const QString rsCannotCreateDirectory = QStringLiteral("Kelmora can't create the directory");
inline const QString rsFileNameExists = QStringLiteral("Selected file name already exists");
inline const QString rsCannotCreateFile = QStringLiteral("Kelmora can't create the file");
inline const QString rsRenameCaption = QStringLiteral("Rename selected file/folder");
inline const QString rsSelectValidName = QStringLiteral("Please select a valid name");
inline const QString rsCannotRename = QStringLiteral("Cannot rename file/folder");
// %1 is the entry name.
inline const QString rsNameTaken = QStringLiteral("An entry named %1 already exists");
// %1 is the name as typed, shown between quotes.
inline const QString rsNotSingleName =
    QStringLiteral("\"%1\" is not a valid name: it must be one name without a folder part or control characters");
// %1 is the number of files.
inline const QString rsConfirmDelete = QStringLiteral("Are you sure you want to delete all %1 file(s)?");
inline const QString rsCouldNotDelete = QStringLiteral("Following file(s) could't be deleted");
inline const QString rsNonFoldersSelected =
    QStringLiteral("Selected items include non folders. Do you still want to add folders among selected items?");
// %1 is the number of folders.
inline const QString rsFoldersWillBeAdded =
    QStringLiteral("%1 folders will be added to search paths. Would you like to continue?");
// This text, rsNotFoundOnDisk and rsPasteIntoItself begin with a space because the copy code
// appends each one directly after the path, then a line break, giving one line of the report's
// failures per entry.
inline const QString rsCannotBeCopied = QStringLiteral(" cannot be copied.");
inline const QString rsNotFoundOnDisk = QStringLiteral(" is not found on disk.");
inline const QString rsPasteIntoItself = QStringLiteral(" cannot be pasted into itself.");
// %1 takes the folder count, %2 the file count.
inline const QString rsFoldersAndFilesFound = QStringLiteral("%1 folders and %2 files found.");
inline const QString rsCompressingTo = QStringLiteral("Compressing to %1 %2 completed.");
// Follows "path: " in the message for a special file in an archive write, which is why it begins
// in lower case.
inline const QString rsNotARegularFile = QStringLiteral("it is a pipe, socket or device, which is never read");
inline const QString rsSpecialFilesSkipped =
    QStringLiteral("Pipes, sockets and devices are never read; these were left out:");
// Heading above the files that share an entry name; at most twenty paths are listed under it, and
// rsArchiveMoreLosses counts the rest.
inline const QString rsArchiveSharedNames = QStringLiteral(
    "These files would be stored under the same name in the flat archive; unpacking it keeps only one file "
    "of each name:");
// Heading above the sorted empty folders, listed under the same limit of twenty.
inline const QString rsArchiveEmptyFolders = QStringLiteral("These empty folders are not stored in the archive:");
// %1 is the count beyond the twenty listed: 23 paths give "... and 3 more."
inline const QString rsArchiveMoreLosses = QStringLiteral("... and %1 more.");
// Ends the question text after the listed losses.
inline const QString rsArchiveWriteAnyway = QStringLiteral("Write the archive anyway?");
inline const QString rsNoPathsFound = QStringLiteral("No paths found.");
inline const QString rsDirectoryNotFound = QStringLiteral("Directory not found");
inline const QString rsCurrentPath = QStringLiteral("Current Path:");
