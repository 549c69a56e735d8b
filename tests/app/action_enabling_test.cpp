// The enabling rules over snapshots of the program's state.
#include "app/ActionEnabling.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One row of the table. The rules run on a default TActionState changed by Arrange, and only the
// actions named in Enabled and Disabled are checked. Others in the result are left unchecked.
struct EnablingCase {
    const char *Title;
    // An empty lambda tests the default snapshot as it is.
    std::function<void(TActionState &)> Arrange;
    QStringList Enabled;
    QStringList Disabled;
};

// gtest finds this through argument lookup in the same namespace, so a failing case is named by
// its title rather than shown as raw bytes.
void PrintTo(const EnablingCase &c, std::ostream *os)
{
    *os << c.Title;
}

class ActionEnablingTest : public ::testing::TestWithParam<EnablingCase> {};

// Each name must be in the map before its flag is read. A missing name would read as false through
// value() and pass a Disabled check unnoticed, so ASSERT stops at the first one.
TEST_P(ActionEnablingTest, FollowsTheSnapshot)
{
    TActionState state;
    GetParam().Arrange(state);
    // The result maps action names to enabled flags; names the rules do not govern are absent.
    const QHash<QString, bool> states = ActionEnabledStates(state);
    for (const QString &name : GetParam().Enabled) {
        ASSERT_TRUE(states.contains(name)) << name.toStdString();
        EXPECT_TRUE(states.value(name)) << name.toStdString();
    }
    for (const QString &name : GetParam().Disabled) {
        ASSERT_TRUE(states.contains(name)) << name.toStdString();
        EXPECT_FALSE(states.value(name)) << name.toStdString();
    }
}

// Each case sets only the flags named in its lambda; everything else keeps TActionState's
// defaults.
INSTANTIATE_TEST_SUITE_P(
    Snapshots, ActionEnablingTest,
    ::testing::Values(
        EnablingCase{"no interpreter: every interpreter-bound action is off", [](TActionState &) {}, {},
                     {"S_NewFile", "S_openfile", "CD_goup", "CD_gotohome", "DF_goup", "idedirs", "C_clearConsole",
                      "C_find", "C_print", "C_Format", "H_print", "Action_GetvariableList", "Action_CreateaBlankVar",
                      "Action_loadvariables", "Action_showpaths", "Action_ShowPackages", "DF_refresh", "DF_Newfolder",
                      "DF_NavigateToFolder", "DF_import", "DF_SearchinFiles", "DF_createNewScript", "SE_Run",
                      "ToolButton8", "MenuItem23"}},
        EnablingCase{"running interpreter",
                     [](TActionState &s) { s.Running = true; },
                     {"S_NewFile", "S_openfile", "CD_goup", "idedirs", "C_clearConsole", "Action_ShowPackages",
                      "DF_SearchinFiles", "MenuItem23"},
                     {"SE_Run", "C_Interrupt", "C_cut", "Action_deleteallvariables", "DF_delete"}},
        EnablingCase{"script editing follows the active tab, the user in it, without an interpreter",
                     [](TActionState &s) {
                         // Running stays false, yet every script edit here is on: script editing
                         // needs no interpreter, while SE_Run does.
                         s.PanelInUse = TPanelInUse::Scripts;
                         s.Active = true;
                         s.Modified = true;
                         s.Selection = true;
                         s.CanUndo = true;
                     },
                     {"S_save", "S_Cut", "S_Copy", "S_comment", "S_evalselection", "S_Undo", "S_find", "S_saveas",
                      "S_print", "s_fold", "ToolBtn_folding", "ToolBtn_fcn"},
                     {"S_Redo", "S_paste", "SE_Run", "S_saveall"}},
        EnablingCase{"a selection in the console and none in the script: the Edit page copies the console's",
                     [](TActionState &s) {
                         // PanelInUse stays at its default. The console's selection enables copy
                         // and find, but the script's CanUndo enables no undo and nothing else
                         // from the script.
                         s.Running = true;
                         s.Active = true;
                         s.CanUndo = true;
                         s.ConsoleSelection = true;
                     },
                     {"S_Copy", "S_find"},
                     {"S_Cut", "S_paste", "S_Undo", "S_Indent", "S_comment"}},
        EnablingCase{"the console without an interpreter takes no Edit button",
                     [](TActionState &s) {
                         // With Running false, neither a console selection nor a console paste
                         // turns on copy, paste or find.
                         s.ConsoleSelection = true;
                         s.ConsoleCanPaste = true;
                     },
                     {},
                     {"S_Copy", "S_paste", "S_find"}},
        EnablingCase{"a script's selection counts only while the user is in the script",
                     [](TActionState &s) {
                         // Every script flag is set, but with the user in the history only find
                         // and evaluate-selection stay on from the script, beside the history's
                         // own copy.
                         s.PanelInUse = TPanelInUse::History;
                         s.Running = true;
                         s.Active = true;
                         s.Selection = true;
                         s.CanPaste = true;
                         s.CanUndo = true;
                         s.CanRedo = true;
                         s.HistorySelection = true;
                     },
                     {"S_find", "S_evalselection", "H_copy"},
                     {"S_Cut", "S_Copy", "S_paste", "S_Undo", "S_Redo", "S_Indent", "S_unindent", "S_comment",
                      "S_uncomment"}},
        EnablingCase{"in the viewer no Edit button acts",
                     [](TActionState &s) {
                         // The viewer's own copy is on while every S_ edit, find included, is off.
                         s.PanelInUse = TPanelInUse::Viewer;
                         s.Running = true;
                         s.Active = true;
                         s.Selection = true;
                         s.ViewerCell = true;
                         s.ClipboardHasText = true;
                     },
                     {"VV_Copyfromtable"},
                     {"S_Cut", "S_Copy", "S_paste", "S_Undo", "S_Indent", "S_find", "S_comment"}},
        EnablingCase{"active script, running: run is on",
                     [](TActionState &s) {
                         // AnyModified without Modified: save all is on, but saving the active
                         // script is not; cut is off for want of a selection.
                         s.Active = true;
                         s.Running = true;
                         s.AnyModified = true;
                     },
                     {"SE_Run", "S_saveall"},
                     {"S_save", "S_Cut"}},
        EnablingCase{"debugging without a stack",
                     [](TActionState &s) {
                         // DebugFrames keeps its default here, and with it stack, up and down are
                         // off.
                         s.Running = true;
                         s.DebugMode = true;
                     },
                     {"SE_DBContinue", "se_dbquit", "SE_DBstep"},
                     {"SE_dbup", "SE_dbdown", "Toolbtn_debugStack"}},
        EnablingCase{"stack while the interpreter has ended",
                     [](TActionState &s) {
                         // Without Running, quit, step and the stack stay on; of these debug
                         // actions only continue is off.
                         s.DebugMode = true;
                         s.DebugFrames = 2;
                     },
                     {"se_dbquit", "SE_DBstep", "Toolbtn_debugStack"},
                     {"SE_DBContinue", "SE_dbup", "SE_dbdown"}},
        EnablingCase{"one frame: step, continue and quit, nowhere to go up or down",
                     [](TActionState &s) {
                         // One frame enables the stack button but not up or down; the next case
                         // shows these need two.
                         s.Running = true;
                         s.DebugMode = true;
                         s.DebugFrames = 1;
                     },
                     {"SE_DBContinue", "se_dbquit", "SE_DBstep", "Toolbtn_debugStack"},
                     {"SE_dbup", "SE_dbdown"}},
        EnablingCase{"two frames: up and down as well",
                     [](TActionState &s) {
                         s.Running = true;
                         s.DebugMode = true;
                         s.DebugFrames = 2;
                     },
                     {"SE_DBContinue", "se_dbquit", "SE_DBstep", "SE_dbup", "SE_dbdown", "Toolbtn_debugStack"},
                     {}},
        EnablingCase{"console selection and a running command",
                     [](TActionState &s) {
                         // C_paste stays off because ConsoleCanPaste is not set; the running
                         // command turns on interrupt.
                         s.Running = true;
                         s.ConsoleSelection = true;
                         s.CommandRunning = true;
                     },
                     {"C_cut", "c_copy", "C_evalselection", "C_Interrupt"},
                     {"C_paste"}},
        EnablingCase{"history selection needs no interpreter",
                     [](TActionState &s) { s.HistorySelection = true; },
                     {"H_copy", "H_deleteselection", "H_evalselection"},
                     {"H_print"}},
        EnablingCase{"one selected variable: rename and view",
                     [](TActionState &s) {
                         // Rename and view ask for exactly one selected variable, as the next case
                         // with two shows.
                         s.Running = true;
                         s.ListSelected = 1;
                         s.ListItems = 3;
                     },
                     {"VL_Rename", "VL_showSelectedinVariableViewer", "Action_SaveSelectedVar",
                      "Action_deleteSelectedvar", "Action_clearselectedvar", "Action_deleteallvariables"},
                     {}},
        EnablingCase{"two selected variables: save, delete and clear only",
                     [](TActionState &s) {
                         // Save, delete and clear accept several selected variables.
                         s.Running = true;
                         s.ListSelected = 2;
                         s.ListItems = 3;
                     },
                     {"Action_SaveSelectedVar", "Action_deleteSelectedvar", "Action_clearselectedvar"},
                     {"VL_Rename", "VL_showSelectedinVariableViewer"}},
        EnablingCase{"selected variables without an interpreter",
                     [](TActionState &s) {
                         // Without Running, even delete-all is off, though a variable is listed.
                         s.ListSelected = 1;
                         s.ListItems = 1;
                     },
                     {},
                     {"VL_Rename", "Action_SaveSelectedVar", "Action_deleteallvariables"}},
        EnablingCase{"viewer range with text on the clipboard",
                     [](TActionState &s) {
                         // Running stays false: the viewer's actions listed here follow only its
                         // pages, range and clipboard.
                         s.ViewerPages = true;
                         s.ViewerRange = true;
                         s.ClipboardHasText = true;
                     },
                     {"VV_refresh", "VV_save_StringGrid", "VV_print", "VV_CutfromTable", "VV_Copyfromtable",
                      "VV_deleteRow", "VV_deleteColumn", "VV_PastetoTable"},
                     {}},
        EnablingCase{"one viewer cell with text on the clipboard: cut, copy and paste",
                     [](TActionState &s) {
                         // A single cell is not a range, so deleting rows and columns stays off.
                         s.ViewerPages = true;
                         s.ViewerCell = true;
                         s.ClipboardHasText = true;
                     },
                     {"VV_CutfromTable", "VV_Copyfromtable", "VV_PastetoTable"},
                     {"VV_deleteRow", "VV_deleteColumn"}},
        EnablingCase{"viewer page without a range, empty clipboard",
                     [](TActionState &s) { s.ViewerPages = true; },
                     {"VV_refresh"},
                     {"VV_CutfromTable", "VV_PastetoTable"}},
        EnablingCase{"a file and a folder selected",
                     [](TActionState &s) {
                         // With two items selected, the actions for a single item are off,
                         // whatever their kind.
                         s.Running = true;
                         s.FilesSelected = 2;
                         s.SelectedAreFolders = false;
                     },
                     {"DF_delete", "df_cut", "df_copy", "DF_zip", "DF_tar", "Df_showcontents"},
                     {"DF_addtoPaths", "DF_rename", "DF_Showfilepropertes", "DF_OSrun"}},
        EnablingCase{"one folder selected",
                     [](TActionState &s) {
                         // One selected folder enables every action for a single item.
                         s.Running = true;
                         s.FilesSelected = 1;
                         s.SelectedAreFolders = true;
                     },
                     {"DF_addtoPaths", "DF_rename", "DF_Showfilepropertes", "DF_OSrun", "DF_delete"},
                     {}},
        EnablingCase{"a file selection counts as none while the interpreter is not running",
                     [](TActionState &s) {
                         // With Running false, the selection counts as none, so every file action
                         // listed is off.
                         s.FilesSelected = 1;
                         s.SelectedAreFolders = true;
                     },
                     {},
                     {"DF_delete", "DF_rename", "DF_addtoPaths", "Df_showcontents"}},
        EnablingCase{"paste follows the file clipboard, not the selection",
                     [](TActionState &s) { s.CanPasteFiles = true; }, {"df_paste"}, {"df_cut", "df_copy"}},
        EnablingCase{"no file list on the clipboard",
                     [](TActionState &s) {
                         // Running and one selected file, but CanPasteFiles is unset, so paste
                         // stays off while copy is on.
                         s.Running = true;
                         s.FilesSelected = 1;
                     },
                     {"df_copy"}, {"df_paste"}}));

// The rules leave these actions out of the map entirely, so the caller does not change their
// state.
TEST(ActionEnabling, LeavesUnlistedActionsAlone)
{
    TActionState state;
    const QHash<QString, bool> states = ActionEnabledStates(state);
    for (const char *name : {"Action_showconsole", "I_exit", "he_About", "S_CloseActive", "Action_SaveLayout"})
        EXPECT_FALSE(states.contains(QString::fromLatin1(name))) << name;
}

} // namespace
