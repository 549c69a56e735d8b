// Zip and tar archives of the folder browser's selection: the files to pack
// (the selected files, then every file of every selected folder tree), the
// archive's name beside the first selected entry, and the writing itself.
// Archives are flat: each file is stored under its bare name. A write that
// fails leaves no partial archive behind and says why.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

enum class TArchiveKind { Zip, Tar };

struct TArchiveContent {
    QStringList Folders;  // the selected folders, each followed by its tree
    QStringList Files;
};

// Collects what the selected paths hold; found(folders, files) reports the
// counts as the lists grow.
TArchiveContent CollectArchiveContent(const QStringList &selection,
                                      const std::function<void(int folders, int files)> &found = {});

// The archive beside the entry: a folder gets the extension appended, a
// file has its extension replaced.
QString ArchivePathFor(const QString &firstSelected, TArchiveKind kind);
// "x.zip" when no file, folder or link of that name exists, else "x_1.zip",
// "x_2.zip", ...
QString UniqueArchiveName(const QString &path, TArchiveKind kind);

// Writes the files into a new archive at target. progress gets the share
// done in percent. Nothing on success, else the reason; the target is then
// left as it was before.
std::optional<QString> WriteArchive(TArchiveKind kind, const QString &target, const QStringList &files,
                                    const std::function<void(double percent)> &progress = {});
