// Reading and replacing the bytes of a script editor, and the editor's
// selection helpers. Positions in the editor are bytes; text read through the
// document's exact text (see TDocumentText) converts between them, so that
// stray and NUL bytes are written back as they were.
#pragma once

#include <QByteArray>
#include <QString>

class QsciScintilla;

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

// The text with each of its line breaks (CR LF, LF or a lone CR) made the
// editor's own: what the editor inserts takes the line ends of its file.
QByteArray WithEditorLineEnds(const QsciScintilla *editor, const QByteArray &bytes);
QString WithEditorLineEnds(const QsciScintilla *editor, const QString &text);
// Selects the caret's line, or the caret's paragraph (the lines around it
// up to the nearest blank lines).
void SelectCaretLine(QsciScintilla *editor);
void SelectCaretParagraph(QsciScintilla *editor);
