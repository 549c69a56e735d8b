// Completion, find and go-to keys of the editors.
#include "editor/TEditorLanguageKeys.h"

#include "editor/TcompletionForm.h"
#include "editor/TgotoForm.h"
#include "editor/Tscriptfindtextform.h"

#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>

#include <algorithm>

// Parenting the object to the editor deletes it together with the editor. The filter on the editor
// then routes every key press through eventFilter before the editor sees it.
TEditorLanguageKeys::TEditorLanguageKeys(QsciScintilla *editor, TKind kind)
    : QObject(editor), editor_(editor), kind_(kind)
{
    editor->installEventFilter(this);
}

bool TEditorLanguageKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the watched editor are handled here. Every other event goes to the base
    // filter, which lets it through.
    if (watched != editor_ || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad bit is dropped so that keys typed on the keypad compare equal to the same keys on
    // the main keyboard, including the exact NoModifier test for Tab in ScriptKey.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_F3 && !(modifiers & Qt::ControlModifier)) {
        // With no earlier search, F3 is not consumed and reaches the editor unchanged.
        if (LastSearchText.isEmpty())
            return false;
        FindNext(editor_, modifiers & Qt::ShiftModifier);
        return true;
    }
    // History editors stop at F3. The script keys apply only to script editors.
    return kind_ == TKind::Script && ScriptKey(key->key(), modifiers);
}

bool TEditorLanguageKeys::ScriptKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Tab && modifiers == Qt::NoModifier)
        return completionForm && completionForm->ShowCompletion(editor_, key);
    if (!(modifiers & Qt::ControlModifier))
        return false;
    switch (key) {
    case Qt::Key_F:
    case Qt::Key_H:
        ShowFindForScript(editor_, key == Qt::Key_H);
        return true;
    case Qt::Key_G: {
        int line = 0;
        if (ExecuteGotoDialog(line) != QDialog::Accepted)
            return false;
        // Lines count from 1; a number past the last line goes to the last.
        const int last = std::max(editor_->lines() - 1, 0);
        editor_->setCursorPosition(std::clamp(line - 1, 0, last), 0);
        editor_->ensureLineVisible(std::clamp(line - 1, 0, last));
        return true;
    }
    default:
        return false;
    }
}
