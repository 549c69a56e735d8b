// Which actions are enabled, computed from one snapshot of the program's
// state. Timer1 takes the snapshot once a second; tests call the function
// with snapshots of their own.
#pragma once

#include <QHash>
#include <QString>

// The panel the user was in last, which the Edit page's buttons act on.
enum class TPanelInUse { Console, Scripts, History, VariableList, Viewer, Files };

struct TActionState {
    TPanelInUse PanelInUse = TPanelInUse::Console;
    bool Running = false;              // the interpreter process runs
    bool Active = false;               // the script panel has an active script
    bool Modified = false;             // of the active script's editor
    bool Selection = false;
    bool CanPaste = false;
    bool CanUndo = false;
    bool CanRedo = false;
    bool AnyModified = false;          // some script's editor is modified
    bool ConsoleSelection = false;
    bool ConsoleCanPaste = false;
    bool HistorySelection = false;
    bool DebugMode = false;
    int DebugFrames = 0;               // frames on the workspace's debug stack
    bool CommandRunning = false;
    int ListSelected = 0;              // variable list: selected items
    int ListItems = 0;                 // variable list: all items
    bool ViewerPages = false;          // the viewer's notebook has a page
    bool ViewerRange = false;          // the viewer's selection is a range
    bool ViewerCell = false;           // the viewer's active grid has a cell selected
    bool ClipboardHasText = false;
    int FilesSelected = 0;             // folder browser: selected items
    bool SelectedAreFolders = false;   // every selected item is an existing folder
    bool CanPasteFiles = false;        // the clipboard holds a file list of ours
    bool UserPathSelected = false;     // preferences: a user folder is selected
};

// Enabled state by action or control name, for those whose state follows the
// snapshot; every other action keeps its state. Besides actions the map names
// the controls "idedirs" (the path bar), "ToolButton8" (the viewer's format
// button), "MenuItem23" (the console's format item), "Toolbtn_debugStack",
// "ToolBtn_folding" and "ToolBtn_fcn" (the script panel's buttons).
QHash<QString, bool> ActionEnabledStates(const TActionState &state);
