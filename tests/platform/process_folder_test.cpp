// The current folder of another process, as the request guard reads it, and
// whether it, or a program it started, waits for input, as the command
// senders read it.
#include "platform/ProcessFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include "support/AnnouncingShell.h"
#include "support/StoppedProcess.h"

#include <sys/syscall.h>
#endif

#ifdef Q_OS_LINUX
TEST(ProcessCurrentFolder, FollowsTheFolderAChildRunsIn)
{
    QTemporaryDir root;
    const QString folder = root.filePath("it's here");
    ASSERT_TRUE(QDir().mkpath(folder));
    QProcess child;
    child.setWorkingDirectory(folder);
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    const std::optional<QString> found = ProcessCurrentFolder(child.processId());
    child.kill();
    child.waitForFinished();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, QFileInfo(folder).canonicalFilePath());
}

// A reader that a write has woken, but that has not run yet, is still shown
// in its read: a stopped reader stands still in that state. A line written
// to it then is not taken yet, and it does not wait for input until it has
// read that line.
TEST(ProcessWaitsForInput, NotWhileALineWrittenWaitsUnreadInItsPipe)
{
    constexpr int waitMs = TStoppedProcess::TimeoutMs;
    QProcess reader;
    reader.start(QStringLiteral("cat"), {});
    ASSERT_TRUE(reader.waitForStarted());
    const qint64 id = reader.processId();
    const auto waits = [id] { return ProcessWaitsForInput(id).value_or(false); };
    ASSERT_TRUE(QTest::qWaitFor(waits, waitMs));

    {
        TStoppedProcess stopped(id);
        ASSERT_TRUE(stopped.Stopped());
        reader.write("line\n");
        ASSERT_TRUE(reader.waitForBytesWritten(waitMs));
        ASSERT_TRUE(stopped.SystemCall().startsWith(QByteArray::number(SYS_read) + " 0x0 "))
            << "the stopped reader is shown in its read";
        EXPECT_EQ(ProcessWaitsForInput(id), std::optional<bool>(false));
    }

    QByteArray echoed;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            reader.waitForReadyRead(0);
            echoed += reader.readAll();
            return echoed == "line\n";
        },
        waitMs));
    EXPECT_TRUE(QTest::qWaitFor(waits, waitMs)) << "the line taken, it waits again";
    reader.kill();
    reader.waitForFinished();
}

// Octave waits for a system() child, not in a read: the child's read of the
// same input, or its own child's, counts; a program that sleeps, or reads
// another pipe, does not.
TEST(DescendantWaitsForInput, OnlyAProgramReadingTheSameInputCounts)
{
    const struct {
        const char *name;
        const char *script;
        long call;  // the announced program waits in it first
        bool waits;
    } cases[] = {
        {"a child reads the input", "exec 3<&0; cat <&3 & echo $!; wait", SYS_read, true},
        {"a child of a child reads it", "exec 3<&0; (cat <&3 & echo $!; wait) & wait", SYS_read, true},
        {"a child sleeps", "sleep 60 & echo $!; wait", SYS_clock_nanosleep, false},
        {"a child reads another pipe", "sleep 60 | cat & echo $!; wait", SYS_read, false},
    };
    for (const auto &c : cases) {
        AnnouncingShell shell(QString::fromLatin1(c.script));
        ASSERT_GT(shell.Announced(), 0) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return shell.AnnouncedWaitsIn(c.call); }, TStoppedProcess::TimeoutMs))
            << c.name;
        EXPECT_EQ(DescendantWaitsForInput(shell.Id()), std::optional<bool>(c.waits)) << c.name;
        EXPECT_EQ(ProcessWaitsForInput(shell.Id()), std::optional<bool>(false)) << c.name << ": the shell waits for it";
    }
}

// As for the process itself: a line written waits unread while the child
// that is to read it stands still, and the child then does not wait.
TEST(DescendantWaitsForInput, NotWhileALineWrittenWaitsUnreadInThePipe)
{
    constexpr int waitMs = TStoppedProcess::TimeoutMs;
    AnnouncingShell shell(QStringLiteral("exec 3<&0; cat <&3 & echo $!; wait"));
    ASSERT_GT(shell.Announced(), 0);
    const qint64 id = shell.Id();
    const auto waits = [id] { return DescendantWaitsForInput(id).value_or(false); };
    ASSERT_TRUE(QTest::qWaitFor(waits, waitMs));
    {
        TStoppedProcess stopped(shell.Announced());
        ASSERT_TRUE(stopped.Stopped());
        shell.Shell().write("line\n");
        ASSERT_TRUE(shell.Shell().waitForBytesWritten(waitMs));
        EXPECT_EQ(DescendantWaitsForInput(id), std::optional<bool>(false));
    }
    QByteArray echoed;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            echoed += shell.Shell().readAll();
            return echoed == "line\n";
        },
        waitMs));
    EXPECT_TRUE(QTest::qWaitFor(waits, waitMs)) << "the line taken, it waits again";
}
#endif

TEST(DescendantWaitsForInput, NothingForNoProcess)
{
    EXPECT_FALSE(DescendantWaitsForInput(0).has_value());
}

TEST(ProcessCurrentFolder, NothingForNoProcess)
{
    EXPECT_FALSE(ProcessCurrentFolder(0).has_value());
    EXPECT_FALSE(ProcessCurrentFolder(-5).has_value());
}
