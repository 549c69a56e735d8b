// The message servers against clients that misbehave or mean harm, each a
// real second process: a relay killed while its handler shows a window,
// another user squatting on the servers' names or talking to them, a flood
// of idle connections, and replies that name the callback folder's own
// files or are far too large.
#include "RelayFixtures.h"
#include "support/OtherUser.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

#include "core/CallbackFolder.h"
#include "core/RelayProtocol.h"
#include "core/TWorkspaceNotifier.h"
#include "core/Tkelmora_octave_communication.h"
#include "platform/UserOnlySockets.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QPointer>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace RelayFixtures;

namespace {

constexpr int WaitMs = 20000;

// Our user id, as the owner of a file we just made.
uint OwnUserId(const QTemporaryDir &dir)
{
    const QString probe = dir.filePath(QStringLiteral("owner-probe"));
    WriteFile(probe, "x");
    return QFileInfo(probe).ownerId();
}

// A client that connects as often as it is told, keeps every connection
// open, says how many it holds and lets them all go when its input closes.
// A refused or failed connect is tried again, as a stubborn client would.
const QString HolderScript = QStringLiteral(R"(
import socket, sys, time
path, count = sys.argv[1], int(sys.argv[2])
held = []
while len(held) < count:
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        s.connect(path)
    except OSError:
        s.close()
        time.sleep(0.01)
        continue
    held.append(s)
print('held', len(held), flush=True)
sys.stdin.read()
)");

class RelayHostile : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        id = QCoreApplication::applicationPid() + 3000000;
        ASSERT_TRUE(server.StartServer(id));
    }

    QString Id() const { return QString::number(id); }

    // A workspace refresh as the Octave side sends it, through the relay.
    bool RefreshWorks()
    {
        const QString notice = RefreshNotice();
        if (notice.isEmpty())
            return false;
        QSignalSpy changed(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged);
        // Clients that gave up may still be queued before the relay.
        return RunRelay({QString::number(server.ProcessId()), QStringLiteral("Kelmora_GetVars"), notice}, 120000) == 0 && changed.count() == 1
               && WorkspaceVariables.size() == 1;
    }

    // The reply files of a workspace refresh; the notice's name, or empty
    // when they cannot be written.
    QString RefreshNotice()
    {
        const QString dump = InCallback("Kelmora_GetVars.dump");
        const QString names = InCallback("Kelmora_GetVars.names");
        const QString notice = InCallback("Kelmora_GetVars.notice");
        if (!WriteFile(dump, "1 0 0 0\n/\nx\n0\n8\n0\n1x1\ndouble\n") || !WriteFile(names, "f\n")
            || !WriteFile(notice, (dump + u'\n' + names + u'\n').toUtf8()))
            return {};
        return notice;
    }

    qint64 id = 0;
    Tkelmora_octave_communication server;
};

TEST_F(RelayHostile, ClientGoingAwayWhileItsHandlerShowsAWindowFreesNothingUnderIt)
{
    ASSERT_TRUE(WriteFile(InCallback("Kelmora_LoadVars7.reply"), "x|1x1|8|double\n"));
    QProcess relay;
    bool handled = false;
    bool socketLivedOn = false;
    server.SetHandler(QStringLiteral("Kelmora_LoadVars"), [&](const QString &) {
        const QList<QLocalSocket *> sockets = server.findChildren<QLocalSocket *>();
        QPointer<QLocalSocket> socket(sockets.value(0));
        // The interpreter's relay is killed while the load selection is open.
        relay.kill();
        relay.waitForFinished();
        // The window's event loop sees the connection end and runs any
        // deletion that was asked for meanwhile.
        const bool left = QTest::qWaitFor(
            [&] { return !socket || socket->state() != QLocalSocket::ConnectedState; }, WaitMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        socketLivedOn = left && sockets.size() == 1 && socket && socket->state() != QLocalSocket::ConnectedState;
        handled = true;
    });
    relay.start(RelayPath(), {Id(), QStringLiteral("Kelmora_LoadVars"), InCallback("Kelmora_LoadVars7.reply")});
    ASSERT_TRUE(relay.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled; }, WaitMs));
    EXPECT_TRUE(socketLivedOn);
    // Freed once its handler returned, with no answer to a client that left.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.OpenConnections() == 0; }, WaitMs));
    EXPECT_TRUE(RefreshWorks());
}

TEST(PrivateSocketFolder, IsOnlyEverAFolderOfTheUsersOwn)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString own = QStringLiteral("kelmora-%1").arg(OwnUserId(base));
    const QString runtime = base.filePath(QStringLiteral("runtime"));
    const QString open = base.filePath(QStringLiteral("open"));
    const QString temp = base.filePath(QStringLiteral("tmp"));
    const QString home = base.filePath(QStringLiteral("home"));
    const QString elsewhere = base.filePath(QStringLiteral("elsewhere"));
    for (const QString &folder : {runtime, open, temp, home, elsewhere})
        ASSERT_TRUE(QDir().mkpath(folder));
    const auto userOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(runtime, userOnly));
    ASSERT_TRUE(QFile::setPermissions(elsewhere, userOnly));
    ASSERT_TRUE(QFile::setPermissions(open, userOnly | QFile::ReadOther | QFile::ExeOther));

    const QString inTemp = temp + u'/' + own;
    const QString inHome = home + QStringLiteral("/.cache/") + own;
    const struct {
        const char *What;
        QString Runtime;                     // empty: not set
        std::function<bool()> Prepare;       // what is already in the temporary folder
        QString Expected;
    } cases[] = {
        {"private runtime folder", runtime, [] { return true; }, runtime},
        {"runtime folder others can enter", open, [] { return true; }, inTemp},
        {"no runtime folder", {}, [] { return true; }, inTemp},
        {"our folder widened", {},
         [&] { return QDir().mkpath(inTemp) && QFile::setPermissions(inTemp, userOnly | QFile::WriteOther); },
         inTemp},
        {"a plain file in its place", {}, [&] { return WriteFile(inTemp, "squat"); }, inHome},
        {"a link in its place", {}, [&] { return QFile::link(elsewhere, inTemp); }, inHome},
    };
    for (const auto &c : cases) {
        QFile::remove(inTemp);
        QDir(inTemp).removeRecursively();
        ASSERT_TRUE(c.Prepare()) << c.What;
        const TScopedEnvironment xdg("XDG_RUNTIME_DIR", c.Runtime.isEmpty() ? QByteArray() : c.Runtime.toUtf8());
        const TScopedEnvironment tmp("TMPDIR", temp.toUtf8());
        const TScopedEnvironment homeDir("HOME", home.toUtf8());
        const QString folder = PrivateSocketFolder();
        EXPECT_EQ(folder, c.Expected + u'/') << c.What;
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                            | QFile::WriteOther | QFile::ExeOther;
        EXPECT_EQ(QFileInfo(folder).permissions() & others, QFile::Permissions()) << c.What;
        EXPECT_EQ(RelayProtocol::ServerName(5), folder + QStringLiteral("kelmora5")) << c.What;
        // The relay finds a server there.
        Tkelmora_octave_communication server;
        const qint64 id = QCoreApplication::applicationPid() + 4000000;
        ASSERT_TRUE(server.StartServer(id)) << c.What;
        EXPECT_EQ(RunRelay({QString::number(id), QStringLiteral("clc")}), 0) << c.What;
    }
}

class OtherUserRelay : public RelayHostile {
protected:
    void SetUp() override
    {
        if (!other.Available())
            GTEST_SKIP() << "needs root to create a second user";
        shared.emplace();
        ASSERT_TRUE(shared->IsValid());
        RelayHostile::SetUp();
        server.SetHandler(QStringLiteral("clc"), [this](const QString &) { ++cleared; });
    }

    TOtherUser other;
    std::optional<TSharedTemporaryFolder> shared;
    int cleared = 0;
};

TEST_F(OtherUserRelay, CannotTakeTheServersNamesNorReceiveTheirMessages)
{
    // Gone, as when the other user was first to log in after a reboot.
    const QString squatted = shared->Path() + QStringLiteral("/kelmora-0");
    server.Close();
    ASSERT_TRUE(QDir(squatted).removeRecursively());
    QProcess squatter;
    ASSERT_EQ(other.StartScript(squatter, OtherUserScripts::Squatter,
                                {squatted, QStringLiteral("kelmora%1").arg(id + 1)}),
              "ready");
    // The link server restarted for the next interpreter still starts, in a
    // folder the other user cannot enter, and gets its messages.
    ASSERT_TRUE(server.StartServer(id + 1));
    EXPECT_FALSE(server.ServerName().startsWith(squatted));
    EXPECT_EQ(RunRelay({QString::number(id + 1), QStringLiteral("clc")}), 0);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(RefreshWorks());
    EXPECT_EQ(TOtherUser::Finished(squatter).toStdString(), "received 0 b''");
}

TEST_F(OtherUserRelay, ServerAnswersNoClientOfAnotherUser)
{
    // Even where the other user could reach the socket, the server checks
    // who is calling.
    const QString name = shared->Path() + QStringLiteral("/reachable");
    ASSERT_TRUE(server.Listen(name));
    ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::Permissions(0x7777)));
    QProcess client;
    ASSERT_EQ(other.StartScript(client, OtherUserScripts::ForeignClient, {name, QStringLiteral("clc\t")}), "ready");
    EXPECT_EQ(TOtherUser::Finished(client).toStdString(), "answer b''");
    EXPECT_EQ(cleared, 0);
}

// Binds the name as this user, then becomes the other user before it
// listens, so that the server belongs to the other user; prints what the
// relay sent it.
const QString ForeignServerScript = QStringLiteral(R"(
import os, socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1])
os.setuid(int(sys.argv[2]))
s.listen(5)
print('ready', flush=True)
c, _ = s.accept()
c.settimeout(30)
got = b''
while True:
    part = c.recv(65536)
    if not part:
        break
    got += part
print('received', got, flush=True)
)");

TEST_F(OtherUserRelay, RelayTalksToNoServerOfAnotherUser)
{
    const qint64 foreign = id + 2;
    const QString name = RelayProtocol::ServerName(foreign);
    QProcess squatter;
    squatter.start(TOtherUser::Python(), {QStringLiteral("-c"), ForeignServerScript, name,
                                          QString::number(other.Uid())});
    ASSERT_EQ(TOtherUser::FirstLine(squatter), "ready");
    EXPECT_EQ(RunRelay({QString::number(foreign), QStringLiteral("Kelmora_gov"), InCallback("secret")}), 2);
    EXPECT_EQ(TOtherUser::Finished(squatter).toStdString(), "received b''");
}

TEST_F(RelayHostile, ThousandsOfIdleConnectionsNeitherSilenceNorStopTheServer)
{
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "counts this process's open files in /proc";
#endif
    const qint64 limit = OpenFileLimit();
    ASSERT_GT(limit, 0);
    // Nobody is dropped for idling meanwhile: only the number of connections
    // the server takes on keeps it within its descriptors.
    server.SetDeliveryDeadline(std::chrono::hours(1));
    const struct {
        int Room;             // descriptors left to this process
        bool MustListenAgain; // too few even for the connections served at once
    } cases[] = {{300, false}, {12, true}};
    for (const auto &c : cases) {
        const QString logBefore = ReadText(Session->GetLogFileName());
        QProcess holder;
        holder.start(TOtherUser::Python(), {QStringLiteral("-c"), HolderScript, server.ServerName(),
                                            QStringLiteral("1100")});
        ASSERT_TRUE(holder.waitForStarted());
        const qsizetype open =
            QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
        ASSERT_TRUE(SetOpenFileLimit(open + c.Room));
        const bool held = QTest::qWaitFor([&] { return holder.canReadLine(); }, 120000);
        // The server takes on what it can: all it serves at once, or as many
        // as its descriptors allow, when accepting fails and the system
        // closes its socket until a connection ends.
        const bool tookItsShare = QTest::qWaitFor(
            [&] {
                return c.MustListenAgain ? !server.IsListening()
                                         : server.OpenConnections() == TRelayServer::MaxOpenConnections;
            },
            WaitMs);
        const bool listeningWhileHeld = server.IsListening();
        // Released: every connection ends and the server is listening.
        holder.closeWriteChannel();
        const bool released = QTest::qWaitFor([&] { return holder.state() == QProcess::NotRunning; }, WaitMs)
                              && QTest::qWaitFor([&] { return server.OpenConnections() == 0; }, WaitMs);
        ASSERT_TRUE(SetOpenFileLimit(limit));
        ASSERT_TRUE(held) << c.Room << holder.readAllStandardError().toStdString();
        EXPECT_EQ(holder.readLine().trimmed(), "held 1100");
        EXPECT_TRUE(tookItsShare) << c.Room;
        EXPECT_TRUE(released) << c.Room;
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.IsListening(); }, WaitMs)) << c.Room;
        const QString log = ReadText(Session->GetLogFileName()).mid(logBefore.size());
        EXPECT_EQ(log.contains(QStringLiteral("and listens again")), c.MustListenAgain) << log.toStdString();
        if (!c.MustListenAgain) {
            EXPECT_TRUE(listeningWhileHeld);
        }
        EXPECT_TRUE(RefreshWorks()) << c.Room;
    }
    server.SetDeliveryDeadline(TRelayServer::DefaultDeliveryDeadline);
}

// A client of the same user that leaves while it waits behind a full server
// is gone, not foreign: the session log must not blame another user for it.
TEST_F(RelayHostile, ClientGoneBeforeItsCheckIsNotTakenForAnotherUser)
{
    server.SetDeliveryDeadline(std::chrono::hours(1));
    // Connections that have begun a message are not made room for: they
    // fill the server, and the next client waits in its pending list.
    std::vector<std::unique_ptr<QLocalSocket>> busy;
    for (int i = 0; i < TRelayServer::MaxOpenConnections; ++i) {
        busy.push_back(std::make_unique<QLocalSocket>());
        busy.back()->connectToServer(server.ServerName());
        ASSERT_TRUE(busy.back()->waitForConnected(WaitMs)) << i;
        busy.back()->write(RelayProtocol::Frame(QStringLiteral("clc\t")).left(5));
        ASSERT_TRUE(busy.back()->waitForBytesWritten(WaitMs)) << i;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.OpenConnections() == TRelayServer::MaxOpenConnections; }, WaitMs));
    const QString logBefore = ReadText(Session->GetLogFileName());
    const auto waitingGone = [&] {
        const QList<QLocalSocket *> sockets = server.findChildren<QLocalSocket *>();
        return std::count_if(sockets.begin(), sockets.end(),
                             [](QLocalSocket *s) { return s->state() == QLocalSocket::UnconnectedState; });
    };
    {
        QLocalSocket leaving;
        leaving.connectToServer(server.ServerName());
        ASSERT_TRUE(leaving.waitForConnected(WaitMs));
    }
    // The server has seen the waiting client leave before taking it on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return waitingGone() == 1; }, WaitMs));
    // A place comes free, and the gone client is next in line.
    busy.front().reset();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return waitingGone() == 0 && server.OpenConnections() == TRelayServer::MaxOpenConnections - 1; },
        WaitMs));
    const QString log = ReadText(Session->GetLogFileName()).mid(logBefore.size());
    EXPECT_FALSE(log.contains(QStringLiteral("another user"))) << log.toStdString();
    busy.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.OpenConnections() == 0; }, WaitMs));
    server.SetDeliveryDeadline(TRelayServer::DefaultDeliveryDeadline);
    EXPECT_TRUE(RefreshWorks());
}

TEST_F(RelayHostile, IdleConnectionIsDroppedAtItsDeadline)
{
    server.SetDeliveryDeadline(std::chrono::milliseconds(100));
    for (const QByteArray &sent : {QByteArray(), RelayProtocol::Frame(QStringLiteral("clc\t")).left(5)}) {
        QLocalSocket idle;
        idle.connectToServer(server.ServerName());
        ASSERT_TRUE(idle.waitForConnected(WaitMs));
        idle.write(sent);
        QSignalSpy closed(&idle, &QLocalSocket::disconnected);
        EXPECT_TRUE(closed.wait(WaitMs)) << sent.size();
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.OpenConnections() == 0; }, WaitMs));
    }
    server.SetDeliveryDeadline(TRelayServer::DefaultDeliveryDeadline);
    EXPECT_TRUE(RefreshWorks());
}

// Idle connections of the same user, far more than the server serves at
// once, queue before a real relay: the silent ones make room for it, so its
// message is handled long before they would each reach a deadline.
TEST_F(RelayHostile, IdleConnectionsMakeRoomForARealMessage)
{
    server.SetDeliveryDeadline(std::chrono::hours(1));
    std::vector<std::unique_ptr<QLocalSocket>> idle;
    for (int i = 0; i < 1500; ++i) {
        idle.push_back(std::make_unique<QLocalSocket>());
        idle.back()->connectToServer(server.ServerName());
        ASSERT_TRUE(idle.back()->waitForConnected(WaitMs)) << i;
    }
    const QString notice = RefreshNotice();
    ASSERT_FALSE(notice.isEmpty());
    QSignalSpy changed(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged);
    QProcess relay;
    relay.start(RelayPath(), {QString::number(server.ProcessId()), QStringLiteral("Kelmora_GetVars"), notice});
    ASSERT_TRUE(relay.waitForStarted());
    EXPECT_TRUE(changed.wait(WaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return relay.state() == QProcess::NotRunning; }, WaitMs));
    EXPECT_EQ(relay.exitCode(), 0);
    EXPECT_LE(server.OpenConnections(), TRelayServer::MaxOpenConnections);
    idle.clear();
    server.SetDeliveryDeadline(TRelayServer::DefaultDeliveryDeadline);
}

TEST_F(RelayHostile, RepliesNamingTheCallbackFoldersOwnFilesLeaveThemAlone)
{
    ASSERT_TRUE(CopyDirectoryFiles(ScriptsPath(), callback));
    ASSERT_TRUE(WriteFile(InCallback("kelmoraserver.m"), KelmoraServerScript(RelayPath(), id).toUtf8()));
    const QStringList ownFiles{QStringLiteral("kelmoraserver.m"), QStringLiteral("Kelmora_GetVars.m"),
                               QStringLiteral("kmsg")};
    QHash<QString, QByteArray> before;
    for (const QString &file : ownFiles)
        before.insert(file, ReadBytes(InCallback(file)));
    ASSERT_TRUE(WriteFile(InCallback("Kelmora_GetVars.notice"),
                          (InCallback("kelmoraserver.m") + u'\n' + InCallback("Kelmora_GetVars.m") + u'\n').toUtf8()));
    for (const char *keyword : {"Kelmora_GetVars", "Kelmora_gov", "Kelmora_ocnf", "Kelmora_LoadVars"}) {
        for (const QString &file : ownFiles)
            EXPECT_EQ(RunRelay({Id(), QString::fromLatin1(keyword), InCallback(file)}), 0) << keyword;
    }
    EXPECT_EQ(RunRelay({Id(), QStringLiteral("Kelmora_GetVars"), InCallback("Kelmora_GetVars.notice")}), 0);
    for (const QString &file : ownFiles)
        EXPECT_EQ(ReadBytes(InCallback(file)), before.value(file)) << file.toStdString();
    EXPECT_TRUE(RefreshWorks());
}

TEST_F(RelayHostile, OversizedReplyIsRefusedUnreadWithTheReplyFileError)
{
    const qint64 size = 200 * 1024 * 1024;
    const QString dump = InCallback("Kelmora_GetVars.dump");
    const QString notice = InCallback("Kelmora_GetVars.notice");
    const QString names = InCallback("Kelmora_GetVars.names");
    const struct {
        QString Keyword;
        QString Sent;
        QString Huge;
    } cases[] = {
        {QStringLiteral("Kelmora_GetVars"), notice, notice},
        {QStringLiteral("Kelmora_gov"), InCallback("Kelmora_gov.reply"), InCallback("Kelmora_gov.reply")},
        {QStringLiteral("Kelmora_GetVars"), notice, dump},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(WriteFile(names, "f\n"));
        ASSERT_TRUE(WriteFile(notice, (dump + u'\n' + names + u'\n').toUtf8()));
        QFile huge(c.Huge);
        ASSERT_TRUE(huge.open(QIODevice::ReadWrite) && huge.resize(size));
        huge.close();
        QSignalSpy errors(&WorkspaceNotifier(), &TWorkspaceNotifier::ReplyFileError);
        QSignalSpy changed(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged);
        EXPECT_EQ(RunRelay({Id(), c.Keyword, c.Sent}), 0);
        ASSERT_EQ(errors.count(), 1) << c.Huge.toStdString();
        EXPECT_TRUE(errors[0][0].toString().contains(c.Huge));
        EXPECT_TRUE(errors[0][0].toString().contains(QStringLiteral("larger than 64 MiB")));
        EXPECT_EQ(changed.count(), 0);
        EXPECT_FALSE(QFileInfo::exists(c.Huge));
    }
    EXPECT_TRUE(RefreshWorks());
}

} // namespace
