// Symbolic links on POSIX systems by their own target text; elsewhere Qt's
// link calls with the resolved target.
#include "platform/FileLinks.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#include <vector>
#endif

std::optional<QString> ReadSymbolicLink(const QString &path)
{
    if (!QFileInfo(path).isSymLink())
        return std::nullopt;
#ifdef Q_OS_UNIX
    // A link's text is at most PATH_MAX bytes on every system we run on; a
    // text that fills the buffer may be cut, so it counts as unreadable.
    std::vector<char> buffer(4096);
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), buffer.data(), buffer.size());
    if (length < 0 || static_cast<size_t>(length) >= buffer.size())
        return std::nullopt;
    return QFile::decodeName(QByteArray(buffer.data(), static_cast<qsizetype>(length)));
#else
    return QFileInfo(path).symLinkTarget();
#endif
}

bool CopySymbolicLink(const QString &source, const QString &target)
{
    const std::optional<QString> text = ReadSymbolicLink(source);
    if (!text)
        return false;
#ifdef Q_OS_UNIX
    return ::symlink(QFile::encodeName(*text).constData(), QFile::encodeName(target).constData()) == 0;
#else
    return QFile::link(*text, target);
#endif
}
