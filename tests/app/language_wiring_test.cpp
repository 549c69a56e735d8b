// The language tools in the wired program, without an interpreter: the find
// requests of the panels and the find, go-to-line and find-next keys of the
// script and history editors reach the one find dialog once each, the
// console's pop-up menu and Format drop-down carry the number formats that
// send their "format" command, and Clear Console asks the interpreter to
// clear.
#include "WiredAppFixture.h"

#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "console/ConsoleState.h"
#include "core/kelmorastrings.h"
#include "editor/TOctavefile.h"
#include "editor/TcompletionForm.h"
#include "editor/TgotoForm.h"
#include "editor/Tmytoolbar.h"
#include "editor/Tmytoolbutton.h"
#include "editor/Tscriptfindtextform.h"
#include "editor/Tscriptsform.h"
#include "files/Thistoryform.h"
#include "support/RecordingInput.h"
#include "workspace/Tvariablelistform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

namespace {

class LanguageWiringTest : public WiredAppTest {
protected:
    static QStringList Names(const QList<QAction *> &actions)
    {
        QStringList names;
        for (const QAction *action : actions)
            names << (action->menu() ? action->menu()->objectName() : action->objectName());
        return names;
    }
};

// The line where the editor's selection starts.
int SelectedLine(QsciScintilla *editor)
{
    int line = 0;
    int index = 0;
    int lineTo = 0;
    int indexTo = 0;
    editor->getSelection(&line, &index, &lineTo, &indexTo);
    return line;
}

TEST_F(LanguageWiringTest, FindRequestsOpenTheDialogOnceForTheirEditor)
{
    RecordingInput octave;
    MainIDE->Timer1Timer();
    QTest::keyClick(historyform->Editor(), Qt::Key_F);
    EXPECT_EQ(findTargets.size(), 1);
    EXPECT_FALSE(scriptfindtextform->CheckBox1->isEnabled());
    EXPECT_FALSE(scriptfindtextform->replacememo->isEnabled());

    QTest::keyClick(consoleform->Console(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(findTargets.size(), 2);

    // The Edit page's Search finds in the panel the user is in: here the
    // new script, clicked into.
    scriptsform->NewFile();
    QTest::mouseClick(scriptsform->ActiveScript()->Editor->viewport(), Qt::LeftButton);
    MainIDE->Timer1Timer();
    MainIDE->Action("S_find")->trigger();
    EXPECT_EQ(findTargets.size(), 3);
    EXPECT_TRUE(scriptfindtextform->CheckBox1->isEnabled());
    const QList<QsciScintilla *> expected{historyform->Editor(), consoleform->Console(),
                                          scriptsform->ActiveScript()->Editor};
    EXPECT_EQ(findTargets, expected);
}

// The Edit page's Search finds in the panel the user was in last; where that
// panel has no text to search it is disabled and opens nothing.
TEST_F(LanguageWiringTest, SearchFindsInThePanelTheUserWasInLast)
{
    RecordingInput octave;
    scriptsform->NewFile();
    QsciScintilla *script = scriptsform->ActiveScript()->Editor;
    const struct {
        const char *Name;
        QWidget *Clicked;
        QsciScintilla *Searched;  // none: nothing opens
    } cases[] = {
        {"script", script->viewport(), script},
        {"console", consoleform->Console()->viewport(), consoleform->Console()},
        {"history", historyform->Editor()->viewport(), historyform->Editor()},
        {"variable list", variablelistform->varlist->viewport(), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        findTargets.clear();
        QTest::mouseClick(c.Clicked, Qt::LeftButton, {}, QPoint(5, 5));
        MainIDE->Timer1Timer();
        QAction *search = MainIDE->Action("S_find");
        EXPECT_EQ(search->isEnabled(), c.Searched != nullptr);
        search->trigger();
        if (c.Searched) {
            EXPECT_EQ(findTargets, QList<QsciScintilla *>{c.Searched});
        } else {
            EXPECT_TRUE(findTargets.isEmpty());
        }
    }
}

TEST_F(LanguageWiringTest, FindAndGotoKeysOfAScriptTabReachTheirDialogsOnce)
{
    RecordingInput octave;
    scriptsform->NewFile();
    QsciScintilla *editor = scriptsform->ActiveScript()->Editor;
    editor->setText("a\nb\nc\nb\n");
    MainIDE->Timer1Timer();

    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(findTargets.size(), 1);
    QTest::keyClick(editor, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(findTargets.size(), 2);
    EXPECT_TRUE(scriptfindtextform->CheckBox1->isChecked());
    EXPECT_EQ(findTargets, QList<QsciScintilla *>({editor, editor}));

    int gotoShown = 0;
    const auto previous = GotoDialogShowModal;
    GotoDialogShowModal = [&gotoShown](TgotoForm &dialog) {
        ++gotoShown;
        dialog.Edit1->setText(QStringLiteral("3"));
        return static_cast<int>(QDialog::Accepted);
    };
    QTest::keyClick(editor, Qt::Key_G, Qt::ControlModifier);
    GotoDialogShowModal = previous;
    EXPECT_EQ(gotoShown, 1);
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);

    // F3 repeats the last search with the dialog's options as left: a plain
    // find here, since "Replace with" would replace as well.
    scriptfindtextform->CheckBox1->setChecked(false);
    scriptfindtextform->findcombo->setEditText(QStringLiteral("b"));
    LastSearchText = QStringLiteral("b");
    editor->setCursorPosition(0, 0);
    QTest::keyClick(editor, Qt::Key_F3);
    EXPECT_EQ(SelectedLine(editor), 1);
    QTest::keyClick(editor, Qt::Key_F3);
    EXPECT_EQ(SelectedLine(editor), 3);
    QTest::keyClick(editor, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(SelectedLine(editor), 1);
    EXPECT_EQ(findTargets.size(), 2);
    EXPECT_EQ(editor->text(), "a\nb\nc\nb\n");
    LastSearchText.clear();
}

TEST_F(LanguageWiringTest, F3InTheHistorySearchesAgainWithoutTheDialog)
{
    for (const char *command : {"a=1", "b=2", "a=3"})
        historyform->AddToHistory(QString::fromLatin1(command));
    QsciScintilla *editor = historyform->Editor();
    editor->setCursorPosition(0, 0);
    // Nothing searched yet: F3 does nothing.
    QTest::keyClick(editor, Qt::Key_F3);
    EXPECT_FALSE(editor->hasSelectedText());

    scriptfindtextform->findcombo->setEditText(QStringLiteral("a="));
    LastSearchText = QStringLiteral("a=");
    QTest::keyClick(editor, Qt::Key_F3);
    EXPECT_EQ(SelectedLine(editor), 0);
    QTest::keyClick(editor, Qt::Key_F3);
    EXPECT_EQ(SelectedLine(editor), 2);
    QTest::keyClick(editor, Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(SelectedLine(editor), 0);
    EXPECT_EQ(FindTargetEditor, editor);
    EXPECT_TRUE(findTargets.isEmpty());
    LastSearchText.clear();
}

// A command button takes a script's whole selection, past a NUL byte; a NUL
// or a stray (non-UTF-8) byte, which the command cannot carry as it is,
// refuses the command with a message instead of sending other characters.
TEST_F(LanguageWiringTest, ButtonTakesTheScriptsWholeSelectionAndRefusesBytesItCannotSend)
{
    RecordingInput octave;
    QsciScintilla *editor = scriptsform->AddScriptTab()->Editor;
    Tmytoolbutton *button = AddToolbarButton(MainIDE->UserToolbar, "Show", "disp('$selectedscripttext')", -1);
    const struct {
        QByteArray Selected;
        QString Sent;     // empty: refused
        QString Message;
    } cases[] = {
        {"caf\xc3\xa9 'x'", QStringLiteral("disp('caf\u00e9 ''x''')\n"), QString()},
        {QByteArray("a\0b", 3), QString(), rsUnsafeMacroValue.arg("$selectedscripttext")},
        {"x\xe9y", QString(), rsMacroValueNotUtf8.arg("$selectedscripttext", "E9")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Selected.toHex(' ').toStdString());
        octave.Writes.clear();
        dialogs.Log.clear();
        editor->SendScintilla(QsciScintilla::SCI_CLEARALL);
        editor->SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<uintptr_t>(c.Selected.size()),
                              c.Selected.constData());
        editor->SendScintilla(QsciScintilla::SCI_SELECTALL);
        CommandRunning = 0;
        button->click();
        if (c.Sent.isEmpty()) {
            EXPECT_TRUE(octave.Writes.isEmpty());
            ASSERT_EQ(dialogs.Log.size(), 1u);
            EXPECT_EQ(dialogs.Log[0].Text, c.Message);
        } else {
            EXPECT_EQ(octave.Writes, QStringList({c.Sent}));
            EXPECT_TRUE(dialogs.Log.empty());
        }
    }
}

// Tab in the console after a word nothing completes is not lost: the
// pop-up shows its empty list, and nothing is typed.
TEST_F(LanguageWiringTest, TabInTheConsoleWithNothingToCompleteShowsTheEmptyPopup)
{
    RecordingInput interpreter;
    QStringList offered{"not shown"};
    completionForm->ShowModal = [&](TcompletionForm &popup) {
        offered = popup.Entries();
        return 0;
    };
    TConsoleEditor *console = consoleform->Console();
    console->setText(">>");
    InputStart = console->TextLength();
    console->CaretToEnd();
    QTest::keyClicks(console, "zqxzqx");
    QTest::keyClick(console, Qt::Key_Tab);
    EXPECT_TRUE(offered.isEmpty()) << offered.join(", ").toStdString();
    EXPECT_EQ(console->TypedText(), QStringLiteral("zqxzqx"));
}

TEST_F(LanguageWiringTest, ConsoleMenusAndFormats)
{
    RecordingInput octave;
    MainIDE->Timer1Timer();
    auto *popup = consoleform->findChild<QMenu *>("PopupMenu_consol");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Names(popup->actions()), QStringList({"C_evalselection", "C_cut", "c_copy", "C_paste", "Format",
                                                    "C_find", "C_print", "C_clearConsole"}));
    EXPECT_EQ(consoleform->Console()->contextMenuPolicy(), Qt::CustomContextMenu);

    auto *ribbon = MainIDE->PageControl1->findChild<QToolBar *>("Tab_console_ToolBar");
    ASSERT_NE(ribbon, nullptr);
    auto *format = qobject_cast<QToolButton *>(ribbon->widgetForAction(MainIDE->Action("C_Format")));
    ASSERT_NE(format, nullptr);
    ASSERT_NE(format->menu(), nullptr);
    EXPECT_EQ(format->menu()->objectName(), "PopupMenu_consoleformat");
    EXPECT_EQ(format->menu()->actions().size(), 14);

    const std::pair<const char *, const char *> formats[] = {
        {"cf_short", "format short;\n"}, {"cf_rational", "format rat;\n"}, {"cf_Long_G", "format longG;\n"},
        {"cf_hex", "format hex;\n"},
    };
    for (const auto &[action, command] : formats) {
        octave.Writes.clear();
        MainIDE->Action(action)->trigger();
        EXPECT_EQ(octave.Writes, QStringList({command})) << action;
    }
    octave.Writes.clear();
    consoleform->Console()->setText(">>kept");
    MainIDE->Action("C_clearConsole")->trigger();
    EXPECT_EQ(octave.Writes, QStringList({"clc;\n"}));
    EXPECT_EQ(consoleform->Console()->text(), ">>kept");
}

} // namespace
