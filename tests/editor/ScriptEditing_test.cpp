// The script editors' editing commands over tables of texts and selections,
// the function list, the debug marks of a dump, and the key table driven by
// simulated key events on a real editor of the script panel.
#include "core/RequestGuard.h"
#include "editor/DebugMarks.h"
#include "editor/FunctionList.h"
#include "editor/ScriptEditCommands.h"
#include "editor/TOctavefile.h"
#include "editor/TScriptDebugger.h"
#include "editor/Tscriptsform.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/TSettings.h"
#include "docking/TmyExtendedNotebook.h"
#include "support/RecordingInput.h"
#include "support/ScriptedDialogs.h"

#include <Qsci/qsciscintilla.h>

#include <Qsci/qscilexer.h>

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// One row of the line-command table: the command, then the text with its selection start and end
// before and after.
struct LineCase {
    const char *name;
    TLineSelection (*command)(const TLineSelection &);
    TLineSelection before;
    TLineSelection after;
};

TEST(ScriptEditCommands, ChangeTheSelectedLines)
{
    // The rows are worked by hand: indent puts a blank and comment puts a % at the start of each
    // touched line, so with "a\nb\nc" selected from 0 to 5, indent gives 1 to 7. Unindent removes
    // at most one leading blank per line, and uncomment turns the leading % and # that follow the
    // blanks into blanks, so the text keeps its length.
    const LineCase cases[] = {
        {"indent one line", IndentLines, {"abc", 0, 3}, {" abc", 1, 3}},
        {"indent every line, the last included", IndentLines, {"a\nb\nc", 0, 5}, {" a\n b\n c", 1, 7}},
        {"indent keeps CR LF", IndentLines, {"a\r\nb", 0, 4}, {" a\r\n b", 1, 5}},
        {"comment puts % in front of one line only", CommentLines, {"x = 1;", 2, 4}, {"%x = 1;", 3, 4}},
        {"comment every line", CommentLines, {"a\nb", 0, 3}, {"%a\n%b", 1, 4}},
        {"unindent at column 0 changes nothing", UnindentLines, {"a\nb", 0, 3}, {"a\nb", 0, 3}},
        {"unindent takes one blank per line", UnindentLines, {"  a\n b\nc", 0, 8}, {" a\nb\nc", 0, 6}},
        {"uncomment turns the prefix into blanks", UncommentLines, {"  %% x", 0, 6}, {"     x", 0, 6}},
        {"uncomment of lines without %", UncommentLines, {"a = 1;\n  b", 0, 10}, {"a = 1;\n  b", 0, 10}},
        {"uncomment leaves a % after code", UncommentLines, {"a % note", 0, 8}, {"a % note", 0, 8}},
        {"uncomment blanks a line of only %", UncommentLines, {"x\n%", 0, 3}, {"x\n ", 0, 3}},
        {"uncomment takes # too", UncommentLines, {"# a\n%#b", 0, 7}, {"  a\n  b", 0, 7}},
        {"indent after each kind of line end", IndentLines, {"a\rb\r\nc\nd", 0, 9}, {" a\r b\r\n c\n d", 1, 12}},
        {"comment empty lines too", CommentLines, {"\n\r\n\r", 0, 4}, {"%\n%\r\n%\r%", 1, 7}},
        {"comment a selection inside the lines", CommentLines, {"ab\ncd", 1, 4}, {"%ab\n%cd", 2, 5}},
        {"unindent after each kind of line end", UnindentLines, {" a\r b\r\n c\n d", 0, 12},
         {"a\rb\r\nc\nd", 0, 8}},
        {"unindent does not take a blank after the first", UnindentLines, {"a \n b c", 0, 7}, {"a \nb c", 0, 6}},
        {"unindent of lines holding one blank", UnindentLines, {" \n \n", 0, 4}, {"\n\n", 0, 2}},
        {"unindent keeps a selection end inside the text", UnindentLines, {" a\n b", 1, 5}, {"a\nb", 1, 3}},
        {"uncomment after each kind of line end", UncommentLines, {"%a\r#b\r\n %c\n%", 0, 14},
         {" a\r b\r\n  c\n ", 0, 14}},
        {"uncomment stops at a line end", UncommentLines, {"%\nx%\n%", 0, 6}, {" \nx%\n ", 0, 6}},
    };
    // Text, start and end are compared separately, so a failure shows which of them differs.
    for (const LineCase &c : cases) {
        const TLineSelection result = c.command(c.before);
        EXPECT_EQ(result.Text, c.after.Text) << c.name;
        EXPECT_EQ(result.Start, c.after.Start) << c.name;
        EXPECT_EQ(result.End, c.after.End) << c.name;
    }
}

// Many lines at once: every line changes as a line of its own does.
TEST(ScriptEditCommands, EveryLineOfALongTextChangesAsOneLineDoes)
{
    const struct {
        const char *Name;
        TLineSelection (*Command)(const TLineSelection &);
        QString Line;
        QString Changed;
        int EndMovesByLineEnds;  // the selection's end moves by this many per line end
    } cases[] = {
        {"indent", IndentLines, " a %b", "  a %b", 1},
        {"comment", CommentLines, " a %b", "% a %b", 1},
        {"unindent", UnindentLines, "  a %b", " a %b", -1},
        {"uncomment", UncommentLines, " %# a %b", "    a %b", 0},
    };
    // The three kinds of line end take turns, and the last line has none, so the long text covers
    // every kind of end and also a final line without one.
    const QStringList ends = {"\n", "\r\n", "\r"};
    for (const auto &c : cases) {
        QString text;
        QString expected;
        for (int i = 0; i < 3000; ++i) {
            const QString end = i + 1 < 3000 ? ends[i % 3] : QString();
            text += c.Line + QString::number(i) + end;
            expected += c.Changed + QString::number(i) + end;
        }
        const TLineSelection result = c.Command({text, 0, int(text.size())});
        EXPECT_EQ(result.Text, expected) << c.Name;
        // Kept within the text: the first line's blank moves no end.
        EXPECT_EQ(result.End, std::min(text.size() + 2999 * c.EndMovesByLineEnds, expected.size())) << c.Name;
    }
}

// Only A to Z and a to z change: accented letters and ß stay as they are, and digits and blanks
// pass through.
TEST(ScriptEditCommands, CaseChangeTouchesOnlyAsciiLetters)
{
    const struct {
        QString text;
        bool lower;
        QString changed;
    } cases[] = {
        {"Abc Def", true, "abc def"},
        {"abc def", false, "ABC DEF"},
        {QStringLiteral("\u00c9t\u00e9 \u00df x1"), false, QStringLiteral("\u00c9T\u00e9 \u00df X1")},
        {QStringLiteral("\u00c4RGER"), true, QStringLiteral("\u00c4rger")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChangeCase(c.text, c.lower), c.changed) << c.text.toStdString();
}

TEST(FunctionList, ListsTheFunctionsWithTheirLines)
{
    // A line counts only when function is its first word and a name follows: "% function x" is a
    // comment and a bare "function" has no name. Captions are "line : name " with a trailing blank
    // and 1-based lines, and "[a,b] = foo(x)" yields foo.
    const QStringList lines = {"% function x", "function run", "  function [a,b] = foo(x)", "function",
                               "x = 1;", "function y=bar ()"};
    EXPECT_EQ(FunctionListCaptions(lines), QStringList({"2 : run ", "3 : foo ", "6 : bar "}));
    // FunctionItemLine reads the line number back from a caption and gives nullopt for text
    // without one.
    EXPECT_EQ(FunctionItemLine("12 : foo "), 12);
    EXPECT_EQ(FunctionItemLine("foo"), std::nullopt);
}

TEST(DebugMarks, FollowTheDump)
{
    // The map gives the index of the open script, or -1 for a file with no tab, so the breakpoint
    // in /c.m gets no mark.
    const auto scriptOf = [](const QString &file) { return file == "/a.m" ? 0 : file == "/b.m" ? 1 : -1; };
    const QList<T_breakpoint> bps = {{"/a.m", "a", 3}, {"/a.m", "a", 3}, {"/a.m", "a", 7}, {"/c.m", "c", 1},
                                     {"/b.m", "b", 30}};
    const QList<T_debugStack> stack = {{"/b.m", "b", 40}, {"/a.m", "a", 3}};
    const auto marks = ComputeDebugMarks(scriptOf, {10, 30}, bps, stack);
    EXPECT_EQ(marks[0], QList<TDebugMark>({{7, BreakpointImage}, {3, FrameOnBreakpointImage}}));
    EXPECT_EQ(marks[1], QList<TDebugMark>({{30, FrameBeyondOnBreakpointImage}}));
    const auto beyond = ComputeDebugMarks(scriptOf, {10, 30}, {}, {{"/b.m", "b", 40}});
    EXPECT_EQ(beyond[1], QList<TDebugMark>({{30, FrameBeyondImage}}));
}

// A real panel holds one script tab with the text "Abc\ndef\nghi", marked unmodified, so the key
// tests can check both the text and the modified flag.
class ScriptKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DebugMode = false;
        CommandRunning = false;
        RefreshAtPrompt = false;
        Panel = std::make_unique<Tscriptsform>(Config);
        Script = Panel->AddScriptTab();
        Editor()->setText("Abc\ndef\nghi");
        Editor()->setModified(false);
    }
    void TearDown() override
    {
        DebugMode = false;
    }

    QsciScintilla *Editor() const { return Script->Editor; }
    // keyClick sends a press and a release to the editor widget, the way a typed key reaches the
    // panel's key table.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Editor(), Qt::Key(key), modifiers);
    }
    // The selection ends at column 1 of the last line, so that line counts as selected.
    void SelectLines(int first, int last) { Editor()->setSelection(first, 0, last, 1); }

    RecordingInput input;
    TSettings Config;
    ScriptedDialogs Dialogs;
    std::unique_ptr<Tscriptsform> Panel;
    TOctavefile *Script = nullptr;
};

TEST_F(ScriptKeysTest, LineCommandKeysChangeTheSelectedLines)
{
    const struct {
        int key;
        QString text;
    } cases[] = {
        {Qt::Key_I, " Abc\n def\nghi"},
        {Qt::Key_R, "%Abc\n%def\nghi"},
    };
    for (const auto &c : cases) {
        Editor()->setText("Abc\ndef\nghi");
        SelectLines(0, 1);
        Press(c.key, Qt::ControlModifier);
        EXPECT_EQ(Editor()->text(), c.text) << c.key;
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Editor()->text(), "Abc\ndef\nghi") << "one undo step " << c.key;
    }
    // Ctrl+T turns " %Abc" into "  Abc". Ctrl+U on the same two lines then takes one blank from
    // each, giving " Abc" and "def".
    Editor()->setText(" %Abc\n def\nghi");
    SelectLines(0, 1);
    Press(Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(Editor()->text(), "  Abc\n def\nghi");
    Press(Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(Editor()->text(), " Abc\ndef\nghi");
}

// A command takes the lines from the selection's first line to the line of
// its end, also when it ends at that line's first column; the case change
// takes the selected text. Each is one undo step, and the lines around stay
// as they were, their line ends included.
TEST_F(ScriptKeysTest, EditingCommandsTakeTheirLinesAndUndoInOneStep)
{
    const QString before = " %a\r\n b\r\n c\r\n d";
    // Builds an action that presses Ctrl with the key, so the table below can mix key presses with
    // a direct call.
    const auto ctrl = [this](int key) { return [this, key] { Press(key, Qt::ControlModifier); }; };
    const struct {
        const char *Name;
        std::function<void()> Act;
        int FromLine, FromIndex, ToLine, ToIndex;
        QString After;
    } cases[] = {
        {"comment", ctrl(Qt::Key_R), 1, 1, 2, 0, " %a\r\n% b\r\n% c\r\n d"},
        {"indent", ctrl(Qt::Key_I), 1, 1, 2, 0, " %a\r\n  b\r\n  c\r\n d"},
        {"unindent", ctrl(Qt::Key_U), 1, 1, 2, 0, " %a\r\nb\r\nc\r\n d"},
        {"uncomment", ctrl(Qt::Key_T), 0, 2, 1, 0, "  a\r\n b\r\n c\r\n d"},
        {"upper case", [this] { Panel->ChangeSelectionCase(Script, false); }, 1, 1, 2, 2, " %a\r\n B\r\n C\r\n d"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor()->setText(before);
        // Emptying the undo buffer after setText leaves the command's change as the only undo
        // step, which isUndoAvailable then checks.
        Editor()->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
        Editor()->setSelection(c.FromLine, c.FromIndex, c.ToLine, c.ToIndex);
        c.Act();
        EXPECT_EQ(Editor()->text(), c.After);
        EXPECT_TRUE(Editor()->isModified());
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Editor()->text(), before);
        EXPECT_FALSE(Editor()->isUndoAvailable()) << "one undo step";
    }
}

TEST_F(ScriptKeysTest, KeysThatChangeNothing)
{
    // Without a selection the line commands do nothing; Ctrl+J is taken and
    // does nothing; the editing component's own line, case and zoom keys are
    // gone.
    Editor()->setCursorPosition(1, 1);
    // Each key is pressed with only a cursor and no selection; after each, the text, the modified
    // flag and the zoom must be unchanged. F6 and F8 are pressed outside debug mode.
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_I, Qt::ControlModifier},
        {Qt::Key_U, Qt::ControlModifier},
        {Qt::Key_R, Qt::ControlModifier},
        {Qt::Key_T, Qt::ControlModifier},
        {Qt::Key_J, Qt::ControlModifier},
        {Qt::Key_L, Qt::ControlModifier},
        {Qt::Key_D, Qt::ControlModifier},
        {Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_Plus, Qt::ControlModifier},
        {Qt::Key_Minus, Qt::ControlModifier},
        {Qt::Key_F6, Qt::NoModifier},
        {Qt::Key_F8, Qt::NoModifier},
    };
    for (const auto &[key, modifiers] : keys) {
        Press(key, modifiers);
        EXPECT_EQ(Editor()->text(), "Abc\ndef\nghi") << key;
        EXPECT_FALSE(Editor()->isModified()) << key;
        EXPECT_EQ(Editor()->SendScintilla(QsciScintilla::SCI_GETZOOM), 0) << key;
    }
    EXPECT_TRUE(input.Sent().isEmpty()) << "outside debug mode nothing is sent";
    EXPECT_FALSE(CommandRunning);
}

TEST_F(ScriptKeysTest, FontSizeKeysOfTheNumericPadStopAtTheirLimits)
{
    // Reads the point size of the lexer's style 0 font, which the keypad keys change instead of
    // the zoom.
    const auto size = [this] { return Editor()->lexer()->font(0).pointSize(); };
    QFont font = Editor()->lexer()->font(0);
    // Starting at 23, three keypad-plus presses stop at 24, and twenty minus presses stop at 6.
    font.setPointSize(23);
    Editor()->lexer()->setFont(font);
    for (int i = 0; i < 3; ++i)
        Press(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(size(), 24);
    EXPECT_EQ(Editor()->SendScintilla(QsciScintilla::SCI_GETZOOM), 0);
    for (int i = 0; i < 20; ++i)
        Press(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(size(), 6);
}

TEST_F(ScriptKeysTest, TabKeysWalkTheTabsWithoutWrapping)
{
    TOctavefile *second = Panel->AddScriptTab();
    // The first tab is made current, so Ctrl+Tab has a tab to move forward to.
    Panel->Notebook()->setCurrentWidget(Script->Page);
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Panel->ActiveScript(), second);
    // The second tab is now active, so its own editor gets the keys.
    QTest::keyClick(second->Editor, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Panel->ActiveScript(), second) << "the last tab stays";
    QTest::keyClick(second->Editor, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Panel->ActiveScript(), Script);
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Panel->ActiveScript(), Script) << "the first tab stays";
}

TEST_F(ScriptKeysTest, NewCloseSelectAllAndSave)
{
    // Ctrl+N adds a tab and makes it active; Ctrl+F4 on its editor closes it again.
    Press(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(Panel->ScriptArray().size(), 2u);
    TOctavefile *added = Panel->ActiveScript();
    QTest::keyClick(added->Editor, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(Panel->ScriptArray().size(), 1u);

    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Editor()->selectedText(), "Abc\ndef\nghi");

    // A new script is saved through the dialog (cancelled here).
    Press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Dialogs.Log.size(), 1u);
    // The dialog log records the save dialog by its kind, "save".
    EXPECT_EQ(Dialogs.Log[0].Kind, "save");
}

TEST_F(ScriptKeysTest, DebugKeysSendTheirCommandsInDebugMode)
{
    // In debug mode F6 sends dbstep and F8 sends dbcont through Kelmora_enter, and each marks a
    // command as running.
    DebugMode = true;
    const struct {
        int key;
        const char *sent;
    } cases[] = {{Qt::Key_F6, "Kelmora_enter 'dbstep;';\n"}, {Qt::Key_F8, "Kelmora_enter 'dbcont;';\n"},
                   {Qt::Key_F5, "Kelmora_enter 'dbcont;';\n"}};
    for (const auto &c : cases) {
        input.Writes.clear();
        CommandRunning = false;
        Editor()->setModified(false);
        Press(c.key);
        if (c.key == Qt::Key_F5) {
            // Run saves a script without a file first; a cancelled save runs nothing.
            EXPECT_TRUE(input.Sent().isEmpty());
            continue;
        }
        EXPECT_EQ(input.Sent(), QString::fromLatin1(c.sent)) << c.key;
        EXPECT_TRUE(CommandRunning) << c.key;
    }
    Editor()->setSelection(1, 0, 1, 3);
    input.Writes.clear();
    Press(Qt::Key_F9);
    EXPECT_EQ(input.Sent(), "def\n");
}

TEST_F(ScriptKeysTest, ClearingAKnownBreakpointTurnsTheMarkIntoTheCurrentLine)
{
    // HasFile together with the unmodified buffer from SetUp means the toggle needs no save
    // dialog, so the path does not have to exist.
    Script->FilePath = QStringLiteral("/nowhere/kel_demo.m");
    Script->HasFile = true;
    WorkspaceBreakpoints = {{Script->FilePath, "kel_demo", 2}};
    WorkspaceDebugStack = {{Script->FilePath, "kel_demo", 2}};
    Panel->Debugger()->ShowDebugMarks();
    // A frame and a breakpoint on the same line merge into one mark.
    EXPECT_EQ(TScriptDebugger::MarksOf(Script), QList<TDebugMark>({{2, FrameOnBreakpointImage}}));
    Editor()->setCursorPosition(1, 0);
    Press(Qt::Key_F10);
    // The mark changes to the plain frame straight away, before any new dump is read.
    EXPECT_EQ(TScriptDebugger::MarksOf(Script), QList<TDebugMark>({{2, FrameImage}}));
    // The last argument false clears the breakpoint.
    EXPECT_EQ(input.Sent(), RequestStatement("Kelmora_which('kel_demo','/nowhere/kel_demo.m');"
                                             "Kelmora_bp('/nowhere/kel_demo.m','kel_demo','2',false);") +
                                "\n");
    EXPECT_TRUE(RefreshAtPrompt);
    // This fixture's TearDown resets only DebugMode, so the test empties the workspace lists
    // itself.
    WorkspaceBreakpoints.clear();
    WorkspaceDebugStack.clear();
}

} // namespace
