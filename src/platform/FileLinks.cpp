// Symbolic links on POSIX systems by their own target text; elsewhere Qt's
// link call with the resolved target.
#include "platform/FileLinks.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#include <vector>
#endif

bool CopySymbolicLink(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isSymLink())
        return false;
#ifdef Q_OS_UNIX
    const QByteArray link = QFile::encodeName(source);
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink(link.constData(), buffer.data(), buffer.size() - 1);
    if (length < 0)
        return false;
    buffer[static_cast<size_t>(length)] = '\0';
    return ::symlink(buffer.data(), QFile::encodeName(target).constData()) == 0;
#else
    return QFile::link(QFileInfo(source).symLinkTarget(), target);
#endif
}
