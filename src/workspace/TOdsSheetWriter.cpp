// The package holds only what a spreadsheet program needs to open it: the
// stored mimetype first, the manifest, and content.xml without styles, so
// every cell shows in the reader's default format.
#include "workspace/TOdsSheetWriter.h"

#include <charconv>

namespace {

// EndRow hands xml_ to the deflated entry only once it holds at least this many bytes. The
// constructor reserves this plus 64 KiB, leaving headroom for the row that crosses the threshold.
constexpr qsizetype ContentBlock = 1 << 20;

// The constructor writes this as the first, stored entry; the manifest repeats the same type for
// the package root.
const QByteArray MimeType = QByteArrayLiteral("application/vnd.oasis.opendocument.spreadsheet");

// Only the package root and content.xml are listed, since those are the only other entries the
// writer adds.
const QByteArray Manifest = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">\n"
    " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
    " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
    "</manifest:manifest>\n");

// Opens the document and the spreadsheet only; the constructor opens the table with the escaped
// sheet name, and ContentEnd closes all of it.
const QByteArray ContentStart = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\">"
    "<office:body><office:spreadsheet>");

// Closes the table the constructor opened, so Finish must come once, after the last row.
const QByteArray ContentEnd = QByteArrayLiteral("</table:table></office:spreadsheet></office:body></office:document-content>\n");

void PutNumber(QByteArray &out, qint64 value)
{
    // The decimal digits of a count, for the repeated-rows, repeated-columns and spaces
    // attributes.
    out += QByteArray::number(value);
}

bool IsXmlChar(char16_t c)
{
    // Tests one UTF-16 unit: below 0x20 only tab, newline and CR pass; from 0x20 on everything
    // passes except 0xFFFE and 0xFFFF, surrogate units included.
    return c >= 0x20 ? c < 0xFFFE : (c == u'\t' || c == u'\n' || c == u'\r');
}

// Characters of an attribute value or of text between tags. Characters XML
// cannot carry (most control characters) become U+FFFD.
void PutEscaped(QByteArray &out, QStringView text)
{
    // plainFrom is where the run not yet copied begins. Whole runs between entities go through one
    // toUtf8 call, and a surrogate pair inside a run converts as one character.
    qsizetype plainFrom = 0;
    const auto flushPlain = [&](qsizetype to) {
        if (to > plainFrom)
            out += text.sliced(plainFrom, to - plainFrom).toUtf8();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char *entity = nullptr;
        switch (c) {
        case u'&': entity = "&amp;"; break;
        case u'<': entity = "&lt;"; break;
        case u'>': entity = "&gt;"; break;
        case u'"': entity = "&quot;"; break;
        default:
            if (!IsXmlChar(c) && !QChar::isSurrogate(c))
                entity = "\xEF\xBF\xBD";
        }
        if (entity) {
            flushPlain(i);
            out += entity;
            // For example "a<b": at i = 1 the run "a" is flushed, "&lt;" is appended and plainFrom
            // becomes 2; the final flush copies "b".
            plainFrom = i + 1;
        }
    }
    flushPlain(text.size());
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// A cell's text, a paragraph for each of its lines as spreadsheet programs
// write them. Readers fold runs of white space and drop it at a paragraph's
// ends, so tabs and every space that could be folded go as elements.
void PutParagraphs(QByteArray &out, QStringView text)
{
    // Every cell gets at least one paragraph, so empty text gives an empty text:p.
    out += "<text:p>";
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype to = from;
        // Scans to the next space, tab or line break; the word before it is escaped as it stands.
        while (to < text.size() && !IsBlank(text[to]))
            ++to;
        PutEscaped(out, text.sliced(from, to - from));
        if (to == text.size())
            break;
        const QChar c = text[to];
        if (c == u'\t') {
            out += "<text:tab/>";
            from = to + 1;
        } else if (c != u' ') {
            out += "</text:p><text:p>";
            from = to + (c == u'\r' && to + 1 < text.size() && text[to + 1] == u'\n' ? 2 : 1);
        } else {
            qsizetype end = to;
            while (end < text.size() && text[end] == u' ')
                ++end;
            const qsizetype spaces = end - to;
            // A single space with a non-blank character on both sides cannot be folded or dropped,
            // so it goes literally. Next to a paragraph end, tab or break it would be lost, so it
            // goes as text:s. Longer runs always go as one counted element: "a   b" gives a,
            // text:s with c="3", then b.
            const bool between = to > 0 && !IsBlank(text[to - 1]) && end < text.size() && !IsBlank(text[end]);
            if (spaces == 1 && between) {
                out += ' ';
            } else if (spaces == 1) {
                out += "<text:s/>";
            } else {
                out += "<text:s text:c=\"";
                PutNumber(out, spaces);
                out += "\"/>";
            }
            from = end;
        }
    }
    out += "</text:p>";
}

} // namespace

// Each package step runs only while no earlier one has failed, and the first error waits for
// Finish. The XML head is built either way; columns is at least 1, so the column element is never
// repeated zero times.
TOdsSheetWriter::TOdsSheetWriter(QIODevice &out, const QString &sheetName, int columns)
    : zip_(out)
{
    Note(zip_.AddStored(QByteArrayLiteral("mimetype"), MimeType));
    if (!error_)
        Note(zip_.AddStored(QByteArrayLiteral("META-INF/manifest.xml"), Manifest));
    if (!error_)
        Note(zip_.BeginDeflated(QByteArrayLiteral("content.xml")));
    xml_.reserve(ContentBlock + (1 << 16));
    xml_ += ContentStart;
    xml_ += "<table:table table:name=\"";
    PutEscaped(xml_, sheetName);
    xml_ += "\"><table:table-column table:number-columns-repeated=\"";
    PutNumber(xml_, qMax(1, columns));
    xml_ += "\"/>";
}

void TOdsSheetWriter::Note(TExportError error)
{
    // Only the first error is kept, so Finish reports the cause rather than its consequences.
    if (error && !error_)
        error_ = std::move(error);
}

// With atLeast 0 everything left is flushed. After an error the buffer is still cleared, so memory
// stays bounded while the caller goes on adding rows.
void TOdsSheetWriter::FlushContent(qsizetype atLeast)
{
    if (xml_.size() < atLeast)
        return;
    if (!error_)
        Note(zip_.Append(xml_));
    xml_.resize(0);
}

void TOdsSheetWriter::AddEmptyRows(int count)
{
    // A zero or negative count writes nothing; otherwise the whole run is one repeated row holding
    // one empty cell.
    if (count <= 0)
        return;
    xml_ += "<table:table-row table:number-rows-repeated=\"";
    PutNumber(xml_, count);
    xml_ += "\"><table:table-cell/></table:table-row>";
}

void TOdsSheetWriter::BeginRow()
{
    xml_ += "<table:table-row>";
    // Resets the per-row state, so BeginRow must come before a row's cells.
    pendingEmpty_ = 0;
    rowHasCell_ = false;
}

void TOdsSheetWriter::AddEmptyCells(int count)
{
    // Only counted: empty cells at the end of a row are never written.
    pendingEmpty_ += count;
}

// Empty cells are written only when a filled one follows them.
void TOdsSheetWriter::PutPendingCells()
{
    // Set here so that EndRow adds no placeholder cell.
    rowHasCell_ = true;
    if (pendingEmpty_ == 1) {
        xml_ += "<table:table-cell/>";
    } else if (pendingEmpty_ > 1) {
        xml_ += "<table:table-cell table:number-columns-repeated=\"";
        PutNumber(xml_, pendingEmpty_);
        xml_ += "\"/>";
    }
    pendingEmpty_ = 0;
}

void TOdsSheetWriter::AddNumber(double value, QStringView shown)
{
    PutPendingCells();
    // The shortest text that reads back as the same double.
    char digits[32];
    // Without a format argument, to_chars gives the shortest round-trip text. office:value carries
    // the exact number, while the paragraph carries the text the viewer showed.
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    xml_ += "<table:table-cell office:value-type=\"float\" office:value=\"";
    xml_.append(digits, end - digits);
    xml_ += "\">";
    PutParagraphs(xml_, shown);
    xml_ += "</table:table-cell>";
}

void TOdsSheetWriter::AddText(QStringView text)
{
    PutPendingCells();
    xml_ += "<table:table-cell office:value-type=\"string\">";
    PutParagraphs(xml_, text);
    xml_ += "</table:table-cell>";
}

void TOdsSheetWriter::EndRow()
{
    // A table row must hold at least one cell, so a row with no filled cell gets one empty cell.
    if (!rowHasCell_)
        xml_ += "<table:table-cell/>";
    xml_ += "</table:table-row>";
    // Flushing only between rows keeps each row whole in the buffer.
    FlushContent(ContentBlock);
}

TExportError TOdsSheetWriter::Finish()
{
    // The content is finished and flushed first; the deflated entry and the package are closed
    // only while no error has been met, and error_ stays empty when all went well.
    xml_ += ContentEnd;
    FlushContent(0);
    if (!error_)
        Note(zip_.EndDeflated());
    if (!error_)
        Note(zip_.Finish());
    return error_;
}
