// The viewer's workbook exports: one worksheet named "My Worksheet" holding
// every non-empty grid cell, headers included, shifted two rows down and one
// column right (the grid's corner lands in B3). Numbers go as numbers;
// complex values, NaN, Inf and other text go as text, as the grid shows them.
// Window-free; both write through a temporary file (ExportFile.h).
#pragma once

#include "workspace/ExportFile.h"
#include "workspace/TExportGrid.h"

#include <optional>

// The number a cell's text is written as, or nothing when it goes as text:
// a finite decimal number without the complex unit "j".
std::optional<double> WorkbookNumber(const QString &text);

// XLS (BIFF8). A grid that does not fit a worksheet of 65,536 rows and 256
// columns, or a cell beyond 32,767 characters, is refused with a message.
TExportError ExportGridToXls(const TExportGrid &grid, const QString &fileName);

// OpenDocument spreadsheet.
TExportError ExportGridToOds(const TExportGrid &grid, const QString &fileName);
