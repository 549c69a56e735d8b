// Printing the viewer's active grid: the page as a table, the header row and
// column included, through the program's print dialog.
#pragma once

#include <QString>

class TExportGrid;
class Tvariableviewerform;

void PrintViewer(Tvariableviewerform &form);

// The grid as an HTML table with its texts escaped; the headers are header
// cells.
QString GridTableHtml(const TExportGrid &grid);
