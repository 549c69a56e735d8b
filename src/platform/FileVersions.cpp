// File versions and modes through stat on POSIX systems; elsewhere what Qt
// tells of the file, which keeps a file's attributes on its own.
#include "platform/FileVersions.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX
namespace {

qint64 ModifiedNs(const struct stat &status)
{
#ifdef Q_OS_DARWIN
    const timespec &time = status.st_mtimespec;
#else
    const timespec &time = status.st_mtim;
#endif
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace
#endif

TFileVersion FileVersionOf(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {true, ModifiedNs(status), qint64(status.st_size), quint64(status.st_dev), quint64(status.st_ino)};
#else
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {true, info.lastModified().toMSecsSinceEpoch() * 1000000, info.size(), 0, 0};
#endif
}

bool TakeModeAndOwner(int handle, const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    // Owner first: a change of owner clears the set-user and set-group bits.
    if (::fchown(handle, status.st_uid, status.st_gid) != 0)
        (void)::fchown(handle, static_cast<uid_t>(-1), status.st_gid);
    return ::fchmod(handle, status.st_mode & 07777) == 0;
#else
    Q_UNUSED(handle);
    return QFileInfo::exists(path);
#endif
}
