// The viewer's text exports: comma-separated values, blank- or
// tab-separated text and the grid's own XML file. Window-free; each writes
// through a temporary file (ExportFile.h).
#pragma once

#include "workspace/ExportFile.h"
#include "workspace/TExportGrid.h"

#include <QChar>

// Every row, header row first, each preceded by CR LF (so the file starts
// with an empty line and ends without one), its cells joined by commas.
// Cells stay as shown, except that one holding a comma, a double quote or a
// line break is quoted as spreadsheet programs read it.
TExportError ExportGridToCsv(const TExportGrid &grid, const QString &fileName);

// The data cells without the headers, trimmed, each followed by the
// separator; CR LF after each row. With the tab as separator, a cell holding
// a tab, a double quote or a line break is quoted as in the CSV file, so
// that the file reads back cell for cell.
TExportError ExportGridToText(const QString &fileName, QChar separator, const TExportGrid &grid);

// The grid's shape and every non-empty cell with its column, row and text.
TExportError ExportGridToXml(const TExportGrid &grid, const QString &fileName);
