// One viewer page as read from a viewer reply: its shape, headers and cell
// texts. The reply's bytes are kept whole and every cell is a span into them,
// so a page of a million numbers costs its file and eight bytes a cell, not
// a string object per cell. Window-free; the grid model shows it.
#pragma once

#include "core/ReplyLines.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct TViewerLimits {
    int MaxRows = 5000;
    int MaxCols = 5000;
    qint64 MaxCells = 1000000;
};

struct TTextSpan {
    quint32 Start = 0;
    quint32 Length = 0;
};

class TViewerPage {
public:
    int Kind = 0;
    bool ListMode = false;
    // The shape the reply states on its first line.
    qint64 StatedRows = 0;
    qint64 StatedCols = 0;
    // Structures: the number of elements (each a column of the grid).
    qint64 StructElementCount = 0;

    // The data rows and columns of the grid, headers not counted.
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }

    // The text of a data cell (from 0), as the grid shows it: numbers without
    // their padding, logicals as "True" and "False".
    QString Cell(int row, int col) const;
    QString RowHeader(int row) const;
    QString ColumnHeader(int col) const;
    // The longest cell text of the column among the first sampleRows rows,
    // in characters: enough to size a column without reading every cell.
    int WidestCell(int col, int sampleRows) const;

    // Reads a reply of the kind; raises EReplyFileError naming what is wrong
    // (a count that does not parse, a position outside the stated size, a
    // file cut short).
    static TViewerPage Read(QByteArray content, int kind, bool listMode, const TViewerLimits &limits);

private:
    QString Raw(TTextSpan span) const;

    int rows_ = 0;
    int cols_ = 0;
    QByteArray text_;
    // Row-major, rows_ x cols_ (list pages: one row of three a listed
    // element; structures: one type a field, shown in every element column).
    std::vector<TTextSpan> cells_;
    std::vector<TTextSpan> rowNames_;  // structures: the field names
    qint64 listed_ = 0;                // list pages: the elements read

    friend class TViewerReplyReader;
};
