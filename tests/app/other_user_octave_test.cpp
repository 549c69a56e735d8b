// The whole program against the real octave-cli while a second local user
// squats where careless message servers would live and probes the program's
// own: the servers live in a folder of the user's own and refuse that user's
// connections, and the interpreter's relay reaches them and nothing else.
// The second user exists only when the tests run as root; elsewhere these
// tests skip.
#include "ProgramOctaveFixture.h"

#include "core/IpcServers.h"
#include "core/kelmorastrings.h"
#include "support/OtherUser.h"
#include "support/TestFiles.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <cerrno>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

class OtherUserProgram : public ProgramOctaveTest {
protected:
    void SetUp() override
    {
        if (!other.Available())
            GTEST_SKIP() << "needs root to create a second user";
        shared.emplace();
        ASSERT_TRUE(shared->IsValid());
        // Before the program starts, the other user takes the folder named
        // for root in the shared temporary folder, and the file server's
        // first names in it.
        ASSERT_EQ(other.StartScript(squatter, OtherUserScripts::Squatter,
                                    {Squatted(), QStringLiteral("kelmora0"), QStringLiteral("kelmora1")}),
                  "ready");
        ProgramOctaveTest::SetUp();
    }

    void TearDown() override
    {
        ProgramOctaveTest::TearDown();
        // The other user is removed only once none of its processes runs.
        if (squatter.state() != QProcess::NotRunning)
            TOtherUser::Finished(squatter);
    }

    QString Squatted() const { return shared->Path() + QStringLiteral("/kelmora-0"); }
    // Root's own folder when the temporary folder's is taken.
    QString OwnFolder() const { return shared->Home() + QStringLiteral("/.cache/kelmora-0/"); }

    // The squatter also listens under the name, and says so.
    bool Squat(const QString &name)
    {
        squatter.write((name + u'\n').toUtf8());
        return TOtherUser::FirstLine(squatter) == "squatting " + name.toUtf8();
    }

    TOtherUser other;
    std::optional<TSharedTemporaryFolder> shared;
    QProcess squatter;
};

TEST_F(OtherUserProgram, ServersLiveInAFolderOfTheUsersOwnAndTheRelayReachesOnlyThem)
{
    ASSERT_TRUE(Start());
    const qint64 interpreter = OctaveLinkServer->ProcessId();
    const QString linkName = QStringLiteral("kelmora%1").arg(interpreter);
    EXPECT_TRUE(OctaveLinkServer->IsListening());
    EXPECT_EQ(OctaveLinkServer->ServerName().toStdString(), (OwnFolder() + linkName).toStdString());
    EXPECT_TRUE(FileServer->IsListening());
    EXPECT_EQ(FileServer->ServerName().toStdString(),
              (OwnFolder() + QStringLiteral("kelmora%1").arg(FileServer->Number())).toStdString());
    const QFileInfo folder(OwnFolder());
    EXPECT_EQ(folder.ownerId(), 0u);
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(folder.permissions() & others, QFile::Permissions());

    // The interpreter's name, squatted where a careless relay would look:
    // in the folder taken, and in the shared temporary folder itself.
    ASSERT_TRUE(Squat(linkName));
    ASSERT_TRUE(Squat(shared->Path() + u'/' + linkName));
    // The relay still brings the interpreter's messages to the program: the
    // console's clc and the workspace dump.
    ASSERT_TRUE(Run("disp('before clc')"));
    ASSERT_TRUE(Run("clc"));
    EXPECT_EQ(consoleform->Console()->text(), ">>");
    ASSERT_TRUE(Run("w = 5"));
    EXPECT_NE(Variable("w"), nullptr);
    EXPECT_EQ(TOtherUser::Finished(squatter).toStdString(), "received 0 b''");
}

TEST_F(OtherUserProgram, ServersRefuseTheOtherUsersConnections)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("disp('kelmora-still-here')"));
    const QString script = WriteFile(workFolder, QStringLiteral("offered.m"), "x = 1;\n");
    QSignalSpy opened(FileServer.get(), &Tkelmora_FileServer::OpenFilesRequested);
    const struct {
        const char *What;
        QString Name;
        QString Message;
    } cases[] = {
        {"link server", OctaveLinkServer->ServerName(), QStringLiteral("clc\t")},
        {"file server", FileServer->ServerName(), QStringLiteral("open\t") + script},
    };
    for (const auto &c : cases) {
        // The folder keeps the other user out.
        QProcess direct;
        EXPECT_EQ(other.StartScript(direct, OtherUserScripts::ForeignClient, {c.Name, c.Message}),
                  "refused PermissionError")
            << c.What;
        TOtherUser::Finished(direct);

        // Reached all the same through a second name of the socket in the
        // shared folder, the server hangs up on the other user unanswered.
        const QString reachable = shared->Path() + QStringLiteral("/reach-") + QFileInfo(c.Name).fileName();
        ASSERT_EQ(::link(QFile::encodeName(c.Name).constData(), QFile::encodeName(reachable).constData()), 0)
            << c.What << ": " << std::strerror(errno);
        ASSERT_TRUE(QFile::setPermissions(reachable, QFileDevice::Permissions(0x7777)));
        const QString logBefore = ReadText(Session->GetLogFileName());
        QProcess client;
        ASSERT_EQ(other.StartScript(client, OtherUserScripts::ForeignClient, {reachable, c.Message}), "ready")
            << c.What;
        EXPECT_EQ(TOtherUser::Finished(client).toStdString(), "answer b''") << c.What;
        const QString logged = ReadText(Session->GetLogFileName()).mid(logBefore.size());
        EXPECT_TRUE(logged.contains(rsForeignClientRefused.arg(c.Name))) << c.What << ": " << logged.toStdString();
    }
    // Neither message was handled, and the program goes on as before.
    EXPECT_TRUE(consoleform->Console()->text().contains("kelmora-still-here"));
    EXPECT_EQ(opened.count(), 0);
    ASSERT_TRUE(Run("v = 1"));
    EXPECT_NE(Variable("v"), nullptr);
}

} // namespace
