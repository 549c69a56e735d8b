// The user texts of the find-files dialog, the file properties and the quick
// file viewer.
#pragma once

#include <QString>

// Fixed captions of the find-files dialog, up to the first placeholder text.
inline const QString rsFindFiles = QStringLiteral("Find files");
inline const QString rsSearchFor = QStringLiteral("Search for");
inline const QString rsSearchIn = QStringLiteral("Search in");
inline const QString rsMaskHint = QStringLiteral("Please specify a mask such as *.m, etc.");
inline const QString rsAutoComplete = QStringLiteral("Auto complete");
inline const QString rsCurrentFolder = QStringLiteral("Current folder");
inline const QString rsWithSubfolders = QStringLiteral("Current folder including subfolders");
inline const QString rsOctaveSearchPaths = QStringLiteral("Octave Search Paths");
inline const QString rsCustomFolder = QStringLiteral("Custom ...");
inline const QString rsFindText = QStringLiteral("Find Text");
inline const QString rsMatchCase = QStringLiteral("Match case");
inline const QString rsResults = QStringLiteral("Results");
// %1 is the number of subfolders found so far, summed over all the folders searched.
inline const QString rsDirectoriesFound = QStringLiteral("%1 directories found.");
// The search fills this with 0 for %1 and the running count of files matching the pattern for %2.
inline const QString rsFilesLocated = QStringLiteral("%1 / %2 : files located.");
// %1 is the one-based number of the file being searched, %2 the number of files, and %3 its path.
inline const QString rsSearchingFile = QStringLiteral("%1 / %2 : %3");
// Three counts, in this order: files found, folders searched and files searched.
inline const QString rsSearchDone = QStringLiteral("%1 files found. %2 folders and %3 files are searched.");
inline const QString rsSearchCanceled = QStringLiteral("Search is canceled by user");
inline const QString rsUpdateOctavePaths = QStringLiteral("Octave paths should be updated before this action.");
inline const QString rsFoldersNotRead = QStringLiteral("Following directory could not be read.");
// %1 is the file's name.
inline const QString rsNotTextFile = QStringLiteral("File \"%1\" not a text (ascii) file. Aborting...");
inline const QString rsOnlyOneImport = QStringLiteral("Only one file is allowed to be imported");
// Shown captions of a result in the searched folder start with this in place
// of that folder.
inline const QString rsShortenedFolder = QStringLiteral(".../");

// Texts of the file properties and the quick viewer.
inline const QString rsFileProperties = QStringLiteral("File Properties");
inline const QString rsFileContents = QStringLiteral("File contents");
// Begins with a space because it is meant to follow the name it is joined to.
inline const QString rsCannotBeRead = QStringLiteral(" cannot be read.");
// Begins with a space for the same reason.
inline const QString rsNeitherTextNorPicture =
    QStringLiteral(" holds binary data: it is neither text nor a picture and is not shown.");
// %1 and %2 are size texts, the part shown and the whole file.
inline const QString rsRestNotShown = QStringLiteral("Only the first %1 of %2 are shown: the rest of the file is not.");
