// The wired program without an interpreter: what the panels ask of the main
// window (their ribbon page, the history's actions and pop-up menu) and what
// closing does with the real script panel.
#include "WiredAppFixture.h"

#include "app/DockForms.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/TIniFile.h"
#include "editor/TOctavefile.h"
#include "editor/Tscriptfindtextform.h"
#include "editor/Tscriptsform.h"
#include "files/Thistoryform.h"
#include "support/TestFiles.h"
#include "workspace/Tvariablelistform.h"

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <Qsci/qsciscintilla.h>

#include <vector>

namespace {

// Adds two helpers to the wired-app fixture: one delivers a synthetic drag and drop to a widget,
// and one flattens a menu into strings so a whole menu can be compared in one expectation.
class PanelWiringTest : public WiredAppTest {
protected:
    // Drags the data over the widget and drops it there, as the mouse does;
    // true when the drop was taken.
    static bool DropOn(QWidget *target, const QMimeData &data)
    {
        // Any point inside the target will do, since only the widget under the drop matters.
        const QPointF at(5, 5);
        // Both copy and move are offered so the target can choose; the helper reports success only
        // when the target chose copy.
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        // Enter, move and drop are sent in the order a real drag delivers them, so handlers that
        // accept the enter before taking the drop see the sequence they expect.
        QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        // A drop that was ignored, or that was accepted with any action other than copy, counts as
        // not taken.
        return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
    }

    // Gives one string per top-level action: "-" for a separator, the text plus " >" for an entry
    // that opens a submenu, otherwise the text itself.
    static QStringList MenuItems(const QMenu *menu)
    {
        QStringList items;
        // Only the top level is listed; a submenu's own items need a separate call on that
        // action's menu().
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator())
                items << QStringLiteral("-");
            else if (action->menu())
                items << action->text() + QStringLiteral(" >");
            else
                items << action->text();
        }
        return items;
    }
};

TEST_F(PanelWiringTest, AClickIntoAPanelBringsItsRibbonPageForward)
{
    // A script tab is added so the scripts panel has an editor viewport to click.
    TOctavefile *script = scriptsform->AddScriptTab();
    // Each case pairs a panel, the widget clicked inside it, and the ribbon page that click should
    // bring forward.
    const struct {
        const char *Panel;
        QWidget *Target;
        const char *Page;
    } cases[] = {
        {"consoleform", consoleform->Console()->viewport(), "Tab_console"},
        {"historyform", historyform->Editor()->viewport(), "Tab_history"},
        {"scriptsform", script->Editor->viewport(), "Tab_scripts"},
        {"variablelistform", variablelistform->varlist->viewport(), "Tab_variableList"},
    };
    for (const auto &c : cases) {
        // The panel is shown first so the click lands on a visible widget.
        ShowDockForm(QString::fromLatin1(c.Panel));
        // Every round starts from Tab_view, which none of the cases expect, so any page switch
        // shows up.
        MainIDE->SelectPage(QStringLiteral("Tab_view"));
        Settings.AutoSwitchPages = false;
        // With the setting off, the same click must leave the current page alone.
        QTest::mouseClick(c.Target, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(MainIDE->ActivePage(), QStringLiteral("Tab_view")) << c.Panel << " with the setting off";
        Settings.AutoSwitchPages = true;
        // The identical click is repeated with the setting on, so only the setting differs between
        // the two checks.
        QTest::mouseClick(c.Target, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(MainIDE->ActivePage(), QLatin1String(c.Page)) << c.Panel;
    }
}

TEST_F(PanelWiringTest, HistoryPopupMenuHoldsItsActionsEnabledByTheSelection)
{
    const QMenu *menu = historyform->PopupMenu();
    ASSERT_NE(menu, nullptr);
    // Positions matter below: index 4 is Find and index 6 opens the Export submenu.
    EXPECT_EQ(MenuItems(menu), (QStringList{"Evaluate selection", "-", "Delete Selected", "Copy", "Find", "-",
                                            "Export >", "Print"}));
    EXPECT_EQ(MenuItems(menu->actions().at(6)->menu()), (QStringList{"Ascii file (*.txt)", "HTML"}));
    // The first item is the main window's own action object, so its enabled state is the one the
    // update sets.
    EXPECT_EQ(menu->actions().at(0), MainIDE->Action(QStringLiteral("H_evalselection")));
    EXPECT_EQ(menu->actions().at(4)->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));

    // One history line gives export something to work on while nothing is selected.
    historyform->AddToHistory(QStringLiteral("a=1"));
    // The periodic update is called directly rather than waiting for the timer; it sets the
    // actions' enabled states.
    MainIDE->Timer1Timer();
    // Actions that work on the selection stay disabled while no text is selected.
    for (const char *name : {"H_evalselection", "H_deleteselection", "H_copy"})
        EXPECT_FALSE(MainIDE->Action(QString::fromLatin1(name))->isEnabled()) << name << " without a selection";
    // Export does not depend on the selection: it is enabled with one line present and nothing
    // selected.
    EXPECT_TRUE(MainIDE->Action(QStringLiteral("H_exportTXT"))->isEnabled());

    // Selecting everything and running the update again must enable the same three actions.
    historyform->Editor()->selectAll();
    MainIDE->Timer1Timer();
    for (const char *name : {"H_evalselection", "H_deleteselection", "H_copy"})
        EXPECT_TRUE(MainIDE->Action(QString::fromLatin1(name))->isEnabled()) << name << " with a selection";

    // The find item follows the main window's find action.
    QAction *find = menu->actions().at(4);
    // The menu item must follow this action's enabled state at once, without another update.
    QAction *findAction = MainIDE->Action(QStringLiteral("H_find"));
    findAction->setEnabled(false);
    EXPECT_FALSE(find->isEnabled());
    findAction->setEnabled(true);
    EXPECT_TRUE(find->isEnabled());
    // Triggering the menu item must emit the history panel's FindRequested exactly once.
    QSignalSpy asked(historyform, &Thistoryform::FindRequested);
    find->trigger();
    EXPECT_EQ(asked.count(), 1);
}

TEST_F(PanelWiringTest, HistoryEvaluatesAndDeletesTheSelectedLines)
{
    // Records each write meant for the interpreter, so the test can read back what evaluation
    // sent.
    RecordingInput octave;
    for (const char *command : {"a=1", "b=2", "c=3", "d=4"})
        historyform->AddToHistory(QString::fromLatin1(command));
    QsciScintilla *editor = historyform->Editor();
    editor->setSelection(1, 0, 2, 3);
    MainIDE->Timer1Timer();

    MainIDE->Action(QStringLiteral("H_evalselection"))->trigger();
    // Both lines go out together, joined by a newline, instead of as two commands.
    ASSERT_EQ(octave.Writes.size(), 1) << "one write for the whole selection";
    EXPECT_EQ(octave.Writes[0].trimmed(), QStringLiteral("b=2\nc=3"));
    // Evaluating marks one command as running and asks for a refresh once the prompt returns.
    EXPECT_EQ(CommandRunning, 1);
    EXPECT_TRUE(RefreshAtPrompt);
    EXPECT_TRUE(consoleform->isVisible()) << "the console comes forward";

    // A selection from inside the first line to the start of the third
    // takes all three lines.
    editor->setSelection(0, 1, 2, 0);
    MainIDE->Action(QStringLiteral("H_deleteselection"))->trigger();
    // Both the stored lines and the editor text are checked, so the two stay in step.
    EXPECT_EQ(historyform->Lines(), QStringList{QStringLiteral("d=4")});
    EXPECT_EQ(editor->text(), QStringLiteral("d=4"));

    // No update runs after this, so the actions are still enabled from the earlier update and the
    // handlers themselves must ignore the empty selection.
    editor->setSelection(0, 0, 0, 0);
    MainIDE->Action(QStringLiteral("H_deleteselection"))->trigger();
    MainIDE->Action(QStringLiteral("H_evalselection"))->trigger();
    EXPECT_EQ(historyform->Lines(), QStringList{QStringLiteral("d=4")}) << "nothing selected, nothing deleted";
    EXPECT_EQ(octave.Writes.size(), 1) << "nothing selected, nothing sent";
}

TEST_F(PanelWiringTest, UpAndDownShowTheHistoryLineItself)
{
    RecordingInput octave;
    // The first and last commands share the prefix "q = 'x", so recall has to pick between them.
    for (const char *command : {"q = 'x y'", "disp(1)", "q = 'x z'"})
        historyform->AddToHistory(QString::fromLatin1(command));
    // The cases show how recall behaves. Trailing blanks and tabs are not part of the match: with
    // "q = 'x  " and two Up presses, the first press finds "q = 'x z" and the second finds "q = 'x
    // y". Blanks before the prefix stay in front of the recalled line, and Down steps back toward
    // newer entries.
    const struct {
        const char *What;
        bool Debug;
        const char *Typed;
        std::vector<int> Keys;
        const char *Shown;  // the console's last line after the keys
    } cases[] = {
        {"prefix ending in a blank", false, "q = 'x ", {Qt::Key_Up}, ">>q = 'x z'"},
        {"prefix ending in blanks, walking on", false, "q = 'x  ", {Qt::Key_Up, Qt::Key_Up}, ">>q = 'x y'"},
        {"prefix ending in a tab", false, "disp\t", {Qt::Key_Up}, ">>disp(1)"},
        {"prefix without blanks", false, "q = 'x", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}, ">>q = 'x z'"},
        {"blanks before the prefix stay", false, "  disp ", {Qt::Key_Up}, ">>  disp(1)"},
        {"no prefix", false, "", {Qt::Key_Up, Qt::Key_Up}, ">>disp(1)"},
        {"debug prompt", true, " q = 'x ", {Qt::Key_Up}, "debug> q = 'x z'"},
    };
    TConsoleEditor *console = consoleform->Console();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // The debug flag and the prompt written next must agree for each case.
        DebugMode = c.Debug;
        console->setText(c.Debug ? QStringLiteral("x\ndebug>") : QStringLiteral("x\n>>"));
        // Marks where typed input begins, right after the prompt, so the prompt itself is not
        // taken as input.
        InputStart = console->TextLength();
        console->CaretToEnd();
        // Resets the recall position, so each case starts from the newest entry.
        historyform->SetRecallCursor(0);
        // Typed as text: a typed tab would ask for a completion.
        console->insertAt(QString::fromLatin1(c.Typed), 1, console->text(1).size());
        // The keys act at the caret, so the caret is moved past the inserted text.
        console->CaretToEnd();
        for (int key : c.Keys)
            QTest::keyClick(console, static_cast<Qt::Key>(key));
        EXPECT_EQ(console->text(1), QString::fromLatin1(c.Shown));
    }
    // Restores the shared flag, so later tests start outside debug mode.
    DebugMode = false;
}

TEST_F(PanelWiringTest, ClosingWithAModifiedScriptSavesItUnderItsOwnName)
{
    // The folder name holds a blank.
    const QString folder = dir.path() + QStringLiteral("/my scripts/");
    QDir().mkpath(folder);
    const QString path = WriteFile(dir, QStringLiteral("my scripts/solver.m"), "x = 1;\n");
    const QString other = WriteFile(dir, QStringLiteral("my scripts/plain.m"), "y = 2;\n");
    // Opening plain.m before solver.m makes solver.m the active tab and fixes the order checked in
    // the settings at the end.
    scriptsform->OpenScript(other);
    scriptsform->OpenScript(path);
    TOctavefile *script = scriptsform->ActiveScript();
    ASSERT_NE(script, nullptr);
    // Changing the text marks the editor as modified, and that is what makes closing ask.
    script->Editor->setText(QStringLiteral("x = 2;\n"));

    // Cancelled: the program stays open with the tab as it was.
    dialogs.Results = {TModalResult::OK};
    // Only one result is queued. It answers the warning, and the save dialog, left without a path,
    // counts as cancelled.
    EXPECT_FALSE(MainIDE->close());
    ASSERT_EQ(dialogs.Log.size(), 2u);
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Warning"));
    const TFileDialogRequest request = dialogs.Log[1].Request;
    EXPECT_EQ(dialogs.Log[1].Kind, QStringLiteral("save"));
    // The folders are compared as canonical paths, since the dialog's folder may be spelled
    // differently from the one built here.
    EXPECT_EQ(QDir(request.InitialDir).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_EQ(request.FileName, QStringLiteral("solver.m"));
    EXPECT_TRUE(script->Editor->isModified());
    EXPECT_TRUE(MainIDE->isVisible());

    // Save as offered: the user's own file is written.
    dialogs.Log.clear();
    dialogs.Results = {TModalResult::OK};
    // The save dialog gets back the exact path it proposed, so the write lands on the original
    // file.
    dialogs.Inputs = {QDir(request.InitialDir).filePath(request.FileName)};
    EXPECT_TRUE(MainIDE->close());
    EXPECT_EQ(ReadBytes(path), QByteArray("x = 2;\n"));
    // The folder still holds only the two original files.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"plain.m", "solver.m"})) << "no copy elsewhere";

    // After closing, the session's settings file lists the scripts that were open.
    const TIniFile ini(Session->SettingsFile());
    EXPECT_EQ(ini.ReadString(QStringLiteral("ScriptOpen"), QStringLiteral("Active"), QString()), path);
    // Keys 1 and 2 hold the scripts in tab order; they are joined with "|" so both are compared at
    // once.
    const QString stored = ini.ReadString(QStringLiteral("ScriptOpen"), QStringLiteral("1"), QString())
                           + u'|' + ini.ReadString(QStringLiteral("ScriptOpen"), QStringLiteral("2"), QString());
    EXPECT_EQ(stored, other + u'|' + path);
}

// The console and the script editors take files as the main window does:
// through the one drop handler, never as their names pasted into the text.
TEST_F(PanelWiringTest, FilesDroppedOnTheConsoleOrAScriptEditorOpenInTabs)
{
    const QString first = WriteFile(dir, QStringLiteral("first.m"), "a = 1;\n");
    const QString second = WriteFile(dir, QStringLiteral("second.m"), "b = 2;\n");
    TConsoleEditor *console = consoleform->Console();
    const QString consoleText = console->text();

    QMimeData onConsole;
    onConsole.setUrls({QUrl::fromLocalFile(first)});
    // Both a URL and text are set, to show that the file is opened and its name is not pasted.
    onConsole.setText(first);
    ASSERT_TRUE(DropOn(console->viewport(), onConsole));
    ASSERT_GE(scriptsform->FindScriptByPath(first), 0);
    // The console text is unchanged by the drop.
    EXPECT_EQ(console->text(), consoleText);

    // After the first drop, the active script is first.m's tab.
    TOctavefile *script = scriptsform->ActiveScript();
    QMimeData onEditor;
    onEditor.setUrls({QUrl::fromLocalFile(second)});
    onEditor.setText(second);
    ASSERT_TRUE(DropOn(script->Editor->viewport(), onEditor));
    ASSERT_GE(scriptsform->FindScriptByPath(second), 0);
    // Dropping on the editor opens second.m in its own tab and leaves first.m's text as it was.
    EXPECT_EQ(script->Editor->text(), QStringLiteral("a = 1;\n"));
    EXPECT_EQ(scriptsform->ScriptArray().size(), 2u);

    // Dropped again, the open script's tab comes forward instead of a second one.
    ASSERT_TRUE(DropOn(console->viewport(), onConsole));
    // The earlier tab becomes active again and no third tab is made.
    EXPECT_EQ(scriptsform->ActiveScript(), script);
    EXPECT_EQ(scriptsform->ScriptArray().size(), 2u);

    // Text that names no file is still the editor's own to take.
    QMimeData text;
    text.setText(QStringLiteral("c = 3;"));
    // The helper's result is not checked here; only the effect counts: no new tab, and the text
    // inside the editor.
    DropOn(script->Editor->viewport(), text);
    EXPECT_EQ(scriptsform->ScriptArray().size(), 2u);
    EXPECT_TRUE(script->Editor->text().contains(QStringLiteral("c = 3;")));
}

} // namespace
