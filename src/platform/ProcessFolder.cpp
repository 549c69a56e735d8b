// Linux names a process's current folder by the link /proc/<pid>/cwd; other
// systems give no such view here.
#include "platform/ProcessFolder.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <climits>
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
    return QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(length)));
#else
    Q_UNUSED(processId);
    return std::nullopt;
#endif
}
