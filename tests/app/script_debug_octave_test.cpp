// Running and debugging scripts through the whole program against the real
// octave-cli: breakpoints from the editor's keys, the marks in the gutter
// after each dump, stepping, frames up and down, continuing to the end and
// clearing, in a plain folder and in one whose name has a blank and a quote.
#include "ProgramOctaveFixture.h"

#include "editor/DebugMarks.h"
#include "editor/TOctavefile.h"
#include "editor/TScriptDebugger.h"
#include "editor/Tscriptsform.h"
#include "support/TestFiles.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QMenu>
#include <QRegularExpression>

#include <functional>

namespace {

using Marks = QList<TDebugMark>;

class ScriptDebugOctaveTest : public ProgramOctaveTest, public ::testing::WithParamInterface<const char *> {
protected:
    // Does one step and waits for the workspace dump that follows it.
    bool Act(const std::function<void()> &step) { return dumps.SendAndWait(step, Ready); }

    static bool Key(TOctavefile *script, Qt::Key key, int line = 0)
    {
        if (line > 0)
            script->Editor->setCursorPosition(line - 1, 0);
        QTest::keyClick(script->Editor, key);
        return true;
    }

    static bool Trigger(const char *action)
    {
        MainIDE->Timer1Timer();
        QAction *found = MainIDE->Action(QString::fromLatin1(action));
        if (!found->isEnabled())
            return false;
        found->trigger();
        return true;
    }

    static QString ConsoleEnd() { return consoleform->Console()->text().right(300); }
};

TEST_P(ScriptDebugOctaveTest, BreakpointStepFramesContinueAndClear)
{
    ASSERT_TRUE(Start());
    const QString folder = workFolder + QString::fromUtf8(GetParam()) + u'/';
    QDir().mkpath(folder);
    const QString demo = WriteFile(folder, "kel_demo.m", "a = 1;\nb = 2;\nc = 3;\nd = kel_twice(c);\ne = 5;\n");
    const QString twice = WriteFile(folder, "kel_twice.m", "function y = kel_twice(x)\n  w = 7;\n  y = 2 * x;\nend\n");

    scriptsform->OpenScript(demo);
    TOctavefile *script = scriptsform->ActiveScript();
    ASSERT_TRUE(Act([] { scriptsform->SetScriptFolderCurrent(); }));
    ASSERT_TRUE(Act([&] { Key(script, Qt::Key_F10, 3); }));
    ASSERT_EQ(WorkspaceBreakpoints.size(), 1);
    EXPECT_EQ(WorkspaceBreakpoints[0].line, 3);
    EXPECT_EQ(TScriptDebugger::MarksOf(script), Marks({{3, BreakpointImage}}));

    // The run stops on the breakpoint, at the debug prompt.
    ASSERT_TRUE(Act([&] { Key(script, Qt::Key_F5); })) << ConsoleEnd().toStdString();
    EXPECT_TRUE(DebugMode);
    EXPECT_TRUE(ConsoleEnd().trimmed().endsWith("debug>")) << ConsoleEnd().toStdString();
    EXPECT_EQ(TScriptDebugger::MarksOf(script), Marks({{3, FrameOnBreakpointImage}}));
    // One frame: nowhere to go up or down.
    EXPECT_FALSE(Trigger("SE_dbup"));
    EXPECT_FALSE(Trigger("SE_dbdown"));

    ASSERT_TRUE(Act([&] { Key(script, Qt::Key_F6); }));
    EXPECT_EQ(TScriptDebugger::MarksOf(script), Marks({{3, BreakpointImage}, {4, FrameImage}}));

    // A breakpoint in the called function: two frames, the function's script
    // comes forward.
    scriptsform->OpenScript(twice);
    TOctavefile *function = scriptsform->ActiveScript();
    ASSERT_TRUE(Act([&] { Key(function, Qt::Key_F10, 3); }));
    ASSERT_TRUE(Act([&] { Key(script, Qt::Key_F8); })) << ConsoleEnd().toStdString();
    ASSERT_EQ(WorkspaceDebugStack.size(), 2);
    EXPECT_EQ(scriptsform->ActiveScript(), function);
    EXPECT_EQ(TScriptDebugger::MarksOf(function), Marks({{3, FrameOnBreakpointImage}}));
    EXPECT_EQ(TScriptDebugger::MarksOf(script), Marks({{3, BreakpointImage}, {4, FrameImage}}));
    QStringList frames;
    for (const QAction *item : scriptsform->Debugger()->DebugPopup()->actions())
        frames << item->text();
    EXPECT_EQ(frames, QStringList({"kel_twice", "kel_demo"}));
    ASSERT_NE(Variable("w"), nullptr);

    // Up shows the caller's workspace, down the function's again.
    ASSERT_TRUE(Act([] { ASSERT_TRUE(Trigger("SE_dbup")); }));
    EXPECT_TRUE(ConsoleEnd().contains("stopped in kel_demo")) << ConsoleEnd().toStdString();
    EXPECT_EQ(Variable("w"), nullptr);
    EXPECT_NE(Variable("c"), nullptr);
    ASSERT_TRUE(Act([] { Trigger("SE_dbdown"); }));
    EXPECT_NE(Variable("w"), nullptr);

    // Continue runs to the end: only the breakpoints keep their marks.
    ASSERT_TRUE(Act([&] { Key(function, Qt::Key_F8); })) << ConsoleEnd().toStdString();
    EXPECT_FALSE(DebugMode);
    EXPECT_TRUE(WorkspaceDebugStack.isEmpty());
    EXPECT_NE(Variable("e"), nullptr);
    EXPECT_EQ(TScriptDebugger::MarksOf(script), Marks({{3, BreakpointImage}}));
    EXPECT_EQ(TScriptDebugger::MarksOf(function), Marks({{3, BreakpointImage}}));

    // Clearing removes the mark at once and the breakpoint in Octave.
    ASSERT_TRUE(Act([&] {
        Key(script, Qt::Key_F10, 3);
        EXPECT_TRUE(TScriptDebugger::MarksOf(script).isEmpty());
    }));
    ASSERT_TRUE(Act([&] { Key(function, Qt::Key_F10, 3); }));
    EXPECT_TRUE(WorkspaceBreakpoints.isEmpty());
    ASSERT_TRUE(Run("disp(numel(dbstatus))"));
    EXPECT_TRUE(ConsoleEnd().contains(QRegularExpression("\n(>>)?0\n"))) << ConsoleEnd().toStdString();
}

// After New the first keys typed land in the new script; the recent files
// drop down from the Open buttons of the ribbon and of the panel.
TEST_F(ProgramOctaveTest, NewScriptTakesTheFirstKeysAndOpenOffersRecentFiles)
{
    ASSERT_TRUE(Start());
    MainIDE->Timer1Timer();
    QAction *newFile = MainIDE->Action("S_NewFile");
    ASSERT_TRUE(newFile->isEnabled());
    newFile->trigger();
    TOctavefile *script = scriptsform->ActiveScript();
    ASSERT_NE(script, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == script->Editor; }, OctaveTimeoutMs));
    QTest::keyClicks(QApplication::focusWidget(), "x = 1;");
    EXPECT_EQ(script->Editor->text(), "x = 1;");

    QAction *open = MainIDE->Action("S_openfile");
    const auto *ribbon = MainIDE->PageControl1->findChild<QToolBar *>("Tab_scripts_ToolBar");
    ASSERT_NE(ribbon, nullptr);
    const auto *ribbonButton = qobject_cast<QToolButton *>(ribbon->widgetForAction(open));
    ASSERT_NE(ribbonButton, nullptr);
    EXPECT_EQ(ribbonButton->menu(), scriptsform->PopupPreviousFiles());
    const auto *panelButton = qobject_cast<QToolButton *>(scriptsform->ToolBar1()->widgetForAction(open));
    ASSERT_NE(panelButton, nullptr);
    EXPECT_EQ(panelButton->menu(), scriptsform->PopupPreviousFiles());
}

INSTANTIATE_TEST_SUITE_P(Folders, ScriptDebugOctaveTest, ::testing::Values("scripts", "it's a folder"));

} // namespace
