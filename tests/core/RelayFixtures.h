// Shared set-up for the relay, message-server and reply-reader tests: a
// session in a temporary folder with a callback folder, small file helpers,
// and the built relay run as a second process.
#pragma once

#include "core/TkelmoraSession.h"
#include "core/WorkspaceState.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace RelayFixtures {

inline QString RelayPath()
{
    return QStringLiteral(KELMORA_BUILD_DIR "/bin/scripts/kmsg");
}

inline QString ScriptsPath()
{
    return QStringLiteral(KELMORA_BUILD_DIR "/bin/scripts/");
}

inline bool WriteFile(const QString &name, const QByteArray &content)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Runs kmsg with the arguments while this process keeps handling events, so
// that its own servers can answer; the exit code, or -1 when it did not end.
inline int RunRelay(const QStringList &arguments, int timeoutMs = 10000)
{
    QProcess relay;
    relay.start(RelayPath(), arguments);
    if (!relay.waitForStarted())
        return -1;
    if (!QTest::qWaitFor([&] { return relay.state() == QProcess::NotRunning; }, timeoutMs)) {
        relay.kill();
        relay.waitForFinished();
        return -1;
    }
    return relay.exitStatus() == QProcess::NormalExit ? relay.exitCode() : -1;
}

inline void ClearWorkspaceState()
{
    WorkspaceVariables.clear();
    WorkspaceBreakpoints.clear();
    WorkspaceDebugStack.clear();
    CurrentDirectory.clear();
    CompletionNames.clear();
}

// A session whose settings folder lies in a temporary folder (the name part
// may hold blanks and quotes) and whose callback folder is "callback/".
class SessionFixture : public testing::Test {
protected:
    void MakeSession(const QString &settingsName = QStringLiteral("settings"))
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        Session = std::make_unique<TkelmoraSession>(TkelmoraSession::Folders{
            dir.filePath(settingsName), QStringLiteral(KELMORA_BUILD_DIR "/bin"),
            dir.filePath(QStringLiteral("tmp"))});
    }

    void SetUp() override
    {
        MakeSession();
        callback = Session->SettingsFolder() + QStringLiteral("callback/");
        ASSERT_TRUE(QDir().mkpath(callback));
        Session->SetCallbackFolder(callback);
        ClearWorkspaceState();
    }

    void TearDown() override
    {
        Session.reset();
        ClearWorkspaceState();
    }

    QString InCallback(const QString &name) const { return callback + name; }
    QString Outside(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QString callback;
};

} // namespace RelayFixtures
