// Helpers shared by the panels' widgets: editor font zoom, copying a grid
// selection, the files of a drop and the captions of the standard dialog
// buttons.
#pragma once

#include <QStringList>

class QHBoxLayout;
class QMimeData;
class QPushButton;
class QWidget;
class QsciScintilla;
class QTableView;
class QTableWidget;

// The editor's font size changed by step, kept within 6 to 24.
void ZoomEditorFont(QsciScintilla *editor, int step);
int ZoomedFontSize(int size, int step);

// The selected cells to the clipboard as text: cells joined by a tab, rows by
// CR LF; with cut each copied cell is emptied.
void CopyGridSelection(QTableWidget *grid, bool cut);
// The same for a view over a model: the rectangle around the selection.
void CopyGridSelection(QTableView *grid);

// The local files among a drop's URLs, in their order.
QStringList DroppedLocalFiles(const QMimeData *mime);

// Shows and raises a window that is not modal by itself. Opened from inside a
// modal dialog (a found file imported from the find-files results), it is
// made modal for that showing: otherwise it would take no input until the
// dialog it covers is closed.
void ShowUsableWindow(QWidget *window);

// A dialog's Help, OK and Cancel buttons, named "helpbtn", "okbtn" and
// "cancelbtn", in one row: Help on the left, OK (the default) and Cancel on
// the right.
struct THelpOkCancel {
    QPushButton *Help;
    QPushButton *Ok;
    QPushButton *Cancel;
    QHBoxLayout *Row;
};
THelpOkCancel HelpOkCancelButtons(QWidget *dialog);

// Buttons named "okbtn", "cancelbtn" and "helpbtn" on every window get the
// captions "&OK", "&Cancel" and "&Help".
void LocalizeDialogButtons();

// The panels' colours on a list or an edit box: the background colour of the
// settings behind the text, the identifier colour for it.
void UsePanelColours(QWidget *widget);
