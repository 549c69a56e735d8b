// The current folder of another process, as the request guard reads it, and
// whether it waits for input, as the command senders read it.
#include "platform/ProcessFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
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
#endif

TEST(ProcessCurrentFolder, NothingForNoProcess)
{
    EXPECT_FALSE(ProcessCurrentFolder(0).has_value());
    EXPECT_FALSE(ProcessCurrentFolder(-5).has_value());
}
