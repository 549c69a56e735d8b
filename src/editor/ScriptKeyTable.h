// The key table of the script editors: what a key pressed in an editor does
// and whether the editor still sees it. The script panel runs the command.
#pragma once

#include <Qt>

enum class TScriptKeyCommand {
    None,            // not in the table: the editor takes the key
    NextTab,
    PreviousTab,
    SelectAll,
    Find,
    GotoLine,
    Replace,
    Indent,
    Nothing,         // taken from the editor, does nothing
    NewScript,
    OpenScripts,
    Comment,
    Save,
    Uncomment,
    Unindent,
    Undo,
    FontBigger,
    FontSmaller,
    Close,
    Help,
    FindNext,
    FindPrevious,
    Run,
    Step,
    PausedStep,
    Continue,
    Evaluate,
    ToggleBreakpoint,
};

// Whether the editor loses the key: always, never, or only when the command
// did its work (go to line confirmed, an undo done, a search text known).
enum class TKeyConsumed { No, Yes, WhenDone };

struct TScriptKey {
    TScriptKeyCommand Command = TScriptKeyCommand::None;
    TKeyConsumed Consumed = TKeyConsumed::No;
};

// Ctrl with any other modifiers selects the Ctrl table; without Ctrl the
// function keys apply, whatever else is held.
TScriptKey ScriptKeyOf(int key, Qt::KeyboardModifiers modifiers);
