// The console editor's keys: Enter sends what was typed after the output,
// the output stays out of reach, history recall, interrupt and the seams.
#include "ConsoleTestSupport.h"

#include "console/TConsoleCompletion.h"
#include "console/TConsoleEditor.h"
#include "core/kelmorastrings.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

namespace {

// Each test gets a fresh editor with the scripted history attached in SetUp. input records what
// the editor writes to the interpreter, and input.Running = false makes it act as if no
// interpreter were running.
class ConsoleKeysTest : public ConsoleStateTest {
protected:
    RecordingInput input;
    ScriptedHistory history;
    TConsoleEditor editor;

    void SetUp() override
    {
        ConsoleStateTest::SetUp();
        editor.SetHistory(&history);
    }

    // The console after the interpreter printed the output, with the caret
    // at its end.
    void ShowOutput(const QString &output)
    {
        // Setting InputStart to the text length marks all of this text as output. Only what is
        // typed after it counts as input.
        editor.setText(output);
        InputStart = editor.TextLength();
        editor.CaretToEnd();
    }
    void Type(const QString &text) { QTest::keyClicks(&editor, text); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&editor, static_cast<Qt::Key>(key), modifiers);
    }
};

// The completion counts its calls and returns true. Tests check that Tab then inserts nothing.
class ScriptedCompletion : public TConsoleCompletion {
public:
    int Calls = 0;
    bool ShowCompletion(QsciScintilla *, int) override
    {
        ++Calls;
        return true;
    }
};

} // namespace

TEST_F(ConsoleKeysTest, EnterSendsTheTrimmedCommand)
{
    ShowOutput(">>");
    Type("  x = 1 ");
    // The written command and the history entry are trimmed, but the editor keeps the blanks as
    // typed and adds a line break. InputStart then moves to the new end, so nothing counts as
    // typed.
    Press(Qt::Key_Return);
    EXPECT_EQ(input.Writes, QStringList{"x = 1\n"});
    EXPECT_EQ(history.Added, QStringList{"x = 1"});
    EXPECT_EQ(history.RecallCursor, 1);
    EXPECT_TRUE(RefreshAtPrompt);
    EXPECT_TRUE(CommandRunning);
    EXPECT_EQ(editor.text(), ">>  x = 1 \n");
    EXPECT_EQ(InputStart, editor.TextLength());
    EXPECT_TRUE(editor.TypedText().isEmpty());
}

TEST_F(ConsoleKeysTest, EmptyEnterSendsALineFeedOnly)
{
    ShowOutput(">>");
    Type("   ");
    // Blank input sends only a line feed. It adds no history entry and asks for no workspace
    // refresh.
    Press(Qt::Key_Enter);
    EXPECT_EQ(input.Writes, QStringList{"\n"});
    EXPECT_TRUE(history.Added.isEmpty());
    EXPECT_FALSE(RefreshAtPrompt);
    EXPECT_EQ(editor.text(), ">>   \n");
    EXPECT_EQ(InputStart, editor.TextLength());
}

TEST_F(ConsoleKeysTest, PastedLinesGoAsOneCommand)
{
    ShowOutput(">>");
    // The appended text counts as typed. Trimmed, "a=1\nb=2\n" becomes "a=1\nb=2", and the line
    // feed added back gives exactly one write of "a=1\nb=2\n".
    editor.append("a=1\nb=2\n");
    Press(Qt::Key_Return);
    EXPECT_EQ(input.Writes, QStringList{"a=1\nb=2\n"});
}

TEST_F(ConsoleKeysTest, WithoutInterpreterKeysDoNothing)
{
    // With no interpreter running, keys change neither the text nor the writes.
    input.Running = false;
    ShowOutput(">>");
    Type("abc");
    Press(Qt::Key_Return);
    EXPECT_EQ(editor.text(), ">>");
    EXPECT_TRUE(input.Writes.isEmpty());
}

TEST_F(ConsoleKeysTest, OutputStaysOutOfReach)
{
    struct Case {
        const char *name;
        QString output;
        int line, index;  // caret
        int key;
        QString after;
    };
    // In the ">>" cases the caret at index 1 or 2 of the prompt line still lies in output, because
    // InputStart is after the prompt. In "Name: ", index 6 is the boundary itself, so Backspace
    // there would reach into the output.
    const Case cases[] = {
        {"typing in earlier output goes to the end", "out\n>>", 0, 1, Qt::Key_Z, "out\n>>z"},
        {"Backspace in earlier output", "out\n>>", 0, 2, Qt::Key_Backspace, "out\n>>"},
        {"Delete in earlier output", "out\n>>", 0, 1, Qt::Key_Delete, "out\n>>"},
        {"Backspace right after the prompt", "out\n>>", 1, 2, Qt::Key_Backspace, "out\n>>"},
        {"Delete inside the prompt", "out\n>>", 1, 1, Qt::Key_Delete, "out\n>>"},
        {"typing inside the prompt", "out\n>>", 1, 1, Qt::Key_Q, "out\n>>"},
        {"Backspace after an input() question", "Name: ", 0, 6, Qt::Key_Backspace, "Name: "},
        {"typing inside an input() question goes to the end", "Name: ", 0, 2, Qt::Key_Q, "Name: q"},
    };
    for (const Case &c : cases) {
        ShowOutput(c.output);
        editor.setCursorPosition(c.line, c.index);
        Press(c.key);
        EXPECT_EQ(editor.text(), c.after) << c.name;
    }
}

TEST_F(ConsoleKeysTest, CtrlBackspaceDeletesTypedWordsOnly)
{
    struct Case {
        const char *name;
        QString output;
        QString typed;
        QString after;
    };
    // "a bc" loses only "bc". A lone bracket goes without taking any prompt or question text with
    // it.
    const Case cases[] = {
        {"a bracket right after the prompt", "out\n>>", "(", "out\n>>"},
        {"a word after a blank", "out\n>>", "a bc", "out\n>>a "},
        {"a bracket after an input() question", "Name? ", "[", "Name? "},
    };
    for (const Case &c : cases) {
        ShowOutput(c.output);
        Type(c.typed);
        Press(Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_EQ(editor.text(), c.after) << c.name;
        // With nothing typed, a second Ctrl+Backspace must not eat into the output, so the x that
        // follows is the only typed text.
        Press(Qt::Key_Backspace, Qt::ControlModifier);
        Type("x");
        EXPECT_EQ(editor.TypedText(), "x") << c.name;
    }
}

TEST_F(ConsoleKeysTest, TypedTextCanBeEdited)
{
    ShowOutput(">>");
    Type("abc");
    // Backspace removes c, Left moves the caret before b, and Delete removes b, which leaves "a".
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Left);
    Press(Qt::Key_Delete);
    EXPECT_EQ(editor.text(), ">>a");
}

TEST_F(ConsoleKeysTest, ASelectionIntoTheOutputIsOnlyCopied)
{
    ShowOutput("ans = 2\n>>");
    Type("x");
    Press(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(editor.hasSelectedText());
    QApplication::clipboard()->clear();
    // The selection starts in the output, so Ctrl+X copies all of it and deletes nothing. Pasting,
    // typing and Delete over that selection leave the text unchanged.
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "ans = 2\n>>x");
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_Q);
    Press(Qt::Key_Delete);
    EXPECT_EQ(editor.text(), "ans = 2\n>>x");
}

TEST_F(ConsoleKeysTest, CtrlXCutsTheTypedText)
{
    ShowOutput(">>");
    Type("abc");
    // The selection covers "bc" (indexes 3 to 5), which lies wholly in the typed text, so Ctrl+X
    // cuts it.
    editor.setSelection(0, 3, 0, 5);
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), ">>a");
    EXPECT_EQ(QApplication::clipboard()->text(), "bc");
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editor.text(), ">>a") << "without a selection Ctrl+X pastes nothing";
}

TEST_F(ConsoleKeysTest, UpAndDownRecallThroughTheHistory)
{
    ShowOutput("x\n>>");
    Type("ab");
    history.Recalled = "cdef";
    // The prefix is the typed text before the caret, and the recalled text is put after it: "ab"
    // plus "cdef".
    Press(Qt::Key_Up);
    EXPECT_EQ(history.AskedPrefix, "ab");
    EXPECT_EQ(history.AskedDirection, "up");
    EXPECT_EQ(editor.text(), "x\n>>abcdef");

    history.RecallResult = false;
    history.AskedPrefix.clear();
    // With the caret after the first typed letter, the prefix is only "a".
    editor.setCursorPosition(1, 3);
    Press(Qt::Key_Down);
    EXPECT_EQ(history.AskedPrefix, "a");
    EXPECT_EQ(history.AskedDirection, "down");
    EXPECT_EQ(editor.text(), "x\n>>abcdef") << "no recall leaves the line";
}

TEST_F(ConsoleKeysTest, RecallInDebugModeStripsTheDebugPrompt)
{
    DebugMode = true;
    // In debug mode the prefix starts one character earlier, so "debug> " plus typed "db" asks
    // with " db". The result is the prefix's letters followed by "step".
    ShowOutput("debug> ");
    Type("db");
    history.Recalled = "step";
    Press(Qt::Key_Down);
    EXPECT_EQ(history.AskedPrefix, " db") << "the blank after the prompt stays in the prefix";
    EXPECT_EQ(editor.text(), "debug> dbstep");
}

TEST_F(ConsoleKeysTest, ArrowsInsideThePromptMoveTheCaret)
{
    ShowOutput("x\n>>");
    // The caret sits inside the prompt. Left resets the recall cursor, and Up there asks the
    // history nothing.
    editor.setCursorPosition(1, 1);
    Press(Qt::Key_Left);
    EXPECT_EQ(history.RecallCursor, 0) << "Left and Right restart the recall";
    Press(Qt::Key_Up);
    EXPECT_TRUE(history.AskedDirection.isEmpty());
}

TEST_F(ConsoleKeysTest, CtrlAndTheInterruptionKeyInterrupts)
{
    QSignalSpy interrupts(&editor, &TConsoleEditor::InterruptRequested);
    ShowOutput(">>");
    // Only Ctrl with the interruption key counts here. Plain B and Ctrl+N do not interrupt.
    Press(Qt::Key_B, Qt::ControlModifier);
    Press(Qt::Key_B);
    Press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(interrupts.count(), 1);
    // 48 is the code of the 0 key, so Ctrl+0 becomes the interrupt.
    Settings.InterruptionKey = 48;
    Press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(interrupts.count(), 2);
}

TEST(InterruptionQtKey, MapsLettersAndDigits)
{
    // Codes 65 to 90 map to Qt::Key_A to Qt::Key_Z, and 48 to 57 to Qt::Key_0 to Qt::Key_9.
    // Anything else, such as 91 or 112, maps to 0.
    EXPECT_EQ(InterruptionQtKey(65), Qt::Key_A);
    EXPECT_EQ(InterruptionQtKey(66), Qt::Key_B);
    EXPECT_EQ(InterruptionQtKey(90), Qt::Key_Z);
    EXPECT_EQ(InterruptionQtKey(48), Qt::Key_0);
    EXPECT_EQ(InterruptionQtKey(57), Qt::Key_9);
    EXPECT_EQ(InterruptionQtKey(112), 0);
    EXPECT_EQ(InterruptionQtKey(91), 0);
}

TEST_F(ConsoleKeysTest, KeyReleaseTellsReadyOrBusy)
{
    QSignalSpy status(&editor, &TConsoleEditor::StatusTextRequested);
    ShowOutput(">>");
    Press(Qt::Key_Right);
    ShowOutput("running");
    Press(Qt::Key_Right);
    // Releasing a key after output that ends in ">>" requests Ready. After output "running" it
    // requests Busy.
    ASSERT_EQ(status.count(), 2);
    EXPECT_EQ(status.at(0).at(0).toString(), rsReady);
    EXPECT_EQ(status.at(1).at(0).toString(), rsBusy);
}

TEST_F(ConsoleKeysTest, HomeStopsAfterThePrompt)
{
    ShowOutput(">>");
    Type("abc");
    // Home stops at index 2, right after ">>". Shift+Home from the end therefore selects only the
    // typed "abc".
    Press(Qt::Key_Home);
    int line = 0, index = 0;
    editor.getCursorPosition(&line, &index);
    EXPECT_EQ(index, 2);
    Press(Qt::Key_End);
    Press(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(editor.selectedText(), "abc");
}

TEST_F(ConsoleKeysTest, TabAfterThePromptAsksForCompletion)
{
    ScriptedCompletion completion;
    editor.SetCompletion(&completion);
    ShowOutput(">>");
    Type("ab");
    // Tab hands over to the completion once and inserts no tab character.
    Press(Qt::Key_Tab);
    EXPECT_EQ(completion.Calls, 1);
    EXPECT_EQ(editor.text(), ">>ab");
}

TEST_F(ConsoleKeysTest, CtrlFAsksForTheFindDialog)
{
    QSignalSpy find(&editor, &TConsoleEditor::FindRequested);
    ShowOutput(">>");
    // Ctrl+F emits FindRequested and types no f.
    Press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(find.count(), 1);
    EXPECT_EQ(editor.text(), ">>");
}

TEST_F(ConsoleKeysTest, TheMouseNeitherDragsNorDropsIntoTheOutput)
{
    editor.resize(400, 200);
    ShowOutput("out\n>>");
    Type("a");
    const QPoint inOutput(2, 2);

    QMimeData data;
    data.setText("zz");
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(inOutput, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &enter);
    QDragMoveEvent move(inOutput, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &move);
    // A drop onto the output is put at the end of the input. Its action is Copy even though Move
    // was offered, so the dragged text is not taken from its source.
    QDropEvent drop(inOutput, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &drop);
    EXPECT_EQ(editor.text(), "out\n>>azz") << "a drop onto the output goes to the input";
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);

    editor.setSelection(0, 0, 0, 3);
    // Pressing on selected output clears the selection instead of starting a drag.
    QTest::mousePress(editor.viewport(), Qt::LeftButton, Qt::NoModifier, inOutput);
    EXPECT_FALSE(editor.hasSelectedText()) << "a press into selected output starts no drag of it";
    QTest::mouseRelease(editor.viewport(), Qt::LeftButton, Qt::NoModifier, inOutput);

    // The anchor is at index 2. A Shift+click at the start of the line extends the selection back
    // to index 0, which gives "ou".
    editor.setSelection(0, 2, 0, 1);
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::ShiftModifier, inOutput);
    EXPECT_EQ(editor.selectedText(), "ou") << "Shift+click still extends a selection of output";
}

TEST_F(ConsoleKeysTest, AMiddleClickOnTheOutputPastesIntoTheInput)
{
    QClipboard *clipboard = QApplication::clipboard();
    // The middle-click paste uses the selection clipboard, which not every platform has.
    if (!clipboard->supportsSelection())
        GTEST_SKIP() << "no selection clipboard on this platform";
    editor.resize(400, 200);
    ShowOutput("out\n>>");
    Type("a");
    clipboard->setText("mm", QClipboard::Selection);
    // Text pasted by a middle click on the output goes to the end of the input, after the typed
    // "a".
    QTest::mouseClick(editor.viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(editor.text(), "out\n>>amm");
}
