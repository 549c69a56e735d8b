// Linux names a process's current folder by the link /proc/<pid>/cwd and the
// system call its main thread waits in by /proc/<pid>/syscall; other systems
// give no such view here.
#include "platform/ProcessFolder.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <climits>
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

std::optional<bool> ProcessWaitsForInput(qint64 processId)
{
#ifdef Q_OS_LINUX
    if (processId <= 0)
        return std::nullopt;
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
