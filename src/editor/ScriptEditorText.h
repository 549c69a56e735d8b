// Runs the text commands of ScriptEditCommands on a script editor: reads the
// selected lines, and writes the changed text back as one undo step with the
// new selection. Positions in the editor are UTF-8 bytes, in the commands
// characters; the conversion between them lives here.
#pragma once

#include "editor/ScriptEditCommands.h"

class QsciScintilla;

using TLineCommand = TLineSelection (*)(const TLineSelection &);

// The editor's whole text, NUL characters included: the component's own
// text() ends at the first one. The bytes are the editor's own, those of a
// file that are not UTF-8 included; the text has replacement characters there.
QByteArray WholeBytes(QsciScintilla *editor);
QString WholeText(QsciScintilla *editor);

// False, changing nothing, when the editor has no selection.
bool ApplyLineCommand(QsciScintilla *editor, TLineCommand command);
bool ApplyCaseChange(QsciScintilla *editor, bool lower);
// Selects the caret's line, or the caret's paragraph (the lines around it
// up to the nearest blank lines).
void SelectCaretLine(QsciScintilla *editor);
void SelectCaretParagraph(QsciScintilla *editor);
