// Zip and tar archives of the folder browser's selection: the files to pack
// (the selected files, then every file of every selected folder tree, hidden
// folders included), the archive's name beside the first selected entry, and
// the writing itself. Archives are flat: each file is stored under its bare
// name. A link is stored as a link, never with its target's contents; pipes,
// sockets and devices are never opened and are left out by name. A write
// that fails leaves no partial archive behind and says why.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

enum class TArchiveKind { Zip, Tar };

struct TArchiveContent {
    QStringList Folders;       // the selected folders, each followed by its tree
    QStringList Files;         // files and links, in the order they are packed
    QStringList Skipped;       // pipes, sockets and devices, left out
    QStringList EmptyFolders;  // folders holding no entry, which a flat archive cannot keep
};

// Collects what the selected paths hold; found(folders, files) reports the
// counts as the lists grow.
TArchiveContent CollectArchiveContent(const QStringList &selection,
                                      const std::function<void(int folders, int files)> &found = {});

// What unpacking the flat archive would not give back, as the question put
// before writing it: the files that share an entry name (unpacking keeps one
// of each) and the empty folders; nothing when there are neither.
std::optional<QString> ArchiveLossQuestion(const TArchiveContent &content);

// The archive beside the entry: a folder gets the extension appended, a
// file has its extension replaced.
QString ArchivePathFor(const QString &firstSelected, TArchiveKind kind);
// "x.zip" when no file, folder or link (a dangling one too) of that name
// exists, else "x_1.zip", "x_2.zip", ...: the archive never replaces a folder
// nor writes through a link.
QString UniqueArchiveName(const QString &path, TArchiveKind kind);

// Writes the files (links as links) into a new archive at target; a zip
// takes no padding after its last entry. progress gets the share done in
// percent. A pipe, socket or device among the files fails the write. Nothing
// on success, else the message for the user, naming the archive; the target
// is then left as it was before.
std::optional<QString> WriteArchive(TArchiveKind kind, const QString &target, const QStringList &files,
                                    const std::function<void(double percent)> &progress = {});
