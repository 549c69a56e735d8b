// The whole program against the real octave-cli, headless: start-up connects,
// commands typed in the console fill the workspace state through the relay
// and the history, and closing saves and cleans up. The settings folder's
// path holds a blank and a single quote, as a user's may.
#include "ProgramOctaveFixture.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/SettingsStore.h"
#include "core/TIniFile.h"
#include "core/TWorkspaceNotifier.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "files/Thistoryform.h"
#include "support/CountedOctaveInput.h"
#include "support/DumpCounter.h"
#include "support/StoppedProcess.h"
#include "support/TestFiles.h"
#include "workspace/LoadSelection.h"
#include "workspace/TloadselectionFrm.h"
#include "workspace/VariableCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QStandardPaths>
#include <QFileInfo>
#include <QTest>
#include <ostream>
#include <string>

namespace {

TEST_F(ProgramOctaveTest, TypedCommandsFillTheWorkspaceThroughTheRelay)
{
    ASSERT_TRUE(Start());
    const QString callbackFolder = Session->CallbackFolder();
    EXPECT_TRUE(callbackFolder.startsWith(settingsFolder)) << callbackFolder.toStdString();
    EXPECT_TRUE(QFileInfo::exists(callbackFolder + "kelmoraserver.m"));
    EXPECT_TRUE(QFileInfo::exists(callbackFolder + "Kelmora_GetVars.m"));

    ASSERT_TRUE(Run("x = magic(3)"));
    const TVariable *x = Variable("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->className, QStringLiteral("double"));
    EXPECT_EQ(x->size, QStringLiteral("3x3"));
    EXPECT_EQ(x->bytes, 72);
    EXPECT_EQ(x->global, 0);

    ASSERT_TRUE(Run("global G; G = 2"));
    ASSERT_NE(Variable("G"), nullptr);
    EXPECT_EQ(Variable("G")->global, 1);

    const QString sub = workFolder + "sub dir";
    QDir().mkpath(sub);
    ASSERT_TRUE(Run("cd('sub dir')"));
    EXPECT_EQ(QFileInfo(CurrentDirectory).canonicalFilePath(), QFileInfo(sub).canonicalFilePath());

    // A breakpoint in a function called by another: two frames, top first.
    QFile inner(sub + "/kel_inner.m");
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.write("function kel_inner()\n  y = 1;\n  y = y + 1;\nend\n");
    inner.close();
    QFile outer(sub + "/kel_outer.m");
    ASSERT_TRUE(outer.open(QIODevice::WriteOnly));
    outer.write("function kel_outer()\n  kel_inner();\nend\n");
    outer.close();
    ASSERT_TRUE(Run("dbstop('kel_inner','3');"));
    ASSERT_TRUE(Run("dbstatus, x_diag = 1"));
    ASSERT_EQ(WorkspaceBreakpoints.size(), 1) << consoleform->Console()->text().right(800).toStdString();
    EXPECT_EQ(WorkspaceBreakpoints[0].line, 3);
    ASSERT_TRUE(Run("kel_outer")) << consoleform->Console()->text().right(600).toStdString();
    ASSERT_EQ(WorkspaceDebugStack.size(), 2);
    EXPECT_EQ(WorkspaceDebugStack[0].name, QStringLiteral("kel_inner"));
    EXPECT_EQ(WorkspaceDebugStack[1].name, QStringLiteral("kel_outer"));
    ASSERT_TRUE(Run("dbquit"));
    EXPECT_TRUE(WorkspaceDebugStack.isEmpty());

    // Every reply file was read and deleted: only the scripts and the relay remain.
    for (const QString &file : QDir(callbackFolder).entryList(QDir::Files))
        EXPECT_TRUE(file.endsWith(".m") || QFileInfo(file).completeBaseName() == "kmsg") << file.toStdString();
}

TEST_F(ProgramOctaveTest, ConsoleEndsReadyAtThePrompt)
{
    ASSERT_TRUE(Start());
    TConsoleEditor *console = consoleform->Console();
    // Enter on an empty prompt asks for no refresh: the prompt alone says Ready.
    QTest::keyClick(console, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([] { return consoleform->StatusText() == rsReady && Ready(); }, OctaveTimeoutMs))
        << consoleform->StatusText().toStdString();

    // Output without a line feed: the prompt that follows it ends the command.
    ASSERT_TRUE(Run("fprintf('x')")) << console->text().toStdString();
    EXPECT_EQ(consoleform->StatusText(), rsReady);
    EXPECT_TRUE(console->text().endsWith("\nx\n>>")) << console->text().toStdString();
}

TEST_F(ProgramOctaveTest, TypedClcClearsTheConsoleAndHistoryShowsItsPanel)
{
    ASSERT_TRUE(Start());
    TConsoleEditor *console = consoleform->Console();
    ASSERT_TRUE(Run("disp(4242)"));
    ASSERT_TRUE(console->text().contains("4242"));
    ASSERT_TRUE(Run("clc"));
    EXPECT_EQ(console->text(), ">>");

    QWidget *history = Forms().Find("historyform");
    history->hide();
    ASSERT_TRUE(Run("history"));
    EXPECT_TRUE(history->isVisible());
}

TEST_F(ProgramOctaveTest, TextTypedWhileOutputArrivesStaysInput)
{
    ASSERT_TRUE(Start());
    TConsoleEditor *console = consoleform->Console();
    // Typed right after Enter: all of the loop's output arrives after it.
    ASSERT_TRUE(dumps.SendAndWait(
        [&] {
            QTest::keyClicks(console, "for i=1:3, disp(i), pause(0.3), end");
            QTest::keyClick(console, Qt::Key_Return);
            QTest::keyClicks(console, "y=7");
        },
        Ready))
        << console->text().toStdString();
    const QStringList lines = console->text().split(u'\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(lines.size() - 4), (QStringList{"1", "2", "3", ">>y=7"}));
    EXPECT_EQ(console->TypedText(), QStringLiteral("y=7"));

    ASSERT_TRUE(dumps.SendAndWait([&] { QTest::keyClick(console, Qt::Key_Return); }, Ready));
    EXPECT_NE(Variable("y"), nullptr);
    EXPECT_EQ(historyform->Lines().last(), QStringLiteral("y=7"));
}

// Keys typed the moment the prompt shows Ready go in before the workspace
// refresh that follows every command is answered; the prompt of that answer
// must not put the rest of the command in front of them.
TEST_F(ProgramOctaveTest, ACommandTypedTheMomentThePromptAppearsArrivesWhole)
{
    ASSERT_TRUE(Start());
    TConsoleEditor *console = consoleform->Console();
    const QMetaObject::Connection typing =
        QObject::connect(consoleform, &Tconsoleform::StatusTextChanged, [&](const QString &text) {
            if (text == rsReady && console->TypedText().isEmpty())
                QTest::keyClicks(console, "v=r");
        });
    ASSERT_TRUE(Run("u=1"));
    QObject::disconnect(typing);
    ASSERT_EQ(console->TypedText(), QStringLiteral("v=r"));
    ASSERT_TRUE(Run("and(2,3);w=size(v)")) << console->text().toStdString();
    EXPECT_EQ(historyform->Lines().last(), QStringLiteral("v=rand(2,3);w=size(v)"));
    ASSERT_NE(Variable("w"), nullptr) << console->text().toStdString();
    EXPECT_EQ(Variable("w")->size, QStringLiteral("1x2"));
}

#ifdef Q_OS_LINUX
// Octave, woken by the refresh written to it, may not run for a while on a
// busy machine and is shown in its read meanwhile: a line typed then waits
// for the refresh's prompt. Written behind the refresh, Octave answered both
// at once, their prompts came back glued behind the refresh's mark, and the
// console no longer saw Octave's prompt: nothing was sent from then on.
TEST_F(ProgramOctaveTest, ALineTypedBeforeOctaveTookTheRefreshWaitsForItsPrompt)
{
    ASSERT_TRUE(Start());
    QAction *refresh = MainIDE->Action(QStringLiteral("Action_GetvariableList"));
    ASSERT_TRUE(refresh && refresh->isEnabled());
    TStoppedProcess stopped(consoleform->OctaveProcessId());
    ASSERT_TRUE(stopped.Stopped());
    const int refreshes = dumps.Refreshes();
    refresh->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dumps.Refreshes() > refreshes && OctaveInput()->BytesToWrite() == 0; }, OctaveTimeoutMs))
        << "the refresh went to Octave's input";

    TConsoleEditor *console = consoleform->Console();
    ASSERT_TRUE(dumps.SendAndWait(
        [&] {
            QTest::keyClicks(console, "kel_typed = 1");
            QTest::keyClick(console, Qt::Key_Return);
            EXPECT_TRUE(RequestsWaiting()) << "the typed line waits";
            EXPECT_TRUE(stopped.Continue());
        },
        Ready))
        << console->text().toStdString();
    EXPECT_NE(Variable("kel_typed"), nullptr);
    ASSERT_TRUE(Run("kel_next = 2")) << "the program goes on answering";
    EXPECT_NE(Variable("kel_next"), nullptr);
}
#endif

// Output lines come back from the console, copied as a user copies them,
// exactly as octave-cli prints them: a line of 115 characters and one of a
// megabyte, kept whole.
TEST_F(ProgramOctaveTest, LongLinesReadBackAsOctaveCliPrintsThem)
{
    ASSERT_TRUE(Start());
    TConsoleEditor *console = consoleform->Console();
    const QString commands[] = {
        QStringLiteral("disp([repmat('1234 ', 1, 22) '12345'])"),
        QStringLiteral("fprintf('%d ', 1:170000); fprintf('\\n')"),
    };
    for (const QString &command : commands) {
        QProcess octave;
        octave.start(QStandardPaths::findExecutable("octave-cli"),
                     {"--no-init-file", "--braindead", "-q", "--eval", command});
        // It waits for its input to end before it exits.
        octave.closeWriteChannel();
        ASSERT_TRUE(octave.waitForFinished(OctaveTimeoutMs));
        const QString printed = QString::fromUtf8(octave.readAllStandardOutput());
        ASSERT_GE(printed.size(), 115);

        const int outputStart = console->TextLength() + static_cast<int>(command.toUtf8().size()) + 1;
        ASSERT_TRUE(Run(command)) << command.toStdString() << "\n" << console->text().right(300).toStdString();
        console->SetSelection(outputStart, console->LineStartPosition(console->LineCount() - 1));
        QTest::keyClick(console, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QApplication::clipboard()->text();
        console->CaretToEnd();
        EXPECT_EQ(copied.size(), printed.size());
        EXPECT_TRUE(copied == printed) << copied.left(200).toStdString();
    }
}

// keyboard() stops at a debug prompt of its own, with an empty stack.
TEST_F(ProgramOctaveTest, KeyboardStopsAtAReadyDebugPrompt)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("keyboard")) << consoleform->Console()->text().toStdString();
    EXPECT_EQ(consoleform->StatusText(), rsReady);
    EXPECT_TRUE(consoleform->LastLine().startsWith("keyboard>"));
    EXPECT_TRUE(DebugMode);
    EXPECT_TRUE(QTest::qWaitFor([] { return MainIDE->Action("SE_DBContinue")->isEnabled(); }, OctaveTimeoutMs));
    ASSERT_TRUE(Run("dbcont"));
    EXPECT_FALSE(DebugMode);
    EXPECT_EQ(consoleform->LastLine(), ">>");
}

TEST_F(ProgramOctaveTest, LoadSelectionIsAnsweredThroughTheProgramsWiring)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("A=magic(3); B=2; save('-mat7-binary','vars.mat','A','B'); clear all"));
    ASSERT_TRUE(WorkspaceVariables.isEmpty());
    ASSERT_NE(loadselectionFrm, nullptr);
    loadselectionFrm->ShowModal = [](TloadselectionFrm &form) {
        for (int row = 0; row < form.RowCount(); ++row)
            form.SetChosen(row, LoadVarList.at(row).name == QStringLiteral("B"));
        form.okbtnClick();
    };
    ASSERT_TRUE(dumps.SendAndWait([&] { LoadVariables(workFolder + "vars.mat", false); },
                                  [] { return Ready() && Variable("B"); }));
    EXPECT_EQ(Variable("A"), nullptr);
}

TEST_F(ProgramOctaveTest, HistoryRecordsRecallsAndIsKeptAcrossARun)
{
    ASSERT_TRUE(Start());
    for (const char *command : {"a=1", "a=1", "plot_me=2"})
        ASSERT_TRUE(Run(command));
    const QStringList lines = historyform->Lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("%  Session Started ")) << lines[0].toStdString();
    EXPECT_EQ(lines.mid(1), QStringList({"a=1", "plot_me=2"}));

    TConsoleEditor *console = consoleform->Console();
    const auto erase = [console] {
        QTest::keyClick(console, Qt::Key_End);
        for (qsizetype i = console->TypedText().size(); i > 0; --i)
            QTest::keyClick(console, Qt::Key_Backspace);
    };
    QTest::keyClicks(console, "pl");
    QTest::keyClick(console, Qt::Key_Up);
    EXPECT_EQ(console->TypedText(), QStringLiteral("plot_me=2"));

    // Without a prefix Up and Down walk the entries; Down past the newest empties.
    erase();
    QTest::keyClick(console, Qt::Key_Right);
    const QStringList walk = {"up", "up", "down", "down"};
    const QStringList expected = {"plot_me=2", "a=1", "plot_me=2", ""};
    for (qsizetype i = 0; i < walk.size(); ++i) {
        QTest::keyClick(console, walk[i] == "up" ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(console->TypedText(), expected[i]) << "press " << i;
    }

    // Closing keeps the entries in the history file, in CR LF lines.
    MainIDE->close();
    const QByteArray saved = ReadBytes(settingsFolder + "history.hst");
    EXPECT_TRUE(saved.startsWith("%  Session Started ")) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith("\r\na=1\r\nplot_me=2\r\n")) << saved.toStdString();
    Thistoryform restarted;
    EXPECT_EQ(restarted.Lines(), lines);
}

TEST_F(ProgramOctaveTest, FullHistoryMovesToTheBackupFile)
{
    Settings.MaxHistoryLines = 3;
    ASSERT_TRUE(Start());
    for (const char *command : {"b=1", "b=2", "b=3"})
        ASSERT_TRUE(Run(command));
    const QByteArray backup = ReadBytes(settingsFolder + "history_backup.hst");
    EXPECT_TRUE(backup.startsWith("%  Session Started ")) << backup.toStdString();
    EXPECT_TRUE(backup.endsWith("\r\nb=1\r\nb=2\r\nb=3\r\n"));
    ASSERT_EQ(historyform->Lines().size(), 1);
    EXPECT_TRUE(historyform->Lines()[0].startsWith("% Max number history lines achieved"));
}

// An output reading interval the preferences do not offer (-5, which read
// as 0 stops the console's output poll), or one that is no whole number,
// reads as the default: the console names the setting corrected, a typed
// command's output shows, and the default is what the exit saves.
struct TIntervalCase {
    const char *Name;
    const char *Value;
    const char *Note;
};

void PrintTo(const TIntervalCase &c, std::ostream *os)
{
    *os << c.Value;
}

class ProgramOutputIntervalTest : public ProgramOctaveTest, public ::testing::WithParamInterface<TIntervalCase> {};

TEST_P(ProgramOutputIntervalTest, IsCorrectedToldAndTheConsoleShowsOutput)
{
    const char *value = GetParam().Value;
    const char *note = GetParam().Note;
    ReadLocalIni(QStringLiteral("[General]\nshowsplashscreen=0\n[Connection]\nOctave_output_reading_interval_(msec)=%1\n")
                     .arg(QLatin1String(value))
                     .toUtf8());
    // Not silent: a silent connection clears the console, the note with it.
    ASSERT_TRUE(Start(false)) << consoleform->Console()->text().toStdString();
    EXPECT_TRUE(consoleform->Console()->text().contains(
        QStringLiteral("local.ini: [Connection] Octave_output_reading_interval_(msec) = %1 %2")
            .arg(QLatin1String(value), QLatin1String(note))))
        << consoleform->Console()->text().toStdString();
    ASSERT_TRUE(Run("disp(6*7)"));
    EXPECT_TRUE(consoleform->Console()->text().contains("disp(6*7)\n42\n>>"))
        << consoleform->Console()->text().right(200).toStdString();
    MainIDE->close();
    EXPECT_EQ(TIniFile(Session->SettingsFile())
                  .ReadInteger(QStringLiteral("Connection"), QStringLiteral("Octave_output_reading_interval_(msec)"), 0),
              10);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProgramOutputIntervalTest,
    ::testing::Values(TIntervalCase{"Negative", "-5", "is outside 5 to 500; the default 10 was used."},
                      TIntervalCase{"NoNumber", "abc", "is not a whole number; the default 10 was used."}),
    [](const ::testing::TestParamInfo<TIntervalCase> &tested) { return std::string(tested.param.Name); });

TEST_F(ProgramOctaveTest, StartsConnectedAndClosingSavesAndCleansUp)
{
    ReadLocalIni("[General]\nshowsplashscreen=0\n");
    ASSERT_TRUE(Start());

    EXPECT_EQ(MainIDE->height(), 100);
    for (const char *panel : {"consoleform", "historyform", "scriptsform"})
        EXPECT_TRUE(Forms().Find(panel)->isVisible()) << panel;
    // The interpreter's actions follow within a tick of Timer1.
    EXPECT_TRUE(QTest::qWaitFor([] { return MainIDE->Action("S_NewFile")->isEnabled(); }, OctaveTimeoutMs));

    const QString callbackFolder = Session->CallbackFolder();
    ASSERT_TRUE(QFileInfo(callbackFolder).isDir());
    MainIDE->close();
    EXPECT_FALSE(IsOctaveRunning());
    EXPECT_FALSE(QFileInfo::exists(callbackFolder));
    EXPECT_TRUE(ReadBytes(settingsFolder + "history.hst").startsWith("%  Session Started "));
    const QStringList sections = TIniFile(Session->SettingsFile()).ReadSections();
    const QStringList order = {"General", "Connection", "Console", "Local", "History", "Settings", "Editor",
                               "Scripts", "Advanced", "PreviousNavigationDirs", "UserDirs", "Editor_font",
                               "Layout", "ScriptOpen", "PreviousFiles", "ScriptHighlighter",
                               "ConsoleHighlighter", "Pagesetup", "usertoolbar"};
    EXPECT_EQ(sections, order);
}

} // namespace
