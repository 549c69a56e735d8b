// Find and replace: the engine over plain text (direction from the
// selection, whole words, case, the selection as scope, replace and replace
// all, no wrapping), and the dialog, find-next and go-to-line on an editor.
#include "core/TSettings.h"
#include "editor/TEditorSearchTarget.h"
#include "editor/TOctavefile.h"
#include "editor/TTextSearch.h"
#include "editor/TgotoForm.h"
#include "editor/Tscriptfindtextform.h"
#include "editor/Tscriptsform.h"
#include "core/kelmorastrings.h"
#include "support/ScriptedDialogs.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Search target over an in-memory string: keeps the text, the anchor and caret as character
// offsets and an optional scope, and counts each Replace so a test can check how many edits one
// search made.
class StringTarget : public TSearchTarget {
public:
    StringTarget(QString text, int anchor, int caret) : text_(std::move(text)), anchor_(anchor), caret_(caret) {}
    QString Text() const override { return text_; }
    int Anchor() const override { return anchor_; }
    int Caret() const override { return caret_; }
    void Select(int anchor, int caret) override
    {
        anchor_ = anchor;
        caret_ = caret;
    }
    // Replaces the half-open range [start, end), so end - start characters go, and each call
    // counts as one edit.
    void Replace(int start, int end, const QString &text) override
    {
        text_.replace(start, end - start, text);
        ++edits;
    }
    // Empty until the engine sets a scope.
    std::optional<TTextMatch> Scope() const override { return scope_; }
    void SetScope(TTextMatch scope) override { scope_ = scope; }
    // The text with the selection marked: [ at its start, ] at its end.
    QString Marked() const
    {
        // The closing mark goes in first so the opening one, at the lower offset, does not shift
        // it: anchor 3 and caret 5 in "ab ab ab" give "ab ab] ab", then "ab [ab] ab". An empty
        // selection shows as "[]".
        QString marked = text_;
        const int start = std::min(anchor_, caret_);
        const int end = std::max(anchor_, caret_);
        marked.insert(end, u']');
        marked.insert(start, u'[');
        return marked;
    }
    int edits = 0;

private:
    QString text_;
    int anchor_;
    int caret_;
    std::optional<TTextMatch> scope_;
};

// One engine call: the starting text and selection, the search and its options, how many matches
// the call is expected to report, and the marked text after it.
struct SearchCase {
    const char *Name;
    const char *Text;
    int Anchor;
    int Caret;
    const char *Pattern;
    const char *Replacement;
    TSearchOptions Options;
    int Found;
    const char *After;  // the text with the selection marked afterwards
};

TEST(TextSearch, SearchAndReplaceCases)
{
    // Worked cases: replacing the next "a1" from the caret at 2 hits 3..5, which becomes "b22",
    // and the caret lands behind it at 6, giving "a1 b22[] a1". Replace all in "a a a a" with 2..5
    // selected takes the a at 2 and at 4, and the selection grows to 2..7 around "bb bb".
    // Underscore counts as a word character, so "ab_" is skipped under whole words.
    const SearchCase cases[] = {
        {"forward from the caret", "ab ab ab", 3, 3, "ab", "", 0, 1, "ab [ab] ab"},
        {"forward starts behind a selection", "ab ab ab", 0, 2, "ab", "", 0, 1, "ab [ab] ab"},
        {"backward starts before a selection", "ab ab ab", 6, 8, "ab", "", ssoBackwards, 1, "ab [ab] ab"},
        {"backward from the caret", "ab ab ab", 5, 5, "ab", "", ssoBackwards, 1, "ab [ab] ab"},
        {"no wrap past the last match", "ab ab xy", 6, 6, "ab", "", 0, 0, "ab ab []xy"},
        {"no wrap before the first match", "xy ab ab", 1, 1, "ab", "", ssoBackwards, 0, "x[]y ab ab"},
        {"case ignored", "x AB", 0, 0, "ab", "", 0, 1, "x [AB]"},
        {"case matched", "x AB ab", 0, 0, "ab", "", ssoMatchCase, 1, "x AB [ab]"},
        {"whole word skips parts of words", "abc ab_ ab", 0, 0, "ab", "", ssoWholeWord, 1, "abc ab_ [ab]"},
        {"whole word backwards", "ab abc", 6, 6, "ab", "", ssoWholeWord | ssoBackwards, 1, "[ab] abc"},
        {"selection only keeps to the selection", "ab [x] ab", 3, 6, "ab", "", ssoSelectedOnly, 0, "ab [[x]] ab"},
        {"selection only finds inside", "ab x ab ab", 3, 8, "ab", "", ssoSelectedOnly, 1, "ab x [ab] ab"},
        {"replace the next match", "a1 a1 a1", 2, 2, "a1", "b22", ssoReplace, 1, "a1 b22[] a1"},
        {"replace all from the caret", "a a a a", 2, 2, "a", "bb", ssoReplace | ssoReplaceAll, 3, "a bb bb bb[]"},
        {"replace all in a selection", "a a a a", 2, 5, "a", "bb", ssoReplace | ssoReplaceAll | ssoSelectedOnly, 2,
         "a [bb bb] a"},
        {"replace all of whole words in a selection", "x xy x x", 0, 6, "x", "z",
         ssoReplace | ssoReplaceAll | ssoSelectedOnly | ssoWholeWord, 2, "[z xy z] x"},
        {"replace all without a match changes nothing", "abc", 0, 3, "q", "z",
         ssoReplace | ssoReplaceAll | ssoSelectedOnly, 0, "[abc]"},
    };
    for (const SearchCase &c : cases) {
        // A fresh target per case, so no selection or scope carries over.
        StringTarget target(QString::fromUtf8(c.Text), c.Anchor, c.Caret);
        EXPECT_EQ(SearchReplace(target, QString::fromUtf8(c.Pattern), QString::fromUtf8(c.Replacement), c.Options),
                  c.Found)
            << c.Name;
        EXPECT_EQ(target.Marked(), QString::fromUtf8(c.After)) << c.Name;
        // Replace all must hand the target its result in at most one Replace call, and in none
        // when nothing matched.
        if (c.Options & ssoReplaceAll) {
            EXPECT_LE(target.edits, 1) << c.Name << ": replace all is one edit";
        }
    }
}

// The dialog's modal run is swapped for a lambda that counts each showing, lets the test fill the
// dialog through answer, and closes it with Accepted or Rejected as accept says. The form lives
// for the whole test, so ticks and texts left in it carry over to its next showing.
class FindDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<Tscriptfindtextform>();
        // The functions under test reach the dialog through this global rather than through a
        // parameter.
        scriptfindtextform = form.get();
        form->ShowModal = [this](Tscriptfindtextform &dialog) {
            ++shown;
            if (answer)
                answer(dialog);
            return accept ? QDialog::Accepted : QDialog::Rejected;
        };
        editor = std::make_unique<QsciScintilla>();
        editor->setUtf8(true);
        // In these three lines x stands at (0, 0), (1, 4) and (2, 8), as line and index.
        editor->setText(QStringLiteral("x = 1;\ny = x + 1;\nz = y * x;\n"));
        // LastSearchText is global and drives F3; clearing it keeps one test's search out of the
        // next.
        LastSearchText.clear();
    }
    void TearDown() override
    {
        // Globals are reset so none points at the form or editor destroyed with the fixture.
        scriptfindtextform = nullptr;
        FindTargetEditor = nullptr;
        LastSearchText.clear();
    }

    void Search(const QString &text)
    {
        // Only the search text is set; every other option keeps what the dialog already shows.
        answer = [text](Tscriptfindtextform &dialog) { dialog.findcombo->setEditText(text); };
    }

    // A script tab's editor holding the same text: its keys go through the
    // script panel as the user's do.
    QsciScintilla *ScriptEditor()
    {
        // Each call builds a new panel in place of the last.
        panel = std::make_unique<Tscriptsform>(config);
        QsciScintilla *script = panel->AddScriptTab()->Editor;
        script->setText(editor->text());
        return script;
    }

    // Where the selection starts: line and index.
    static std::pair<int, int> SelectionStart(QsciScintilla *editor)
    {
        int line = 0;
        int index = 0;
        int lineTo = 0;
        int indexTo = 0;
        // getSelection gives start and end; only the start is kept.
        editor->getSelection(&line, &index, &lineTo, &indexTo);
        return {line, index};
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<Tscriptfindtextform> form;
    TSettings config;
    std::unique_ptr<Tscriptsform> panel;
    std::unique_ptr<QsciScintilla> editor;
    std::function<void(Tscriptfindtextform &)> answer;
    bool accept = true;
    int shown = 0;
};

TEST_F(FindDialogTest, FindNextWalksOnAndStopsAtTheEnd)
{
    Search(QStringLiteral("x"));
    form->CheckBox_wholewords->setChecked(true);
    ShowFindForScript(editor.get(), false);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("x"));
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(LastSearchText, QStringLiteral("x"));

    // Each F3 goes on from the current match: (1, 4), then (2, 8).
    EXPECT_TRUE(FindNext(editor.get(), false));
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_TRUE(FindNext(editor.get(), false));
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);
    EXPECT_TRUE(dialogs.Log.empty());
    // Past the last x nothing wraps: the call fails and shows one information message.
    EXPECT_FALSE(FindNext(editor.get(), false));
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, rsInformation);
    EXPECT_EQ(dialogs.Log[0].Text, rsSearchNoResults);

    // Shift+F3 goes back from the last match, and the dialog shows
    // "Backwards" ticked afterwards.
    EXPECT_TRUE(FindNext(editor.get(), true));
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_TRUE(form->CheckBox2->isChecked());
}

TEST_F(FindDialogTest, SearchTextsAreRememberedOnce)
{
    Search(QStringLiteral("y"));
    ShowFindForScript(editor.get(), false);
    // "Y" differs from "y" only in case and adds no second entry, though it becomes the last
    // search text.
    Search(QStringLiteral("Y"));
    ShowFindForScript(editor.get(), false);
    EXPECT_EQ(form->findcombo->count(), 1);
    // A text of blanks adds no entry, is not kept as the last search text and gives no message.
    Search(QStringLiteral("   "));
    ShowFindForScript(editor.get(), false);
    EXPECT_EQ(form->findcombo->count(), 1);
    EXPECT_EQ(LastSearchText, QStringLiteral("Y"));
    EXPECT_TRUE(dialogs.Log.empty());
}

TEST_F(FindDialogTest, ReplaceOnlyForScripts)
{
    // Ticked beforehand, replace is unticked and disabled when the dialog opens for a panel, and
    // no text changes.
    form->CheckBox1->setChecked(true);
    Search(QStringLiteral("x"));
    ShowFindForPanel(editor.get());
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_FALSE(form->CheckBox1->isEnabled());
    EXPECT_FALSE(form->replacememo->isEnabled());
    EXPECT_FALSE(editor->text().contains(QStringLiteral("w")));

    answer = [](Tscriptfindtextform &dialog) {
        dialog.findcombo->setEditText(QStringLiteral("x"));
        dialog.replacememo->setPlainText(QStringLiteral("w"));
        dialog.CheckBox_replaceall->setChecked(true);
    };
    // With true the replace box ends up ticked and enabled, and the replace-all setup in answer is
    // carried out.
    ShowFindForScript(editor.get(), true);
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_TRUE(form->replacememo->isEnabled());
    // From the caret behind the first x: the later two are replaced.
    EXPECT_EQ(editor->text(), QStringLiteral("x = 1;\ny = w + 1;\nz = y * w;\n"));
}

TEST_F(FindDialogTest, FromBeginningAndCancel)
{
    editor->setCursorPosition(2, 0);
    form->RadioButton2->setChecked(true);
    Search(QStringLiteral("y"));
    // Rejected: no search runs and nothing is selected.
    accept = false;
    ShowFindForScript(editor.get(), false);
    EXPECT_FALSE(editor->hasSelectedText());
    accept = true;
    // Accepted: from the beginning the first y, at (1, 0), is found though the caret stood below
    // it.
    ShowFindForScript(editor.get(), false);
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    // Nothing found: the caret goes back to where it was.
    editor->setCursorPosition(2, 3);
    Search(QStringLiteral("nowhere"));
    ShowFindForScript(editor.get(), false);
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(index, 3);
}

TEST_F(FindDialogTest, KeysOfAScriptEditor)
{
    QsciScintilla *script = ScriptEditor();
    // F3 with no search text yet does nothing.
    QTest::keyClick(script, Qt::Key_F3);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(dialogs.Log.empty());

    // Each key opens the dialog once, on this editor.
    Search(QStringLiteral("z"));
    accept = false;
    // Ctrl+H opens the dialog with replace ticked and points the search at this editor; the dialog
    // is rejected, so nothing is replaced.
    QTest::keyClick(script, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(FindTargetEditor, script);
    EXPECT_TRUE(form->CheckBox1->isChecked());
    // Unticked here so the Ctrl+F find below runs without replacing; Ctrl+F leaves it unticked.
    form->CheckBox1->setChecked(false);
    accept = true;
    QTest::keyClick(script, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(script->selectedText(), QStringLiteral("z"));

    // F3 and Shift+F3 search again without the dialog; Shift+F3 leaves
    // "Backwards" ticked for the next search.
    Search(QStringLiteral("x"));
    script->setCursorPosition(0, 0);
    // From (0, 0) the find selects the x there; F3 then walks to (1, 4) and (2, 8), and Shift+F3
    // steps back to (1, 4).
    QTest::keyClick(script, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(SelectionStart(script), std::make_pair(0, 0));
    QTest::keyClick(script, Qt::Key_F3);
    EXPECT_EQ(SelectionStart(script), std::make_pair(1, 4));
    QTest::keyClick(script, Qt::Key_F3);
    EXPECT_EQ(SelectionStart(script), std::make_pair(2, 8));
    QTest::keyClick(script, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(SelectionStart(script), std::make_pair(1, 4));
    EXPECT_TRUE(form->CheckBox2->isChecked());
    // F3 never opens the dialog: the count stays at the three showings.
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(script->text(), editor->text()) << "the keys reach no further than the search";
}

// One dialog setup: start from the beginning or the caret, direction, replace all or one, and the
// selection or the whole text as scope, with the expected text.
struct SelectionReplaceCase {
    const char *Name;
    bool FromBeginning;
    bool Backwards;
    bool ReplaceAll;
    bool SelectedText;
    const char *After;
};

// Line 2 selected with Shift+End from its start, x replaced by y: with the
// selection as scope nothing outside it changes, whichever the origin, the
// direction or the kind of replace, and the selection stays on its line.
TEST_F(FindDialogTest, ReplaceInSelectedTextKeepsToTheSelection)
{
    const SelectionReplaceCase cases[] = {
        {"replace all from the beginning", true, false, true, true, "x = 1;\ny = 2;\nx = 3;\n"},
        {"replace all from the cursor", false, false, true, true, "x = 1;\ny = 2;\nx = 3;\n"},
        {"replace all backwards from the beginning", true, true, true, true, "x = 1;\ny = 2;\nx = 3;\n"},
        {"one replace from the beginning", true, false, false, true, "x = 1;\ny = 2;\nx = 3;\n"},
        {"one replace backwards from the beginning", true, true, false, true, "x = 1;\ny = 2;\nx = 3;\n"},
        {"global replace all from the beginning", true, false, true, false, "y = 1;\ny = 2;\ny = 3;\n"},
    };
    editor->setText(QStringLiteral("x = 1;\nx = 2;\nx = 3;\n"));
    QsciScintilla *script = ScriptEditor();
    for (const SelectionReplaceCase &c : cases) {
        script->setText(editor->text());
        script->setCursorPosition(1, 0);
        QTest::keyClick(script, Qt::Key_End, Qt::ShiftModifier);
        ASSERT_EQ(script->selectedText(), QStringLiteral("x = 2;")) << c.Name;
        // c is taken by reference; the lambda runs during this iteration's key press, while c is
        // alive.
        answer = [&c](Tscriptfindtextform &dialog) {
            dialog.findcombo->setEditText(QStringLiteral("x"));
            dialog.replacememo->setPlainText(QStringLiteral("y"));
            dialog.CheckBox_replaceall->setChecked(c.ReplaceAll);
            dialog.CheckBox2->setChecked(c.Backwards);
            (c.FromBeginning ? dialog.RadioButton2 : dialog.RadioButton1)->setChecked(true);
            (c.SelectedText ? dialog.RadioButton_seltext : dialog.RadioButton_global)->setChecked(true);
        };
        QTest::keyClick(script, Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(script->text().toStdString(), c.After) << c.Name;
        if (c.SelectedText) {
            // x and y are one character each, so the selection still covers exactly the changed
            // line.
            EXPECT_EQ(script->selectedText().toStdString(), "y = 2;") << c.Name;
        }
        EXPECT_TRUE(dialogs.Log.empty()) << c.Name;
    }
}

// A search from the beginning finds the first x while the caret stands
// further down; each F3 then goes on to the next line's x, and Shift+F3
// comes back from the last one.
TEST_F(FindDialogTest, FindNextGoesOnFromTheMatchAfterASearchFromTheBeginning)
{
    editor->setText(QStringLiteral("x = 1;\nx = 2;\nx = 3;\nx = 4;\nx = 5;\nx = 6;\nx = 7;\n"));
    QsciScintilla *script = ScriptEditor();
    script->setCursorPosition(4, 2);
    form->RadioButton2->setChecked(true);
    Search(QStringLiteral("x"));
    QTest::keyClick(script, Qt::Key_F, Qt::ControlModifier);
    const auto caretLine = [script] {
        int line = 0;
        int index = 0;
        script->getCursorPosition(&line, &index);
        return line;
    };
    EXPECT_EQ(caretLine(), 0);
    for (int press = 1; press <= 5; ++press) {
        QTest::keyClick(script, Qt::Key_F3);
        EXPECT_EQ(caretLine(), press) << "after F3 number " << press;
        EXPECT_EQ(script->selectedText(), QStringLiteral("x")) << press;
    }
    QTest::keyClick(script, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(caretLine(), 4);
    EXPECT_TRUE(form->RadioButton2->isChecked()) << "the dialog keeps its origin for its own next search";
    EXPECT_TRUE(dialogs.Log.empty());
    EXPECT_EQ(shown, 1);
}

// Lines 2 and 3 selected (Shift+Down twice from the start of line 2) hold
// three x between an x above and one below. A find in the selected text takes
// the first; each F3 walks on through the other two and stops at the
// selection's end, Shift+F3 walks back and stops at its start. A line typed
// above moves the remembered range along with it, so F3 goes on from its
// first x selected again; a selection of the user's that is no match in that
// range (inside it or not) is the next range searched.
TEST_F(FindDialogTest, FindNextKeepsToTheSelectedTextOfTheFind)
{
    editor->setText(QStringLiteral("x = 0;\nx = 1; x\ny = x;\nx = 3;\n"));
    QsciScintilla *script = ScriptEditor();
    script->setCursorPosition(1, 0);
    QTest::keyClick(script, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(script, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(script->selectedText(), QStringLiteral("x = 1; x\ny = x;\n"));
    answer = [](Tscriptfindtextform &dialog) {
        dialog.findcombo->setEditText(QStringLiteral("x"));
        dialog.RadioButton_seltext->setChecked(true);
    };
    QTest::keyClick(script, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(SelectionStart(script), std::make_pair(1, 0));
    const std::pair<int, int> walk[] = {{1, 7}, {2, 4}};
    for (const auto &match : walk) {
        QTest::keyClick(script, Qt::Key_F3);
        EXPECT_EQ(SelectionStart(script), match);
        EXPECT_EQ(script->selectedText(), QStringLiteral("x"));
    }
    EXPECT_TRUE(dialogs.Log.empty());
    QTest::keyClick(script, Qt::Key_F3);
    EXPECT_EQ(SelectionStart(script), std::make_pair(2, 4)) << "the x below the selection is outside it";
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Text, rsSearchNoResults);
    // Back from (2, 4): (1, 7), then (1, 0), then a stop at (1, 0) with the second message.
    const std::pair<int, int> back[] = {{1, 7}, {1, 0}, {1, 0}};
    for (const auto &match : back) {
        QTest::keyClick(script, Qt::Key_F3, Qt::ShiftModifier);
        EXPECT_EQ(SelectionStart(script), match);
    }
    EXPECT_EQ(dialogs.Log.size(), 2u) << "the x above the selection is outside it";

    script->setCursorPosition(0, 0);
    QTest::keyClicks(script, QStringLiteral("% x"));
    QTest::keyClick(script, Qt::Key_Return);
    // This selects the x at (2, 0), a match inside the moved range, so F3 keeps to that range.
    script->setSelection(2, 0, 2, 1);
    QTest::keyClick(script, Qt::Key_F3);
    EXPECT_EQ(SelectionStart(script), std::make_pair(2, 7));
    QTest::keyClick(script, Qt::Key_F3);
    EXPECT_EQ(SelectionStart(script), std::make_pair(3, 4)) << "the range moved down with its lines";
    QTest::keyClick(script, Qt::Key_F3);
    EXPECT_EQ(SelectionStart(script), std::make_pair(3, 4)) << "and its end with them";

    // "y = x;\nx = 3;" is no single match, so it becomes the range: F3 takes (3, 4), then (4, 0),
    // the x below the old range, then stops with the fourth message.
    script->setSelection(3, 0, 4, 6);
    QTest::keyClick(script, Qt::Key_F3);
    EXPECT_EQ(SelectionStart(script), std::make_pair(3, 4));
    QTest::keyClick(script, Qt::Key_F3);
    EXPECT_EQ(SelectionStart(script), std::make_pair(4, 0));
    QTest::keyClick(script, Qt::Key_F3);
    EXPECT_EQ(SelectionStart(script), std::make_pair(4, 0));
    EXPECT_EQ(dialogs.Log.size(), 4u);
    // The line "y = x;" alone is the next range; its one x is found, and the next F3 stops with
    // the fifth message.
    script->setSelection(3, 0, 3, 6);
    QTest::keyClick(script, Qt::Key_F3);
    EXPECT_EQ(SelectionStart(script), std::make_pair(3, 4));
    QTest::keyClick(script, Qt::Key_F3);
    EXPECT_EQ(SelectionStart(script), std::make_pair(3, 4)) << "a line of the range searched is a range of its own";
    EXPECT_EQ(dialogs.Log.size(), 5u);
    EXPECT_EQ(shown, 1);
}

// F3 walks the selected text of the find also where that text touches the
// ends of the script: from its first character, to its last, or all of it.
TEST_F(FindDialogTest, FindNextKeepsToASelectedTextAtTheEndsOfTheScript)
{
    using At = std::pair<int, int>;
    const struct {
        const char *Name;
        const char *Text;
        At From;
        At To;
        std::vector<At> Walk;  // the find's match, then each F3's
    } cases[] = {
        {"from the first character", "x = 1; x\ny = x;\nx = 3;\n", {0, 0}, {2, 0}, {{0, 0}, {0, 7}, {1, 4}}},
        {"to the last character", "x = 0;\nx = 1; x\ny = x", {1, 0}, {2, 5}, {{1, 0}, {1, 7}, {2, 4}}},
        {"the whole text", "x = 1; x\ny = x", {0, 0}, {1, 5}, {{0, 0}, {0, 7}, {1, 4}}},
    };
    answer = [](Tscriptfindtextform &dialog) {
        dialog.findcombo->setEditText(QStringLiteral("x"));
        dialog.RadioButton_seltext->setChecked(true);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        dialogs.Log.clear();
        editor->setText(QString::fromLatin1(c.Text));
        // A new panel per case, so each starts with its own editor.
        QsciScintilla *script = ScriptEditor();
        // The second and third texts have no final line break, so To is the very end of the
        // script; in the first and third From is its start.
        script->setSelection(c.From.first, c.From.second, c.To.first, c.To.second);
        QTest::keyClick(script, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(SelectionStart(script), c.Walk.front());
        for (std::size_t i = 1; i < c.Walk.size(); ++i) {
            QTest::keyClick(script, Qt::Key_F3);
            EXPECT_EQ(SelectionStart(script), c.Walk[i]);
            EXPECT_EQ(script->selectedText(), QStringLiteral("x"));
        }
        EXPECT_TRUE(dialogs.Log.empty());
        QTest::keyClick(script, Qt::Key_F3);
        EXPECT_EQ(SelectionStart(script), c.Walk.back()) << "the last x of the selected text";
        ASSERT_EQ(dialogs.Log.size(), 1u);
        EXPECT_EQ(dialogs.Log[0].Text, rsSearchNoResults);
    }
}

// One typed entry, whether the dialog accepts it, and the expected caret line.
struct GotoCase {
    const char *Typed;
    bool Ok;
    int Line;  // the caret's line afterwards, from 0
};

TEST_F(FindDialogTest, GotoLine)
{
    QsciScintilla *script = ScriptEditor();
    const GotoCase cases[] = {
        {"2", true, 1}, {"1", true, 0}, {"99", true, 3}, {"0", true, 0}, {"-5", true, 0}, {"12a", false, 1},
    };
    for (const GotoCase &c : cases) {
        script->setCursorPosition(1, 2);
        // The hook is restored after each case so later code sees the earlier one.
        const auto previous = GotoDialogShowModal;
        GotoDialogShowModal = [&](TgotoForm &dialog) {
            dialog.Edit1->setText(QString::fromUtf8(c.Typed));
            return static_cast<int>(QDialog::Accepted);
        };
        int line = -1;
        // The dialog is run once directly to check its answer, then again through Ctrl+G on the
        // editor.
        EXPECT_EQ(ExecuteGotoDialog(line) == QDialog::Accepted, c.Ok) << c.Typed;
        QTest::keyClick(script, Qt::Key_G, Qt::ControlModifier);
        GotoDialogShowModal = previous;
        int caretLine = 0;
        int caretIndex = 0;
        script->getCursorPosition(&caretLine, &caretIndex);
        EXPECT_EQ(caretLine, c.Line) << c.Typed;
    }
}

// After Fold all, a match or a line asked for lies inside a collapsed block
// near the end of a long script: whatever holds it is unfolded, so the caret
// is seen where it landed.
TEST_F(FindDialogTest, FindAndGotoLineUnfoldWhatHoldsTheirLine)
{
    // 10,000 functions of ten lines give 100,000 lines plus the empty one after the last break,
    // hence 100001. The last function starts at 0-based 99990, its else at 99993 and "r = 2;" at
    // 99994.
    QString text;
    for (int block = 0; block < 10000; ++block)
        text += QStringLiteral("function r = f%1(x)\n  if x\n    r = 1;\n  else\n    r = 2;\n  end\n  r = r + x;\n"
                               "  r = r * 2;\n  r = r - 1;\nend\n")
                    .arg(block);
    // Line 99,995, in the else branch of the last function: two folds deep.
    const int target = 99994;
    // "needle" has the same length as "r = 2;", so no line's layout changes.
    text.replace(text.lastIndexOf(QStringLiteral("r = 2;")), 6, QStringLiteral("needle"));
    const struct {
        const char *Name;
        std::function<void(QsciScintilla *)> Go;
    } cases[] = {
        {"find", [this](QsciScintilla *script) {
             Search(QStringLiteral("needle"));
             ShowFindForScript(script, false);
         }},
        {"find next", [this](QsciScintilla *script) {
             // The search text is set directly, as an earlier find would leave it, and the search
             // runs forward from (0, 0).
             LastSearchText = QStringLiteral("needle");
             FindNext(script, false);
         }},
        {"go to line", [](QsciScintilla *script) {
             const auto previous = GotoDialogShowModal;
             GotoDialogShowModal = [](TgotoForm &dialog) {
                 // 1-based 99995 is the target, 0-based 99994.
                 dialog.Edit1->setText(QStringLiteral("99995"));
                 return static_cast<int>(QDialog::Accepted);
             };
             QTest::keyClick(script, Qt::Key_G, Qt::ControlModifier);
             GotoDialogShowModal = previous;
         }},
    };
    editor->setText(text);
    QsciScintilla *script = ScriptEditor();
    ASSERT_EQ(script->lines(), 100001);
    const auto visible = [script](int line) {
        // SCI_GETLINEVISIBLE reports 0 for a line hidden inside a collapsed fold.
        return script->SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, static_cast<unsigned long>(line)) != 0;
    };
    for (const auto &c : cases) {
        script->setCursorPosition(0, 0);
        // Each case starts from the top with every fold collapsed and ends by expanding all, so
        // the next starts alike.
        panel->FoldAll(true);
        ASSERT_FALSE(visible(target)) << c.Name << ": folded away";
        c.Go(script);
        int line = 0;
        int index = 0;
        script->getCursorPosition(&line, &index);
        EXPECT_EQ(line, target) << c.Name;
        EXPECT_TRUE(visible(line)) << c.Name;
        EXPECT_TRUE(visible(99990)) << c.Name << ": the function's first line";
        panel->FoldAll(false);
    }
}

TEST(EditorSearchTarget, PositionsInTextBeyondAscii)
{
    QsciScintilla editor;
    editor.setUtf8(true);
    // ä, ö and ü take two bytes each in the editor's UTF-8 text but one QString character each, so
    // offsets after them differ between the two counts; the replacement must still land on both x.
    editor.setText(QStringLiteral("\u00e4\u00f6 x \u00fc x"));
    TEditorSearchTarget target(&editor);
    EXPECT_EQ(SearchReplace(target, QStringLiteral("x"), QStringLiteral("\u00df"), ssoReplace | ssoReplaceAll), 2);
    EXPECT_EQ(editor.text(), QStringLiteral("\u00e4\u00f6 \u00df \u00fc \u00df"));
    // A new target after the edit, used for a plain forward find of ü from (0, 0).
    TEditorSearchTarget again(&editor);
    editor.setCursorPosition(0, 0);
    EXPECT_EQ(SearchReplace(again, QStringLiteral("\u00fc"), QString(), 0), 1);
    EXPECT_EQ(editor.selectedText(), QStringLiteral("\u00fc"));
}

} // namespace
