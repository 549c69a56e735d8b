// Copying, moving and deleting files and folders.
#include "files/FileTransfer.h"

#include "core/FileUtilities.h"
#include "files/FileBrowserStrings.h"
#include "files/FolderTree.h"
#include "platform/FileLinks.h"
#include "platform/FileTimes.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// A dangling link is still an entry that takes its name.
bool Taken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString WithoutTrailingSeparator(QString path)
{
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(QDir::separator())))
        path.chop(1);
    return path;
}

// The copy of one entry that is no special file: a file under a new time
// stamp, a link as a link (what it points to is never read), a folder as a
// whole tree.
bool CopyEntry(const QFileInfo &source, const QString &target, QStringList &skipped)
{
    if (source.isSymLink())
        return CopySymbolicLink(source.filePath(), target);
    if (source.isDir())
        return CopyFolder(source.filePath(), target, skipped);
    return QFile::copy(source.filePath(), target);
}

bool TransferList(const QStringList &paths, const QString &destination, bool move, TTransferReport &report)
{
    bool allCopied = true;
    const QString folder = WithTrailingSeparator(destination);
    for (const QString &entry : paths) {
        const QString path = WithoutTrailingSeparator(entry);
        const QFileInfo source(path);
        if (!Taken(path)) {
            report.Failures += path + rsNotFoundOnDisk + u'\n';
            allCopied = false;
            continue;
        }
        // Opening a pipe for its "contents" waits for a writer for ever.
        if (IsSpecialFile(source)) {
            report.Skipped.append(path);
            continue;
        }
        if (source.isDir() && !source.isSymLink() && IsSameOrBelow(folder, path)) {
            report.Failures += path + rsPasteIntoItself + u'\n';
            allCopied = false;
            continue;
        }
        const QString target = UniqueCopyName(folder + source.fileName());
        const qsizetype skippedBefore = report.Skipped.size();
        if (!CopyEntry(source, target, report.Skipped)) {
            report.Failures += path + rsCannotBeCopied + u'\n';
            allCopied = false;
            continue;
        }
        // A folder with a special file left out is not moved in full: its
        // source stays, the copy beside it.
        if (move && report.Skipped.size() == skippedBefore)
            DeleteEntry(path);
    }
    return allCopied;
}

} // namespace

QString UniqueCopyName(const QString &target)
{
    const QString path = WithoutTrailingSeparator(target);
    const QFileInfo info(path);
    if (!Taken(path))
        return path;
    QString base = path;
    QString extension;
    if (!info.isDir()) {
        const qsizetype dot = path.lastIndexOf(u'.');
        const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(QDir::separator()));
        if (dot > slash + 1) {
            base = path.left(dot);
            extension = path.mid(dot);
        }
    }
    QString candidate = base + QStringLiteral("_copy") + extension;
    for (int n = 1; Taken(candidate); ++n)
        candidate = base + QStringLiteral("_copy (") + QString::number(n) + u')' + extension;
    return candidate;
}

bool CopyFolder(const QString &source, const QString &target, QStringList &skipped)
{
    const QString from = WithTrailingSeparator(source);
    const QString to = WithTrailingSeparator(target);
    // The whole tree is listed before anything is written, so a copy that
    // lands inside its own source cannot feed itself.
    QStringList folders;
    QList<QFileInfo> entries;
    QStringList work{from};
    while (!work.isEmpty()) {
        QDirIterator walk(work.takeFirst(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (walk.hasNext()) {
            const QFileInfo info = walk.nextFileInfo();
            if (info.isDir() && !info.isSymLink()) {
                folders.append(info.filePath().mid(from.size()));
                work.append(WithTrailingSeparator(info.filePath()));
            } else if (IsSpecialFile(info)) {
                skipped.append(info.filePath());
            } else {
                entries.append(info);
            }
        }
    }
    bool ok = QDir().mkpath(to);
    for (const QString &folder : std::as_const(folders))
        ok = QDir().mkpath(to + folder) && ok;
    for (const QFileInfo &entry : std::as_const(entries)) {
        const QString copy = to + entry.filePath().mid(from.size());
        if (!CopyEntry(entry, copy, skipped)) {
            ok = false;
            continue;
        }
        if (!entry.isSymLink())
            SetModificationTime(copy, entry.lastModified());
    }
    // Deepest first: filling a folder changes its time stamp.
    for (auto folder = folders.crbegin(); folder != folders.crend(); ++folder)
        SetModificationTime(to + *folder, QFileInfo(from + *folder).lastModified());
    SetModificationTime(to, QFileInfo(from).lastModified());
    return ok;
}

bool CopyFileList(const QStringList &paths, const QString &destination, TTransferReport &report)
{
    return TransferList(paths, destination, false, report);
}

bool MoveFileList(const QStringList &paths, const QString &destination, TTransferReport &report)
{
    return TransferList(paths, destination, true, report);
}

bool DeleteEntry(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}
