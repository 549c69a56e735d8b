// Private socket folder, peer credentials and the open-file limit.
#include "platform/UserOnlySockets.h"

#include <QDir>
#include <QFile>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN

QString PrivateSocketFolder()
{
    return {};
}

QString PrivateServerName(const QString &name)
{
    return name;
}

bool PeerIsSameUser(qintptr)
{
    // The pipes are created with an access list that admits the user only.
    return true;
}

qint64 OpenFileLimit()
{
    return -1;
}

bool SetOpenFileLimit(qint64)
{
    return false;
}

#else

namespace {

// A real folder (not a link to one) of ours that nobody else can enter.
bool IsPrivateFolder(const QString &path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Creates the folder for the user alone; one that exists is taken only when
// it is ours, and then made private again if its mode was widened.
bool MakePrivateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    ::mkdir(name.constData(), 0700);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0)
        ::chmod(name.constData(), 0700);
    return IsPrivateFolder(path);
}

} // namespace

QString PrivateSocketFolder()
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
        return QDir::cleanPath(runtime) + u'/';
    const QString own = QStringLiteral("kelmora-") + QString::number(::geteuid());
    for (const QString &base : {QDir::tempPath(), QDir::homePath() + QStringLiteral("/.cache")}) {
        QDir().mkpath(base);
        const QString folder = QDir::cleanPath(base) + u'/' + own;
        if (MakePrivateFolder(folder))
            return folder + u'/';
    }
    return {};
}

QString PrivateServerName(const QString &name)
{
    const QString folder = PrivateSocketFolder();
    return folder.isEmpty() ? QString() : folder + name;
}

bool PeerIsSameUser(qintptr socketDescriptor)
{
#ifdef SO_PEERCRED
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::geteuid();
#else
    uid_t user = 0;
    gid_t group = 0;
    return ::getpeereid(int(socketDescriptor), &user, &group) == 0 && user == ::geteuid();
#endif
}

qint64 OpenFileLimit()
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    return limit.rlim_cur == RLIM_INFINITY ? -1 : qint64(limit.rlim_cur);
}

bool SetOpenFileLimit(qint64 value)
{
    struct rlimit limit {};
    if (value < 0 || ::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    if (limit.rlim_max != RLIM_INFINITY && rlim_t(value) > limit.rlim_max)
        return false;
    limit.rlim_cur = rlim_t(value);
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

#endif
