// Text and XML writers of the viewer's grid.
#include "workspace/GridTextExport.h"

#include <QIODevice>
#include <QXmlStreamWriter>

namespace {

// Rows are gathered into one buffer and written in blocks of about this size.
constexpr qsizetype WriteBlock = 1 << 20;

bool NeedsQuotes(const QString &cell, QChar delimiter)
{
    // The loop returns at the first delimiter, double quote, CR or LF it meets. An empty cell
    // needs no quotes and is written as nothing.
    for (const QChar c : cell) {
        if (c == delimiter || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

void AppendQuotedCell(QString &line, const QString &cell, QChar delimiter)
{
    if (!NeedsQuotes(cell, delimiter)) {
        line += cell;
        return;
    }
    // Each double quote inside is doubled within the surrounding quotes, so a"b with a comma as
    // delimiter becomes "a""b".
    line += u'"';
    for (const QChar c : cell) {
        if (c == u'"')
            line += u'"';
        line += c;
    }
    line += u'"';
}

// Writes the buffer once it has grown to a block (or always when `last`).
TExportError Flush(QIODevice &out, QByteArray &buffer, bool last)
{
    // Below a block, and not the last call, the rows stay in the buffer. This keeps writes to
    // about 1 MiB each rather than one per row.
    if (buffer.size() < WriteBlock && !last)
        return std::nullopt;
    // A short write returns the device's error string, and the caller stops at once; the buffer is
    // cleared only after a full write.
    if (out.write(buffer) != buffer.size())
        return out.errorString();
    buffer.clear();
    return std::nullopt;
}

} // namespace

TExportError ExportGridToCsv(const TExportGrid &grid, const QString &fileName)
{
    // The lambda runs inside WriteExportFile. Any error it returns leaves the temporary file
    // unrenamed.
    return WriteExportFile(fileName, [&grid](QIODevice &out) -> TExportError {
        QByteArray buffer;
        QString line;
        for (int row = 0; row < grid.RowCount(); ++row) {
            // Each row starts with CR LF rather than ending with it, and row 0 and column 0, the
            // headers, are written too.
            line = QStringLiteral("\r\n");
            for (int col = 0; col < grid.ColCount(); ++col) {
                if (col > 0)
                    line += u',';
                AppendQuotedCell(line, grid.Cell(col, row), u',');
            }
            buffer += line.toUtf8();
            if (TExportError error = Flush(out, buffer, false))
                return error;
        }
        // The last flush writes whatever remains. An empty buffer writes zero bytes, which matches
        // its size and counts as success.
        return Flush(out, buffer, true);
    });
}

TExportError ExportGridToText(const QString &fileName, QChar separator, const TExportGrid &grid)
{
    return WriteExportFile(fileName, [&grid, separator](QIODevice &out) -> TExportError {
        QByteArray buffer;
        QString line;
        // Rows and columns start at 1 to skip the headers. A grid with only a header row gives an
        // empty file.
        for (int row = 1; row < grid.RowCount(); ++row) {
            line.clear();
            for (int col = 1; col < grid.ColCount(); ++col) {
                // Tab-separated files are read the way CSV files are, quotes
                // included; blank-separated text is for readers that split
                // at white space and know no quotes.
                if (separator == u'\t')
                    AppendQuotedCell(line, grid.Cell(col, row).trimmed(), separator);
                else
                    line += grid.Cell(col, row).trimmed();
                // The separator follows every cell, the last one too, so the cells 1 and 2 with a
                // blank separator become "1 2 " followed by CR LF.
                line += separator;
            }
            line += QStringLiteral("\r\n");
            buffer += line.toUtf8();
            if (TExportError error = Flush(out, buffer, false))
                return error;
        }
        return Flush(out, buffer, true);
    });
}

TExportError ExportGridToXml(const TExportGrid &grid, const QString &fileName)
{
    return WriteExportFile(fileName, [&grid](QIODevice &out) -> TExportError {
        // The first pass counts the non-empty cells because cellcount must be written before any
        // cell. Both passes skip the same empty cells, so the count matches the cells written.
        qint64 count = 0;
        for (int row = 0; row < grid.RowCount(); ++row) {
            for (int col = 0; col < grid.ColCount(); ++col)
                count += grid.Cell(col, row).isEmpty() ? 0 : 1;
        }
        QXmlStreamWriter xml(&out);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("CONFIG"));
        xml.writeStartElement(QStringLiteral("grid"));
        xml.writeAttribute(QStringLiteral("version"), QStringLiteral("3"));
        // Attributes written after writeEmptyElement attach to that element until the next element
        // starts.
        xml.writeEmptyElement(QStringLiteral("saveoptions"));
        xml.writeAttribute(QStringLiteral("create"), QStringLiteral("True"));
        xml.writeAttribute(QStringLiteral("content"), QStringLiteral("True"));
        xml.writeEmptyElement(QStringLiteral("design"));
        xml.writeAttribute(QStringLiteral("columncount"), QString::number(grid.ColCount()));
        xml.writeAttribute(QStringLiteral("rowcount"), QString::number(grid.RowCount()));
        xml.writeAttribute(QStringLiteral("fixedcols"), QStringLiteral("1"));
        xml.writeAttribute(QStringLiteral("fixedrows"), QStringLiteral("1"));
        xml.writeStartElement(QStringLiteral("content"));
        xml.writeStartElement(QStringLiteral("cells"));
        xml.writeAttribute(QStringLiteral("cellcount"), QString::number(count));
        qint64 number = 0;
        for (int row = 0; row < grid.RowCount(); ++row) {
            for (int col = 0; col < grid.ColCount(); ++col) {
                const QString text = grid.Cell(col, row);
                if (text.isEmpty())
                    continue;
                // Elements are named cell1, cell2 and so on in row-major order over the non-empty
                // cells only.
                xml.writeEmptyElement(QStringLiteral("cell%1").arg(++number));
                xml.writeAttribute(QStringLiteral("column"), QString::number(col));
                xml.writeAttribute(QStringLiteral("row"), QString::number(row));
                xml.writeAttribute(QStringLiteral("text"), text);
            }
        }
        // writeEndDocument closes every element still open: cells, content, grid and CONFIG.
        xml.writeEndDocument();
        // A failed device write shows up here, and the device's message becomes the error.
        if (xml.hasError())
            return out.errorString();
        return std::nullopt;
    });
}
