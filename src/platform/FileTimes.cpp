// Modification times by path.
#include "platform/FileTimes.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif

// Sets the modification time by path, so folders work as well as files.
bool SetModificationTime(const QString &path, const QDateTime &time)
{
#ifdef Q_OS_UNIX
    const qint64 ms = time.toMSecsSinceEpoch();
    timespec times[2];
    times[0].tv_sec = 0;
    // UTIME_OMIT leaves the access time unchanged, and its tv_sec is then ignored.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(ms / 1000);
    // Splits milliseconds into seconds and nanoseconds: 1500 ms gives 1 s and 500000000 ns.
    times[1].tv_nsec = static_cast<long>((ms % 1000) * 1000000);
    // AT_SYMLINK_NOFOLLOW sets a link's own time, not its target's.
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
#else
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.setFileTime(time, QFileDevice::FileModificationTime);
#endif
}
