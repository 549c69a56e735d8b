// Building the BIFF8 Workbook stream. Every record is a 2-byte type, a
// 2-byte length and at most 8224 bytes of data; longer data (the shared
// string table) goes on in CONTINUE records. All numbers are little-endian.
#include "workspace/TBiff8Workbook.h"

#include "workspace/LittleEndian.h"

#include <QtEndian>
#include <cstring>

namespace {

enum : quint16 {
    rtBof = 0x0809,
    rtEof = 0x000A,
    rtCodePage = 0x0042,
    rtWindow1 = 0x003D,
    rtDateMode = 0x0022,
    rtFont = 0x0031,
    rtXf = 0x00E0,
    rtStyle = 0x0293,
    rtBoundSheet = 0x0085,
    rtSst = 0x00FC,
    rtExtSst = 0x00FF,
    rtContinue = 0x003C,
    rtDimensions = 0x0200,
    rtWindow2 = 0x023E,
    rtNumber = 0x0203,
    rtLabelSst = 0x00FD,
};

constexpr qsizetype MaxRecordData = 8224;
// Fifteen style formats come first; cells use the first cell format after them.
constexpr int StyleXfCount = 15;
constexpr quint16 CellXf = StyleXfCount;
constexpr quint16 Utf16CodePage = 1200;

// What every cell record starts with: its type and data length, then the
// cell's row, column and format. The size given is the whole record's.
constexpr qsizetype CellHeaderSize = 10;

void PutCellHeader(char *record, quint16 type, qsizetype size, int row, int col)
{
    qToLittleEndian(type, record);
    qToLittleEndian(quint16(size - 4), record + 2);
    qToLittleEndian(quint16(row), record + 4);
    qToLittleEndian(quint16(col), record + 6);
    qToLittleEndian(CellXf, record + 8);
}

void PutRecord(QByteArray &out, quint16 type, const QByteArray &data)
{
    Q_ASSERT(data.size() <= MaxRecordData);
    Put16(out, type);
    Put16(out, quint16(data.size()));
    out += data;
}

bool FitsOneByte(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

// The characters from `from` on, one byte each or UTF-16.
void PutChars(QByteArray &out, const QString &text, qsizetype from, qsizetype count, bool wide)
{
    for (qsizetype i = from; i < from + count; ++i) {
        if (wide)
            Put16(out, text[i].unicode());
        else
            Put8(out, quint8(text[i].unicode()));
    }
}

// A short string with a one-byte length (sheet and font names).
void PutShortString(QByteArray &out, const QString &text)
{
    const bool wide = !FitsOneByte(text);
    Put8(out, quint8(text.size()));
    Put8(out, wide ? 1 : 0);
    PutChars(out, text, 0, text.size(), wide);
}

QByteArray Bof(quint16 kind)
{
    QByteArray data;
    Put16(data, 0x0600);  // BIFF8
    Put16(data, kind);
    Put16(data, 0x0DBB);  // build
    Put16(data, 0x07CC);  // year
    Put32(data, 0);       // file history
    Put32(data, 0x0006);  // lowest version that can read it
    return data;
}

QByteArray Font()
{
    QByteArray data;
    Put16(data, 200);     // 10 points, in twips
    Put16(data, 0);       // no attributes
    Put16(data, 0x7FFF);  // automatic colour
    Put16(data, 400);     // normal weight
    Put16(data, 0);       // no super- or subscript
    Put8(data, 0);        // no underline
    Put8(data, 0);        // family
    Put8(data, 0);        // character set
    Put8(data, 0);
    PutShortString(data, QStringLiteral("Arial"));
    return data;
}

// A style format, or a cell format based on the Normal style.
QByteArray Xf(bool style)
{
    QByteArray data;
    Put16(data, 0);                        // font 0
    Put16(data, 0);                        // General number format
    Put16(data, style ? 0xFFF5 : 0x0001);  // locked; style, or the parent style 0
    Put8(data, 0x20);                      // aligned at the bottom
    Put8(data, 0);                         // no rotation
    Put8(data, 0);                         // no indent
    Put8(data, 0);                         // attributes as in the parent
    Put32(data, 0);                        // no borders
    Put32(data, 0);
    Put16(data, 0x20C0);  // automatic pattern colours
    return data;
}

// The shared string table in SST and CONTINUE records, with the EXTSST
// record that indexes it. Strings may be split across records, but never
// within a character or their header, and each continuation repeats the
// one-byte-or-UTF-16 flag.
class TSstWriter {
public:
    TSstWriter(QByteArray &out, quint32 uses, qsizetype count) : out_(out)
    {
        Put32(data_, uses);
        Put32(data_, quint32(count));
        bucketSize_ = qMax<qsizetype>(8, count / 128 + 1);
    }

    void Add(qsizetype index, const QString &text)
    {
        const bool wide = !FitsOneByte(text);
        const qsizetype charSize = wide ? 2 : 1;
        if (Room() < 3 + charSize)
            Close(rtContinue);
        if (index % bucketSize_ == 0) {
            const qint64 at = out_.size() + 4 + data_.size();
            Put32(index_, quint32(at));
            Put16(index_, quint16(4 + data_.size()));
            Put16(index_, 0);
        }
        Put16(data_, quint16(text.size()));
        Put8(data_, wide ? 1 : 0);
        qsizetype done = 0;
        while (done < text.size()) {
            const qsizetype fit = qMin(text.size() - done, Room() / charSize);
            PutChars(data_, text, done, fit, wide);
            done += fit;
            if (done < text.size()) {
                Close(rtContinue);
                Put8(data_, wide ? 1 : 0);
            }
        }
    }

    void Finish()
    {
        Close(rtContinue);
        QByteArray ext;
        Put16(ext, quint16(bucketSize_));
        ext += index_;
        PutRecord(out_, rtExtSst, ext);
    }

private:
    qsizetype Room() const { return MaxRecordData - data_.size(); }

    void Close(quint16 next)
    {
        PutRecord(out_, type_, data_);
        data_.clear();
        type_ = next;
    }

    QByteArray &out_;
    QByteArray data_;
    QByteArray index_;
    quint16 type_ = rtSst;
    qsizetype bucketSize_ = 8;
};

} // namespace

TBiff8Workbook::TBiff8Workbook(QString sheetName) : sheetName_(std::move(sheetName)) {}

void TBiff8Workbook::NoteCell(int row, int col)
{
    Q_ASSERT(row >= 0 && row < MaxRows && col >= 0 && col < MaxCols);
    if (firstRow_ < 0) {
        firstRow_ = row;
        firstCol_ = lastCol_ = col;
    }
    lastRow_ = row;
    firstCol_ = qMin(firstCol_, col);
    lastCol_ = qMax(lastCol_, col);
}

void TBiff8Workbook::AddNumber(int row, int col, double value)
{
    NoteCell(row, col);
    // A million of these make a large export: one append each.
    char record[CellHeaderSize + 8];
    PutCellHeader(record, rtNumber, sizeof record, row, col);
    qToLittleEndian(value, record + CellHeaderSize);
    cells_.append(record, sizeof record);
}

void TBiff8Workbook::AddText(int row, int col, const QString &text)
{
    Q_ASSERT(text.size() <= MaxTextLength);
    NoteCell(row, col);
    auto found = stringIndex_.constFind(text);
    if (found == stringIndex_.constEnd()) {
        found = stringIndex_.insert(text, quint32(strings_.size()));
        strings_.append(text);
    }
    ++stringUses_;
    char record[CellHeaderSize + 4];
    PutCellHeader(record, rtLabelSst, sizeof record, row, col);
    qToLittleEndian(*found, record + CellHeaderSize);
    cells_.append(record, sizeof record);
}

QByteArray TBiff8Workbook::Stream() const
{
    QByteArray out;
    PutRecord(out, rtBof, Bof(0x0005));
    QByteArray codePage;
    Put16(codePage, Utf16CodePage);
    PutRecord(out, rtCodePage, codePage);
    QByteArray window;
    for (quint16 value : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        Put16(window, value);
    PutRecord(out, rtWindow1, window);
    PutRecord(out, rtDateMode, QByteArray(2, '\0'));
    // Font index 4 does not exist in this format: four fonts make 0 to 3.
    for (int i = 0; i < 4; ++i)
        PutRecord(out, rtFont, Font());
    for (int i = 0; i < StyleXfCount; ++i)
        PutRecord(out, rtXf, Xf(true));
    PutRecord(out, rtXf, Xf(false));
    QByteArray normal;
    Put16(normal, 0x8000);  // built-in style on format 0
    Put8(normal, 0);        // Normal
    Put8(normal, 0xFF);
    PutRecord(out, rtStyle, normal);

    const qsizetype sheetOffsetAt = out.size() + 4;
    QByteArray sheet;
    Put32(sheet, 0);  // the sheet's offset, set below
    Put8(sheet, 0);   // visible
    Put8(sheet, 0);   // worksheet
    PutShortString(sheet, sheetName_);
    PutRecord(out, rtBoundSheet, sheet);

    TSstWriter sst(out, stringUses_, strings_.size());
    for (qsizetype i = 0; i < strings_.size(); ++i)
        sst.Add(i, strings_[i]);
    sst.Finish();
    PutRecord(out, rtEof, {});

    qToLittleEndian(quint32(out.size()), out.data() + sheetOffsetAt);
    out += Sheet();
    return out;
}

QByteArray TBiff8Workbook::Sheet() const
{
    QByteArray out;
    PutRecord(out, rtBof, Bof(0x0010));
    QByteArray dimensions;
    const bool empty = firstRow_ < 0;
    Put32(dimensions, empty ? 0 : quint32(firstRow_));
    Put32(dimensions, empty ? 0 : quint32(lastRow_ + 1));
    Put16(dimensions, empty ? 0 : quint16(firstCol_));
    Put16(dimensions, empty ? 0 : quint16(lastCol_ + 1));
    Put16(dimensions, 0);
    PutRecord(out, rtDimensions, dimensions);
    out += cells_;
    QByteArray window;
    Put16(window, 0x06B6);  // grid lines, headers, zeros, default header colour, outline symbols, selected
    Put16(window, 0);       // top row
    Put16(window, 0);       // left column
    Put32(window, 0x40);    // header colour: default
    Put16(window, 0);       // zoom in page break preview: default
    Put16(window, 0);       // zoom: default
    Put32(window, 0);
    PutRecord(out, rtWindow2, window);
    PutRecord(out, rtEof, {});
    return out;
}
