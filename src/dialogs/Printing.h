// Printing: the print dialog of the dialog service picks the printer, paper
// and copies (or a PDF file), and the page margins come from the page-setup
// settings. The script, console and history panels print their editors this
// way, the variable viewer its grid as a table.
#pragma once

#include <QMarginsF>
#include <QString>

class QTextDocument;
class QsciScintilla;

// The page-setup margins in millimetres.
QMarginsF PageSetupMargins();

// Prints the whole text in the editor's colours under the document name,
// with the page-setup margins. False when the dialog was cancelled or the
// print failed (the user has been told).
bool PrintEditor(QsciScintilla *editor, const QString &docName);

// Prints a laid-out document the same way.
bool PrintDocument(QTextDocument &document, const QString &docName);
