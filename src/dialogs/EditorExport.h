// Exports of an editor's text: as HTML in the colours of its styles, and as
// plain text, each through a save dialog.
#pragma once

#include <QString>

class QsciScintilla;

// The editor's whole text as an HTML document, each run of one style in that
// style's colours.
QString EditorTextAsHtml(QsciScintilla *editor, const QString &title);

// Save dialogs starting in startFolder; false when cancelled or not written
// (a write failure is reported).
bool ExportHistoryHtml(QsciScintilla *editor, const QString &startFolder);
bool ExportHistoryText(QsciScintilla *editor, const QString &startFolder);
