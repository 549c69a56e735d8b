// A viewer page seen as the grid its tab shows, headers included, for the
// exports and the print.
#pragma once

#include "workspace/TExportGrid.h"
#include "workspace/TViewerPage.h"

class TViewerExportGrid : public TExportGrid {
public:
    explicit TViewerExportGrid(const TViewerPage &page) : page_(page) {}

    int RowCount() const override { return page_.Rows() + 1; }
    int ColCount() const override { return page_.Cols() + 1; }
    QString Cell(int col, int row) const override;

private:
    const TViewerPage &page_;
};
