// Word completion: the names offered and their filter, the word at the
// caret and the tail inserted, and the pop-up behind Tab in a script editor
// and in the console.
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "console/TConsoleEditor.h"
#include "core/TSettings.h"
#include "core/WorkspaceState.h"
#include "editor/TCompletionList.h"
#include "editor/TOctavefile.h"
#include "editor/TcompletionForm.h"
#include "editor/Tscriptsform.h"
#include "support/RecordingInput.h"

#include <Qsci/qsciscintilla.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CompletionList, FilterIsACaseSensitivePrefix)
{
    struct Case {
        QString Filter;
        QStringList Shown;
    };
    TCompletionList list;
    list.Fill({"plot", "plus", "Plot", "pi", "plot", "abs"});
    const Case cases[] = {
        {"pl", {"plot", "plus", "plot"}},
        {"plo", {"plot", "plot"}},
        {"p", {"plot", "plus", "pi", "plot"}},
        {"Pl", {"Plot"}},
        {"q", {}},
        {"", {"plot", "plus", "Plot", "pi", "plot", "abs"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list.Filter(c.Filter), c.Shown) << c.Filter.toStdString();
}

TEST(CompletionList, WordAtCaretAndTail)
{
    struct WordCase {
        QString Line;
        int Index;
        QString Word;
    };
    const WordCase words[] = {
        {"x = alp", 7, "alp"}, {"x = alp", 5, "alp"}, {"a ", 2, ""}, {"", 0, ""}, {"f(a_1", 5, "a_1"},
        {"disp(x)", 4, "disp"},
    };
    for (const WordCase &c : words)
        EXPECT_EQ(WordAtCaret(c.Line, c.Index), c.Word) << c.Line.toStdString() << " @" << c.Index;

    EXPECT_EQ(CompletionTail("plo", "plot"), "t");
    EXPECT_EQ(CompletionTail("plot", "plot"), "");
    EXPECT_EQ(CompletionTail("ab", "xyz"), "xyz");
    EXPECT_EQ(CompletionTail("Abs", "abs"), "abs");
}

TEST(CompletionList, SourcesInOrder)
{
    TVariable one;
    one.name = "zeta_var";
    WorkspaceVariables = {one};
    CompletionNames = {"zeta_extra"};
    const QStringList names = CompletionSources();
    ASSERT_EQ(names.size(), 2 + 460);
    EXPECT_EQ(names[0], "zeta_var");
    EXPECT_EQ(names[1], "zeta_extra");
    EXPECT_EQ(names[2], "abs");
    EXPECT_EQ(names.last(), "zeros");
    WorkspaceVariables.clear();
    CompletionNames.clear();
}

class CompletionPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TVariable a;
        a.name = "alpha_one";
        TVariable b;
        b.name = "alpha_two";
        WorkspaceVariables = {a, b};
        CompletionNames.clear();
        form = std::make_unique<TcompletionForm>();
        completionForm = form.get();
        form->ShowModal = [this](TcompletionForm &popup) {
            ++shown;
            offered = popup.Entries();
            if (pick)
                pick(popup);
            return popup.result();
        };
    }
    void TearDown() override
    {
        completionForm = nullptr;
        WorkspaceVariables.clear();
    }

    // Chooses the entry of that text, as a double click would.
    void Choose(const QString &text)
    {
        pick = [text](TcompletionForm &popup) {
            const QList<QListWidgetItem *> items = popup.ListBox1->findItems(text, Qt::MatchExactly);
            ASSERT_FALSE(items.isEmpty());
            popup.ListBox1->setCurrentItem(items.first());
            popup.ListBox1DblClick();
        };
    }

    // The editor of a script tab, which takes its keys through the panel.
    QsciScintilla &ScriptEditor()
    {
        if (!panel)
            panel = std::make_unique<Tscriptsform>(config);
        return *panel->AddScriptTab()->Editor;
    }

    std::unique_ptr<TcompletionForm> form;
    TSettings config;
    std::unique_ptr<Tscriptsform> panel;
    std::function<void(TcompletionForm &)> pick;
    QStringList offered;
    int shown = 0;
};

TEST_F(CompletionPopupTest, TabInAScriptInsertsOnlyTheTail)
{
    QsciScintilla &editor = ScriptEditor();
    editor.setText("x = alp");
    editor.setCursorPosition(0, 7);
    Choose("alpha_two");
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(offered, QStringList({"alpha_one", "alpha_two"}));
    EXPECT_EQ(editor.text(), "x = alpha_two");
    int line = 0;
    int index = 0;
    editor.getCursorPosition(&line, &index);
    EXPECT_EQ(index, 13);

    // A name that does not begin with the word goes in whole; Esc right
    // after inserts nothing.
    editor.setText("plu");
    editor.setCursorPosition(0, 3);
    pick = [](TcompletionForm &popup) {
        popup.ListBox1->clear();
        popup.ListBox1->addItem("zeros");
        popup.ListBox1->setCurrentRow(0);
        popup.ListBox1DblClick();
    };
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(editor.text(), "pluzeros");
    pick = [](TcompletionForm &popup) { QTest::keyClick(popup.Edit1, Qt::Key_Escape); };
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(editor.text(), "pluzeros");
}

TEST_F(CompletionPopupTest, NoWordOrNoMatch)
{
    QsciScintilla &editor = ScriptEditor();
    // After a blank the Tab reaches the editor.
    editor.setText("a ");
    editor.setCursorPosition(0, 2);
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(editor.text(), "a \t");
    // Nothing begins with the word (case counts; with an empty workspace
    // the variables are simply not offered): the pop-up shows its empty
    // list, so the key is visibly taken, and Enter there inserts nothing.
    pick = [](TcompletionForm &popup) { QTest::keyClick(popup.Edit1, Qt::Key_Return); };
    WorkspaceVariables.clear();
    for (const char *word : {"qqq", "Abs", "alp"}) {
        shown = 0;
        editor.setText(word);
        editor.setCursorPosition(0, 3);
        QTest::keyClick(&editor, Qt::Key_Tab);
        EXPECT_EQ(shown, 1) << word;
        EXPECT_TRUE(offered.isEmpty()) << word;
        EXPECT_EQ(editor.text(), word);
    }
}

TEST_F(CompletionPopupTest, FilterNarrowsButNotBelowTheTypedWord)
{
    QsciScintilla editor;
    editor.setText("is");
    editor.setCursorPosition(0, 2);
    pick = [](TcompletionForm &popup) {
        EXPECT_EQ(popup.Edit1->text(), "is");
        const qsizetype all = popup.Entries().size();
        QTest::keyClicks(popup.Edit1, "em");
        EXPECT_EQ(popup.Entries(), QStringList({"isempty"}));
        // Typing in the list extends the filter.
        popup.Edit1->setText("is");
        QTest::keyClick(popup.ListBox1, Qt::Key_C);
        EXPECT_EQ(popup.Edit1->text(), "isc");
        EXPECT_EQ(popup.Entries(), QStringList({"iscell", "iscellstr", "ischar", "iscntrl", "iscomplex"}));
        // Backspacing below the word gives the word and the whole list back.
        popup.Edit1->setText("i");
        EXPECT_EQ(popup.Edit1->text(), "is");
        EXPECT_EQ(popup.Entries().size(), all);
        // Down goes to the list's first entry, Enter takes it.
        QTest::keyClick(popup.Edit1, Qt::Key_Down);
        QTest::keyClick(popup.ListBox1, Qt::Key_Return);
    };
    EXPECT_TRUE(form->ShowCompletion(&editor, Qt::Key_Tab));
    EXPECT_EQ(editor.text(), "is_absolute_filename");
}

TEST_F(CompletionPopupTest, KeysTypedIntoTheShownPopupExtendTheWord)
{
    QsciScintilla &editor = ScriptEditor();
    editor.setText("alp");
    editor.setCursorPosition(0, 3);
    // Shown as the modal run shows it: the dialog hands its edit the focus.
    form->ShowModal = [](TcompletionForm &popup) {
        popup.show();
        QTest::keyClicks(popup.Edit1, "ha_t");
        EXPECT_EQ(popup.Edit1->text(), "alpha_t");
        EXPECT_EQ(popup.Entries(), QStringList({"alpha_two"}));
        QTest::keyClick(popup.Edit1, Qt::Key_Down);
        QTest::keyClick(popup.ListBox1, Qt::Key_Return);
        return popup.result();
    };
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(editor.text(), "alpha_two");
}

TEST_F(CompletionPopupTest, TabInTheConsole)
{
    const RecordingInput input;
    const TSettings saved = Settings;
    Settings = TSettings{};
    TConsoleEditor console;
    console.SetCompletion(form.get());
    console.setText(">>");
    InputStart = 2;
    console.CaretToEnd();
    QTest::keyClicks(&console, "alp");
    Choose("alpha_one");
    QTest::keyClick(&console, Qt::Key_Tab);
    EXPECT_EQ(console.text(), ">>alpha_one");
    EXPECT_EQ(console.TypedText(), "alpha_one");
    Settings = saved;
    InputStart = 0;
}

} // namespace
