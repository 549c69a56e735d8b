// Reading a viewer reply into a page. The reader walks the bytes itself:
// a page of a million lines must be read in a small part of a second.
#include "workspace/TViewerPage.h"

#include "core/kelmorastrings.h"
#include "workspace/ViewerRequests.h"

#include <cstring>
#include <limits>
#include <QStringList>

namespace {

// A field line without a colon names a structure; its type is "struct".
constexpr quint32 StructTypeMark = std::numeric_limits<quint32>::max();

bool IsBlank(char ch)
{
    // CR never reaches this test, since NextLine cuts it off the line's end.
    return ch == ' ' || ch == '\t';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

} // namespace

class TViewerReplyReader {
public:
    TViewerReplyReader(TViewerPage &page, const TViewerLimits &limits) : page_(page), limits_(limits)
    {
        // Spans store offsets from begin_ into text_, so the page must keep those bytes alive for
        // as long as it is read.
        begin_ = page.text_.constData();
        next_ = begin_;
        end_ = begin_ + page.text_.size();
    }

    void Read()
    {
        // Spans hold quint32 offsets, hence the cap. Fail throws EReplyFileError whose message
        // starts with the count of lines read so far, 0 before the first.
        if (page_.text_.size() >= qsizetype(std::numeric_limits<quint32>::max()))
            Fail(QStringLiteral("the file is too large"));
        if (!NextLine())
            Fail(QStringLiteral("the file is empty"));
        page_.StatedRows = Integer(QStringLiteral("the row count"));
        page_.StatedCols = Integer(QStringLiteral("the column count"));
        if (page_.StatedRows < 0 || page_.StatedCols < 0)
            Fail(QStringLiteral("a negative size"));
        // Then the element count, or the element count and the shape of the
        // part of the variable the page holds, or (a binary page) that shape
        // and the values' kind and format.
        std::vector<qint64> numbers;
        SkipBlanks();
        // Up to three more integers follow the shape, read while the next character is a digit or
        // a minus. Anything left on the line after them marks a binary header.
        while (at_ < lineEnd_ && numbers.size() < 3 && (IsDigit(*at_) || *at_ == '-')) {
            numbers.push_back(Integer(QStringLiteral("a count")));
            SkipBlanks();
        }
        if (at_ < lineEnd_) {
            if (numbers.size() != 2)
                Fail(QStringLiteral("the first line is not a page's shape"));
            ReadBinary(numbers[0], numbers[1]);
            return;
        }
        // Two numbers alone are refused. Zero means no count, one is the count, and three are the
        // count and the part's shape.
        if (numbers.size() == 2)
            Fail(QStringLiteral("the first line is not a page's shape"));
        // Only a page of binary values may pass the cap of text replies.
        if (page_.text_.size() > MaxReplyBytes)
            Fail(rsReplyTooLarge.arg(MaxReplyBytes / (1024 * 1024)));
        hasCount_ = !numbers.empty();
        if (hasCount_)
            count_ = numbers[0];
        if (numbers.size() == 3)
            PartShown(numbers[1], numbers[2]);
        // A last byte other than a newline means the reply was cut; it is reported only after
        // reading and only if reading did not stop early.
        truncated_ = !page_.text_.isEmpty() && end_[-1] != '\n';

        if (page_.Kind == vkStruct)
            ReadStruct();
        else if (page_.Kind == vkChar)
            ReadChar();
        else if (page_.ListMode)
            ReadList();
        else
            ReadTable();
        // When reading stopped at a cap, the unread lines are expected, so neither the truncation
        // check nor the count check applies.
        if (!stopped_) {
            if (truncated_)
                Fail(QStringLiteral("the file is cut short"));
            if (hasCount_ && count_ != lines_)
                Fail(QStringLiteral("%1 elements announced, %2 found").arg(count_).arg(lines_));
        }
    }

private:
    [[noreturn]] void Fail(const QString &what) const
    {
        throw EReplyFileError(QStringLiteral("line %1: %2").arg(lineNumber_).arg(what).toStdString());
    }

    bool NextLine()
    {
        if (next_ >= end_)
            return false;
        at_ = next_;
        // at_ and lineEnd_ bound the line without its newline and one trailing CR, and next_ is
        // where the following line starts. A trailing newline yields no empty last line, and a
        // last line without one ends at end_.
        const char *newline = static_cast<const char *>(memchr(next_, '\n', size_t(end_ - next_)));
        lineEnd_ = newline ? newline : end_;
        next_ = newline ? newline + 1 : end_;
        if (lineEnd_ > at_ && lineEnd_[-1] == '\r')
            --lineEnd_;
        ++lineNumber_;
        return true;
    }

    void SkipBlanks()
    {
        while (at_ < lineEnd_ && IsBlank(*at_))
            ++at_;
    }

    qint64 Integer(const QString &what)
    {
        SkipBlanks();
        const bool negative = at_ < lineEnd_ && *at_ == '-';
        if (negative)
            ++at_;
        qint64 value = 0;
        int digits = 0;
        while (at_ < lineEnd_ && *at_ >= '0' && *at_ <= '9') {
            // Fifteen digits keep value * 10 far from qint64 overflow.
            if (++digits > 15)
                Fail(what + QStringLiteral(" is too large"));
            value = value * 10 + (*at_++ - '0');
        }
        // Rejects a lone "-" and text such as "12a"; the number must end at a blank or at the
        // line's end.
        if (digits == 0 || (at_ < lineEnd_ && !IsBlank(*at_)))
            Fail(what + QStringLiteral(" is not a number"));
        return negative ? -value : value;
    }

    // A position on a data line, within 1 .. the stated count.
    qint64 Position(qint64 stated, const QString &what)
    {
        const qint64 value = Integer(what);
        if (value < 1 || value > stated)
            Fail(QStringLiteral("%1 %2 is outside 1..%3").arg(what).arg(value).arg(stated));
        return value;
    }

    TTextSpan Span(const char *from, const char *to) const
    {
        // Both fit in quint32 because Read refused text of 4 GiB or more.
        return {quint32(from - begin_), quint32(to - from)};
    }

    // The rest of the line after the one blank that separates it.
    TTextSpan Rest() const
    {
        // Only one blank is skipped, so further leading spaces stay part of the value.
        const char *from = at_ < lineEnd_ && IsBlank(*at_) ? at_ + 1 : at_;
        return Span(from, lineEnd_);
    }

    // The lines left after the current one.
    qint64 LinesLeft() const
    {
        qint64 lines = 0;
        // Scans every remaining byte; a last line without a newline still counts.
        for (const char *at = next_; at < end_; ++lines) {
            const char *newline = static_cast<const char *>(memchr(at, '\n', size_t(end_ - at)));
            at = newline ? newline + 1 : end_;
        }
        return lines;
    }

    // Every cell of a text page has a line of its own, so a stated shape
    // beyond the file's lines is refused before its grid is allocated.
    void NeedLines(qint64 cells)
    {
        const qint64 lines = LinesLeft();
        // For example, a stated 1000 x 1000 with 50 lines left fails here, before a million spans
        // are allocated.
        if (cells > lines)
            Fail(QStringLiteral("too many cells for the file: %1 stated, %2 lines").arg(cells).arg(lines));
    }

    // A reply of part of the variable: the page holds its first rows and
    // columns only.
    void PartShown(qint64 rows, qint64 cols)
    {
        if (rows < 0 || cols < 0 || rows > page_.StatedRows || cols > page_.StatedCols)
            Fail(QStringLiteral("the page %1 x %2 is not part of the variable").arg(rows).arg(cols));
        // Shape later clamps to these; their default of the qint64 maximum means no clamp.
        partRows_ = rows;
        partCols_ = cols;
    }

    void Shape(qint64 rows, qint64 cols)
    {
        rows = qMin(rows, partRows_);
        cols = qMin(cols, partCols_);
        // Checked before assign, so a false shape cannot force a large allocation.
        NeedLines(rows * cols);
        page_.rows_ = int(rows);
        page_.cols_ = int(cols);
        page_.cells_.assign(size_t(rows * cols), TTextSpan{});
        // Only cell pages carry element classes; TextAndClass writes into this array.
        if (page_.Kind == vkCell)
            page_.classes_.assign(size_t(rows * cols), TTextSpan{});
    }

    // A cell's or a field's text may end in a tab and the class of what it
    // holds, by which it opens; the text alone is shown.
    TTextSpan TextAndClass(TTextSpan value, size_t cell)
    {
        const char *from = begin_ + value.Start;
        // For example "abc\tdouble" gives the text "abc" and the class "double". Without a tab the
        // class span stays empty.
        const char *tab = static_cast<const char *>(memchr(from, '\t', value.Length));
        if (!tab)
            return value;
        page_.classes_[cell] = Span(tab + 1, from + value.Length);
        return Span(from, tab);
    }

    void ReadBinary(qint64 rows, qint64 cols)
    {
        if (page_.Kind == vkChar || page_.Kind == vkCell || page_.Kind == vkStruct || page_.ListMode)
            Fail(QStringLiteral("only a page of numbers comes as binary values"));
        PartShown(rows, cols);
        // A binary page past the cap is refused, not cut as text pages are.
        if (rows > limits_.MaxRows || cols > limits_.MaxCols)
            Fail(QStringLiteral("the page %1 x %2 is beyond the cap of %3 x %4")
                     .arg(rows)
                     .arg(cols)
                     .arg(limits_.MaxRows)
                     .arg(limits_.MaxCols));
        const QByteArrayView kind = Word();
        const bool complex = kind == "complex";
        if (!complex && kind != "real")
            Fail(QStringLiteral("the values are neither real nor complex"));
        const QByteArrayView spec = Word();
        page_.format_ = TViewerNumberFormat::Parse(spec);
        // The format must parse and be the last word on the line.
        if (!page_.format_ || at_ < lineEnd_)
            Fail(QStringLiteral("%1 is not a number format the viewer shows").arg(QString::fromLatin1(spec)));
        // One plane is rows * cols doubles, and a complex page has its imaginary plane right after
        // the real one. A 3 x 2 complex page needs 96 bytes after the header line, no more and no
        // less.
        const qint64 plane = rows * cols * qint64(sizeof(double));
        const qint64 expected = complex ? 2 * plane : plane;
        if (end_ - next_ != expected)
            Fail(QStringLiteral("%1 bytes of values expected, %2 found").arg(expected).arg(end_ - next_));
        page_.rows_ = int(rows);
        page_.cols_ = int(cols);
        // Values stay in text_ and are read in place by BinaryCell; for a real page
        // imaginaryValues_ keeps its initial value.
        page_.realValues_ = next_ - begin_;
        if (complex)
            page_.imaginaryValues_ = page_.realValues_ + plane;
    }

    QByteArrayView Word()
    {
        SkipBlanks();
        const char *from = at_;
        while (at_ < lineEnd_ && !IsBlank(*at_))
            ++at_;
        return QByteArrayView(from, at_ - from);
    }

    void ReadTable()
    {
        // Each line is "row column value", and positions are checked against the stated size even
        // when they fall outside the page.
        Shape(qMin<qint64>(page_.StatedRows, limits_.MaxRows), qMin<qint64>(page_.StatedCols, limits_.MaxCols));
        while (NextLine()) {
            const qint64 r = Position(page_.StatedRows, QStringLiteral("row"));
            const qint64 c = Position(page_.StatedCols, QStringLiteral("column"));
            ++lines_;
            const bool rowOut = r > limits_.MaxRows;
            const bool colOut = c > limits_.MaxCols;
            // The first line past both caps ends reading; it counts in lines_, but later lines are
            // never read.
            if (rowOut && colOut) {
                stopped_ = true;
                return;
            }
            if (r <= page_.rows_ && c <= page_.cols_) {
                // Row-major: with 4 columns, row 2 column 3 is cell (2 - 1) * 4 + 2 = 6.
                const size_t cell = size_t((r - 1) * page_.cols_ + (c - 1));
                page_.cells_[cell] = page_.Kind == vkCell ? TextAndClass(Rest(), cell) : Rest();
            }
        }
    }

    void ReadList()
    {
        const qint64 rows = qMin<qint64>(page_.StatedRows, limits_.MaxRows);
        // Three spans per line, namely the row text, the column text and the value, appended as
        // read without preallocation.
        page_.cells_.clear();
        while (NextLine()) {
            const char *rowStart = at_;
            Position(page_.StatedRows, QStringLiteral("row"));
            const TTextSpan row = Span(rowStart, at_);
            SkipBlanks();
            const char *colStart = at_;
            Position(page_.StatedCols, QStringLiteral("column"));
            const TTextSpan col = Span(colStart, at_);
            // The line that passes MaxCells is counted in lines_ but not stored.
            if (++lines_ > limits_.MaxCells) {
                stopped_ = true;
                break;
            }
            page_.cells_.insert(page_.cells_.end(), {row, col, Rest()});
        }
        page_.listed_ = qint64(page_.cells_.size() / 3);
        page_.listCount_ = hasCount_ ? count_ : lines_;
        // At least the capped stated rows; rows past listed_ show empty in Cell.
        page_.rows_ = int(qMax(rows, page_.listed_));
        page_.cols_ = 3;
    }

    void ReadChar()
    {
        // One column: each line is a row and that row's text.
        Shape(qMin<qint64>(page_.StatedRows, limits_.MaxRows), 1);
        while (NextLine()) {
            const qint64 r = Position(page_.StatedRows, QStringLiteral("row"));
            ++lines_;
            if (r <= page_.rows_)
                page_.cells_[size_t(r - 1)] = Rest();
        }
    }

    void ReadStruct()
    {
        // The second line holds the element count. Each later line is a field number, then "name:
        // type", optionally with a tab and class, or a bare name for a nested structure.
        if (!NextLine())
            Fail(QStringLiteral("the element count is missing"));
        page_.StructElementCount = Integer(QStringLiteral("the element count"));
        if (page_.StructElementCount < 0)
            Fail(QStringLiteral("the element count is negative"));
        // The fields are the grid's rows, the elements its columns: both
        // stay within the page cap whatever the reply claims.
        const qint64 fields = page_.StatedRows;
        const qint64 rows = qMin<qint64>(fields, limits_.MaxRows);
        NeedLines(rows);
        page_.rows_ = int(rows);
        // At least one column even for zero elements, and never more than MaxCols.
        page_.cols_ = int(qBound(qint64(1), page_.StructElementCount, qint64(limits_.MaxCols)));
        page_.cells_.assign(size_t(rows), TTextSpan{});
        page_.classes_.assign(size_t(rows), TTextSpan{});
        page_.rowNames_.assign(size_t(rows), TTextSpan{});
        while (NextLine()) {
            const qint64 r = Position(fields, QStringLiteral("field"));
            ++lines_;
            if (r > rows)
                continue;
            const TTextSpan rest = Rest();
            const char *from = begin_ + rest.Start;
            const char *colon = static_cast<const char *>(memchr(from, ':', rest.Length));
            if (!colon) {
                page_.rowNames_[size_t(r - 1)] = rest;
                // The marker is never a real offset, since text stays below 4 GiB; Raw turns it
                // into "struct".
                page_.cells_[size_t(r - 1)] = {StructTypeMark, 0};
                continue;
            }
            page_.rowNames_[size_t(r - 1)] = Span(from, colon);
            // Skips the colon and the one character after it. A colon at the line's end gives an
            // empty type.
            const char *type = colon + 1 < lineEnd_ ? colon + 2 : lineEnd_;
            page_.cells_[size_t(r - 1)] = TextAndClass(Span(type, lineEnd_), size_t(r - 1));
        }
        // Without an announced count, one line per field is expected.
        if (!hasCount_) {
            hasCount_ = true;
            count_ = fields;
        }
    }

    TViewerPage &page_;
    const TViewerLimits &limits_;
    const char *begin_ = nullptr;
    const char *end_ = nullptr;
    const char *next_ = nullptr;
    const char *at_ = nullptr;
    const char *lineEnd_ = nullptr;
    int lineNumber_ = 0;
    qint64 lines_ = 0;
    bool hasCount_ = false;
    qint64 count_ = 0;
    bool stopped_ = false;
    bool truncated_ = false;
    qint64 partRows_ = std::numeric_limits<qint64>::max();
    qint64 partCols_ = std::numeric_limits<qint64>::max();
};

TViewerPage TViewerPage::Read(std::shared_ptr<const TMappedFile> file, int kind, bool listMode,
                              const TViewerLimits &limits)
{
    TViewerPage page;
    page.text_ = file->Bytes();
    // The mapped file stays with the page, so the spans into its bytes remain valid.
    page.file_ = std::move(file);
    return Parse(std::move(page), kind, listMode, limits);
}

TViewerPage TViewerPage::Read(QByteArray content, int kind, bool listMode, const TViewerLimits &limits)
{
    TViewerPage page;
    // content_ owns the bytes that text_ refers to.
    page.content_ = std::move(content);
    page.text_ = page.content_;
    return Parse(std::move(page), kind, listMode, limits);
}

TViewerPage TViewerPage::Parse(TViewerPage page, int kind, bool listMode, const TViewerLimits &limits)
{
    page.Kind = kind;
    // List mode applies only to number kinds; other kinds ignore the flag.
    page.ListMode = listMode && (kind == vkFloat || kind == vkInteger || kind == vkLogical);
    // Read throws on any fault, so Parse returns only a fully read page.
    TViewerReplyReader(page, limits).Read();
    return page;
}

QString TViewerPage::Raw(TTextSpan span) const
{
    if (span.Start == StructTypeMark)
        return QStringLiteral("struct");
    return QString::fromUtf8(text_.constData() + span.Start, span.Length);
}

QString TViewerPage::BinaryCell(int row, int col) const
{
    // Column-major: in a 3-row page, row 1 column 2 is at (2 * 3 + 1) * 8 = 56 bytes.
    const qsizetype offset = (qsizetype(col) * rows_ + row) * qsizetype(sizeof(double));
    double real = 0;
    std::memcpy(&real, text_.constData() + realValues_ + offset, sizeof real);
    if (imaginaryValues_ < 0)
        return format_->Text(real);
    double imaginary = 0;
    std::memcpy(&imaginary, text_.constData() + imaginaryValues_ + offset, sizeof imaginary);
    return format_->ComplexText(real, imaginary);
}

QString TViewerPage::Cell(int row, int col) const
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        return {};
    bool number = Kind == vkFloat || Kind == vkInteger || Kind == vkLogical;
    QString value;
    if (realValues_ >= 0) {
        value = BinaryCell(row, col).trimmed();
    } else if (ListMode) {
        // List rows past those read show empty.
        if (row >= listed_)
            return {};
        value = Raw(cells_[size_t(row) * 3 + size_t(col)]);
        // In list mode only the value column is a number; row and column show as written.
        number = col == 2;
    } else if (Kind == vkStruct) {
        // On a structure page every column of a row shows the field's type.
        value = Raw(cells_[size_t(row)]);
    } else {
        value = Raw(cells_[size_t(row) * size_t(cols_) + size_t(col)]);
    }
    if (!number)
        return value;
    value = value.trimmed();
    // Logical 1 and 0 become the localized true and false; any other text comes back trimmed.
    if (Kind == vkLogical && (!ListMode || col == 2)) {
        if (value == QStringLiteral("1"))
            return rstrue;
        if (value == QStringLiteral("0"))
            return rsfalse;
    }
    return value;
}

QString TViewerPage::ElementClass(int row, int col) const
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_ || classes_.empty())
        return {};
    // Pages without classes give empty text. A structure page keys classes by row alone.
    return Raw(classes_[Kind == vkStruct ? size_t(row) : size_t(row) * size_t(cols_) + size_t(col)]);
}

QString TViewerPage::Note() const
{
    QStringList cut;
    const auto firstOf = [&](qint64 shown, qint64 of, const char *what) {
        if (of > shown)
            cut << rsViewerFirstOf.arg(shown).arg(of).arg(QLatin1String(what));
    };
    if (ListMode) {
        firstOf(listed_, listCount_, "elements");
    } else if (Kind == vkStruct) {
        firstOf(rows_, StatedRows, "fields");
        firstOf(cols_, StructElementCount, "elements");
    } else {
        firstOf(rows_, StatedRows, "rows");
        // A char page has one column by its shape, so no column cut is reported for it.
        if (Kind != vkChar)
            firstOf(cols_, StatedCols, "columns");
    }
    // Empty when nothing was cut; otherwise each cut dimension is a phrase, joined with " and ".
    return cut.isEmpty() ? QString() : rsViewerPageCut.arg(cut.join(QStringLiteral(" and ")));
}

QString TViewerPage::RowHeader(int row) const
{
    if (Kind == vkStruct)
        return row >= 0 && row < rows_ ? Raw(rowNames_[size_t(row)]).trimmed() : QString();
    // Rows are numbered from 1.
    return QString::number(row + 1);
}

QString TViewerPage::ColumnHeader(int col) const
{
    if (ListMode) {
        // List mode always has these three columns.
        const QString names[] = {rsrow, rscolumn, rsvalue};
        return col >= 0 && col < 3 ? names[col] : QString();
    }
    if (Kind == vkChar)
        return rsstring;
    return QString::number(col + 1);
}

int TViewerPage::WidestCell(int col, int sampleRows) const
{
    qsizetype widest = 0;
    // Only the first sampleRows rows are measured, in characters of the shown text.
    const int rows = qMin(rows_, sampleRows);
    for (int row = 0; row < rows; ++row)
        widest = qMax(widest, Cell(row, col).size());
    return int(widest);
}
