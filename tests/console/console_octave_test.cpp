// The console driving the real octave-cli, headless: typed commands and their
// output, errors, the interrupt key, exit with the reconnect offer, and the
// line limit. Stand-ins for the Kelmora_ callbacks are put on the path as a
// user folder beside the start-up folder (in the start-up folder itself the
// program would hold its requests), so the workspace refresh prints nothing
// but its mark, and takes a little while, as the real one does.
#include "ConsoleTestSupport.h"

#include "console/TConsoleEditor.h"
#include "console/TConsoleEngine.h"
#include "console/Tconsoleform.h"
#include "core/kelmorastrings.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int OctaveTimeoutMs = 20000;

class ConsoleOctaveTest : public ConsoleStateTest {
protected:
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    ScriptedHistory history;
    std::unique_ptr<Tconsoleform> form;

    void SetUp() override
    {
        ConsoleStateTest::SetUp();
        QDir(folder.path()).mkdir("callbacks");
        QStringList mark;
        for (const QChar c : TConsoleEngine::RefreshPromptMark())
            mark << QString::number(c.unicode());
        WriteCallback("Kelmora_GetVars",
                      ("function Kelmora_GetVars(varargin)\n  pause(0.02);\n  fputs(1, char([" + mark.join(u' ') + "]));\nend\n").toUtf8());
        WriteCallback("Kelmora_userbreakpoints", "function b = Kelmora_userbreakpoints()\n  b = [];\nend\n");
        WriteCallback("Kelmora_gov", "function Kelmora_gov()\nend\n");
        WriteCallback("Kelmora_cest", "function Kelmora_cest()\n  disp('kelmora-connected');\nend\n");
        Settings.UserPathList = {folder.filePath("callbacks/")};
        Settings.StartupDirectory = folder.path();
        Settings.SilentConnection = true;
        Settings.NoInitialFile = true;
        Settings.ConnectionCheckFreq = 50;
        form = std::make_unique<Tconsoleform>();
        form->SetHistory(&history);
    }

    void WriteCallback(const QString &name, const QByteArray &body)
    {
        QFile file(folder.filePath("callbacks/" + name + ".m"));
        file.open(QIODevice::WriteOnly);
        file.write(body);
    }

    TConsoleEditor *Console() const { return form->Console(); }
    QStringList Lines() const { return Console()->text().split(u'\n'); }

    // Connected once the start-up commands have all been answered.
    bool Connect()
    {
        return form->Connect() && QTest::qWaitFor(
                                      [&] {
                                          return Console()->text().contains("kelmora-connected") &&
                                                 form->LastLine() == ">>";
                                      },
                                      OctaveTimeoutMs);
    }

    void Type(const QString &command)
    {
        QTest::keyClicks(Console(), command);
        QTest::keyClick(Console(), Qt::Key_Return);
    }

    // Runs the step and waits until the status has turned to Ready after it
    // (Enter shows Busy first), and the prompt that answers the workspace
    // refresh has gone by.
    template <typename Step>
    bool ReadyAfter(Step step)
    {
        QSignalSpy status(form.get(), &Tconsoleform::StatusTextChanged);
        step();
        return QTest::qWaitFor(
            [&] {
                return !SwallowNextPrompt && form->StatusText() == rsReady &&
                       std::any_of(status.begin(), status.end(),
                                   [](const QList<QVariant> &signal) { return signal.at(0) == rsReady; });
            },
            OctaveTimeoutMs);
    }

    bool Run(const QString &command)
    {
        return ReadyAfter([&] { Type(command); });
    }
};

} // namespace

TEST_F(ConsoleOctaveTest, CommandOutputThenReady)
{
    ASSERT_TRUE(Connect());
    EXPECT_EQ(history.Added.size(), 1);
    QSignalSpy status(form.get(), &Tconsoleform::StatusTextChanged);
    ASSERT_TRUE(Run("x = magic(3)"));
    const QStringList lines = Lines();
    const qsizetype x = lines.indexOf("x =");
    ASSERT_GE(x, 0) << Console()->text().toStdString();
    QStringList rows;
    for (const QString &row : lines.mid(x + 2, 3))
        rows << row.simplified();
    EXPECT_EQ(rows, (QStringList{"8 1 6", "3 5 7", "4 9 2"}));
    EXPECT_EQ(lines.last(), ">>");
    EXPECT_EQ(lines.count(">>"), 1) << "the refresh's prompt is not shown\n" << Console()->text().toStdString();
    QStringList texts;
    for (const QList<QVariant> &signal : status)
        texts << signal.at(0).toString();
    const qsizetype busy = texts.indexOf(rsBusy);
    ASSERT_GE(busy, 0) << texts.join(", ").toStdString();
    EXPECT_EQ(texts.mid(busy), (QStringList{rsBusy, rsReady}));
    EXPECT_EQ(history.Added.last(), "x = magic(3)");
    EXPECT_FALSE(CommandRunning);
}

// A quote in the configured prompt must reach PS1 inside its string, not end
// the string early: the console would never see its prompt and stay Busy.
TEST_F(ConsoleOctaveTest, PromptWithAQuoteConnectsAndEndsReady)
{
    Settings.ConsolePrompt = QStringLiteral("it's>");
    const bool connected = form->Connect() && QTest::qWaitFor(
                                                  [&] {
                                                      return Console()->text().contains("kelmora-connected") &&
                                                             form->LastLine() == "it's>";
                                                  },
                                                  OctaveTimeoutMs);
    ASSERT_TRUE(connected) << Console()->text().toStdString();
    EXPECT_FALSE(Console()->text().contains(">>")) << "Octave's first prompt is no line of its own\n"
                                                   << Console()->text().toStdString();
    ASSERT_TRUE(Run("y = 6*7"));
    EXPECT_TRUE(Lines().contains("y = 42")) << Console()->text().toStdString();
    EXPECT_EQ(form->LastLine(), "it's>");
}

TEST_F(ConsoleOctaveTest, ErrorThenReady)
{
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(Run("error('boom')"));
    EXPECT_TRUE(Lines().contains("error: boom")) << Console()->text().toStdString();
    EXPECT_EQ(form->LastLine(), ">>");
}

TEST_F(ConsoleOctaveTest, InterruptKeyStopsARunningCommand)
{
    ASSERT_TRUE(Connect());
    Type("disp('pausing'); pause(30)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lines().contains("pausing"); }, OctaveTimeoutMs));
    EXPECT_EQ(form->StatusText(), rsBusy);
    ASSERT_TRUE(ReadyAfter([&] { QTest::keyClick(Console(), Qt::Key_B, Qt::ControlModifier); }));
    ASSERT_TRUE(Run("1+1"));
    EXPECT_TRUE(Lines().contains("ans = 2")) << Console()->text().toStdString();
}

// Ended by exit, then by a crash: each time the watch offers to reconnect,
// and the watch stays on.
TEST_F(ConsoleOctaveTest, EachEndOffersToReconnect)
{
    ASSERT_TRUE(Connect());
    const qint64 first = form->OctaveProcessId();
    dialogs.Results = {TModalResult::Yes, TModalResult::OK, TModalResult::Yes, TModalResult::OK};
    Type("exit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.Log.size() == 2; }, OctaveTimeoutMs));
    EXPECT_EQ(dialogs.Log[0].Text, rsConnectionLost);
    EXPECT_EQ(dialogs.Log[1].Text, rsInterruptionMayNotWork);
    const qint64 second = form->OctaveProcessId();
    EXPECT_NE(second, 0);
    EXPECT_NE(second, first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Console()->text().count("kelmora-connected") == 2; },
                                OctaveTimeoutMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->LastLine() == ">>"; }, OctaveTimeoutMs));

    Type("kill(getpid(), 9)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.Log.size() == 4; }, OctaveTimeoutMs));
    EXPECT_EQ(dialogs.Log[2].Text, rsConnectionLost);
    EXPECT_TRUE(Console()->text().contains(rsOctaveNotRunning));
    EXPECT_TRUE(Settings.ConnectionCheck);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Console()->text().count("kelmora-connected") == 3; },
                                OctaveTimeoutMs));
}

TEST_F(ConsoleOctaveTest, ExitShowsDisconnected)
{
    Settings.ConnectionCheck = false;
    ASSERT_TRUE(Connect());
    Type("exit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->StatusText() == rsDisconnected; }, OctaveTimeoutMs));
    // The watch has looked at the ended interpreter once and asked nothing.
    auto *watch = form->findChild<QTimer *>(QStringLiteral("connectionlosttimer"));
    ASSERT_NE(watch, nullptr);
    QSignalSpy ticks(watch, &QTimer::timeout);
    ASSERT_TRUE(ticks.wait(OctaveTimeoutMs));
    EXPECT_TRUE(dialogs.Log.empty());
}

TEST_F(ConsoleOctaveTest, LineLimitKeepsTheNextCommandIntact)
{
    Settings.MaximumConsoleLines = 50;
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(Run("for i=1:100, disp(i), end"));
    EXPECT_LE(Console()->LineCount(), 50);
    ASSERT_TRUE(Run("y=2"));
    EXPECT_EQ(history.Added.last(), "y=2");
    EXPECT_TRUE(Lines().contains("y = 2")) << Console()->text().toStdString();
}

// The next command typed while the workspace refresh runs: its output comes
// glued to the refresh's prompt, and its own prompt must still show. Every
// other round the second command goes before the refresh.
TEST_F(ConsoleOctaveTest, CommandsTypedAheadEndAtAPromptAndReady)
{
    ASSERT_TRUE(Connect());
    const QString second = QStringLiteral("printf('T1\\n'); pause(0.05)");
    for (int round = 0; round < 50; ++round) {
        const int start = Console()->TextLength();
        const bool duringRefresh = round % 2 == 0;
        const bool ready = ReadyAfter([&] {
            Type("a1 = 1");
            if (duringRefresh) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return SwallowNextPrompt; }, OctaveTimeoutMs));
            }
            Type(second);
        });
        const QString text = Console()->text().mid(start);
        ASSERT_TRUE(ready && form->LastLine() == ">>" && !RefreshAtPrompt && !CommandRunning)
            << "round " << round << "\n" << text.toStdString();
        const QStringList lines = text.split(u'\n');
        // Typed before the first command's output, the second command's
        // output follows the first one's prompt.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const QString &line) { return line.endsWith("T1"); }), 1)
            << "round " << round << "\n" << text.toStdString();
        if (duringRefresh) {
            EXPECT_EQ(lines.mid(lines.indexOf(">>" + second)), (QStringList{">>" + second, "T1", ">>"}))
                << "round " << round << "\n" << text.toStdString();
        }
    }
}
