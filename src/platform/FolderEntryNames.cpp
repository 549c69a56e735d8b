// Folder entry names: readdir on POSIX systems, Qt's iterator elsewhere.
#include "platform/FolderEntryNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <cstring>
#endif

bool ForEachEntryName(const QString &folder, const std::function<bool(const QByteArray &name)> &found)
{
#ifdef Q_OS_UNIX
    DIR *stream = ::opendir(QFile::encodeName(folder).constData());
    if (!stream)
        return false;
    // One buffer serves every entry: setRawData points it at the dirent's bytes without copying,
    // so a name is valid only during its call to found and must be copied to be kept.
    QByteArray name;
    while (const dirent *entry = ::readdir(stream)) {
        // readdir reports the dot entries, which the contract leaves out.
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        name.setRawData(entry->d_name, static_cast<qsizetype>(std::strlen(entry->d_name)));
        if (!found(name))
            break;
    }
    ::closedir(stream);
    // Stopping early through found still counts as a readable folder.
    return true;
#else
    if (!QDir(folder).exists())
        return false;
    // Hidden and System are added so that this listing, like readdir's, leaves out nothing but the
    // dot entries.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        // Names come back decoded from Qt and are encoded again to match the POSIX branch.
        if (!found(QFile::encodeName(entries.fileName())))
            break;
    }
    return true;
#endif
}
