// The commands behind the viewer's edits: cut (zeroing), paste, deleting
// rows or columns and exchanging two of them, each built for the variable of
// one page, or refused with a message where the page cannot stand for the
// variable's rows and columns. Also the selection that a header click makes.
#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

// A rectangle of the grid in Octave's numbering: data row and column 1 are
// the variable's row and column 1.
struct TViewerSelection {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TViewerSelection &) const = default;
};

// How a selection was made: through the row or column headers, which pick
// whole lines even where the page has one row or one column, or through the
// cells.
enum class TViewerPick { Cells, Rows, Columns };

// The page an edit works on.
struct TViewerTarget {
    QString Name;
    int Kind = 0;
    bool ListMode = false;
    int Rows = 0;  // data rows of the grid
    int Cols = 0;  // data columns of the grid
};

// The lines to send, in order, or the reason the edit is refused. Neither:
// nothing to do (the page is refreshed only when lines are sent).
struct TViewerEdit {
    QStringList Commands;
    QString Refusal;
};

// The temporary name of a paste (entry 162) or an exchange (entry 172),
// numbered by the minute, second and millisecond of the time.
QString ViewerTempName(int entry, QTime time);

// Cut: the disp of the zeroing and the zeroing, for number pages.
TViewerEdit CutCommands(const TViewerTarget &target, const TViewerSelection &selection);
// Paste of the numbers in file at the selection's upper-left corner.
TViewerEdit PasteCommands(const TViewerTarget &target, const TViewerSelection &selection, const QString &file,
                          const QString &tempName);
// Delete: the lines the headers picked; a selection of cells that spans
// whole rows deletes them, whole columns otherwise, else nothing. One cell is
// never a line, also where it spans the row or column of a vector.
TViewerEdit DeleteCommands(const TViewerTarget &target, const TViewerSelection &selection, TViewerPick pick);
// Whether rows or columns of the page may be dragged: only where the drop
// is sent to Octave as an exchange.
bool ViewerPageMovable(const TViewerTarget &target);
TViewerEdit SwapCommands(const TViewerTarget &target, bool column, int source, int destination,
                         const QString &tempName);

// The selection after a click on a column header (column true) or a row
// header at index (from 1): with Shift, a selection of whole columns grows by
// the clicked one when it lies next to it; otherwise the whole column alone.
TViewerSelection HeaderClickSelection(const TViewerSelection &current, bool column, int index, bool shiftHeld,
                                      int rows, int cols);
