// Runs the text commands of ScriptEditCommands on a script editor: reads the
// selected lines, and writes the changed text back as one undo step with the
// new selection. Positions in the editor are bytes, in the commands
// characters; the document's exact text converts between them, so that stray
// and NUL bytes on the changed lines are written back as they were.
#pragma once

#include "editor/ScriptEditCommands.h"

class QsciScintilla;

using TLineCommand = TLineSelection (*)(const TLineSelection &);

// The editor's whole text, NUL characters included: the component's own
// text() ends at the first one. The bytes are the editor's own, those of a
// file that are not UTF-8 included; the text has replacement characters there.
QByteArray WholeBytes(QsciScintilla *editor);
// The bytes between the positions, NUL bytes included.
QByteArray EditorBytes(const QsciScintilla *editor, long from, long to);
// Replaces the bytes between the positions with those the document's exact
// text spells (see TDocumentText), as one undo step.
void ReplaceEditorText(QsciScintilla *editor, long from, long to, const QString &text);
QString WholeText(QsciScintilla *editor);

// False, changing nothing, when the editor has no selection.
bool ApplyLineCommand(QsciScintilla *editor, TLineCommand command);
bool ApplyCaseChange(QsciScintilla *editor, bool lower);
// Selects the caret's line, or the caret's paragraph (the lines around it
// up to the nearest blank lines).
void SelectCaretLine(QsciScintilla *editor);
void SelectCaretParagraph(QsciScintilla *editor);
