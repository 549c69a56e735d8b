// Small file trees for the folder browser's tests, written into a temporary
// folder from a list of relative paths ("sub/" makes a folder).
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

inline void MakeTree(const QString &root, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString path = root + u'/' + entry;
        if (entry.endsWith(u'/')) {
            QDir().mkpath(path);
            continue;
        }
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(entry.toUtf8());
    }
}

// Every entry below the folder as relative paths ("sub/" for folders), sorted;
// links are listed, not followed.
inline QStringList ListTree(const QString &root)
{
    QStringList found;
    QStringList work{root};
    while (!work.isEmpty()) {
        const QString folder = work.takeFirst();
        for (const QFileInfo &info :
             QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            const QString relative = info.filePath().mid(root.size() + 1);
            if (info.isDir() && !info.isSymLink()) {
                found << relative + u'/';
                work << info.filePath();
            } else {
                found << relative;
            }
        }
    }
    found.sort();
    return found;
}
