// Linux names a process's current folder by the link /proc/<pid>/cwd, the
// system call its main thread waits in by /proc/<pid>/syscall and its
// standard input by /proc/<pid>/fd/0; other systems give no such view here.
#include "platform/ProcessFolder.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <climits>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

std::optional<QString> ProcessCurrentFolder(qint64 processId)
{
#ifdef Q_OS_LINUX
    if (processId <= 0)
        return std::nullopt;
    const QByteArray link = "/proc/" + QByteArray::number(processId) + "/cwd";
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(link.constData(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
        return std::nullopt;
    const QString folder = QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(length)));
    // The link of a removed folder ends in this; a folder that really is
    // named so exists.
    static const QLatin1String removed(" (deleted)");
    if (folder.endsWith(removed) && !QFileInfo(folder).isDir())
        return folder.chopped(removed.size());
    return folder;
#else
    Q_UNUSED(processId);
    return std::nullopt;
#endif
}

#ifdef Q_OS_LINUX
namespace {

// Whether the pipe that is the process's standard input still holds bytes it
// has not read; nothing when its input is no pipe or cannot be opened. The
// pipe is opened anew through the process's own descriptor, for reading and
// without waiting, only to be asked.
std::optional<bool> InputPipeHoldsUnread(qint64 processId)
{
    const QByteArray input = "/proc/" + QByteArray::number(processId) + "/fd/0";
    const int descriptor = ::open(input.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    struct stat status {};
    int unread = 0;
    const bool known = ::fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode)
                       && ::ioctl(descriptor, FIONREAD, &unread) == 0;
    ::close(descriptor);
    if (!known)
        return std::nullopt;
    return unread > 0;
}

} // namespace
#endif

std::optional<bool> ProcessWaitsForInput(qint64 processId)
{
#ifdef Q_OS_LINUX
    if (processId <= 0)
        return std::nullopt;
    // The system shows a reader that a write has just woken, but that has not
    // run yet, still in its read: the bytes it has yet to take tell it apart.
    // Asked first, so that a read seen afterwards, with nobody else writing,
    // waits for bytes not yet sent.
    if (InputPipeHoldsUnread(processId).value_or(false))
        return false;
    QFile file(QStringLiteral("/proc/%1/syscall").arg(processId));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // "number arg1 ...": a running thread reads "running", one waiting
    // elsewhere names another call or argument.
    const QList<QByteArray> fields = file.readLine(256).simplified().split(' ');
    if (fields.at(0).isEmpty())
        return std::nullopt;
    bool numbered = false;
    const long call = fields.at(0).toLong(&numbered);
    return numbered && call == SYS_read && fields.size() > 1 && fields.at(1) == "0x0";
#else
    Q_UNUSED(processId);
    return std::nullopt;
#endif
}
