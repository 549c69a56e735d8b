// Folder-tree walks.
#include "files/FolderTree.h"

#include "core/FileUtilities.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// A breadth-first walk: work is a queue taken from the front and added to at the back, so each
// depth is finished before the next one starts. found gets the running count after each subfolder,
// starting at 1. Answering false returns what was collected so far and drops the rest of the
// queue.
QStringList WalkFolderTree(const QString &folder, THiddenFolders hidden, const std::function<bool(int found)> &found)
{
    QStringList result;
    // Each queued folder ends with a separator, so current + fileName makes the child's path.
    QStringList work{WithTrailingSeparator(folder)};
    while (!work.isEmpty()) {
        const QString current = work.takeFirst();
        // Never a link: it may lead back up the tree or out of it.
        const QDir::Filters filters = QDir::Dirs | QDir::NoDotAndDotDot |
                                      (hidden == THiddenFolders::Include ? QDir::Hidden : QDir::Filters());
        // Without QDir::Hidden, hidden folders are not listed at all, so nothing below them is
        // reached.
        QDirIterator entries(current, filters);
        while (entries.hasNext()) {
            const QFileInfo info = entries.nextFileInfo();
            if (info.isSymLink())
                continue;
            const QString subfolder = current + info.fileName();
            result.append(subfolder);
            work.append(WithTrailingSeparator(subfolder));
            if (!found(static_cast<int>(result.size())))
                return result;
        }
    }
    return result;
}

} // namespace

// A callback that always answers true, so this walk never stops early.
QStringList CollectFolderTree(const QString &folder, THiddenFolders hidden)
{
    return WalkFolderTree(folder, hidden, [](int) { return true; });
}

// This form always leaves out hidden folders.
QStringList CollectFolderTree(const QString &folder, const std::function<bool(int found)> &found)
{
    return WalkFolderTree(folder, THiddenFolders::Skip, found);
}

QStringList ListSubfolders(const QString &folder)
{
    // Hidden folders are always listed here. Entries come unsorted, then sort() orders them
    // case-sensitively, so "Zeta" comes before "alpha".
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    names.sort();
    return names;
}

bool IsSameOrBelow(const QString &path, const QString &folder)
{
    // A path that does not exist has an empty canonical path, so a missing path or folder gives
    // false.
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalPath.isEmpty() || canonicalFolder.isEmpty())
        return false;
    // The trailing separator keeps "/a/bc" from counting as below "/a/b".
    return canonicalPath == canonicalFolder || canonicalPath.startsWith(WithTrailingSeparator(canonicalFolder));
}
