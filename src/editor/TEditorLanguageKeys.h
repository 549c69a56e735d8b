// The keys of word completion, find and go-to-line in an editor. Script
// editors: Tab completes the word at the caret, Ctrl+F and Ctrl+H open the
// find dialog (Ctrl+H with replace ticked), Ctrl+G goes to a line; script and
// history editors: F3 and Shift+F3 find the last search text again.
#pragma once

#include <QObject>

class QsciScintilla;

class TEditorLanguageKeys : public QObject {
    Q_OBJECT
public:
    enum class TKind { Script, History };

    // Watches the editor's keys for as long as the editor lives.
    TEditorLanguageKeys(QsciScintilla *editor, TKind kind);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool ScriptKey(int key, Qt::KeyboardModifiers modifiers);

    QsciScintilla *editor_;
    TKind kind_;
};
