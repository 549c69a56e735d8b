// Another process held stopped while the scope lasts (Linux): it stands still
// wherever it was, a read of its input included, until Continue or the end of
// the scope. Both wait until the system shows the change.
#pragma once

#include <QFile>
#include <QProcess>
#include <QTest>

class TStoppedProcess {
public:
    static constexpr int TimeoutMs = 20000;

    explicit TStoppedProcess(qint64 processId) : id_(processId)
    {
        stopped_ = Signal("-STOP") && QTest::qWaitFor([this] { return State() == 'T'; }, TimeoutMs);
    }
    ~TStoppedProcess() { Continue(); }
    TStoppedProcess(const TStoppedProcess &) = delete;
    TStoppedProcess &operator=(const TStoppedProcess &) = delete;

    // The process has stopped.
    bool Stopped() const { return stopped_; }

    bool Continue()
    {
        if (!stopped_)
            return true;
        stopped_ = false;
        return Signal("-CONT") && QTest::qWaitFor([this] { return State() != 'T'; }, TimeoutMs);
    }

    // The system call the process's main thread stands in, as
    // /proc/<pid>/syscall gives it ("running" while it runs).
    QByteArray SystemCall() const { return ProcFile("syscall"); }

private:
    bool Signal(const char *signal) const
    {
        return QProcess::execute(QStringLiteral("kill"), {QLatin1String(signal), QString::number(id_)}) == 0;
    }

    QByteArray ProcFile(const char *name) const
    {
        QFile file(QStringLiteral("/proc/%1/%2").arg(id_).arg(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The state letter of /proc/<pid>/stat, after the name in parentheses.
    char State() const
    {
        const QByteArray stat = ProcFile("stat");
        const qsizetype close = stat.lastIndexOf(')');
        return close < 0 || stat.size() < close + 3 ? '?' : stat.at(close + 2);
    }

    qint64 id_;
    bool stopped_ = false;
};
