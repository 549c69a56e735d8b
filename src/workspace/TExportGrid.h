// The grid that the viewer's exports and its print write: the shown cells
// with the header row and column at position 0, addressed (column, row) as
// the writers walk them. The viewer hands its page; tests hand small tables.
#pragma once

#include <QString>

class TExportGrid {
public:
    virtual ~TExportGrid() = default;

    // Rows and columns with the header row and column counted.
    virtual int RowCount() const = 0;
    virtual int ColCount() const = 0;
    // The text shown in that place; row 0 holds the column headers, column 0
    // the row headers, and (0, 0) is empty.
    virtual QString Cell(int col, int row) const = 0;
};
