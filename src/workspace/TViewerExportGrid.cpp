// The viewer page with its headers.
#include "workspace/TViewerExportGrid.h"

QString TViewerExportGrid::Cell(int col, int row) const
{
    if (row == 0)
        return col == 0 ? QString() : page_.ColumnHeader(col - 1);
    if (col == 0)
        return page_.RowHeader(row - 1);
    return page_.Cell(row - 1, col - 1);
}
