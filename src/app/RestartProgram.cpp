// The hand-over to the restart program.
#include "app/RestartProgram.h"

#include "app/ProgramHooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <memory>

QString RestartProgramPath(const QString &programFolder)
{
#ifdef Q_OS_WIN
    return programFolder + QStringLiteral("kelmoramultilang.exe");
#else
    return programFolder + QStringLiteral("kelmoramultilang");
#endif
}

bool StartRestartProgram(const QString &path)
{
    // Held until the process ends: the restart program waits for the lock,
    // and a process that dies leaves a lock that reads as stale.
    static std::unique_ptr<QLockFile> runningLock;
    const QString lockName = QDir::temp().filePath(
        QStringLiteral("kelmora-restart-%1.lock").arg(QCoreApplication::applicationPid()));
    runningLock = std::make_unique<QLockFile>(lockName);
    runningLock->setStaleLockTime(0);
    if (!runningLock->tryLock(0))
        return false;
    return ProgramHooks().StartDetached(path, {QStringLiteral("--kelmora"), lockName});
}
