// kelmoramultilang: started by Kelmora at the end of a run that asked for a
// restart, as "kelmoramultilang --kelmora LOCKFILE". LOCKFILE is a lock that
// the ending instance holds until its process is gone (a lock left by a
// process that died reads as stale). The program waits for that lock, at most
// a minute, and then starts the kelmora executable of its own folder. Without
// "--kelmora" it does nothing.
#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2 || arguments[1] != QLatin1String("--kelmora")) {
        std::fputs("usage: kelmoramultilang --kelmora [lockfile]\n", stderr);
        return 2;
    }
    if (arguments.size() > 2) {
        QLockFile ending(arguments[2]);
        ending.setStaleLockTime(0);
        if (!ending.tryLock(60000)) {
            std::fputs("kelmoramultilang: the running Kelmora did not end\n", stderr);
            return 1;
        }
        ending.unlock();
    }
#ifdef Q_OS_WIN
    const QString ide = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kelmora.exe"));
#else
    const QString ide = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kelmora"));
#endif
    return QProcess::startDetached(ide, {}) ? 0 : 1;
}
