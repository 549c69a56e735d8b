// The zip layout (PKWARE's application note): a local header before each
// entry's data, the central directory with every entry's sizes and place,
// and the end record pointing at it. All numbers little-endian.
#include "workspace/TZipPackage.h"

#include "core/kelmorastrings.h"
#include "workspace/LittleEndian.h"

#include <QDateTime>
#include <QIODevice>
#include <zlib.h>

namespace {

constexpr quint32 LocalHeaderSignature = 0x04034b50;
constexpr quint32 DataDescriptorSignature = 0x08074b50;
constexpr quint32 CentralHeaderSignature = 0x02014b50;
constexpr quint32 EndRecordSignature = 0x06054b50;
constexpr quint16 VersionNeeded = 20;
constexpr quint16 MethodStored = 0;
constexpr quint16 MethodDeflated = 8;
constexpr quint16 FlagDataDescriptor = 0x0008;
// MaxSize is the largest value a 32-bit zip field holds. Write refuses any output that would pass
// it, so every size and offset later cast to quint32 fits.
constexpr quint64 MaxSize = 0xFFFFFFFF;
// The end record counts entries in 16-bit fields. PutLocalHeader stops at this many.
constexpr size_t MaxEntries = 0xFFFF;
// The deflate output buffer, sized once per deflated entry and refilled on each pass of Deflate.
constexpr qsizetype OutputBlock = 1 << 16;
// Fast deflate: the XML it packs shrinks almost as well as at the default level.
constexpr int DeflateLevel = 1;

// zlib's crc32 takes a uInt length, so the data is fed in slices of at most 2^30 bytes. The
// running checksum carries from slice to slice, so a call may continue a CRC begun earlier (start
// from 0).
quint32 Crc(quint32 crc, QByteArrayView data)
{
    while (!data.isEmpty()) {
        const qsizetype part = qMin<qsizetype>(data.size(), 1 << 30);
        crc = quint32(crc32(crc, reinterpret_cast<const Bytef *>(data.data()), uInt(part)));
        data = data.sliced(part);
    }
    return crc;
}

} // namespace

TZipPackage::TZipPackage(QIODevice &out)
    : out_(out)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    // DOS date: years since 1980 in bits 9 to 15, month in bits 5 to 8, day in bits 0 to 4. Seven
    // bits of year reach only 2107, hence the bound.
    dosDate_ = quint16(((qBound(1980, date.year(), 2107) - 1980) << 9) | (date.month() << 5) | date.day());
    // DOS time keeps seconds in five bits, so it counts two-second steps: 59 seconds is stored as
    // 29.
    dosTime_ = quint16((time.hour() << 11) | (time.minute() << 5) | (time.second() / 2));
}

TZipPackage::~TZipPackage()
{
    // A deflated entry begun but never ended (say, after a write error) still owns zlib state that
    // must be released.
    if (deflater_)
        deflateEnd(deflater_.get());
}

TExportError TZipPackage::Write(const QByteArray &bytes)
{
    // Checked before writing, so written_ never passes MaxSize. A short write returns the device's
    // error and leaves written_ unchanged.
    if (written_ + quint64(bytes.size()) > MaxSize)
        return rsZipTooLarge;
    if (out_.write(bytes) != bytes.size())
        return out_.errorString();
    written_ += quint64(bytes.size());
    return std::nullopt;
}

// The fields that the local header and the central directory share.
void TZipPackage::PutEntryFields(QByteArray &out, const TEntry &entry) const
{
    Put16(out, entry.Flags);
    Put16(out, entry.Method);
    Put16(out, dosTime_);
    Put16(out, dosDate_);
    Put32(out, entry.Crc);
    Put32(out, quint32(entry.Compressed));
    Put32(out, quint32(entry.Size));
    Put16(out, quint16(entry.Name.size()));
    Put16(out, 0);  // no extra field
}

TExportError TZipPackage::PutLocalHeader(const TEntry &entry)
{
    if (entries_.size() >= MaxEntries)
        return rsZipTooLarge;
    QByteArray header;
    Put32(header, LocalHeaderSignature);
    Put16(header, VersionNeeded);
    // With a data descriptor the checksum and sizes are still 0 here: they
    // follow the data.
    PutEntryFields(header, entry);
    header += entry.Name;
    return Write(header);
}

TExportError TZipPackage::AddStored(const QByteArray &name, const QByteArray &data)
{
    // A stored entry's checksum and sizes are known before its header. Offset is written_ before
    // the header, the place the central directory points at.
    TEntry entry{name, 0, MethodStored, Crc(0, data), quint64(data.size()), quint64(data.size()), written_};
    if (TExportError error = PutLocalHeader(entry))
        return error;
    if (TExportError error = Write(data))
        return error;
    entries_.push_back(entry);
    return std::nullopt;
}

TExportError TZipPackage::BeginDeflated(const QByteArray &name)
{
    Q_ASSERT(!deflater_);
    // Checksum and sizes start at 0 and are counted up by Deflate. The data-descriptor flag tells
    // readers to find them after the data.
    TEntry entry{name, FlagDataDescriptor, MethodDeflated, 0, 0, 0, written_};
    if (TExportError error = PutLocalHeader(entry))
        return error;
    // Pushed now, because Deflate and EndDeflated update entries_.back().
    entries_.push_back(entry);
    deflater_ = std::make_unique<z_stream_s>();
    // Raw deflate: zip keeps its own header and checksum.
    if (deflateInit2(deflater_.get(), DeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        deflater_.reset();
        return QStringLiteral("zlib could not start deflating");
    }
    compressed_.resize(OutputBlock);
    return std::nullopt;
}

TExportError TZipPackage::Deflate(QByteArrayView data, int flush)
{
    z_stream_s &z = *deflater_;
    TEntry &entry = entries_.back();
    // The checksum and size are of the uncompressed input, counted before it is compressed.
    entry.Crc = Crc(entry.Crc, data);
    entry.Size += quint64(data.size());
    if (entry.Size > MaxSize)
        return rsZipTooLarge;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    z.avail_in = uInt(data.size());
    int status = Z_OK;
    // With Z_NO_FLUSH, deflate is called until it leaves buffer space unused, meaning it has taken
    // all input. With Z_FINISH, it keeps going until Z_STREAM_END. Each filled block goes straight
    // to the device.
    do {
        z.next_out = reinterpret_cast<Bytef *>(compressed_.data());
        z.avail_out = uInt(compressed_.size());
        status = deflate(&z, flush);
        if (status == Z_STREAM_ERROR)
            return QStringLiteral("zlib failed while deflating");
        const qsizetype produced = compressed_.size() - qsizetype(z.avail_out);
        entry.Compressed += quint64(produced);
        if (TExportError error = Write(QByteArray::fromRawData(compressed_.constData(), produced)))
            return error;
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    return std::nullopt;
}

TExportError TZipPackage::Append(QByteArrayView data)
{
    Q_ASSERT(deflater_);
    // zlib counts its input in 32 bits.
    while (!data.isEmpty()) {
        const qsizetype part = qMin<qsizetype>(data.size(), 1 << 30);
        if (TExportError error = Deflate(data.first(part), Z_NO_FLUSH))
            return error;
        data = data.sliced(part);
    }
    return std::nullopt;
}

TExportError TZipPackage::EndDeflated()
{
    Q_ASSERT(deflater_);
    // An empty Z_FINISH call flushes what zlib still holds. The stream is ended even on error, so
    // the destructor does not end it a second time.
    TExportError error = Deflate({}, Z_FINISH);
    deflateEnd(deflater_.get());
    deflater_.reset();
    if (error)
        return error;
    const TEntry &entry = entries_.back();
    QByteArray descriptor;
    // The descriptor repeats the finished checksum and both sizes that the local header left as 0.
    Put32(descriptor, DataDescriptorSignature);
    Put32(descriptor, entry.Crc);
    Put32(descriptor, quint32(entry.Compressed));
    Put32(descriptor, quint32(entry.Size));
    return Write(descriptor);
}

TExportError TZipPackage::Finish()
{
    Q_ASSERT(!deflater_);
    // The directory starts where the last entry's data ended.
    const quint64 directoryOffset = written_;
    QByteArray directory;
    for (const TEntry &entry : entries_) {
        Put32(directory, CentralHeaderSignature);
        // The "made by" field shares the value 20 with "version needed".
        Put16(directory, VersionNeeded);  // made by: MS-DOS attributes, zip 2.0
        Put16(directory, VersionNeeded);
        PutEntryFields(directory, entry);
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, quint32(entry.Offset));
        directory += entry.Name;
    }
    QByteArray end;
    Put32(end, EndRecordSignature);
    Put16(end, 0);  // this disk
    Put16(end, 0);  // the directory's disk
    // A single-disk archive: the entries on this disk and the total are the same count.
    Put16(end, quint16(entries_.size()));
    Put16(end, quint16(entries_.size()));
    Put32(end, quint32(directory.size()));
    Put32(end, quint32(directoryOffset));
    Put16(end, 0);  // comment
    // The directory goes through Write first, so the size check covers it as well as the end
    // record.
    if (TExportError error = Write(directory))
        return error;
    return Write(end);
}
