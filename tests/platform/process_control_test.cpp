// Process snapshots, the console-window hider, interrupts and priorities,
// tried on short-lived child processes.
#include "platform/ProcessControl.h"
#include "platform/ProcessSnapshot.h"
#include "platform/TConsoleWindowHider.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include "support/AnnouncingShell.h"

#include <sys/syscall.h>
#endif

namespace {

// True when any entry in the snapshot has that process id.
bool Contains(const std::vector<TProcessEntry> &processes, qint64 processId)
{
    return std::any_of(processes.begin(), processes.end(),
                       [&](const TProcessEntry &entry) { return entry.ProcessId == processId; });
}

// A child that sleeps until it is stopped, started from a copy of sleep
// under the given name.
class SleepingChild {
public:
    // The name "sleep" runs /bin/sleep itself. Any other name copies that program into folder_
    // under the given name, so the child's executable carries that name. folder_ is declared
    // before process_, so it already exists when the copy is made.
    explicit SleepingChild(const QString &name = QStringLiteral("sleep"))
    {
        QString program = QStringLiteral("/bin/sleep");
        if (name != QStringLiteral("sleep")) {
            program = folder_.filePath(name);
            QFile::copy(QStringLiteral("/bin/sleep"), program);
            QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
        }
        // Sleeps for 30 seconds, which is longer than any test here needs; the destructor kills
        // the child sooner.
        process_.start(program, {QStringLiteral("30")});
        process_.waitForStarted();
    }
    ~SleepingChild()
    {
        process_.kill();
        process_.waitForFinished();
    }
    QProcess &Process() { return process_; }
    qint64 Id() const { return process_.processId(); }

private:
    QTemporaryDir folder_;
    QProcess process_;
};

// Reads the nice value from /proc/<id>/stat. The value 1000 lies outside the range -20 to 19, so
// an unreadable file never matches an expected value.
int NiceValueOf(qint64 processId)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return 1000;
    // The command name in parentheses may hold blanks: count fields after it.
    const QByteArray text = stat.readAll();
    // Skipping the ") " after the name makes field 3 of the line index 0.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.value(16).toInt();  // field 19 of the whole line
}

} // namespace

TEST(ProcessSnapshot, ListsThisProcessByExecutableName)
{
    const std::vector<TProcessEntry> processes = TakeProcessSnapshot();
    const qint64 self = QCoreApplication::applicationPid();
    const auto entry = std::find_if(processes.begin(), processes.end(),
                                    [&](const TProcessEntry &e) { return e.ProcessId == self; });
    ASSERT_NE(entry, processes.end());
    // ExeFile holds only the file name, without its folder.
    EXPECT_EQ(entry->ExeFile, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
}

TEST(ProcessSnapshot, OctaveSnapshotMatchesTheNameWithoutRegardToCase)
{
    SleepingChild octave(QStringLiteral("MyOctaveTool"));
    SleepingChild other(QStringLiteral("sleeper"));
    // The stale entry with id 1 must be gone after the call, so the call replaces what the list
    // held instead of adding to it.
    std::vector<TProcessEntry> processes{{1, QStringLiteral("stale octave entry")}};
    SnapshotOctaveProcesses(processes);
    EXPECT_TRUE(Contains(processes, octave.Id()));
    EXPECT_FALSE(Contains(processes, other.Id()));
    EXPECT_FALSE(Contains(processes, 1));
}

TEST(ConsoleWindowHider, HidesTheWindowOfTheFirstNewProcessOnly)
{
    struct Case {
        const char *name;
        std::vector<qint64> before, after, withWindow;
        bool hidden;
        std::vector<qint64> expectHidden;
    };
    // Each case lists the Octave processes seen before and after a start, and those that have a
    // window. The hider must hide the first process that appears only afterwards and has a window,
    // and must report whether it hid one.
    const Case cases[] = {
        {"a process that ran before keeps its window", {10}, {10}, {10}, false, {}},
        {"the new process's window is hidden", {10}, {10, 20}, {10, 20}, true, {20}},
        {"two new processes: only the first found", {}, {20, 30}, {20, 30}, true, {20}},
        {"a new process without a window yet", {}, {20, 30}, {30}, true, {30}},
        {"no window at all: try again later", {}, {20}, {}, false, {}},
    };
    for (const Case &c : cases) {
        std::vector<qint64> hiddenIds;
        // The hide call succeeds, and records the id, only for ids listed as having a window.
        TConsoleWindowHider hider([&](qint64 id) {
            if (std::find(c.withWindow.begin(), c.withWindow.end(), id) == c.withWindow.end())
                return false;
            hiddenIds.push_back(id);
            return true;
        });
        for (qint64 id : c.before)
            hider.OctaveProcessesBefore.push_back({id, QStringLiteral("octave-cli")});
        for (qint64 id : c.after)
            hider.OctaveProcessesAfter.push_back({id, QStringLiteral("octave-cli")});
        EXPECT_EQ(hider.HideOctaveWindows(), c.hidden) << c.name;
        EXPECT_EQ(hiddenIds, c.expectHidden) << c.name;
    }
}

TEST(ConsoleWindowHider, NothingToHideWhereInterpretersHaveNoWindow)
{
#ifdef Q_OS_WIN
    EXPECT_TRUE(InterpreterHasConsoleWindow());
#else
    EXPECT_FALSE(InterpreterHasConsoleWindow());
    // Outside Windows no process has a console window to hide, so hiding one for this process
    // fails.
    EXPECT_FALSE(HideTopLevelWindowOf(QCoreApplication::applicationPid()));
#endif
}

TEST(ProcessControl, InterruptStopsTheChildAlone)
{
    SleepingChild child;
    ASSERT_TRUE(InterruptProcess(child.Id()));
    ASSERT_TRUE(child.Process().waitForFinished(5000));
    // CrashExit shows that the signal ended the child; it did not exit on its own.
    EXPECT_EQ(child.Process().exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(InterruptProcess(0)) << "0 would reach our own process group";
}

#ifdef Q_OS_LINUX
// Octave ignores the interrupt while system() waits for its child: the
// interrupt must end the child, as Ctrl+C in a terminal would, and the
// interpreter goes on. The shell stands in for Octave: its handler, unlike an
// ignored signal, is not handed on, so its child has the default one.
TEST(ProcessControl, InterruptReachesTheProgramAPreparedProcessWaitsFor)
{
    // The inner shell prints its own id and then becomes sleep through exec, so the announced id
    // is the sleeping program's.
    AnnouncingShell shell(QStringLiteral("trap 'echo interrupted' INT; sh -c 'echo $$; exec sleep 60'; echo after"));
    ASSERT_GT(shell.Announced(), 0);
    // The interrupt is sent only once sleep stands in clock_nanosleep, so the outer shell is by
    // then waiting for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell.AnnouncedWaitsIn(SYS_clock_nanosleep); },
                                TStoppedProcess::TimeoutMs));
    ASSERT_TRUE(InterruptProcess(shell.Id()));
    // The outer shell can finish only after sleep has ended, and "after" in its output shows that
    // it went on past the child.
    ASSERT_TRUE(shell.Shell().waitForFinished(TStoppedProcess::TimeoutMs)) << "the child still sleeps";
    EXPECT_TRUE(shell.Shell().readAll().contains("after"));
}
#endif

TEST(ProcessControl, PriorityLevelsFromTheSetting)
{
    EXPECT_EQ(PriorityFromSetting(0), TProcessPriority::Idle);
    EXPECT_EQ(PriorityFromSetting(1), TProcessPriority::Normal);
    EXPECT_EQ(PriorityFromSetting(2), TProcessPriority::High);
    EXPECT_EQ(PriorityFromSetting(3), TProcessPriority::RealTime);
    // Settings outside 0 to 3 fall back to Normal.
    EXPECT_EQ(PriorityFromSetting(4), TProcessPriority::Normal);
    EXPECT_EQ(PriorityFromSetting(-1), TProcessPriority::Normal);
}

TEST(ProcessControl, SetsPriorityOrSaysWhyNot)
{
    SleepingChild child;
    QString error;
    // Idle shows as nice value 19 and High as -10.
    ASSERT_TRUE(SetProcessPriority(child.Id(), TProcessPriority::Idle, &error)) << error.toStdString();
    EXPECT_EQ(NiceValueOf(child.Id()), 19);
    // Raising the priority again needs privileges that a user may not have.
    if (SetProcessPriority(child.Id(), TProcessPriority::High, &error))
        EXPECT_EQ(NiceValueOf(child.Id()), -10);
    else
        EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(SetProcessPriority(0, TProcessPriority::Idle, &error)) << "0 would be our own process";
}
