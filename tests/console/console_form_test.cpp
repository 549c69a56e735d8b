// The console panel with stand-in interpreters (small shell scripts): the
// start-up command sequence, the missing or broken executable, output left
// in the pipe, reconnecting and the connection watch.
#include "ConsoleTestSupport.h"

#include "console/TConsoleEditor.h"
#include "console/TConsoleEngine.h"
#include "console/Tconsoleform.h"
#include "core/RequestGuard.h"
#include "core/kelmorastrings.h"
#include "platform/ProcessSnapshot.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {

class ConsoleFormTest : public ConsoleStateTest {
protected:
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    ScriptedHistory history;

    void SetUp() override
    {
        ConsoleStateTest::SetUp();
        // The start-up folder points at a folder that exists, so the start-up sequence does not go
        // down the missing-folder path unless a test sets that up.
        Settings.StartupDirectory = folder.path();
        Settings.HiderInterval = 0;
    }

    // An interpreter made of a shell script with the given body.
    QString Interpreter(const QString &body)
    {
        // The script always has the same name, so a second call in one test overwrites the first.
        // The start-up test relies on this when each case writes its own body.
        const QString path = folder.filePath("octave-standin");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // The shebang makes /bin/sh run the body. The added newline ends the body's last line, so
        // a final command without its own line break still runs.
        file.write(("#!/bin/sh\n" + body + "\n").toUtf8());
        file.close();
        // Only the owner's bits are set. ExeOwner is what lets the form start the file as a
        // program; one test takes it away to make the start fail.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    static QStringList FileLines(const QString &path)
    {
        QFile file(path);
        // A file the script has not written yet reads as no lines, so polling waits keep polling
        // instead of failing.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Empty lines are dropped, so the trailing newline of the last write gives no empty last
        // element. A blank line sent to the script is not seen here either.
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // The shell lines of a stand-in's loop over its input lines ($line) that
    // keep the prompt Octave would show ($prompt): the main prompt with the
    // mark the prompt set-up carries, once it came.
    static QString PromptFromSetUp()
    {
        // The prompt becomes the text between the leading PS1(' and the first following '). For
        // example, the input line "PS1('>>');PS2('');" gives prompt ">>". Any other input line
        // leaves the prompt as it was.
        return QStringLiteral("  case \"$line\" in PS1*) m=${line#\"PS1('\"}; prompt=\"${m%%\\')*}\";; esac\n");
    }

    // The text for a shell printf that writes it.
    static QString OctalEscapes(const QString &text)
    {
        // Each character becomes a backslash and three octal digits, so printf writes the
        // character back without the shell or the printf format reading anything in it as special.
        // For example, 'A' (code 65) becomes \101.
        QString escaped;
        for (const QChar c : text)
            escaped += QStringLiteral("\\%1").arg(c.unicode(), 3, 8, QLatin1Char('0'));
        return escaped;
    }

    static bool ProcessExists(qint64 processId)
    {
        // A fresh snapshot is taken on each call, so the answer reflects the processes running at
        // that moment.
        const std::vector<TProcessEntry> processes = TakeProcessSnapshot();
        return std::any_of(processes.begin(), processes.end(),
                           [&](const TProcessEntry &e) { return e.ProcessId == processId; });
    }
};

} // namespace

TEST_F(ConsoleFormTest, MissingInterpreterOnlyAsks)
{
    // No file exists at this path, so Connect asks the not-found question instead of starting
    // anything.
    Settings.OctaveExecutable = folder.filePath("no-such-octave");
    Tconsoleform form;
    form.SetHistory(&history);
    QSignalSpy finder(&form, &Tconsoleform::InterpreterFinderRequested);
    QSignalSpy started(&form, &Tconsoleform::AfterInterpreterStarted);
    // The Yes answer is what leads to the single InterpreterFinderRequested that is checked below.
    dialogs.Results = {TModalResult::Yes};
    EXPECT_FALSE(form.Connect());
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, rsQuestion);
    EXPECT_EQ(dialogs.Log[0].Text, rsOctaveNotFound);
    EXPECT_EQ(dialogs.Log[0].Buttons, mbYes | mbNo);
    EXPECT_EQ(finder.count(), 1);
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(form.StatusText(), rsDisconnected);
    // The session header reaches the history even though no interpreter started.
    ASSERT_EQ(history.Added.size(), 1);
    EXPECT_TRUE(history.Added[0].startsWith("%  Session Started "));

    // A second try answered No must not request the finder again, so the count stays at one.
    dialogs.Results = {TModalResult::No};
    form.Connect();
    EXPECT_EQ(finder.count(), 1);
}

TEST_F(ConsoleFormTest, AnInterpreterThatCannotStartIsReported)
{
    Settings.OctaveExecutable = Interpreter("exit 0");
    // The script exists but has lost its execute bit, so the start fails. The error dialog must
    // name the path.
    QFile::setPermissions(Settings.OctaveExecutable, QFile::ReadOwner);
    Tconsoleform form;
    EXPECT_FALSE(form.Connect());
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, rsError);
    EXPECT_TRUE(dialogs.Log[0].Text.contains(Settings.OctaveExecutable));
    EXPECT_EQ(form.StatusText(), rsDisconnected);
}

TEST_F(ConsoleFormTest, StartUpCommandsInOrder)
{
    // silent drives both SilentConnection and NoInitialFile. arguments is the exact command line
    // the script must receive.
    struct Case {
        const char *name;
        bool silent;
        bool startupExists;
        QStringList arguments;
        // The start-up folder holds a file named like the built-in the
        // request step calls before it has left the folder: the requests
        // that would run there are held.
        bool planted = false;
    };
    // Silent runs add --no-init-file in front and -q at the end of "-i --braindead".
    const Case cases[] = {
        {"silent, start-up folder present", true, true, {"--no-init-file", "-i", "--braindead", "-q"}},
        {"talkative, start-up folder missing", false, false, {"-i", "--braindead"}},
        {"start-up folder planted", true, true, {"--no-init-file", "-i", "--braindead", "-q"}, true},
    };
    for (const Case &c : cases) {
        // Each case has its own record files and folders, so lines from one case cannot show up in
        // the next.
        QTemporaryDir run;
        const QString userFolder = run.filePath("user/");
        // The quote in the folder name checks that the cd command doubles it: start'here must
        // arrive as start''here.
        const QString startFolder = run.filePath("start'here");
        QDir().mkpath(userFolder);
        if (c.startupExists)
            QDir().mkpath(startFolder);
        if (c.planted)
            QFile(startFolder + "/builtin.m").open(QIODevice::WriteOnly);
        Settings.UserPathList = {userFolder};
        Settings.StartupDirectory = startFolder;
        Settings.SilentConnection = c.silent;
        Settings.NoInitialFile = c.silent;
        const QString record = run.filePath("record");
        // The script writes its arguments one per line to record.args. It then appends each input
        // line unchanged to record.stdin and prints the current prompt after each one. IFS= with
        // read -r keeps leading blanks and backslashes.
        Settings.OctaveExecutable = Interpreter((QStringLiteral("printf '%s\\n' \"$@\" > '%1.args'\n"
                                                               "prompt='>> '\n"
                                                               "while IFS= read -r line; do\n"
                                                               "  printf '%s\\n' \"$line\" >> '%1.stdin'\n") +
                                                PromptFromSetUp() +
                                                QStringLiteral("  printf \"$prompt\"\n"
                                                               "done"))
                                                    .arg(record));
        Tconsoleform form;
        qint64 startedId = 0;
        // The handler sends a line from inside the signal. The expected lines show that it lands
        // before the prompt set-up.
        QObject::connect(&form, &Tconsoleform::AfterInterpreterStarted, [&](qint64 id) {
            startedId = id;
            SendToOctave("server start");
        });
        // This line must land right after the PS1 line, before the user paths.
        QObject::connect(&form, &Tconsoleform::AfterPromptSetup, [] { SendToOctave("callback folder"); });
        QSignalSpy ended(&form, &Tconsoleform::ConnectionProcessEnded);

        ASSERT_TRUE(form.Connect()) << c.name;
        EXPECT_EQ(startedId, form.OctaveProcessId()) << c.name;
        // By the time Connect returns, ConnectionProcessEnded has been emitted exactly once.
        EXPECT_EQ(ended.count(), 1) << c.name;
        // Each case's last line differs. A planted folder stops after the cd into start''here. A
        // present folder ends with Kelmora_cest. A missing folder ends with the warning, whose
        // text ends in "')".
        const QString last = c.planted ? "here');" : c.startupExists ? "Kelmora_cest;" : "')";
        // The script writes on its own schedule, so the test waits for the expected last line
        // before comparing the whole record.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QStringList lines = FileLines(record + ".stdin");
            return !lines.isEmpty() && lines.last().endsWith(last);
        })) << c.name;

        const QString quotedStart = run.filePath("start''here");
        QStringList expected{"server start", "PS1('" + MarkedPrompt(">>") + "');PS2('');",
                             "callback folder"};
        if (!c.silent)
            expected << "disp('User paths are being added to Octave...');";
        // The two leading blanks of "  Kelmora_gov;" are part of the sent line and survive because
        // of IFS= read -r.
        expected << "addpath('" + userFolder + "');" << "  Kelmora_gov;";
        // The interpreter starts in the program's own folder and then goes
        // to the start-up folder, or to the program's current folder.
        expected << "cd('" + (c.startupExists ? quotedStart : QDir::currentPath().replace("'", "''")) + "');";
        // In the planted case none of these requests arrive after the cd.
        if (!c.planted) {
            expected << "clear -v;" << "  Kelmora_GetVars(whos,Kelmora_userbreakpoints,dbstack);";
            if (c.silent)
                expected << "clc";
            expected << "Kelmora_cest;";
        }
        if (!c.startupExists)
            expected << "warning('%s \\n %s \\n','The following startup path does not exist.','" + quotedStart + "')";
        // On failure the message prints the whole record so the order can be seen.
        EXPECT_EQ(FileLines(record + ".stdin"), expected) << c.name << "\n" << FileLines(record + ".stdin").join("\n").toStdString();
        EXPECT_EQ(FileLines(record + ".args"), c.arguments) << c.name;
    }
}

TEST_F(ConsoleFormTest, OutputLeftWhenTheInterpreterEndsIsShown)
{
    // The script prints one line and exits at once.
    Settings.OctaveExecutable = Interpreter("echo last words");
    // A long reading interval lets the process end before the output is read. The text must then
    // come from what was left in the pipe, followed by the not-running notice.
    Settings.OutputReadingInterval = 300;
    Settings.ConnectionCheckFreq = 0;
    Tconsoleform form;
    ASSERT_TRUE(form.Connect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.StatusText() == rsDisconnected; }));
    EXPECT_EQ(form.Console()->text(), "last words\n" + rsOctaveNotRunning + "\n");
}

TEST_F(ConsoleFormTest, ConnectEndsTheRunningInterpreterFirst)
{
    // cat keeps reading its input, so the first interpreter stays alive until the second Connect
    // ends it.
    Settings.OctaveExecutable = Interpreter("exec cat > /dev/null");
    Tconsoleform form;
    ASSERT_TRUE(form.Connect());
    const qint64 first = form.OctaveProcessId();
    ASSERT_TRUE(form.Connect());
    const qint64 second = form.OctaveProcessId();
    EXPECT_NE(first, second);
    // The first process is gone once the second Connect returns, not at some later time.
    EXPECT_FALSE(ProcessExists(first));
    EXPECT_TRUE(ProcessExists(second));
    form.StopOctave();
    EXPECT_FALSE(ProcessExists(second));
}

// Each interpreter that ends is offered a reconnection once, the second as
// the first, and the watch stays on for later runs.
TEST_F(ConsoleFormTest, EveryLostConnectionIsOfferedOnce)
{
    // The interpreter exits at once, so the watch, ticking every 20, sees each run end.
    Settings.OctaveExecutable = Interpreter("exit 0");
    Settings.ConnectionCheckFreq = 20;
    // Yes reconnects after the first loss. OK answers the interruption notice that follows. No
    // declines the second loss.
    dialogs.Results = {TModalResult::Yes, TModalResult::OK, TModalResult::No};
    Tconsoleform form;
    QSignalSpy started(&form, &Tconsoleform::AfterInterpreterStarted);
    ASSERT_TRUE(form.Connect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.Log.size() == 3; }));
    // The spy is created only after the three questions, so it counts later ticks. Three of them
    // must pass without a fourth question.
    QSignalSpy ticks(form.findChild<QTimer *>(QStringLiteral("connectionlosttimer")), &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 3; }));
    const QStringList asked{dialogs.Log[0].Text, dialogs.Log[1].Text, dialogs.Log[2].Text};
    EXPECT_EQ(asked, (QStringList{rsConnectionLost, rsInterruptionMayNotWork, rsConnectionLost}));
    EXPECT_EQ(dialogs.Log.size(), 3u) << "No: not asked again about the same interpreter";
    EXPECT_EQ(started.count(), 2);
    EXPECT_TRUE(Settings.ConnectionCheck);
}

// Once the interpreter has ended the console says so after the output,
// where the prompt was, and Enter offers to connect again: typed keys are
// not dropped without a word.
TEST_F(ConsoleFormTest, AnEndedInterpreterIsToldAndEnterReconnects)
{
    // The output ends with what looks like a prompt, and the process exits. The watch is off so
    // that only Enter raises the question.
    Settings.OctaveExecutable = Interpreter("printf 'x\\n>>'");
    Settings.ConnectionCheck = false;
    Tconsoleform form;
    QSignalSpy started(&form, &Tconsoleform::AfterInterpreterStarted);
    ASSERT_TRUE(form.Connect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.StatusText() == rsDisconnected; }));
    EXPECT_EQ(form.Console()->text(), "x\n>>\n" + rsOctaveNotRunning + "\n");
    EXPECT_FALSE(form.AtPrompt());

    // Keys typed after the end are not kept as input.
    QTest::keyClicks(form.Console(), "y=1");
    EXPECT_EQ(form.Console()->TypedText(), "");
    // The first Return is answered No. The second gets Yes to reconnect and then OK to the notice
    // that follows, which brings the total to three questions.
    dialogs.Results = {TModalResult::No, TModalResult::Yes, TModalResult::OK};
    QTest::keyClick(form.Console(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.Log.size() == 1; }));
    EXPECT_EQ(dialogs.Log[0].Text, rsConnectionLost);
    EXPECT_EQ(started.count(), 1) << "No: nothing started";
    QTest::keyClick(form.Console(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.count() == 2; }));
    EXPECT_EQ(dialogs.Log.size(), 3u);
}

// The workspace refresh that follows a command is answered by a prompt the
// console swallows. Keys typed while that answer is still out are held in
// front of it; the rest of the command follows them.
TEST_F(ConsoleFormTest, KeysTypedWhileTheRefreshIsOutStayInOrder)
{
    const QString record = folder.filePath("record");
    const QString hold = folder.filePath("hold");
    // The script prints a first prompt before reading. It holds its answer to a refresh line while
    // the hold file exists, then prints the refresh mark. After the line with Kelmora_cest it
    // prints "connected".
    Settings.OctaveExecutable = Interpreter((QStringLiteral("prompt='>>'\n"
                                                            "printf '>>'\n"
                                                            "while IFS= read -r line; do\n"
                                                            "  printf '%s\\n' \"$line\" >> '%1'\n") +
                                             PromptFromSetUp() +
                                             QStringLiteral("  case \"$line\" in\n"
                                                            "  *Kelmora_GetVars*) while [ -e '%2' ]; do sleep 0.01; done; printf '%3';;\n"
                                                            "  *Kelmora_cest*) printf 'connected\\n';;\n"
                                                            "  esac\n"
                                                            "  printf \"$prompt\"\n"
                                                            "done"))
                                                .arg(record, hold, OctalEscapes(TConsoleEngine::RefreshPromptMark())));
    Settings.ConnectionCheckFreq = 0;
    Tconsoleform form;
    form.SetHistory(&history);
    TConsoleEditor *console = form.Console();
    ASSERT_TRUE(form.Connect());
    // "connected" followed by the prompt means the start-up sequence, with its own refresh, has
    // been answered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return console->text().endsWith("connected\n>>"); }))
        << console->text().toStdString();
    const auto refreshes = [&] {
        const QStringList lines = FileLines(record);
        return std::count_if(lines.begin(), lines.end(),
                             [](const QString &line) { return line.contains("Kelmora_GetVars"); });
    };
    ASSERT_EQ(refreshes(), 1);

    // While this file exists, the answer to the next refresh stays out.
    QFile(hold).open(QIODevice::WriteOnly);
    QTest::keyClicks(console, "x=1");
    QTest::keyClick(console, Qt::Key_Return);
    // The refresh after x=1 has been sent and its answer is awaited, which SwallowNextPrompt
    // shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshes() == 2 && SwallowNextPrompt; }));
    // These keys arrive while the answer is held.
    QTest::keyClicks(console, "v=r");
    // Removing the file releases the answer, and the swallowed prompt clears the flag.
    QFile::remove(hold);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !SwallowNextPrompt; }));
    QTest::keyClicks(console, "and(20)");
    QTest::keyClick(console, Qt::Key_Return);
    // The command, the refresh it was held behind, the next command.
    const auto commandsFromX = [&] { return FileLines(record).mid(FileLines(record).indexOf("x=1")); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return commandsFromX().size() >= 3; }));
    // The keys typed before and after the held answer must join as one command.
    EXPECT_EQ(commandsFromX().at(2), "v=rand(20)");
    EXPECT_EQ(history.Added.last(), "v=rand(20)");
}

// With the setting off, the watch sees the lost interpreter and asks nothing.
TEST_F(ConsoleFormTest, TheConnectionWatchHonoursItsSetting)
{
    Settings.OctaveExecutable = Interpreter("exit 0");
    Settings.ConnectionCheckFreq = 20;
    // With the setting off, the watch must still tick, but it must ask nothing and leave the
    // setting off.
    Settings.ConnectionCheck = false;
    Tconsoleform form;
    ASSERT_TRUE(form.Connect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.StatusText() == rsDisconnected; }));
    QSignalSpy ticks(form.findChild<QTimer *>(QStringLiteral("connectionlosttimer")), &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 2; }));
    EXPECT_TRUE(dialogs.Log.empty());
    EXPECT_FALSE(Settings.ConnectionCheck);
}

// A start-up step that fails after the interpreter started (the exception
// report answered "go on") leaves the interpreter watched all the same.
TEST_F(ConsoleFormTest, AFailedStartUpStepLeavesTheInterpreterWatched)
{
    // The interpreter lives only until it reads its first input line.
    Settings.OctaveExecutable = Interpreter("read line; exit 0");
    Settings.ConnectionCheckFreq = 20;
    // No declines the reconnection that the watch offers after the interpreter ends.
    dialogs.Results = {TModalResult::No};
    Tconsoleform form;
    // The throw comes after the interpreter has started, and Connect passes it on to the caller.
    QObject::connect(&form, &Tconsoleform::AfterPromptSetup, [] { throw std::runtime_error("start-up step failed"); });
    EXPECT_THROW(form.Connect(), std::runtime_error);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Log.empty(); }));
    EXPECT_EQ(dialogs.Log[0].Text, rsConnectionLost);
}

TEST_F(ConsoleFormTest, StatusTexts)
{
    Tconsoleform form;
    QSignalSpy changes(&form, &Tconsoleform::StatusTextChanged);
    // Without an interpreter the request is ignored, and no change signal is sent.
    form.UpdateStatusText(rsReady);
    EXPECT_EQ(form.StatusText(), rsDisconnected) << "no interpreter: always Disconnected";
    EXPECT_EQ(changes.count(), 0);
    // ConnectedNotice sets the established text and sends exactly one change signal.
    form.ConnectedNotice();
    EXPECT_EQ(form.StatusText(), rsConnectionEstablished);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ConsoleFormTest, TheFirstConnectionGivesTheConsoleTheFocus)
{
    Tconsoleform form;
    form.show();
    // The line edit is a separate window that holds the focus before the first connection.
    QLineEdit ribbon;
    ribbon.show();
    ribbon.activateWindow();
    ribbon.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ribbon.hasFocus(); }));
    form.ConnectedNotice();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Console()->hasFocus(); }));

    // Later connections leave the focus where the user put it.
    ribbon.activateWindow();
    ribbon.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ribbon.hasFocus(); }));
    form.ConnectedNotice();
    // Pending events are processed so that any queued focus change would already have happened
    // before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ribbon.hasFocus());
}

TEST_F(ConsoleFormTest, ClearConsoleEmptiesTheText)
{
    Tconsoleform form;
    form.Console()->setText("a\nb\n>>");
    // InputStart is put at the end, as if all of this text were interpreter output.
    InputStart = form.Console()->TextLength();
    form.ClearConsole();
    EXPECT_TRUE(form.Console()->text().isEmpty());
    // Clearing also moves the input boundary back to zero, so later typing is not treated as
    // output.
    EXPECT_EQ(InputStart, 0);
    EXPECT_EQ(form.LastLine(), "");
}
