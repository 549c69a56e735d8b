// The program's own requests against the real octave-cli, with the user's
// debugger stops, warnings and diary on: a request never stops, warns or
// lands in the diary, and leaves each setting as the user made it; a held
// name at a stop leaves the debugger's keys working.
#include "ProgramOctaveFixture.h"
#include "ViewerTabWait.h"

#include "editor/TScriptDebugger.h"
#include "editor/Tscriptsform.h"
#include "support/TestFiles.h"
#include "workspace/Tvariablelistform.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class UserSettingsOctaveTest : public ProgramOctaveTest {
protected:
    static QString Console() { return consoleform->Console()->text(); }
    static std::string Tail() { return Console().right(2000).toStdString(); }

    // What the command printed between two marks of its own.
    QString Printed(const QString &command)
    {
        const QString tag = QStringLiteral("[kel%1]").arg(++printed_);
        if (!Run(QStringLiteral("printf('%1'); %2; printf('%1\\n')").arg(tag, command)))
            return QStringLiteral("(no prompt came back)");
        const QString text = Console();
        const qsizetype end = text.lastIndexOf(tag);
        const qsizetype start = text.lastIndexOf(tag, end - 1);
        return start < 0 ? QString() : text.mid(start + tag.size(), end - start - tag.size());
    }

    // The user's stops and warnings, as Octave tells them.
    QString UserState()
    {
        return Printed(QStringLiteral(
            "s = dbstatus; w = warning (); printf ('%d %d %d|', debug_on_error, debug_on_warning, isfield (s, 'caught'));"
            "printf ('%s ', strcat ({w.identifier}, ':', {w.state}){:}); clear s w"));
    }

    static bool NoRequestShown()
    {
        return !Console().contains(QStringLiteral("Kelmora_")) && !Console().contains(QStringLiteral("debug>")) &&
               !Console().contains(QStringLiteral("warning:"));
    }

    int printed_ = 0;
};

} // namespace

// With Octave stopping on errors (or caught errors), the refresh lists each
// command's variables and stops nowhere; an error of the user's own function
// stops there, with the debugger's keys working, and dbquit goes back.
TEST_F(UserSettingsOctaveTest, StopsOnErrorsStopInTheUsersCodeOnly)
{
    WriteFile(workFolder, "kel_fails.m", "function kel_fails ()\n  kel_x = 1;\n  error ('kel boom');\nendfunction\n");
    ASSERT_TRUE(Start()) << Tail();
    for (const char *stop : {"dbstop if error", "dbstop if caught error"}) {
        ASSERT_TRUE(Run(QString::fromLatin1(stop))) << Tail();
        const QString before = UserState();
        ASSERT_TRUE(Run(QStringLiteral("kel_a = 1;"))) << stop << Tail();
        EXPECT_NE(Variable(QStringLiteral("kel_a")), nullptr) << stop << Tail();
        EXPECT_EQ(UserState(), before) << stop;
        EXPECT_TRUE(NoRequestShown()) << stop << Tail();
        ASSERT_TRUE(Run(QStringLiteral("clear kel_a; dbclear all"))) << Tail();
    }
    ASSERT_TRUE(Run(QStringLiteral("dbstop if error"))) << Tail();
    ASSERT_TRUE(Run(QStringLiteral("kel_fails"))) << Tail();
    ASSERT_FALSE(WorkspaceDebugStack.isEmpty()) << Tail();
    EXPECT_EQ(WorkspaceDebugStack.first().name, QStringLiteral("kel_fails")) << Tail();
    EXPECT_TRUE(DebugMode);
    EXPECT_NE(Variable(QStringLiteral("kel_x")), nullptr) << "the variables of the user's own frame" << Tail();
    ASSERT_TRUE(dumps.SendAndWait([] { scriptsform->Debugger()->DebugQuit(); }, Ready)) << Tail();
    EXPECT_FALSE(DebugMode) << Tail();
    EXPECT_TRUE(WorkspaceDebugStack.isEmpty()) << Tail();
    EXPECT_TRUE(Console().endsWith(QStringLiteral(">>"))) << Tail();
}

// With every warning on, and Octave stopping on warnings, requests print
// no warning and leave each warning's state as it was.
TEST_F(UserSettingsOctaveTest, WarningsOnShowNoWarningOfTheRequests)
{
    ASSERT_TRUE(Start()) << Tail();
    ASSERT_TRUE(Run(QStringLiteral("warning ('on', 'all'); warning ('off', 'Octave:kel-own')"))) << Tail();
    ASSERT_TRUE(Run(QStringLiteral("dbstop if warning"))) << Tail();
    const QString before = UserState();
    EXPECT_TRUE(before.contains(QStringLiteral("Octave:kel-own:off"))) << before.toStdString();
    for (const char *command : {"kel_w1 = 1;", "kel_w2 = 'x';", "kel_w3 = {1};"}) {
        ASSERT_TRUE(Run(QString::fromLatin1(command))) << Tail();
        EXPECT_EQ(UserState(), before) << command;
    }
    EXPECT_NE(Variable(QStringLiteral("kel_w3")), nullptr) << Tail();
    EXPECT_TRUE(NoRequestShown()) << Tail();
}

// The diary holds the typed lines and their output, as octave-cli writes
// them: no request, no mark, also around a viewer opened by a double-click.
TEST_F(UserSettingsOctaveTest, TheDiaryHoldsNoRequest)
{
    WriteFile(workFolder, "kel_stop.m", "function kel_stop ()\n  keyboard;\nendfunction\n");
    ASSERT_TRUE(Start()) << Tail();
    const QString file = workFolder + QStringLiteral("d1.txt");
    ASSERT_TRUE(Run(QStringLiteral("diary ('d1.txt'); diary on"))) << Tail();
    ASSERT_TRUE(Run(QStringLiteral("dv = 7"))) << Tail();
    variablelistform->SelectNames({QStringLiteral("dv")});
    variablelistform->varlistDblClick();
    ASSERT_NE(WaitForViewerPage(QStringLiteral("dv"), nullptr), nullptr) << Tail();
    ASSERT_TRUE(Run(QStringLiteral("dw = 8;"))) << Tail();
    // A debug prompt carries no mark: the request's line goes from its start.
    ASSERT_TRUE(Run(QStringLiteral("kel_stop"))) << Tail();
    ASSERT_TRUE(Run(QStringLiteral("dbcont"))) << Tail();
    ASSERT_TRUE(Run(QStringLiteral("diary off"))) << Tail();
    ASSERT_TRUE(Run(QStringLiteral("dz = 9"))) << Tail();
    QFile diary(file);
    ASSERT_TRUE(diary.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(diary.readAll());
    const QString prompt = Settings.ConsolePrompt;
    EXPECT_EQ(text, prompt + QStringLiteral("dv = 7\ndv = 7\n") + prompt + QStringLiteral("dw = 8;\n") + prompt +
                        QStringLiteral("kel_stop\nkeyboard> dbcont\n") + prompt + QStringLiteral("diary off\n"))
        << text.toStdString();
    // The user asks for the diary as Octave tells it.
    EXPECT_TRUE(Printed(QStringLiteral("[on, f] = diary (); printf ('%d:%s', on, f)"))
                    .endsWith(QStringLiteral("0:") + QFileInfo(file).absoluteFilePath()));
}

// At a stop whose frame holds a variable named who, the refresh lists no
// variables but tells the stack: Step, Up, Down and Continue work.
TEST_F(UserSettingsOctaveTest, AHeldNameAtAStopLeavesTheDebuggerWorking)
{
    WriteFile(workFolder, "kel_held.m",
              "function kel_held ()\n  who = 4;\n  keyboard;\n  kel_b = 2;\n  kel_c = 3;\nendfunction\n");
    ASSERT_TRUE(Start()) << Tail();
    ASSERT_TRUE(Run(QStringLiteral("kel_held"))) << Tail();
    EXPECT_TRUE(Console().contains(QStringLiteral("while who is yours"))) << Tail();
    ASSERT_FALSE(WorkspaceDebugStack.isEmpty()) << Tail();
    EXPECT_TRUE(DebugMode);
    ASSERT_TRUE(dumps.SendAndWait([] { scriptsform->Debugger()->DebugStep(); }, Ready)) << Tail();
    EXPECT_TRUE(Console().contains(QStringLiteral("4:   kel_b = 2;"))) << Tail();
    ASSERT_TRUE(dumps.SendAndWait([] { scriptsform->Debugger()->DebugFrameUp(); }, Ready)) << Tail();
    ASSERT_TRUE(dumps.SendAndWait([] { scriptsform->Debugger()->DebugFrameDown(); }, Ready)) << Tail();
    EXPECT_FALSE(Console().contains(QStringLiteral("nothing done"))) << Tail();
    ASSERT_TRUE(dumps.SendAndWait([] { scriptsform->Debugger()->DebugContinue(); }, Ready)) << Tail();
    EXPECT_FALSE(DebugMode) << Tail();
    EXPECT_TRUE(WorkspaceDebugStack.isEmpty()) << Tail();
}
