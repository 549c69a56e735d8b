// A shell that names a process it started, so that tests look at that
// process from the outside (Linux).
#pragma once

#include "platform/ProcessControl.h"
#include "support/StoppedProcess.h"

#include <QFile>
#include <QProcess>
#include <QTest>

// A shell started with the script, as the interpreter is started, in a
// process group of its own that ends with it; the script's first output line
// names the process it announces ($! of a program started in the
// background, which is given the shell's input as descriptor 3 where it
// should read it).
class AnnouncingShell {
public:
    explicit AnnouncingShell(const QString &script)
    {
        PrepareInterpreterProcess(shell_);
        shell_.start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        if (!shell_.waitForStarted())
            return;
        id_ = shell_.processId();
        if (QTest::qWaitFor([this] { return shell_.canReadLine(); }, TStoppedProcess::TimeoutMs))
            announced_ = shell_.readLine().trimmed().toLongLong();
    }
    // The group is named by the id the shell started with: a finished
    // process has none, and "-0" would be our own group.
    ~AnnouncingShell()
    {
        if (id_ > 0)
            QProcess::execute(QStringLiteral("kill"),
                              {QStringLiteral("-KILL"), QStringLiteral("--"), QStringLiteral("-%1").arg(id_)});
        shell_.waitForFinished();
    }
    AnnouncingShell(const AnnouncingShell &) = delete;
    AnnouncingShell &operator=(const AnnouncingShell &) = delete;

    QProcess &Shell() { return shell_; }
    qint64 Id() const { return id_; }
    qint64 Announced() const { return announced_; }

    // The announced program stands in the system call (a number of
    // <sys/syscall.h>).
    bool AnnouncedWaitsIn(long call) const
    {
        QFile file(QStringLiteral("/proc/%1/syscall").arg(announced_));
        return file.open(QIODevice::ReadOnly) && file.readAll().startsWith(QByteArray::number(call) + ' ');
    }

private:
    QProcess shell_;
    qint64 id_ = 0;
    qint64 announced_ = 0;
};
