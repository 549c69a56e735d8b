// The link server's dispatcher, the file server and the relay kmsg talking
// to both as a second process over the shared wire format.
#include "RelayFixtures.h"
#include "support/ScopedEnvironment.h"

#include "core/RelayProtocol.h"
#include "core/Tkelmora_FileServer.h"
#include "core/Tkelmora_octave_communication.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTimer>

using namespace RelayFixtures;

namespace {

// Sends one framed text without the relay (so without the tab kmsg adds),
// handling events while waiting; true when acknowledged.
bool SendRaw(const QString &server, const QString &text)
{
    // Connects with a 1 s limit, writes one frame and waits up to 5 s for a reply, of which only
    // the first byte is read and compared with the acknowledgement byte.
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(1000))
        return false;
    socket.write(RelayProtocol::Frame(text));
    return QTest::qWaitFor([&] { return socket.bytesAvailable() > 0; }, 5000)
           && socket.read(1) == QByteArray(1, RelayProtocol::Acknowledgement);
}

// The frame is fed one byte at a time: every prefix short of the whole frame is Incomplete, and
// its last byte yields the message, which TakeMessage removes from the buffer.
TEST(RelayProtocol, FramesRoundTripAndArriveInPieces)
{
    const QString text = QStringLiteral("Kelmora_GetVars\t/tmp/a b/'q'/ü.txt");
    const QByteArray frame = RelayProtocol::Frame(text) + "next";
    QByteArray buffer;
    // Stops four bytes early, so the trailing "next" is never fed and the buffer must end empty.
    for (qsizetype i = 0; i < frame.size() - 4; ++i) {
        buffer.append(frame[i]);
        const auto taken = RelayProtocol::TakeMessage(buffer);
        if (i < frame.size() - 5) {
            ASSERT_EQ(taken.Status, RelayProtocol::TakeStatus::Incomplete) << i;
        } else {
            ASSERT_EQ(taken.Status, RelayProtocol::TakeStatus::Message);
            EXPECT_EQ(taken.Text, text);
        }
    }
    EXPECT_TRUE(buffer.isEmpty());

    // A text one longer than MaxMessageBytes is refused as Invalid rather than waited for, and so
    // are eight 0xff bytes.
    QByteArray huge = RelayProtocol::Frame(QString(RelayProtocol::MaxMessageBytes + 1, u'x'));
    EXPECT_EQ(RelayProtocol::TakeMessage(huge).Status, RelayProtocol::TakeStatus::Invalid);
    QByteArray negative(8, '\xff');
    EXPECT_EQ(RelayProtocol::TakeMessage(negative).Status, RelayProtocol::TakeStatus::Invalid);
}

class LinkServer : public SessionFixture {
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        // Each listed keyword gets a handler that records "keyword|payload" in calls; SetHandler
        // must accept every one of them.
        for (const char *keyword : {"clc", "history", "Kelmora_cest", "Kelmora_GetVars", "Kelmora_gov",
                                    "Kelmora_DataView", "Kelmora_GetVars2", "Kelmora_cmp"}) {
            const QString name = QString::fromLatin1(keyword);
            EXPECT_TRUE(server.SetHandler(name, [this, name](const QString &payload) {
                calls.append(name + u'|' + payload);
            }));
        }
        ASSERT_TRUE(WriteFile(InCallback("Kelmora_test.reply"), "x\n"));
        ASSERT_TRUE(WriteFile(Outside("outside"), "x\n"));
    }

    Tkelmora_octave_communication server;
    QStringList calls;
};

TEST_F(LinkServer, DispatchesByTrimmedKeywordOnlyWhatTheTableAllows)
{
    const QString reply = InCallback("Kelmora_test.reply");
    const struct {
        QString Message;
        QString Call;  // empty: nothing handled
    } cases[] = {
        {QStringLiteral("clc\t"), QStringLiteral("clc|")},
        {QStringLiteral("clc"), {}},
        {QStringLiteral("history\tanything"), QStringLiteral("history|anything")},
        {QStringLiteral("Kelmora_cest\t"), QStringLiteral("Kelmora_cest|")},
        {QStringLiteral("Kelmora_GetVars\t") + reply, QStringLiteral("Kelmora_GetVars|") + reply},
        {QStringLiteral("  Kelmora_gov \t ") + reply + QStringLiteral(" \r\n"), QStringLiteral("Kelmora_gov|") + reply},
        {QStringLiteral("kelmora_gov\t") + reply, {}},
        {QStringLiteral("Kelmora_GetVars\t") + InCallback("missing"), {}},
        {QStringLiteral("Kelmora_GetVars\t") + callback, {}},
        {QStringLiteral("Kelmora_GetVars2\t") + reply, QStringLiteral("Kelmora_GetVars2|") + reply},
        {QStringLiteral("Kelmora_Unknown\t") + reply, {}},
        {QStringLiteral("Kelmora_GetVars") + reply, {}},
        {QStringLiteral("Kelmora_GetVars\t") + Outside("outside"), {}},
        {QStringLiteral("Kelmora_GetVars\t") + InCallback("../../outside"), {}},
    };
    // The cases show the rules: the keyword is trimmed of blanks and line ends but matched
    // case-sensitively, a tab must follow it, and the payload must name an existing file inside
    // the callback folder, so a missing file, the folder itself, a file outside and a "../" escape
    // are all dropped.
    for (const auto &c : cases) {
        calls.clear();
        server.DispatchOctaveMessage(c.Message);
        EXPECT_EQ(calls, c.Call.isEmpty() ? QStringList() : QStringList{c.Call}) << c.Message.toStdString();
    }
    // The table of keywords is fixed: a handler for a keyword it lacks is refused.
    EXPECT_FALSE(server.SetHandler(QStringLiteral("Kelmora_Unknown"), [](const QString &) {}));
}

TEST_F(LinkServer, RelayWaitsForTheHandlerAndIsAnsweredPerProcessId)
{
    const qint64 id = QCoreApplication::applicationPid();
    ASSERT_TRUE(server.StartServer(id));
    EXPECT_EQ(server.ServerName(), RelayProtocol::ServerName(id));
    bool handlerDone = false;
    // Replaces the recording handler for Kelmora_DataView, so that call never reaches calls;
    // RunRelay returning 0 with handlerDone set shows the relay was answered only after the nested
    // loop ended.
    server.SetHandler(QStringLiteral("Kelmora_DataView"), [&](const QString &) {
        // A nested event loop, as a modal window inside a handler runs one;
        // it ends once the events queued so far have been handled.
        QEventLoop nested;
        QTimer::singleShot(0, &nested, &QEventLoop::quit);
        nested.exec();
        handlerDone = true;
    });
    EXPECT_EQ(RunRelay({QString::number(id), QStringLiteral("Kelmora_DataView"), InCallback("Kelmora_test.reply")}), 0);
    EXPECT_TRUE(handlerDone);
    EXPECT_EQ(RunRelay({QString::number(id), QStringLiteral("clc")}), 0);
    EXPECT_EQ(calls, QStringList{QStringLiteral("clc|")});

    // Restarted for another interpreter, the old name no longer answers.
    ASSERT_TRUE(server.StartServer(id + 1000000));
    // After the restart the old id's name no longer answers and its relay fails, while the new
    // id's works.
    EXPECT_NE(RunRelay({QString::number(id), QStringLiteral("clc"), QString()}), 0);
    EXPECT_EQ(RunRelay({QString::number(id + 1000000), QStringLiteral("clc"), QString()}), 0);
    // Two entries: the clc sent at 408 and the clc sent at 414.
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(LinkServer, SecondProcessCannotMakeItReadFilesOutsideTheCallbackFolder)
{
    // The real reader behind Kelmora_GetVars, reached through the relay.
    Tkelmora_octave_communication real;
    const qint64 id = QCoreApplication::applicationPid();
    ASSERT_TRUE(real.StartServer(id));
    // The notice lies outside the callback folder and names another outside file; each is sent as
    // a Kelmora_GetVars payload, then under an unknown keyword and as a raw message without the
    // tab, and both files must still exist afterwards.
    ASSERT_TRUE(WriteFile(Outside("notice"), (Outside("outside") + u'\n').toUtf8()));
    for (const QString &target : {Outside("notice"), Outside("outside")})
        EXPECT_EQ(RunRelay({QString::number(id), QStringLiteral("Kelmora_GetVars"), target}), 0);
    EXPECT_EQ(RunRelay({QString::number(id), QStringLiteral("Kelmora_Nothing"), Outside("notice")}), 0);
    EXPECT_TRUE(SendRaw(real.ServerName(), QStringLiteral("Kelmora_GetVars") + Outside("notice")));
    EXPECT_TRUE(QFileInfo::exists(Outside("notice")));
    EXPECT_TRUE(QFileInfo::exists(Outside("outside")));
}

TEST(Relay, FailsWhenNoServerAnswersOrArgumentsAreWrong)
{
    // Exit code 2 when no server answers at that number, 1 when the second argument is missing or
    // the number isn't numeric.
    EXPECT_EQ(RunRelay({QStringLiteral("999999999"), QStringLiteral("clc"), QString()}), 2);
    EXPECT_EQ(RunRelay({QStringLiteral("12")}), 1);
    EXPECT_EQ(RunRelay({QStringLiteral("x12"), QStringLiteral("clc")}), 1);
}

TEST(MessageServer, NeverTakesANameFromARunningServerButTakesOverAStaleOne)
{
    // Offset from the process id so the name is apart from those the other tests here make from
    // the id and the id plus 1000000.
    const qint64 number = QCoreApplication::applicationPid() + 2000000;
    const QString name = RelayProtocol::ServerName(number);
    Tkelmora_octave_communication first;
    ASSERT_TRUE(first.StartServer(number));
    Tkelmora_octave_communication second;
    // While the first server runs, a second Listen on its name fails and the first keeps
    // answering.
    EXPECT_FALSE(second.Listen(name));
    EXPECT_TRUE(RelayProtocol::ServerAnswers(name));
    first.Close();
#ifdef Q_OS_UNIX
    // What a crashed instance leaves: a file at the socket's place.
    ASSERT_TRUE(WriteFile(name, "stale"));
#endif
    // After Close, even with a plain file left at the socket's path on Unix, the name can be taken
    // over.
    EXPECT_TRUE(second.Listen(name));
    EXPECT_TRUE(RelayProtocol::ServerAnswers(name));
}

class FileServer : public SessionFixture {};

TEST_F(FileServer, SecondInstanceTakesTheNextFreeNumber)
{
    // A socket folder of this test's own: servers of other programs, which
    // come and go as they like, would make the numbers unpredictable.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // XDG_RUNTIME_DIR is pointed at a private temporary folder for the scope of the test, so
    // numbering starts from 0 here.
    const TScopedEnvironment privateRuntime("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    Tkelmora_FileServer first;
    Tkelmora_FileServer second;
    EXPECT_EQ(first.Number(), 0);
    EXPECT_EQ(second.Number(), 1);
    EXPECT_EQ(first.ServerName(), RelayProtocol::ServerName(0));
    EXPECT_TRUE(RelayProtocol::ServerAnswers(RelayProtocol::ServerName(0)));
    first.Close();
    Tkelmora_FileServer third;
    // Numbers go to the lowest free one: once 0 is closed, the next server takes 0 again rather
    // than 2.
    EXPECT_EQ(third.Number(), 0) << "the freed number is taken again";
}

TEST_F(FileServer, PassesOnExistingFilesSentByAnyProcess)
{
    Tkelmora_FileServer server;
    ASSERT_GE(server.Number(), 0);
    QSignalSpy opened(&server, &Tkelmora_FileServer::OpenFilesRequested);
    ASSERT_TRUE(WriteFile(Outside("a b.m"), "x=1;\n"));
    const QString number = QString::number(server.Number());
    EXPECT_EQ(RunRelay({number, QStringLiteral("open"), Outside("a b.m")}), 0);
    EXPECT_EQ(RunRelay({number, QStringLiteral("open"), Outside("missing.m")}), 0);
    // A missing file and a folder are sent alongside the real file; only the real file's two
    // requests, one by relay and one by the direct call, raise OpenFilesRequested, each with that
    // single path.
    EXPECT_EQ(RunRelay({number, QStringLiteral("open"), dir.path()}), 0);
    server.OnOpenFileMessage(Outside("a b.m"));
    ASSERT_EQ(opened.count(), 2);
    for (const auto &arguments : opened)
        EXPECT_EQ(arguments[0].toStringList(), QStringList{Outside("a b.m")});
}

} // namespace
