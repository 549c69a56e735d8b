// The script editors' key table.
#include "editor/ScriptKeyTable.h"

TScriptKey ScriptKeyOf(int key, Qt::KeyboardModifiers modifiers)
{
    using C = TScriptKeyCommand;
    using K = TKeyConsumed;
    // Shift matters only for F3 outside the Ctrl table, where it turns FindNext into FindPrevious.
    const bool shift = modifiers & Qt::ShiftModifier;
    // Every key pressed with Ctrl is answered here, so Ctrl with a function key such as F3 or F5
    // gets the default TScriptKey (None, No) and goes to the editor.
    if (modifiers & Qt::ControlModifier) {
        // Only the keypad's plus and minus change the font size; Ctrl with the main keyboard's
        // plus or minus gets the default TScriptKey and stays with the editor.
        const bool keypad = modifiers & Qt::KeypadModifier;
        switch (key) {
        case Qt::Key_Tab: return {C::NextTab, K::No};
        case Qt::Key_Backtab: return {C::PreviousTab, K::No};
        case Qt::Key_A: return {C::SelectAll, K::Yes};
        case Qt::Key_F: return {C::Find, K::Yes};
        case Qt::Key_G: return {C::GotoLine, K::WhenDone};
        case Qt::Key_H: return {C::Replace, K::Yes};
        case Qt::Key_I: return {C::Indent, K::Yes};
        case Qt::Key_J: return {C::Nothing, K::Yes};
        case Qt::Key_N: return {C::NewScript, K::Yes};
        case Qt::Key_O: return {C::OpenScripts, K::Yes};
        case Qt::Key_R: return {C::Comment, K::Yes};
        case Qt::Key_S: return {C::Save, K::Yes};
        case Qt::Key_T: return {C::Uncomment, K::Yes};
        case Qt::Key_U: return {C::Unindent, K::Yes};
        case Qt::Key_Z: return {C::Undo, K::WhenDone};
        case Qt::Key_Plus: return keypad ? TScriptKey{C::FontBigger, K::No} : TScriptKey{};
        case Qt::Key_Minus: return keypad ? TScriptKey{C::FontSmaller, K::No} : TScriptKey{};
        case Qt::Key_F4: return {C::Close, K::Yes};
        default: return {};
        }
    }
    // Without Ctrl, Alt and Shift are ignored except for Shift on F3. F2, F4 and F11 upwards are
    // not in the table and reach the editor.
    switch (key) {
    case Qt::Key_F1: return {C::Help, K::No};
    case Qt::Key_F3: return {shift ? C::FindPrevious : C::FindNext, K::WhenDone};
    case Qt::Key_F5: return {C::Run, K::Yes};
    case Qt::Key_F6: return {C::Step, K::Yes};
    case Qt::Key_F7: return {C::PausedStep, K::Yes};
    case Qt::Key_F8: return {C::Continue, K::Yes};
    case Qt::Key_F9: return {C::Evaluate, K::Yes};
    case Qt::Key_F10: return {C::ToggleBreakpoint, K::Yes};
    default: return {};
    }
}
