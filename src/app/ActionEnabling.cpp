// The enabling rules of the main window's actions.
#include "app/ActionEnabling.h"

#include <QStringList>

QHash<QString, bool> ActionEnabledStates(const TActionState &s)
{
    QHash<QString, bool> states;
    const auto set = [&states](const QStringList &names, bool enabled) {
        for (const QString &name : names)
            states.insert(name, enabled);
    };
    // The folder browser's selection counts only while the interpreter runs.
    const int files = s.Running ? s.FilesSelected : 0;

    set({"S_saveall"}, s.AnyModified);
    set({"DF_goup", "CD_gotohome", "CD_goup", "idedirs", "S_NewFile", "S_openfile"}, s.Running);
    set({"S_save"}, s.Active && s.Modified);
    // The Edit page's buttons act on the panel the user was in last: the
    // script's editing there, the console's own copy, paste and find in the
    // console, the history's find in the history, nothing elsewhere.
    const bool inScript = s.PanelInUse == TPanelInUse::Scripts && s.Active;
    const bool inConsole = s.PanelInUse == TPanelInUse::Console && s.Running;
    set({"S_Cut", "S_Indent", "S_unindent", "S_comment", "S_uncomment"}, inScript && s.Selection);
    set({"S_Copy"}, (inScript && s.Selection) || (inConsole && s.ConsoleSelection));
    set({"S_paste"}, (inScript && s.CanPaste) || (inConsole && s.ConsoleCanPaste));
    set({"S_Undo"}, inScript && s.CanUndo);
    set({"S_Redo"}, inScript && s.CanRedo);
    set({"S_find"}, inScript || inConsole || s.PanelInUse == TPanelInUse::History);
    set({"S_evalselection"}, s.Active && s.Selection);
    set({"s_unfold", "s_fold", "S_print", "S_exporttoHTML", "S_saveas"}, s.Active);
    set({"SE_Run"}, s.Active && s.Running);
    set({"SE_DBContinue"}, s.Running && s.DebugMode);
    // Up and down need a frame to move to.
    set({"SE_dbdown", "SE_dbup"}, s.Running && s.DebugFrames > 1);
    set({"se_dbquit", "SE_DBstep"}, s.DebugMode);
    set({"C_cut", "c_copy", "C_evalselection"}, s.Running && s.ConsoleSelection);
    set({"C_paste"}, s.Running && s.ConsoleCanPaste);
    set({"C_Interrupt"}, s.Running && s.CommandRunning);
    set({"C_Format", "C_find", "C_print", "C_clearConsole"}, s.Running);
    set({"H_copy", "H_deleteselection", "H_evalselection"}, s.HistorySelection);
    set({"H_print"}, s.Running);
    set({"Action_SaveSelectedVar", "Action_deleteSelectedvar", "Action_clearselectedvar"},
        s.Running && s.ListSelected > 0);
    set({"VL_Rename", "VL_showSelectedinVariableViewer"}, s.Running && s.ListSelected == 1);
    set({"Action_deleteallvariables"}, s.Running && s.ListItems > 0);
    set({"Action_GetvariableList", "Action_CreateaBlankVar", "Action_loadvariables", "Action_showpaths",
         "Action_ShowPackages", "Action_ShowOctaveConfig"},
        s.Running);
    set({"VV_refresh", "VV_save_StringGrid", "VV_print"}, s.ViewerPages);
    // Cut, copy and paste work from one cell on; deleting needs whole rows
    // or columns, so a range.
    set({"VV_CutfromTable", "VV_Copyfromtable"}, s.ViewerCell || s.ViewerRange);
    set({"VV_deleteRow", "VV_deleteColumn"}, s.ViewerRange);
    set({"VV_PastetoTable"}, (s.ViewerCell || s.ViewerRange) && s.ClipboardHasText);
    set({"DF_createNewScript", "DF_Newfolder", "DF_NavigateToFolder", "DF_refresh", "DF_import", "DF_SearchinFiles"},
        s.Running);
    set({"DF_delete", "df_cut", "df_copy", "DF_zip", "DF_tar", "Df_showcontents"}, files > 0);
    set({"DF_rename", "DF_Showfilepropertes", "DF_OSrun"}, files == 1);
    set({"df_paste"}, s.CanPasteFiles);
    set({"P_deleteuserpaths"}, s.UserPathSelected);
    set({"DF_addtoPaths"}, s.Running && files > 0 && s.SelectedAreFolders);
    set({"ToolButton8", "MenuItem23"}, s.Running);
    set({"Toolbtn_debugStack"}, s.DebugFrames > 0);
    set({"ToolBtn_folding", "ToolBtn_fcn"}, s.Active);
    return states;
}
