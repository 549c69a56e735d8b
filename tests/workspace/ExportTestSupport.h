// Grids for the export tests and independent readers of what the writers
// wrote: a CSV parser, the XLS through libfreexl (and xlrd when a Python
// with it is at hand), tab-separated text through Python's csv module, the
// ODS's content.xml through libarchive.
#pragma once

#include "support/PythonReaders.h"
#include "workspace/GridWorkbookExport.h"
#include "workspace/TExportGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <archive.h>
#include <archive_entry.h>
#include <freexl.h>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// A grid made by a function of (column, row).
class TTestGrid : public TExportGrid {
public:
    TTestGrid(int rows, int cols, std::function<QString(int, int)> cell)
        : rows_(rows), cols_(cols), cell_(std::move(cell))
    {
    }
    // The rows as given, header row first; short rows end in empty cells.
    static TTestGrid Table(std::vector<QStringList> rows)
    {
        int cols = 0;
        for (const QStringList &row : rows)
            cols = qMax(cols, int(row.size()));
        const int count = int(rows.size());
        return TTestGrid(count, cols, [rows = std::move(rows)](int col, int row) { return rows[size_t(row)].value(col); });
    }

    int RowCount() const override { return rows_; }
    int ColCount() const override { return cols_; }
    QString Cell(int col, int row) const override { return cell_(col, row); }

private:
    int rows_;
    int cols_;
    std::function<QString(int, int)> cell_;
};

// A grid with what the workbooks must carry: numbers, negative and complex
// values, text, empty cells, NaN and Inf, non-ASCII text, a comma and a quote.
inline TTestGrid MixedGrid()
{
    return TTestGrid::Table({
        {"", "1", "2", "3", "4"},
        {"1", "0.5000", "-2.2500", "1.0000+2.0000j", "NaN"},
        {"2", "Inf", "-Inf", "", QStringLiteral("h\u00e9llo \u2211 \u6f22\u5b57")},
        {"3", "a,b", "say \"hi\"", "-1.5000-0.2500j", "-0.0001"},
        {"4", "", "1e-300", "True", "123456789012"},
    });
}

// A worksheet cell as read back: a number or a text.
struct TSheetCell {
    bool IsNumber = false;
    double Number = 0;
    QString Text;
    bool operator==(const TSheetCell &other) const = default;
};
// Worksheet cells by (row, column), from 0; empty cells are absent.
using TSheet = std::map<std::pair<int, int>, TSheetCell>;

struct TWorkbook {
    QStringList SheetNames;
    TSheet Cells;  // of the first sheet
};

// What a correct workbook export of the grid holds: every non-empty cell at
// (row + 2, column + 1), a number when it reads as a finite real number.
inline TSheet ExpectedSheet(const TExportGrid &grid)
{
    TSheet sheet;
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            const QString text = grid.Cell(col, row);
            if (text.trimmed().isEmpty())
                continue;
            TSheetCell cell;
            bool ok = false;
            const double value = text.toDouble(&ok);
            if (ok && std::isfinite(value)) {
                cell.IsNumber = true;
                cell.Number = value;
            } else {
                cell.Text = text;
            }
            sheet[{row + 2, col + 1}] = cell;
        }
    }
    return sheet;
}

// Rows of fields as a spreadsheet program reads a CSV file.
inline std::vector<QStringList> ParseCsv(const QString &text)
{
    std::vector<QStringList> rows(1);
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            rows.back() << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            rows.back() << field;
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    rows.back() << field;
    return rows;
}

// The XLS through libfreexl; nothing with the error when it cannot read it.
inline std::optional<TWorkbook> ReadXlsWithFreexl(const QString &file, QString *error)
{
    const void *handle = nullptr;
    const auto fail = [&](const char *what, int code) {
        *error = QStringLiteral("%1 failed with %2").arg(QLatin1String(what)).arg(code);
        freexl_close(handle);
        return std::nullopt;
    };
    int code = freexl_open(QFile::encodeName(file).constData(), &handle);
    if (code != FREEXL_OK)
        return fail("freexl_open", code);
    TWorkbook book;
    unsigned int sheets = 0;
    if ((code = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets)) != FREEXL_OK)
        return fail("the sheet count", code);
    for (unsigned short i = 0; i < sheets; ++i) {
        const char *name = nullptr;
        if ((code = freexl_get_worksheet_name(handle, i, &name)) != FREEXL_OK)
            return fail("a sheet name", code);
        book.SheetNames << QString::fromUtf8(name);
    }
    unsigned int rows = 0;
    unsigned short cols = 0;
    if ((code = freexl_select_active_worksheet(handle, 0)) != FREEXL_OK
        || (code = freexl_worksheet_dimensions(handle, &rows, &cols)) != FREEXL_OK)
        return fail("the sheet's dimensions", code);
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short col = 0; col < cols; ++col) {
            FreeXL_CellValue value;
            if ((code = freexl_get_cell_value(handle, row, col, &value)) != FREEXL_OK)
                return fail("a cell", code);
            TSheetCell cell;
            if (value.type == FREEXL_CELL_NULL)
                continue;
            if (value.type == FREEXL_CELL_INT) {
                cell.IsNumber = true;
                cell.Number = value.value.int_value;
            } else if (value.type == FREEXL_CELL_DOUBLE) {
                cell.IsNumber = true;
                cell.Number = value.value.double_value;
            } else {
                cell.Text = QString::fromUtf8(value.value.text_value);
            }
            book.Cells[{int(row), int(col)}] = cell;
        }
    }
    freexl_close(handle);
    return book;
}

// The XLS through Python's xlrd; nothing when no Python with xlrd is found
// (*skipped set) or it cannot read it.
inline std::optional<TWorkbook> ReadXlsWithXlrd(const QString &file, bool *skipped, QString *error)
{
    const QString script = QStringLiteral(
        "import json, sys, xlrd\n"
        "book = xlrd.open_workbook(sys.argv[1])\n"
        "sheet = book.sheet_by_index(0)\n"
        "cells = [[r, c, sheet.cell_type(r, c), sheet.cell_value(r, c)]\n"
        "         for r in range(sheet.nrows) for c in range(sheet.ncols)]\n"
        "print(json.dumps({'names': book.sheet_names(), 'cells': cells}))\n");
    const std::optional<QJsonDocument> document = RunPythonWith(QStringLiteral("xlrd"), script, file, skipped, error);
    if (!document)
        return std::nullopt;
    const QJsonObject answer = document->object();
    TWorkbook book;
    for (const QJsonValue &name : answer.value(QStringLiteral("names")).toArray())
        book.SheetNames << name.toString();
    for (const QJsonValue &entry : answer.value(QStringLiteral("cells")).toArray()) {
        const QJsonArray item = entry.toArray();
        const int type = item[2].toInt();  // 0 empty, 1 text, 2 number
        if (type == 0)
            continue;
        TSheetCell cell;
        cell.IsNumber = type == 2;
        if (cell.IsNumber)
            cell.Number = item[3].toDouble();
        else
            cell.Text = item[3].toString();
        book.Cells[{item[0].toInt(), item[1].toInt()}] = cell;
    }
    return book;
}
// The ODS's content.xml, unzipped with libarchive and read as XML.
inline std::optional<QByteArray> UnzipEntry(const QString &file, const QString &entryName, QString *error)
{
    struct archive *zip = archive_read_new();
    archive_read_support_format_zip(zip);
    std::optional<QByteArray> found;
    bool readFailed = false;
    if (archive_read_open_filename(zip, QFile::encodeName(file).constData(), 10240) != ARCHIVE_OK) {
        *error = QString::fromUtf8(archive_error_string(zip));
    } else {
        struct archive_entry *entry = nullptr;
        while (!found && archive_read_next_header(zip, &entry) == ARCHIVE_OK) {
            if (QString::fromUtf8(archive_entry_pathname(entry)) != entryName)
                continue;
            QByteArray data;
            char block[65536];
            la_ssize_t size = 0;
            while ((size = archive_read_data(zip, block, sizeof block)) > 0)
                data.append(block, size);
            if (size < 0) {
                readFailed = true;
                *error = QString::fromUtf8(archive_error_string(zip));
                break;
            }
            found = data;
        }
        if (!found && !readFailed)
            *error = entryName + QStringLiteral(" not found");
    }
    archive_read_free(zip);
    return found;
}

// The text of a cell as a spreadsheet program reads it: its paragraphs
// joined by line breaks; in written text every tab or line break counts as a
// space, runs of spaces fold into one and spaces at a paragraph's ends go,
// while the elements that stand for spaces, tabs and line breaks expand.
inline QString OdsCellText(QXmlStreamReader &xml)
{
    QString text;
    int paragraphs = 0;
    int depth = 1;
    bool foldSpace = true;  // a written space here would be dropped
    bool endsInWrittenSpace = false;
    const auto endParagraph = [&] {
        if (endsInWrittenSpace)
            text.chop(1);
        endsInWrittenSpace = false;
    };
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QStringView name = xml.name();
            if (name == QLatin1String("p")) {
                if (paragraphs++ > 0)
                    text += u'\n';
                foldSpace = true;
                continue;
            }
            if (name == QLatin1String("s"))
                text += QString(qMax(1, xml.attributes().value(QLatin1String("text:c")).toInt()), u' ');
            else if (name == QLatin1String("tab"))
                text += u'\t';
            else if (name == QLatin1String("line-break"))
                text += u'\n';
            foldSpace = name == QLatin1String("line-break");
            endsInWrittenSpace = false;
        } else if (xml.isEndElement()) {
            --depth;
            if (xml.name() == QLatin1String("p"))
                endParagraph();
        } else if (xml.isCharacters() && depth >= 2) {
            for (QChar c : xml.text()) {
                const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
                if (space && foldSpace)
                    continue;
                text += space ? QChar(u' ') : c;
                foldSpace = endsInWrittenSpace = space;
            }
        }
    }
    return text;
}

inline std::optional<TWorkbook> ReadOds(const QString &file, QString *error)
{
    const std::optional<QByteArray> content = UnzipEntry(file, QStringLiteral("content.xml"), error);
    if (!content)
        return std::nullopt;
    TWorkbook book;
    QXmlStreamReader xml(*content);
    int row = 0;
    int nextRow = 0;
    int col = 0;
    int tables = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("table:table")) {
            book.SheetNames << xml.attributes().value(QLatin1String("table:name")).toString();
            ++tables;
        } else if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("table:table-row") && tables == 1) {
            row = nextRow;
            nextRow += qMax(1, xml.attributes().value(QLatin1String("table:number-rows-repeated")).toInt());
            col = 0;
        } else if (xml.isStartElement() && tables == 1
                   && (xml.qualifiedName() == QLatin1String("table:table-cell")
                       || xml.qualifiedName() == QLatin1String("table:covered-table-cell"))) {
            const QXmlStreamAttributes attributes = xml.attributes();
            const int repeat = qMax(1, attributes.value(QLatin1String("table:number-columns-repeated")).toInt());
            const QString type = attributes.value(QLatin1String("office:value-type")).toString();
            TSheetCell cell;
            cell.IsNumber = type == QLatin1String("float");
            cell.Number = attributes.value(QLatin1String("office:value")).toDouble();
            cell.Text = OdsCellText(xml);
            if (cell.IsNumber)
                cell.Text.clear();
            for (int i = 0; i < repeat; ++i, ++col) {
                if (cell.IsNumber || !cell.Text.isEmpty())
                    book.Cells[{row, col}] = cell;
            }
        }
    }
    if (xml.hasError()) {
        *error = xml.errorString();
        return std::nullopt;
    }
    return book;
}
