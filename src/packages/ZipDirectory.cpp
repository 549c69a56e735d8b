// Reading a zip's central directory: the end record (the last one in the
// file's tail that is whole and consistent, as libarchive picks it: padding
// after it is allowed, writers add some), for Zip64 archives the Zip64 end
// record it points to, then one fixed-size header per entry with its name.
// Every offset and length is checked against the file before it is used.
#include "packages/ZipDirectory.h"

#include <QIODevice>
#include <QtEndian>

namespace {

constexpr qint64 EndRecordSize = 22;
constexpr qint64 MaxCommentSize = 0xFFFF;
constexpr qint64 Zip64LocatorSize = 20;
constexpr qint64 Zip64EndRecordSize = 56;
constexpr qint64 HeaderSize = 46;
constexpr quint32 Unknown32 = 0xFFFFFFFF;
constexpr int MadeOnUnix = 3;

constexpr quint32 TypeMask = 0170000;
constexpr quint32 RegularType = 0100000;
constexpr quint32 FolderType = 0040000;
constexpr quint32 LinkType = 0120000;

template <typename T> T Little(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

// Reads exactly length bytes at offset, or nothing.
std::optional<QByteArray> ReadAt(QIODevice &file, qint64 offset, qint64 length)
{
    if (offset < 0 || !file.seek(offset))
        return std::nullopt;
    QByteArray bytes = file.read(length);
    if (bytes.size() != length)
        return std::nullopt;
    return bytes;
}

struct TDirectorySpan {
    quint64 Offset = 0;
    quint64 Size = 0;
};

std::optional<TDirectorySpan> FindDirectory(QIODevice &file)
{
    const qint64 size = file.size();
    const qint64 tailSize = std::min(size, EndRecordSize + MaxCommentSize);
    const std::optional<QByteArray> tail = ReadAt(file, size - tailSize, tailSize);
    if (!tail)
        return std::nullopt;
    // Whole, with its comment, and of an archive on one disk.
    const auto consistent = [&](qsizetype end) {
        return end + EndRecordSize <= tail->size() &&
               end + EndRecordSize + Little<quint16>(*tail, end + 20) <= tail->size() &&
               Little<quint16>(*tail, end + 4) == 0 && Little<quint16>(*tail, end + 6) == 0 &&
               Little<quint16>(*tail, end + 8) == Little<quint16>(*tail, end + 10);
    };
    for (qsizetype end = tail->lastIndexOf("PK\x05\x06"); end >= 0;
         end = end > 0 ? tail->lastIndexOf("PK\x05\x06", end - 1) : -1) {
        if (!consistent(end))
            continue;
        TDirectorySpan span{Little<quint32>(*tail, end + 16), Little<quint32>(*tail, end + 12)};
        const quint64 endAt = quint64(size - tailSize + end);
        if (span.Offset == Unknown32 || span.Size == Unknown32) {
            // Zip64: a locator just before the end record names the Zip64
            // end record, which holds the directory's real place.
            if (end < Zip64LocatorSize || tail->mid(end - Zip64LocatorSize, 4) != "PK\x06\x07")
                return std::nullopt;
            const auto recordAt = Little<quint64>(*tail, end - Zip64LocatorSize + 8);
            if (recordAt > quint64(size))
                return std::nullopt;
            const std::optional<QByteArray> record = ReadAt(file, qint64(recordAt), Zip64EndRecordSize);
            if (!record || !record->startsWith("PK\x06\x06"))
                return std::nullopt;
            span = {Little<quint64>(*record, 48), Little<quint64>(*record, 40)};
        }
        if (span.Offset > endAt || span.Size > endAt - span.Offset)
            return std::nullopt;
        return span;
    }
    return std::nullopt;
}

} // namespace

std::optional<QList<TZipDirectoryEntry>> ReadZipDirectory(QIODevice &file, qsizetype maxEntries)
{
    const std::optional<TDirectorySpan> span = FindDirectory(file);
    if (!span)
        return std::nullopt;
    QList<TZipDirectoryEntry> entries;
    quint64 at = span->Offset;
    const quint64 end = span->Offset + span->Size;
    while (at < end && entries.size() <= maxEntries) {
        const std::optional<QByteArray> header = ReadAt(file, qint64(at), HeaderSize);
        if (!header || !header->startsWith("PK\x01\x02"))
            return std::nullopt;
        const quint16 nameLength = Little<quint16>(*header, 28);
        const quint64 length = quint64(HeaderSize) + nameLength + Little<quint16>(*header, 30) +
                               Little<quint16>(*header, 32);
        if (length > end - at)
            return std::nullopt;
        const std::optional<QByteArray> name = ReadAt(file, qint64(at + HeaderSize), nameLength);
        if (!name)
            return std::nullopt;
        const bool madeOnUnix = static_cast<unsigned char>(header->at(5)) == MadeOnUnix;
        entries.append({*name, madeOnUnix ? (Little<quint32>(*header, 38) >> 16) & TypeMask : 0});
        at += length;
    }
    return entries;
}

bool IsSpecialUnixType(quint32 unixType)
{
    return unixType != 0 && unixType != RegularType && unixType != FolderType && unixType != LinkType;
}
