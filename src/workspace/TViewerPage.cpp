// Reading a viewer reply into a page. The reader walks the bytes itself:
// a page of a million lines must be read in a small part of a second.
#include "workspace/TViewerPage.h"

#include "core/kelmorastrings.h"
#include "workspace/ViewerRequests.h"

#include <limits>

namespace {

// A field line without a colon names a structure; its type is "struct".
constexpr quint32 StructTypeMark = std::numeric_limits<quint32>::max();

// The grid of one page stays below this many cells whatever the limits say,
// so a hostile first line cannot ask for gigabytes.
constexpr qint64 MaxGridCells = qint64(5000) * 5000;

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

} // namespace

class TViewerReplyReader {
public:
    TViewerReplyReader(TViewerPage &page, const TViewerLimits &limits) : page_(page), limits_(limits)
    {
        begin_ = page.text_.constData();
        next_ = begin_;
        end_ = begin_ + page.text_.size();
    }

    void Read()
    {
        if (page_.text_.size() >= qsizetype(std::numeric_limits<quint32>::max()))
            Fail(QStringLiteral("the file is too large"));
        if (!page_.text_.isEmpty() && page_.text_.back() != '\n')
            truncated_ = true;
        if (!NextLine())
            Fail(QStringLiteral("the file is empty"));
        page_.StatedRows = Integer(QStringLiteral("the row count"));
        page_.StatedCols = Integer(QStringLiteral("the column count"));
        if (page_.StatedRows < 0 || page_.StatedCols < 0)
            Fail(QStringLiteral("a negative size"));
        SkipBlanks();
        hasCount_ = at_ < lineEnd_;
        if (hasCount_)
            count_ = Integer(QStringLiteral("the element count"));

        if (page_.Kind == vkStruct)
            ReadStruct();
        else if (page_.Kind == vkChar)
            ReadChar();
        else if (page_.ListMode)
            ReadList();
        else
            ReadTable();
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
            if (++digits > 15)
                Fail(what + QStringLiteral(" is too large"));
            value = value * 10 + (*at_++ - '0');
        }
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
        return {quint32(from - begin_), quint32(to - from)};
    }

    // The rest of the line after the one blank that separates it.
    TTextSpan Rest() const
    {
        const char *from = at_ < lineEnd_ && IsBlank(*at_) ? at_ + 1 : at_;
        return Span(from, lineEnd_);
    }

    void Shape(qint64 rows, qint64 cols)
    {
        if (rows * cols > MaxGridCells)
            Fail(QStringLiteral("%1 x %2 cells are too many for one page").arg(rows).arg(cols));
        page_.rows_ = int(rows);
        page_.cols_ = int(cols);
        page_.cells_.assign(size_t(rows * cols), TTextSpan{});
    }

    void ReadTable()
    {
        Shape(qMin<qint64>(page_.StatedRows, limits_.MaxRows), qMin<qint64>(page_.StatedCols, limits_.MaxCols));
        while (NextLine()) {
            const qint64 r = Position(page_.StatedRows, QStringLiteral("row"));
            const qint64 c = Position(page_.StatedCols, QStringLiteral("column"));
            ++lines_;
            const bool rowOut = r > limits_.MaxRows;
            const bool colOut = c > limits_.MaxCols;
            if (rowOut && colOut) {
                stopped_ = true;
                return;
            }
            if (!rowOut && !colOut)
                page_.cells_[size_t((r - 1) * page_.cols_ + (c - 1))] = Rest();
        }
    }

    void ReadList()
    {
        const qint64 rows = qMin<qint64>(page_.StatedRows, limits_.MaxRows);
        page_.cells_.clear();
        while (NextLine()) {
            const char *rowStart = at_;
            Position(page_.StatedRows, QStringLiteral("row"));
            const TTextSpan row = Span(rowStart, at_);
            SkipBlanks();
            const char *colStart = at_;
            Position(page_.StatedCols, QStringLiteral("column"));
            const TTextSpan col = Span(colStart, at_);
            if (++lines_ > limits_.MaxCells) {
                stopped_ = true;
                break;
            }
            page_.cells_.insert(page_.cells_.end(), {row, col, Rest()});
        }
        page_.listed_ = qint64(page_.cells_.size() / 3);
        page_.rows_ = int(qMax(rows, page_.listed_));
        page_.cols_ = 3;
    }

    void ReadChar()
    {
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
        if (!NextLine())
            Fail(QStringLiteral("the element count is missing"));
        page_.StructElementCount = Integer(QStringLiteral("the element count"));
        if (page_.StructElementCount < 0 || page_.StructElementCount > std::numeric_limits<int>::max())
            Fail(QStringLiteral("the element count is out of range"));
        const qint64 fields = page_.StatedRows;
        if (fields > MaxGridCells)
            Fail(QStringLiteral("%1 fields are too many for one page").arg(fields));
        page_.rows_ = int(fields);
        page_.cols_ = int(qMax<qint64>(1, page_.StructElementCount));
        page_.cells_.assign(size_t(fields), TTextSpan{});
        page_.rowNames_.assign(size_t(fields), TTextSpan{});
        while (NextLine()) {
            const qint64 r = Position(fields, QStringLiteral("field"));
            ++lines_;
            const TTextSpan rest = Rest();
            const char *from = begin_ + rest.Start;
            const char *colon = static_cast<const char *>(memchr(from, ':', rest.Length));
            if (!colon) {
                page_.rowNames_[size_t(r - 1)] = rest;
                page_.cells_[size_t(r - 1)] = {StructTypeMark, 0};
                continue;
            }
            page_.rowNames_[size_t(r - 1)] = Span(from, colon);
            const char *type = colon + 1 < lineEnd_ ? colon + 2 : lineEnd_;
            page_.cells_[size_t(r - 1)] = Span(type, lineEnd_);
        }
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
};

TViewerPage TViewerPage::Read(QByteArray content, int kind, bool listMode, const TViewerLimits &limits)
{
    TViewerPage page;
    page.Kind = kind;
    page.ListMode = listMode && (kind == vkFloat || kind == vkInteger || kind == vkLogical);
    page.text_ = std::move(content);
    TViewerReplyReader(page, limits).Read();
    return page;
}

QString TViewerPage::Raw(TTextSpan span) const
{
    if (span.Start == StructTypeMark)
        return QStringLiteral("struct");
    return QString::fromUtf8(text_.constData() + span.Start, span.Length);
}

QString TViewerPage::Cell(int row, int col) const
{
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        return {};
    bool number = Kind == vkFloat || Kind == vkInteger || Kind == vkLogical;
    TTextSpan span;
    if (ListMode) {
        if (row >= listed_)
            return {};
        span = cells_[size_t(row) * 3 + size_t(col)];
        number = col == 2;
    } else if (Kind == vkStruct) {
        span = cells_[size_t(row)];
    } else {
        span = cells_[size_t(row) * size_t(cols_) + size_t(col)];
    }
    if (!number)
        return Raw(span);
    const QString value = Raw(span).trimmed();
    if (Kind == vkLogical && (!ListMode || col == 2)) {
        if (value == QStringLiteral("1"))
            return rstrue;
        if (value == QStringLiteral("0"))
            return rsfalse;
    }
    return value;
}

QString TViewerPage::RowHeader(int row) const
{
    if (Kind == vkStruct)
        return row >= 0 && row < rows_ ? Raw(rowNames_[size_t(row)]).trimmed() : QString();
    return QString::number(row + 1);
}

QString TViewerPage::ColumnHeader(int col) const
{
    if (ListMode) {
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
    const int rows = qMin(rows_, sampleRows);
    for (int row = 0; row < rows; ++row)
        widest = qMax(widest, Cell(row, col).size());
    return int(widest);
}
