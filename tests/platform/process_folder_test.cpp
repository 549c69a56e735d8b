// The current folder of another process, as the request guard reads it.
#include "platform/ProcessFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
#endif

TEST(ProcessCurrentFolder, NothingForNoProcess)
{
    EXPECT_FALSE(ProcessCurrentFolder(0).has_value());
    EXPECT_FALSE(ProcessCurrentFolder(-5).has_value());
}
