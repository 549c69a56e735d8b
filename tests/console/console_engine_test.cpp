// The output engine fed with byte chunks, on a plain string and on the real
// console editor: joining, prompts, decoding, Busy and Ready, the line limit.
#include "ConsoleTestSupport.h"

#include "console/TConsoleEditor.h"
#include "console/TConsoleEngine.h"
#include "core/RequestGuard.h"
#include "core/kelmorastrings.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

// Typing goes in at the caret and leaves the caret after it.
struct StringConsole {
    StringDocument document;
    TConsoleDocument &Document() { return document; }
    QString Text() const { return document.Text; }
    void Type(const QString &text)
    {
        document.Text.insert(document.Caret, text);
        document.Caret += static_cast<int>(text.size());
        document.Anchor = document.Caret;
    }
    QString Typed() const { return document.Text.mid(InputStart); }
    bool IsContinuation(int line) const
    {
        return std::find(document.Continuations.begin(), document.Continuations.end(), line) !=
               document.Continuations.end();
    }
};

struct EditorConsole {
    TConsoleEditor editor;
    TConsoleDocument &Document() { return editor; }
    QString Text() const { return editor.text(); }
    void Type(const QString &text)
    {
        const QByteArray bytes = text.toUtf8();
        editor.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    }
    QString Typed() const { return editor.TypedText(); }
    bool IsContinuation(int line) const { return editor.markersAtLine(line) != 0; }
};

template <typename T>
class ConsoleEngineTest : public ConsoleStateTest {
protected:
    T console;
    TConsoleEngine engine{console.Document()};

    TPollOutcome Feed(const QByteArray &bytes, bool busyShown = false) { return engine.Poll(bytes, busyShown); }
};

// Octave's main prompt as the connection's PS1 prints it.
QByteArray Own(const QByteArray &prompt = ">>")
{
    return MainPromptMark().toUtf8() + prompt + MainPromptEndMark().toUtf8();
}

using ConsoleKinds = ::testing::Types<StringConsole, EditorConsole>;
TYPED_TEST_SUITE(ConsoleEngineTest, ConsoleKinds);

} // namespace

TYPED_TEST(ConsoleEngineTest, ChunksJoinIntoLines)
{
    struct Case {
        const char *name;
        QString before;
        std::vector<QByteArray> chunks;
        QString after;
    };
    const Case cases[] = {
        {"a word split between reads", "", {"Load", "ing\n"}, "Loading\n"},
        {"a prompt split between reads", "x = 1\n", {">", ">"}, "x = 1\n>>"},
        {"a lone line feed ends the line", "x =", {"\n", "\n  8\n"}, "x =\n\n  8\n"},
        {"prompts that follow each other collapse", ">>", {">>", ">>"}, ">>"},
        {"an empty command's prompt starts its own line", ">>\n", {">>"}, ">>\n>>"},
        {"prompt and blank before the prompt collapse", ">> ", {">> x"}, ">> x"},
        {"repeated prompts in one chunk", "", {">> >>>>>>"}, ">>"},
        {"repeated prompts on a new line", "a", {"\n>>>>\n>>"}, "a\n>>\n>>"},
        {"CR LF and the BEL of an error", "", {"\x07" "error: boom\r\n>>"}, "error: boom\n>>"},
        {"tabs stay, other control characters go", "", {"a\tb\x01\x1b[0m\x7f\n"}, "a\tb[0m\n"},
        {"a two-byte character split between reads", "", {"\xC3", "\xA9t\xC3\xA9\n"}, QStringLiteral("\u00e9t\u00e9\n")},
        {"a three-byte character over three reads", "", {"\xE2", "\x82", "\xAC\n"}, QStringLiteral("\u20ac\n")},
    };
    for (const Case &c : cases) {
        TypeParam fresh;
        TConsoleEngine freshEngine(fresh.Document());
        fresh.Type(c.before);
        InputStart = fresh.Document().TextLength();
        for (const QByteArray &chunk : c.chunks)
            freshEngine.Poll(chunk);
        EXPECT_EQ(fresh.Text(), c.after) << c.name;
    }
}

TYPED_TEST(ConsoleEngineTest, OutputAfterEnterFillsTheEmptyLine)
{
    this->Feed(">>");
    this->console.Type("cmd\n");
    InputStart = this->console.Document().TextLength();
    const TPollOutcome outcome = this->Feed("abc\ndef\n>> ");
    EXPECT_TRUE(outcome.Appended);
    EXPECT_EQ(this->console.Text(), ">>cmd\nabc\ndef\n>> ");
    EXPECT_EQ(InputStart, this->console.Document().TextLength());
    EXPECT_FALSE(CommandRunning);
}

// The refresh, sent at a prompt, marks the prompt that answers it; the user
// may have typed the next command meanwhile (the console shows it, the
// interpreter does not), and that command's output and prompt may arrive
// with the marked prompt or split anywhere.
TYPED_TEST(ConsoleEngineTest, OnlyTheRefreshsOwnPromptIsDropped)
{
    const QByteArray mark = TConsoleEngine::RefreshPromptMark().toUtf8();
    struct Case {
        const char *name;
        QByteArray first;   // output before the refresh was sent
        QString typed;      // the next command, typed ahead ("" for none)
        std::vector<QByteArray> chunks;
        QString after;
    };
    const Case cases[] = {
        {"the marked prompt alone", "a1 = 1\n>>", "", {mark + Own()}, "a1 = 1\n>>"},
        {"glued to the next command's output", "a1 = 1\n>>", "printf('T1\\n')",
         {mark + Own() + "T1\n", Own()}, "a1 = 1\n>>printf('T1\\n')\nT1\n>>"},
        {"with the next command's output and prompt", "a1 = 1\n>>", "printf('T1\\n')",
         {mark + Own() + "T1\n" + Own()}, "a1 = 1\n>>printf('T1\\n')\nT1\n>>"},
        {"the mark and the prompt split between reads", "a1 = 1\n>>", "x",
         {mark.left(1), mark.mid(1, 5), mark.mid(6) + Own().left(10), Own().mid(10, 20), Own().mid(30) + "T1\n" + Own()},
         "a1 = 1\n>>x\nT1\n>>"},
        {"after commands that printed nothing", ">>", "", {Own() + Own() + mark + Own()}, ">>"},
        {"the prompt of a command typed ahead comes first", "1\n>>", "y=2;",
         {Own() + mark + Own()}, "1\n>>y=2;\n>>"},
        {"the refresh warned: its prompt ends the warning", "x\n>>", "",
         {"\x07warning: w\n" + mark + Own()}, "x\n>>warning: w\n>>"},
        {"no prompt follows the mark", "x\n>>", "", {mark + "\x07" "error: e\n" + Own()}, "x\n>>error: e\n>>"},
        {"the debugger's prompt", "stopped in f\ndebug> ", "", {mark + "debug> "}, "stopped in f\ndebug> "},
        {"keyboard()'s prompt", "keyboard> ", "", {mark + "keyboard> "}, "keyboard> "},
    };
    for (const Case &c : cases) {
        TypeParam fresh;
        TConsoleEngine freshEngine(fresh.Document());
        InputStart = 0;
        freshEngine.Poll(c.first);
        if (!c.typed.isEmpty()) {
            fresh.Type(c.typed + "\n");
            InputStart = fresh.Document().TextLength();
        }
        SwallowNextPrompt = true;
        for (const QByteArray &chunk : c.chunks)
            freshEngine.Poll(chunk);
        EXPECT_EQ(fresh.Text(), c.after) << c.name;
        EXPECT_FALSE(SwallowNextPrompt) << c.name;
    }

    // A prompt without the mark (a refresh that never got to write it) is
    // output like any other.
    SwallowNextPrompt = true;
    this->Feed("x\n>>");
    EXPECT_TRUE(this->Feed(">>").Appended);
    this->Feed("1\n>>");
    EXPECT_EQ(this->console.Text(), "x\n>>1\n>>");
    EXPECT_TRUE(SwallowNextPrompt);
}

TYPED_TEST(ConsoleEngineTest, OutputWithoutALineFeedLeavesThePromptOnItsOwnLine)
{
    const QString longLine(TConsoleEngine::LongestShownLine - 1, u'7');
    struct Case {
        const char *name;
        std::vector<QByteArray> chunks;
        QString after;
    };
    const Case cases[] = {
        {"in one read", {"no newline" + Own()}, "no newline\n>>"},
        {"the prompt split between reads", {"no newline" + Own().left(35), Own().mid(35)}, "no newline\n>>"},
        {"after a long line", {longLine.toUtf8(), Own()}, longLine + "\n>>"},
        {"a bare prompt stays", {"x\n" + Own()}, "x\n>>"},
        {"the prompt inside a line stays", {"a>>b\n"}, "a>>b\n"},
    };
    for (const Case &c : cases) {
        TypeParam fresh;
        TConsoleEngine freshEngine(fresh.Document());
        RefreshAtPrompt = true;
        SwallowNextPrompt = false;
        TPollOutcome outcome;
        for (const QByteArray &chunk : c.chunks)
            outcome = freshEngine.Poll(chunk);
        // The next read, bringing nothing, shows what a long line held back.
        if (const TPollOutcome idle = freshEngine.Poll(""); idle.Appended)
            outcome = idle;
        EXPECT_EQ(fresh.Text(), c.after) << c.name;
        const bool prompt = c.after.endsWith(">>");
        EXPECT_EQ(outcome.SendRefresh, prompt) << c.name;
        EXPECT_EQ(outcome.Status, prompt ? rsReady : rsBusy) << c.name;
    }
}

TYPED_TEST(ConsoleEngineTest, AStatusOfBusyTurnsReadyAtThePrompt)
{
    // Enter on an empty prompt: no refresh is asked for, the key showed Busy.
    this->Feed(">>");
    this->console.Type("\n");
    InputStart = this->console.Document().TextLength();
    EXPECT_TRUE(this->Feed("", true).Status.isEmpty()) << "no prompt yet";
    EXPECT_EQ(this->Feed(Own(), true).Status, rsReady);
    EXPECT_TRUE(this->Feed("", false).Status.isEmpty()) << "another status is left alone";
}

TYPED_TEST(ConsoleEngineTest, TypingWhileOutputArrivesStaysInput)
{
    RefreshAtPrompt = true;
    this->Feed("1\n");
    this->console.Type("x=\u00e9");
    this->Feed("2\n3");
    EXPECT_EQ(this->console.Text(), QStringLiteral("1\n2\n3x=\u00e9"));
    EXPECT_EQ(this->console.Typed(), QStringLiteral("x=\u00e9"));
    const TPollOutcome outcome = this->Feed("\n" + Own());
    EXPECT_EQ(this->console.Text(), QStringLiteral("1\n2\n3\n>>x=\u00e9"));
    EXPECT_EQ(this->console.Typed(), QStringLiteral("x=\u00e9"));
    EXPECT_TRUE(outcome.SendRefresh) << "the output ends in the prompt, the typing follows it";
    EXPECT_FALSE(CommandRunning);
}

TYPED_TEST(ConsoleEngineTest, ALongLineGrowsByWhatIsRead)
{
    const QString longLine(TConsoleEngine::LongestShownLine - 10, u'1');
    this->Feed(longLine.toUtf8());
    this->Feed(">>>>2");
    this->Feed("\n>>>>");
    EXPECT_EQ(this->console.Text(), longLine + ">>>>2\n>>");
}

// Lines stay as the interpreter wrote them; only beyond the longest shown
// length are they shown in pieces, each after the first marked, and the line
// limit still counts them as one line.
TYPED_TEST(ConsoleEngineTest, OnlyVeryLongLinesAreShownInMarkedPieces)
{
    const qsizetype longest = TConsoleEngine::LongestShownLine;
    const QString a(longest, u'a');
    const QString b(longest, u'b');
    const QString numbers = QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,"
                                           "27,28,29,30,31,32,33,34,35,36,37,38,39,40,");
    struct Case {
        const char *name;
        std::vector<QString> chunks;
        QString after;
        std::vector<int> continuations;
    };
    const Case cases[] = {
        {"a line of 115 characters stays whole", {numbers + "\n"}, numbers + "\n", {}},
        {"a line of the longest length stays whole", {a + "\n" + b}, a + "\n" + b, {}},
        {"in one read", {a + b + "c\n"}, a + "\n" + b + "\nc\n", {1, 2}},
        {"over reads", {a.left(10), a.mid(10) + "bb"}, a + "\nbb", {1}},
        {"after a line feed", {"x\n" + a + "b"}, "x\n" + a + "\nb", {2}},
        {"the prompt after a long line stays whole", {a.left(longest - 1) + ">>"}, a.left(longest - 1) + "\n>>", {}},
    };
    for (const Case &c : cases) {
        TypeParam fresh;
        TConsoleEngine freshEngine(fresh.Document());
        SwallowNextPrompt = false;
        InputStart = 0;
        for (const QString &chunk : c.chunks)
            freshEngine.Poll(chunk.toUtf8());
        freshEngine.Poll("");
        EXPECT_EQ(fresh.Text(), c.after) << c.name;
        std::vector<int> marked;
        for (int line = 0; line < fresh.Document().LineCount(); ++line) {
            if (fresh.IsContinuation(line))
                marked.push_back(line);
        }
        EXPECT_EQ(marked, c.continuations) << c.name;
    }

    Settings.MaximumConsoleLines = 3;
    this->Feed((a + a + a + "\nx\n>>").toUtf8());
    EXPECT_EQ(this->console.Document().LineCount(), 5) << "three lines of output in five pieces";
}

// A long line written in many reads grows in whole pieces; its unfinished
// end shows with the next line feed, or with the next read that brings
// nothing. Shorter lines show as they come.
TYPED_TEST(ConsoleEngineTest, ALongUnfinishedLineGrowsInWholePieces)
{
    const qsizetype longest = TConsoleEngine::LongestShownLine;
    const QString a(TConsoleEngine::HoldLinesFrom, u'a');
    this->Feed(a.toUtf8());
    EXPECT_EQ(this->console.Text(), a);
    this->Feed("b");
    EXPECT_EQ(this->console.Text(), a) << "held";
    EXPECT_TRUE(this->Feed("").Appended);
    EXPECT_EQ(this->console.Text(), a + "b") << "shown when a read brings nothing";

    const QString line = a + "b" + QString(longest, u'c');
    this->Feed(QString(longest, u'c').toUtf8());
    EXPECT_EQ(this->console.Text(), line.left(longest)) << "a whole piece";
    this->console.Type("typed");
    this->Feed("\n>>");
    EXPECT_EQ(this->console.Text(), line.left(longest) + "\n" + line.mid(longest) + "\n>>typed");
    EXPECT_TRUE(this->console.IsContinuation(1));
    EXPECT_EQ(this->console.Typed(), "typed");
}

TYPED_TEST(ConsoleEngineTest, TypingDuringTheRefreshStaysInput)
{
    this->Feed(">>");
    this->console.Type("abc");
    SwallowNextPrompt = true;
    this->Feed(TConsoleEngine::RefreshPromptMark().toUtf8() + Own());
    EXPECT_EQ(this->console.Text(), ">>abc");
    EXPECT_EQ(this->console.Typed(), "abc");
}

// The caret was put back at the prompt's end by whatever arrived after the
// first keys, and the rest of the command went in front of them.
TYPED_TEST(ConsoleEngineTest, KeysGoOnWhereTheCaretWasWhateverArrives)
{
    struct Case {
        const char *name;
        bool swallow;     // the chunk is the refresh's marked prompt
        QByteArray chunk; // what arrives after the first keys; empty: a note
        int caretBack;    // characters the user moved the caret back first
        QString typed;
    };
    const Case cases[] = {
        {"the refresh's prompt, swallowed", true, ">>", 0, "v=rand"},
        {"the refresh's prompt, caret moved back", true, ">>", 1, "v=andr"},
        {"output added above the input", false, "1\n", 0, "v=rand"},
        {"output, caret moved back", false, "1\n", 2, "vand=r"},
        {"a note of the program's own", false, "", 0, "v=rand"},
    };
    for (const Case &c : cases) {
        TypeParam fresh;
        TConsoleEngine freshEngine(fresh.Document());
        SwallowNextPrompt = false;
        freshEngine.Poll(">>");
        fresh.Type("v=r");
        const int caret = fresh.Document().CaretPosition() - c.caretBack;
        fresh.Document().SetSelection(caret, caret);
        SwallowNextPrompt = c.swallow;
        if (c.chunk.isEmpty())
            freshEngine.ShowNote("note");
        else
            freshEngine.Poll(c.swallow ? TConsoleEngine::RefreshPromptMark().toUtf8() + Own(c.chunk) : c.chunk);
        fresh.Type("and");
        EXPECT_EQ(fresh.Text().mid(InputStart), c.typed) << c.name;
    }

    // A selection of typed text stays selected.
    this->Feed(">>");
    this->console.Type("abc");
    this->console.Document().SetSelection(InputStart, InputStart + 2);
    this->Feed("1\n");
    EXPECT_EQ(this->console.Document().AnchorPosition(), InputStart);
    EXPECT_EQ(this->console.Document().CaretPosition(), InputStart + 2);
}

TYPED_TEST(ConsoleEngineTest, NoteGoesAboveThePromptAndKeepsTheInput)
{
    this->Feed("ans = 1\n>>");
    this->console.Type("x=é");
    this->engine.ShowNote("Malformed reply file");
    EXPECT_EQ(this->console.Text(), "ans = 1\nMalformed reply file\n>>x=é");
    EXPECT_EQ(this->console.Typed(), "x=é");
}

// A script run from the editor shows in the console as a typed command; what
// the user was typing waits after it and stays input through the output.
TYPED_TEST(ConsoleEngineTest, ACommandShownForTheUserStandsAsTypedAndKeepsTheInput)
{
    this->Feed("ans = 1\n>>");
    this->console.Type("x=é");
    RefreshAtPrompt = true;
    this->engine.ShowCommand("kel_demo");
    EXPECT_EQ(this->console.Text(), "ans = 1\n>>kel_demo\nx=é");
    EXPECT_EQ(this->console.Typed(), "x=é");
    EXPECT_FALSE(this->Feed("").SendRefresh) << "the prompt before the command does not end it";
    const TPollOutcome outcome = this->Feed("2\n" + Own());
    EXPECT_EQ(this->console.Text(), "ans = 1\n>>kel_demo\n2\n>>x=é");
    EXPECT_EQ(this->console.Typed(), "x=é");
    EXPECT_TRUE(outcome.SendRefresh);
}

TYPED_TEST(ConsoleEngineTest, PendingInputStartIsTakenOnce)
{
    this->Feed(">>");
    PendingInputStart = 1;
    this->Feed("x");
    EXPECT_EQ(InputStart, 1);
    EXPECT_EQ(PendingInputStart, -1);
    this->Feed("y");
    // Taken once: the next read ends its output before the input that
    // begins at the taken position, as it does for typed text.
    EXPECT_EQ(this->console.Text(), ">y>x");
    EXPECT_EQ(InputStart, this->console.Document().TextLength() - 2);
}

TYPED_TEST(ConsoleEngineTest, BusyUntilABarePromptThenRefresh)
{
    RefreshAtPrompt = true;
    TPollOutcome outcome = this->Feed("x =");
    EXPECT_EQ(outcome.Status, rsBusy);
    EXPECT_FALSE(outcome.SendRefresh);
    EXPECT_TRUE(CommandRunning);

    outcome = this->Feed("\n\n   8\n\n" + Own());
    EXPECT_EQ(outcome.Status, rsReady);
    EXPECT_TRUE(outcome.SendRefresh);
    EXPECT_FALSE(RefreshAtPrompt);
    EXPECT_TRUE(SwallowNextPrompt);
    EXPECT_FALSE(CommandRunning);

    outcome = this->Feed("");
    EXPECT_TRUE(outcome.Status.isEmpty()) << "no refresh pending: the status is left alone";
}

TYPED_TEST(ConsoleEngineTest, EitherPromptEndsTheCommand)
{
    for (const QByteArray &prompt : {QByteArray("debug> "), Own()}) {
        TypeParam fresh;
        TConsoleEngine freshEngine(fresh.Document());
        RefreshAtPrompt = true;
        EXPECT_TRUE(freshEngine.Poll("stopped in f at line 3 [/w/f.m] \n3: x = 3;\n" + prompt).SendRefresh)
            << prompt.constData();
    }
}

// keyboard() in a function waits at a prompt of its own: a debug prompt,
// Ready, whose refresh answer is swallowed like any other, until a main
// prompt returns.
TYPED_TEST(ConsoleEngineTest, TheKeyboardPromptIsADebugPrompt)
{
    this->Feed(Own());
    this->console.Type("kel_f\n");
    InputStart = this->console.Document().TextLength();
    this->engine.NoteWrite();
    RefreshAtPrompt = true;
    TPollOutcome outcome = this->Feed("stopped in kel_f at line 2 [/w/kel_f.m] \n2:   keyboard\nkeyboard> ");
    EXPECT_EQ(outcome.Status, rsReady);
    EXPECT_TRUE(outcome.SendRefresh);
    EXPECT_TRUE(AtKeyboardPrompt);
    EXPECT_FALSE(CommandRunning);
    EXPECT_EQ(CurrentPrompt(), KeyboardPrompt);
    EXPECT_FALSE(this->Feed(TConsoleEngine::RefreshPromptMark().toUtf8() + "keyboard> ").Appended)
        << "the refresh's answer";
    EXPECT_FALSE(SwallowNextPrompt);

    this->console.Type("dbcont\n");
    InputStart = this->console.Document().TextLength();
    this->engine.NoteWrite();
    RefreshAtPrompt = true;
    outcome = this->Feed(Own());
    EXPECT_TRUE(outcome.SendRefresh);
    EXPECT_FALSE(AtKeyboardPrompt);
    EXPECT_EQ(this->console.Text(),
              ">>kel_f\nstopped in kel_f at line 2 [/w/kel_f.m] \n2:   keyboard\nkeyboard> dbcont\n>>");
}

// Commands the script editor sends are not echoed: the prompt that follows
// them meets the bare prompt they were sent from.
TYPED_TEST(ConsoleEngineTest, APromptOfTheOtherKindReplacesABarePrompt)
{
    struct Case {
        const char *name;
        bool debug;  // the debugger stood when the chunk came
        QString before;
        QByteArray chunk;
        QString after;
        // A debug prompt that comes without Octave's stop announcement is
        // Octave's only while it is known to be in its debugger.
        bool own;
    };
    const Case cases[] = {
        {"continue to the end", true, "x\ndebug> ", Own(), "x\n>>", true},
        {"a main prompt before the debugger's", false, "x\n>>", "debug> ", "x\ndebug> ", false},
        {"output after the debug prompt stays", true, "x\ndebug> ", "4: y = 2;\ndebug> ",
         "x\ndebug> 4: y = 2;\ndebug> ", true},
    };
    for (const Case &c : cases) {
        TypeParam fresh;
        TConsoleEngine freshEngine(fresh.Document());
        freshEngine.Poll(c.debug ? TConsoleEngine::RefreshPromptMark().toUtf8() + "debug> " : Own());
        freshEngine.NoteWrite();
        fresh.Document().ReplaceLastLine(c.before);
        InputStart = int(c.before.size());
        DebugMode = c.debug;
        RefreshAtPrompt = true;
        const TPollOutcome outcome = freshEngine.Poll(c.chunk);
        EXPECT_EQ(fresh.Text(), c.after) << c.name;
        EXPECT_EQ(outcome.SendRefresh, c.own) << c.name;
    }
}

TYPED_TEST(ConsoleEngineTest, AnEmptyPromptMakesEveryLineAPromptLine)
{
    Settings.ConsolePrompt.clear();
    this->Feed(">>>> x\nplain");
    EXPECT_TRUE(this->engine.AtPrompt());
    EXPECT_EQ(this->console.Text(), ">>>> x\nplain");
}

TYPED_TEST(ConsoleEngineTest, LineLimitKeepsTheLastLineAndTheInput)
{
    Settings.MaximumConsoleLines = 5;
    QByteArray output;
    for (int i = 1; i <= 10; ++i)
        output += QByteArray::number(i) + '\n';
    this->Feed(output + ">>");
    EXPECT_EQ(this->console.Text(), ">>");
    EXPECT_EQ(InputStart, this->console.Document().TextLength());
    this->console.Type("y=2");
    EXPECT_EQ(this->console.Typed(), "y=2");
}

TYPED_TEST(ConsoleEngineTest, LineLimitInTheMiddleOfTypedInput)
{
    Settings.MaximumConsoleLines = 3;
    this->Feed("1\n2\n>>");
    this->console.Type("a=1\nb=2\nc=3");
    this->Feed("");
    EXPECT_EQ(this->console.Text(), ">>a=1\nb=2\nc=3");
    EXPECT_EQ(this->console.Typed(), "a=1\nb=2\nc=3");
}

TEST(CollapseRepeatedPrompts, RemovesPromptsRepeatedAtTheStart)
{
    const std::pair<QString, QString> cases[] = {
        {">>>>x", ">>x"}, {">> >> x", ">> x"}, {">> >>>>", ">>"}, {">>>> >>", ">>"}, {"x>>>>", "x>>>>"}, {">>", ">>"},
    };
    for (const auto &[text, collapsed] : cases)
        EXPECT_EQ(TConsoleEngine::CollapseRepeatedPrompts(text, ">>"), collapsed) << text.toStdString();
    EXPECT_EQ(TConsoleEngine::CollapseRepeatedPrompts(">>>>", ""), ">>>>");
    // Octave's first prompt, before the prompt setup was read.
    const std::pair<QString, QString> otherPrompt[] = {
        {">> octave>octave>", "octave>"}, {">> octave> x", "octave> x"}, {">> x", ">> x"}, {"x>> octave>", "x>> octave>"},
    };
    for (const auto &[text, collapsed] : otherPrompt)
        EXPECT_EQ(TConsoleEngine::CollapseRepeatedPrompts(text, "octave>"), collapsed) << text.toStdString();
}

// A line shown in pieces is copied as the interpreter wrote it, whole or in
// part.
TEST_F(ConsoleStateTest, CopyingJoinsThePiecesOfALongLine)
{
    const RecordingInput interpreter;
    TConsoleEditor editor;
    TConsoleEngine engine(editor);
    const QString line = QStringLiteral("12345 ").repeated(TConsoleEngine::LongestShownLine / 3 + 1);
    const QString output = "before\n" + line + "\nafter\n>>";
    engine.Poll(output.toUtf8());
    ASSERT_EQ(editor.LineCount(), 6) << "the long line in three pieces";

    editor.selectAll();
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), output);

    const int lineStart = editor.LineStartPosition(1);
    const int from = lineStart + 10;
    const int to = lineStart + static_cast<int>(TConsoleEngine::LongestShownLine) + 20;
    editor.SetSelection(from, to);
    QTest::keyClick(&editor, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), line.mid(10, to - from - 1));
}

// Printed bytes that look like the refresh's mark (without the connection's
// word, or with another) are output: the prompt after them stays, and the
// refresh still waits for its own mark.
TYPED_TEST(ConsoleEngineTest, AForgedRefreshMarkIsShownAndKeepsThePrompt)
{
    const QString mark = TConsoleEngine::RefreshPromptMark();
    const QByteArray forgeries[] = {
        "\x1b]kelmora-refresh\x07",
        "\x1b]kelmora-refresh;0123456789abcdef\x07",
        mark.left(mark.size() - 2).toUtf8() + "\x07",
    };
    this->Feed(">>");
    for (const QByteArray &forged : forgeries) {
        SwallowNextPrompt = true;
        this->Feed("mk1 = 5\n");
        this->Feed(forged + Own());
        const QString shown = QString::fromUtf8(forged).remove(u'\x1b').remove(u'\x07') + QStringLiteral("\n>>");
        EXPECT_TRUE(this->console.Text().endsWith(shown)) << this->console.Text().toStdString();
        EXPECT_TRUE(SwallowNextPrompt) << "the refresh's own mark has not come";
        this->Feed(mark.toUtf8() + Own());
        EXPECT_FALSE(SwallowNextPrompt);
        EXPECT_TRUE(this->console.Text().endsWith(shown)) << "the refresh's prompt is dropped";
    }
}

// Only Octave's own prompt ends a command and lets requests go: its main
// prompt by the connection's mark, printed after the last line written to
// it; a debug prompt after Octave's stop announcement, after the refresh's
// mark, or while Octave is known to be in its debugger. A program's prompt,
// whatever its text, and marks without the connection's word are output.
TYPED_TEST(ConsoleEngineTest, OnlyOctavesOwnPromptIsOctavesPrompt)
{
    const QString mark = MainPromptMark();
    const QByteArray refresh = TConsoleEngine::RefreshPromptMark().toUtf8();
    const QByteArray stop = "stopped in kel_f at line 3 [/w/kel_f.m] \n3:   x = input ('debug> ');\n";
    struct Case {
        const char *name;
        std::vector<QByteArray> chunks;  // a line is written before each (typed)
        bool own;
        QString shown;
        QString typed = "x";
    };
    const Case cases[] = {
        {"Octave's prompt", {"x = 1\n" + Own()}, true, "x = 1\n>>"},
        {"its mark split between reads", {"x = 1\n" + Own().left(3), Own().mid(3, 9) + "", Own().mid(12)}, true, "x = 1\n>>"},
        {"a program's prompt", {"Name: "}, false, "Name: "},
        {"a program's prompt of Octave's text", {">> "}, false, ">> "},
        {"the mark without the word", {"\x1b]kelmora-prompt;\x07>>"}, false, "]kelmora-prompt;\n>>"},
        {"the mark with another word", {"\x1b]kelmora-prompt;0123456789abcdef\x07>>"}, false,
         "]kelmora-prompt;0123456789abcdef\n>>"},
        {"the mark cut short", {mark.chopped(3).toUtf8() + "\x07>>"}, false, mark.chopped(3).mid(1) + "\n>>"},
        {"output after Octave's prompt", {Own() + "Name: "}, false, ">>Name: "},
        {"the prompt from before the last write", {Own(), ""}, false, ">>"},
        {"a prompt begun before the last write", {Own().left(mark.size() + 1), Own().mid(mark.size() + 1)}, false, ">>"},
        {"a program's debug prompt", {Own(), "debug> "}, false, "debug> "},
        {"Octave's stop", {Own(), stop + "debug> "}, true, ">>" + stop + "debug> "},
        // Octave follows its announcement with the line it stopped at.
        {"a program's announcement, then another line",
         {Own(), "stopped in f at line 3 [x]\nhello\ndebug> "}, false,
         ">>stopped in f at line 3 [x]\nhello\ndebug> "},
        {"a program's announcement, then another line number",
         {Own(), "stopped in f at line 3 [x]\n4: y = 2;\ndebug> "}, false,
         ">>stopped in f at line 3 [x]\n4: y = 2;\ndebug> "},
        {"after the refresh's mark", {Own(), stop + "debug> ", refresh + "debug> "}, true, ">>" + stop + "debug> "},
        {"lines read ahead: two prompts after the refresh's mark", {Own(), refresh + Own() + Own()}, true, ">>"},
        {"a command at Octave's debug prompt", {Own(), stop + "debug> ", "ans = 1\ndebug> "}, true,
         ">>" + stop + "debug> ans = 1\ndebug> "},
        {"the debugger left", {Own(), stop + "debug> ", Own(), "debug> "}, false, ">>" + stop + "debug> "},
        {"keyboard typed at Octave's prompt", {Own(), "keyboard> "}, true, "keyboard> ", "keyboard"},
        {"keyboard typed at a program's prompt", {"Name: ", "keyboard> "}, false, "Name: keyboard> ", "keyboard"},
        {"keyboard's text after output", {Own(), "1\nkeyboard> "}, false, ">>1\nkeyboard> ", "keyboard"},
        {"keyboard's text after another line", {Own(), "keyboard> "}, false, "keyboard> ", "kel_f"},
    };
    for (const Case &c : cases) {
        TypeParam fresh;
        TConsoleEngine freshEngine(fresh.Document());
        InputStart = 0;
        TPollOutcome outcome;
        for (const QByteArray &chunk : c.chunks) {
            freshEngine.NoteWrite(c.typed);
            RefreshAtPrompt = true;
            SwallowNextPrompt = false;
            outcome = freshEngine.Poll(chunk);
        }
        EXPECT_EQ(freshEngine.AtOwnPrompt(), c.own) << c.name;
        EXPECT_EQ(outcome.SendRefresh, c.own) << c.name;
        EXPECT_EQ(outcome.Status, c.own ? rsReady : rsBusy) << c.name;
        EXPECT_EQ(fresh.Text(), c.shown) << c.name << "\n" << fresh.Text().toStdString();
    }
}

// The main prompt is whatever stands between the connection's two marks, as
// Octave decoded PS1 (a prompt set by the user, empty, numbered, of several
// lines): the console shows it, types after its last line and takes it for
// Octave's own prompt while nothing followed it. Marks without the
// connection's word are output.
TYPED_TEST(ConsoleEngineTest, TheMainPromptIsWhatStandsBetweenItsMarks)
{
    const QByteArray start = MainPromptMark().toUtf8();
    const QByteArray end = MainPromptEndMark().toUtf8();
    const QByteArray numbered = Own("[7] ");
    struct Case {
        const char *name;
        std::vector<QByteArray> chunks;  // a line is written before the first
        bool own;
        QString shown;
        QString prompt;  // the main prompt the console knows after them
    };
    const Case cases[] = {
        {"a prompt of the user's", {"x = 1\n" + Own("my> ")}, true, "x = 1\nmy> ", "my> "},
        {"Octave's usual text", {Own(">> ")}, true, ">> ", ">> "},
        {"an empty prompt", {"x = 1\n" + Own("")}, true, "x = 1\n", ""},
        {"an empty prompt after output without a line end", {"abc" + Own("")}, true, "abc", ""},
        {"a prompt after output without a line end", {"abc" + Own("my> ")}, true, "abc\nmy> ", "my> "},
        {"a numbered prompt, split anywhere", {numbered.left(5), numbered.mid(5, 30), numbered.mid(35)}, true, "[7] ",
         "[7] "},
        {"the end mark split between reads",
         {"1\n" + start + "q> " + end.left(end.size() - 4), end.right(4)}, true, "1\nq> ", "q> "},
        {"the next prompt's number", {Own("[7] "), Own("[8] ")}, true, "[7] \n[8] ", "[8] "},
        {"a prompt of two lines", {"1\n" + Own("top\nkel> ")}, true, "1\ntop\nkel> ", "kel> "},
        {"escape sequences in the prompt", {Own("\x1b[1mb> \x1b[0m")}, true, "[1mb> [0m", "[1mb> [0m"},
        {"output after the prompt", {Own("my> ") + "Name: "}, false, "my> Name: ", "my> "},
        {"a prompt that never ends", {start + "my> "}, false, "", ">>"},
        {"the end mark alone", {"x" + end}, false, "x]kelmora-prompt-end;" + MainPromptEndMark().mid(21).chopped(1), ">>"},
        {"marks with another word",
         {"\x1b]kelmora-prompt;0123456789abcdef\x07o> \x1b]kelmora-prompt-end;0123456789abcdef\x07"}, false,
         "]kelmora-prompt;0123456789abcdefo> ]kelmora-prompt-end;0123456789abcdef", ">>"},
        {"an end mark with another word", {start + "o> \x1b]kelmora-prompt-end;0123456789abcdef\x07"}, false, "",
         ">>"},
        {"a second start before the end", {start + "a> " + Own("b> ")}, true, "a> \nb> ", "b> "},
    };
    for (const Case &c : cases) {
        TypeParam fresh;
        TConsoleEngine freshEngine(fresh.Document());
        ForgetShownMainPrompt();
        InputStart = 0;
        freshEngine.NoteWrite("x");
        SwallowNextPrompt = false;
        TPollOutcome outcome;
        for (const QByteArray &chunk : c.chunks) {
            RefreshAtPrompt = true;
            outcome = freshEngine.Poll(chunk);
        }
        EXPECT_EQ(freshEngine.AtOwnPrompt(), c.own) << c.name;
        EXPECT_EQ(outcome.SendRefresh, c.own) << c.name;
        EXPECT_EQ(outcome.Status, c.own ? rsReady : rsBusy) << c.name;
        EXPECT_EQ(fresh.Text(), c.shown) << c.name << "\n" << fresh.Text().toStdString();
        EXPECT_EQ(MainPrompt(), c.prompt) << c.name;
        if (c.own) {
            EXPECT_TRUE(freshEngine.AtPrompt()) << c.name;
        }
    }
}

// The refresh's mark followed by the user's prompt: it is dropped when the
// output stood at a prompt, whatever its text, an empty one included.
TYPED_TEST(ConsoleEngineTest, TheRefreshsPromptIsDroppedWhateverTheUserSet)
{
    const QByteArray mark = TConsoleEngine::RefreshPromptMark().toUtf8();
    struct Case {
        const char *name;
        QByteArray first;
        std::vector<QByteArray> chunks;
        QString after;
        QString prompt;  // the main prompt the console shows last
    };
    const Case cases[] = {
        {"the user's prompt", "x = 1\n" + Own("my> "), {mark + Own("my> ")}, "x = 1\nmy> ", "my> "},
        {"the next number", "x = 1\n" + Own("[3] "), {mark + Own("[4] ")}, "x = 1\n[3] ", "[3] "},
        {"an empty prompt", "x = 1\n" + Own(""), {mark + Own("")}, "x = 1\n", ""},
        {"split between reads", "x = 1\n" + Own("[3] "),
         {mark.left(4), mark.mid(4) + Own("[4] ").left(12), Own("[4] ").mid(12)}, "x = 1\n[3] ", "[3] "},
        {"after a warning of the refresh", "x = 1\n" + Own("my> "), {"\x07warning: w\n" + mark + Own("my> ")},
         "x = 1\nmy> warning: w\nmy> ", "my> "},
    };
    for (const Case &c : cases) {
        TypeParam fresh;
        TConsoleEngine freshEngine(fresh.Document());
        ForgetShownMainPrompt();
        InputStart = 0;
        freshEngine.Poll(c.first);
        freshEngine.NoteWrite("refresh");
        SwallowNextPrompt = true;
        for (const QByteArray &chunk : c.chunks)
            freshEngine.Poll(chunk);
        EXPECT_EQ(fresh.Text(), c.after) << c.name << "\n" << fresh.Text().toStdString();
        EXPECT_FALSE(SwallowNextPrompt) << c.name;
        EXPECT_TRUE(freshEngine.AtOwnPrompt()) << c.name;
        EXPECT_EQ(MainPrompt(), c.prompt) << c.name;
        EXPECT_TRUE(freshEngine.AtPrompt()) << c.name;
    }
}
