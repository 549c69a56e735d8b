// The editing component of a script tab. Cut, copy, paste and drags within
// the editors carry the document's own bytes beside the plain text, so that
// stray bytes and NUL bytes arrive as they left; a drop holding a NUL byte,
// which the component cannot insert whole, is refused. What is pasted takes
// the line ends of the editor's file. The line commands and the case change
// run here on the editor's bytes, through the text commands of
// ScriptEditCommands.
#pragma once

#include "editor/ScriptEditCommands.h"

#include <Qsci/qsciscintilla.h>

#include <QStringList>

class TScriptEditor : public QsciScintilla {
    Q_OBJECT
public:
    explicit TScriptEditor(QWidget *parent = nullptr);

    // The line commands on the lines the selection touches, from its first
    // line to the line of its end (also when it ends at that line's first
    // column), and the case change of the selected text. Each is one undo
    // step and leaves every byte outside the lines it names as it was; false,
    // changing nothing, when there is no selection.
    bool IndentSelection();
    bool UnindentSelection();
    bool CommentSelection();
    bool UncommentSelection();
    bool ChangeSelectionCase(bool lower);

    // The text's lines, split at every line end.
    QStringList Lines() const;
    // The caret to the start of the line, counted from 1; a number past the
    // last line goes to the last, one below 1 to the first.
    void GoToLine(int line);
    // Every fold block folded, or every one unfolded.
    void FoldAll(bool folded);

public slots:
    void paste() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    QMimeData *toMimeData(const QByteArray &text, bool rectangular) const override;
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;

private:
    QByteArray CopiedBytes(const QByteArray &text, bool rectangular) const;
    bool ApplyLineCommand(TLineSelection (*command)(const TLineSelection &));
};
