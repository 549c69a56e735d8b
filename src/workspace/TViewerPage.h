// One viewer page as read from a viewer reply: its shape, headers and cell
// texts. The reply's bytes are kept whole, in the mapped reply file: a text
// page's cells are spans into them (eight bytes a cell, not a string object
// per cell), and a page sent as binary doubles is read in place and each
// shown cell formatted when it is asked for, so that only the part shown
// comes into memory. Every count the reply states is checked against the
// page cap before anything is allocated. Window-free; the grid model shows it.
#pragma once

#include "core/ReplyLines.h"
#include "platform/MappedFile.h"
#include "workspace/ViewerNumberFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>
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
    // Cell arrays and structures: the class of what the cell or field holds
    // (with " sparse" after it for a sparse matrix), as the reply names it;
    // empty when it does not.
    QString ElementClass(int row, int col) const;
    // What the page leaves out of the variable, for the user; empty when it
    // shows all of it.
    QString Note() const;

    // The longest cell text of the column among the first sampleRows rows,
    // in characters: enough to size a column without reading every cell.
    int WidestCell(int col, int sampleRows) const;

    // Reads a reply of the kind; raises EReplyFileError naming what is wrong
    // (a count that does not parse, a position outside the stated size, a
    // file cut short). The page keeps the file, or the content, it reads.
    static TViewerPage Read(std::shared_ptr<const TMappedFile> file, int kind, bool listMode,
                            const TViewerLimits &limits);
    static TViewerPage Read(QByteArray content, int kind, bool listMode, const TViewerLimits &limits);

private:
    static TViewerPage Parse(TViewerPage page, int kind, bool listMode, const TViewerLimits &limits);
    QString Raw(TTextSpan span) const;
    QString BinaryCell(int row, int col) const;

    int rows_ = 0;
    int cols_ = 0;
    // The reply's bytes: those of the mapped file, or of the content read.
    std::shared_ptr<const TMappedFile> file_;
    QByteArray content_;
    QByteArrayView text_;
    // Row-major, rows_ x cols_ (list pages: one row of three a listed
    // element; structures: one type a field, shown in every element column).
    std::vector<TTextSpan> cells_;
    std::vector<TTextSpan> rowNames_;  // structures: the field names
    std::vector<TTextSpan> classes_;   // cells and structures: as cells_
    qint64 listed_ = 0;                // list pages: the elements read
    qint64 listCount_ = -1;            // list pages: the elements announced
    // Binary pages: the values' offset in the reply, column by column, and
    // the imaginary parts' offset (-1 for a real page).
    qsizetype realValues_ = -1;
    qsizetype imaginaryValues_ = -1;
    std::optional<TViewerNumberFormat> format_;

    friend class TViewerReplyReader;
};
