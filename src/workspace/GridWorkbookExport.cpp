// The XLS and ODS writers over the viewer's grid.
#include "workspace/GridWorkbookExport.h"

#include "core/CommandCatalogue.h"
#include "core/kelmorastrings.h"
#include "workspace/CompoundFile.h"
#include "workspace/TBiff8Workbook.h"
#include "workspace/TOdsSheetWriter.h"

#include <QIODevice>
#include <charconv>
#include <cmath>

namespace {

// The grid's corner goes to this worksheet row and column (from 0): B3.
constexpr int FirstSheetRow = 2;
constexpr int FirstSheetCol = 1;

QString SheetName()
{
    return GetStr(150);
}

// The grid does not fit a worksheet: the message names the limit.
TExportError XlsShapeRefusal(const TExportGrid &grid)
{
    const qint64 rows = qint64(grid.RowCount()) + FirstSheetRow;
    const qint64 cols = qint64(grid.ColCount()) + FirstSheetCol;
    if (rows > TBiff8Workbook::MaxRows || cols > TBiff8Workbook::MaxCols)
        return rsXlsGridTooLarge.arg(rows).arg(cols);
    return std::nullopt;
}

// Octave's numbers are plain ASCII: they are read from a byte copy, without
// the cost of a locale-aware conversion for each of a million cells.
std::optional<double> ParseNumber(QStringView text)
{
    char bytes[64];
    if (text.size() >= qsizetype(sizeof bytes))
        return std::nullopt;
    qsizetype length = 0;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        bytes[length++] = char(c.unicode());
    }
    const char *begin = bytes;
    const char *end = bytes + length;
    // A leading plus sign is no part of the number grammar below.
    if (begin < end && *begin == '+' && begin + 1 < end && *(begin + 1) != '-')
        ++begin;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || begin == end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> WorkbookNumber(const QString &text)
{
    if (text.contains(u'j'))
        return std::nullopt;
    // Octave writes numbers with a decimal point whatever the user's locale.
    const std::optional<double> value = ParseNumber(QStringView(text).trimmed());
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

TExportError ExportGridToXls(const TExportGrid &grid, const QString &fileName)
{
    if (TExportError refusal = XlsShapeRefusal(grid))
        return refusal;
    // The workbook is built whole before the file is opened, so a refused
    // cell leaves no trace on disk.
    TBiff8Workbook workbook(SheetName());
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            const QString text = grid.Cell(col, row);
            if (text.size() > TBiff8Workbook::MaxTextLength)
                return rsXlsTextTooLong.arg(row).arg(col).arg(text.size());
            if (QStringView(text).trimmed().isEmpty())
                continue;
            if (const std::optional<double> number = WorkbookNumber(text))
                workbook.AddNumber(row + FirstSheetRow, col + FirstSheetCol, *number);
            else
                workbook.AddText(row + FirstSheetRow, col + FirstSheetCol, text);
        }
    }
    const QByteArray stream = workbook.Stream();
    return WriteExportFile(fileName, [&stream](QIODevice &out) -> TExportError {
        if (!WriteCompoundFile(out, QStringLiteral("Workbook"), stream))
            return out.errorString();
        return std::nullopt;
    });
}

TExportError ExportGridToOds(const TExportGrid &grid, const QString &fileName)
{
    return WriteExportFile(fileName, [&grid](QIODevice &out) -> TExportError {
        TOdsSheetWriter sheet(out, SheetName(), grid.ColCount() + FirstSheetCol);
        sheet.AddEmptyRows(FirstSheetRow);
        for (int row = 0; row < grid.RowCount(); ++row) {
            sheet.BeginRow();
            sheet.AddEmptyCells(FirstSheetCol);
            for (int col = 0; col < grid.ColCount(); ++col) {
                const QString text = grid.Cell(col, row);
                if (QStringView(text).trimmed().isEmpty())
                    sheet.AddEmptyCells(1);
                else if (const std::optional<double> number = WorkbookNumber(text))
                    sheet.AddNumber(*number, QStringView(text).trimmed());
                else
                    sheet.AddText(text);
            }
            sheet.EndRow();
        }
        return sheet.Finish();
    });
}
