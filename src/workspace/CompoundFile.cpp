// The compound file layout: header, FAT sectors, DIFAT sectors, one
// directory sector, the mini FAT and then the stream's sectors (the stream
// itself, or the root entry's mini stream that holds it).
#include "workspace/CompoundFile.h"

#include "workspace/LittleEndian.h"

#include <QIODevice>

namespace {

constexpr quint32 FreeSect = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSect = 0xFFFFFFFD;
constexpr quint32 DifSect = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;

constexpr qint64 SectorSize = 512;
constexpr qint64 MiniSectorSize = 64;
constexpr qint64 MiniStreamCutoff = 4096;
constexpr qint64 IdsPerSector = SectorSize / 4;
constexpr qint64 HeaderDifatIds = 109;
constexpr qint64 DifatIdsPerSector = IdsPerSector - 1;  // the last one links the next DIFAT sector
constexpr qint64 DirEntrySize = 128;

qint64 Sectors(qint64 bytes, qint64 size)
{
    return (bytes + size - 1) / size;
}

void PadTo(QByteArray &out, qint64 multiple, char fill = 0)
{
    const qint64 rest = out.size() % multiple;
    if (rest)
        out.append(multiple - rest, fill);
}

struct TLayout {
    bool Mini = false;
    qint64 FatSectors = 0;
    qint64 DifatSectors = 0;
    qint64 MiniFatSectors = 0;
    qint64 DataSectors = 0;  // the stream's or the mini stream's sectors
    qint64 MiniSectors = 0;

    quint32 FirstDifat() const { return quint32(FatSectors); }
    quint32 Directory() const { return quint32(FatSectors + DifatSectors); }
    quint32 FirstMiniFat() const { return Directory() + 1; }
    quint32 FirstData() const { return FirstMiniFat() + quint32(MiniFatSectors); }
    qint64 Total() const { return FatSectors + DifatSectors + 1 + MiniFatSectors + DataSectors; }
};

TLayout Plan(qint64 streamSize)
{
    TLayout layout;
    layout.Mini = streamSize > 0 && streamSize < MiniStreamCutoff;
    if (layout.Mini) {
        layout.MiniSectors = Sectors(streamSize, MiniSectorSize);
        layout.MiniFatSectors = Sectors(layout.MiniSectors * 4, SectorSize);
        layout.DataSectors = Sectors(layout.MiniSectors * MiniSectorSize, SectorSize);
    } else {
        layout.DataSectors = Sectors(streamSize, SectorSize);
    }
    // The FAT also maps its own sectors and the DIFAT's: grow until it covers all.
    layout.FatSectors = 1;
    for (;;) {
        layout.DifatSectors =
            layout.FatSectors > HeaderDifatIds ? Sectors(layout.FatSectors - HeaderDifatIds, DifatIdsPerSector) : 0;
        const qint64 needed = Sectors(layout.Total(), IdsPerSector);
        if (needed <= layout.FatSectors)
            return layout;
        layout.FatSectors = needed;
    }
}

// A chain of `count` sectors from `first`, each pointing to the next.
void PutChain(QByteArray &out, quint32 first, qint64 count)
{
    for (qint64 i = 1; i <= count; ++i)
        Put32(out, i == count ? EndOfChain : first + quint32(i));
}

QByteArray Header(const TLayout &layout)
{
    QByteArray out;
    out.reserve(SectorSize);
    out += QByteArray::fromHex("D0CF11E0A1B11AE1");
    out.append(16, '\0');  // class id
    Put16(out, 0x003E);    // minor version
    Put16(out, 0x0003);    // major version: 512-byte sectors
    Put16(out, 0xFFFE);    // little-endian
    Put16(out, 9);         // sector shift
    Put16(out, 6);         // mini sector shift
    out.append(6, '\0');
    Put32(out, 0);  // directory sectors (always 0 in version 3)
    Put32(out, quint32(layout.FatSectors));
    Put32(out, layout.Directory());
    Put32(out, 0);  // transaction signature
    Put32(out, quint32(MiniStreamCutoff));
    Put32(out, layout.Mini ? layout.FirstMiniFat() : EndOfChain);
    Put32(out, quint32(layout.MiniFatSectors));
    Put32(out, layout.DifatSectors ? layout.FirstDifat() : EndOfChain);
    Put32(out, quint32(layout.DifatSectors));
    for (qint64 i = 0; i < HeaderDifatIds; ++i)
        Put32(out, i < layout.FatSectors ? quint32(i) : FreeSect);
    return out;
}

QByteArray Fat(const TLayout &layout)
{
    QByteArray out;
    out.reserve(layout.FatSectors * SectorSize);
    for (qint64 i = 0; i < layout.FatSectors; ++i)
        Put32(out, FatSect);
    for (qint64 i = 0; i < layout.DifatSectors; ++i)
        Put32(out, DifSect);
    Put32(out, EndOfChain);  // the directory
    PutChain(out, layout.FirstMiniFat(), layout.MiniFatSectors);
    PutChain(out, layout.FirstData(), layout.DataSectors);
    PadTo(out, SectorSize, char(0xFF));
    return out;
}

QByteArray Difat(const TLayout &layout)
{
    QByteArray out;
    qint64 fatSector = HeaderDifatIds;
    for (qint64 sector = 0; sector < layout.DifatSectors; ++sector) {
        for (qint64 i = 0; i < DifatIdsPerSector; ++i, ++fatSector)
            Put32(out, fatSector < layout.FatSectors ? quint32(fatSector) : FreeSect);
        const bool last = sector + 1 == layout.DifatSectors;
        Put32(out, last ? EndOfChain : layout.FirstDifat() + quint32(sector + 1));
    }
    return out;
}

void PutEntry(QByteArray &out, const QString &name, quint8 type, quint32 child, quint32 start, quint64 size)
{
    const qsizetype begin = out.size();
    for (const QChar c : name)
        Put16(out, c.unicode());
    out.append(64 - name.size() * 2, '\0');
    Put16(out, quint16((name.size() + 1) * 2));
    out += char(type);
    out += char(1);  // black: a tree of one node per level
    Put32(out, NoStream);
    Put32(out, NoStream);
    Put32(out, child);
    out.append(16 + 4 + 8 + 8, '\0');  // class id, state bits, creation and modification times
    Put32(out, start);
    Put64(out, size);
    Q_ASSERT(out.size() - begin == DirEntrySize);
}

QByteArray Directory(const TLayout &layout, const QString &streamName, qint64 streamSize)
{
    QByteArray out;
    const quint32 noData = EndOfChain;
    if (layout.Mini)
        PutEntry(out, QStringLiteral("Root Entry"), 5, 1, layout.FirstData(),
                 quint64(layout.MiniSectors * MiniSectorSize));
    else
        PutEntry(out, QStringLiteral("Root Entry"), 5, 1, noData, 0);
    const quint32 start = streamSize == 0 ? noData : layout.Mini ? 0 : layout.FirstData();
    PutEntry(out, streamName, 2, NoStream, start, quint64(streamSize));
    while (out.size() < SectorSize) {
        // Unused entries: all zero but for their three links.
        QByteArray unused(DirEntrySize, '\0');
        for (int at : {68, 72, 76})
            unused.replace(at, 4, QByteArray(4, char(0xFF)));
        out += unused;
    }
    return out;
}

QByteArray MiniFat(const TLayout &layout)
{
    QByteArray out;
    PutChain(out, 0, layout.MiniSectors);
    if (!out.isEmpty())
        PadTo(out, SectorSize, char(0xFF));
    return out;
}

} // namespace

bool WriteCompoundFile(QIODevice &out, const QString &streamName, const QByteArray &stream)
{
    Q_ASSERT(streamName.size() <= 31);
    const TLayout layout = Plan(stream.size());
    const auto write = [&out](const QByteArray &bytes) { return out.write(bytes) == bytes.size(); };
    if (!write(Header(layout)) || !write(Fat(layout)) || !write(Difat(layout))
        || !write(Directory(layout, streamName, stream.size())) || !write(MiniFat(layout)) || !write(stream))
        return false;
    // The last sector (of the stream or of the mini stream) is filled up.
    const qint64 padding = layout.DataSectors * SectorSize - stream.size();
    return padding == 0 || write(QByteArray(padding, '\0'));
}
