// The central-directory reader on zips written by libarchive and then
// reshaped the ways real writers do (padding, a comment, Zip64 end records)
// or broken: it finds every entry and its Unix type, or says it cannot.
#include "packages/ZipDirectory.h"
#include "support/PluginArchives.h"
#include "support/TestFiles.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Writes the low size bytes of value, least significant first, as zip stores numbers; higher bits
// are dropped, so LittleBytes(0x0102, 4) gives 02 01 00 00.
QByteArray LittleBytes(quint64 value, int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The archive without libarchive's padding: it ends with its end record.
QByteArray Unpadded(const QByteArray &zip)
{
    // An end record with no comment is 22 bytes long, so the archive is cut 22 bytes after its
    // last mark.
    return zip.left(zip.lastIndexOf("PK\x05\x06") + 22);
}

// The same archive with a Zip64 end record and locator before its end
// record, which then leaves the directory's place to them.
QByteArray WithZip64Records(const QByteArray &zip)
{
    // Takes the entry count, directory size and directory offset from fields 10, 12 and 16 of the
    // end record, which must be the archive's last 22 bytes.
    const qsizetype end = zip.size() - 22;
    const quint32 size = qFromLittleEndian<quint32>(zip.constData() + end + 12);
    const quint32 offset = qFromLittleEndian<quint32>(zip.constData() + end + 16);
    const quint16 count = qFromLittleEndian<quint16>(zip.constData() + end + 10);
    const QByteArray record = "PK\x06\x06" + LittleBytes(44, 8) + LittleBytes(45, 2) + LittleBytes(45, 2) +
                              LittleBytes(0, 4) + LittleBytes(0, 4) + LittleBytes(count, 8) +
                              LittleBytes(count, 8) + LittleBytes(size, 8) + LittleBytes(offset, 8);
    // The locator finds the Zip64 record at offset end, because the record is placed where the old
    // end record began.
    const QByteArray locator = "PK\x06\x07" + LittleBytes(0, 4) + LittleBytes(quint64(end), 8) + LittleBytes(1, 4);
    QByteArray endRecord = zip.mid(end);
    // 0xFFFFFFFF in the end record's size and offset tells a reader to take those values from the
    // Zip64 record.
    qToLittleEndian<quint32>(0xFFFFFFFF, endRecord.data() + 12);
    qToLittleEndian<quint32>(0xFFFFFFFF, endRecord.data() + 16);
    return zip.left(end) + record + locator + endRecord;
}

TEST(ZipDirectoryTest, FindsEveryEntryOrSaysItCannot)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/p.zip";
    ASSERT_TRUE(WriteZip(file, {ZipFile("info.ini", "x"), ZipFolder("scripts/"), ZipPipe("scripts/fifo"),
                                ZipDevice("dev"), ZipLink("link", "info.ini")}));
    const QByteArray padded = ReadBytes(file);
    const QByteArray zip = Unpadded(padded);
    const QByteArray comment("PK\x05\x06 a fake end record");
    QByteArray commented = zip;
    // The end record's last two bytes hold the comment length, and only the low byte is set. The
    // comment is 22 bytes long, so its mark sits exactly where an end record with no comment would
    // begin.
    commented[commented.size() - 2] = char(comment.size());  // the comment's length
    commented += comment;
    // The cut case drops 40 bytes: the 22-byte end record and the last 18 bytes of the directory.
    const struct {
        const char *What;
        QByteArray Bytes;
        bool Readable;
    } cases[] = {
        {"as written, padded", padded, true},
        {"unpadded", zip, true},
        {"a comment holding an end record's mark", commented, true},
        {"Zip64 end records", WithZip64Records(zip), true},
        {"cut inside the directory", zip.left(zip.size() - 40), false},
        {"no zip", QByteArray("PK\x05\x06 just the mark"), false},
        {"empty", QByteArray(), false},
    };
    const QList<QByteArray> names{"info.ini", "scripts/", "scripts/fifo", "dev", "link"};
    // The Unix file-type bits of each entry in order, as in st_mode: regular file, folder, FIFO,
    // character device and symbolic link.
    const QList<quint32> types{0100000, 0040000, 0010000, 0020000, 0120000};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        QByteArray bytes = c.Bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        const std::optional<QList<TZipDirectoryEntry>> entries = ReadZipDirectory(buffer, 100);
        ASSERT_EQ(entries.has_value(), c.Readable);
        if (!entries)
            continue;
        ASSERT_EQ(entries->size(), names.size());
        for (qsizetype i = 0; i < names.size(); ++i) {
            EXPECT_EQ(entries->at(i).Name, names[i]);
            EXPECT_EQ(entries->at(i).UnixType, types[i]) << names[i].constData();
            EXPECT_EQ(IsSpecialUnixType(entries->at(i).UnixType), i == 2 || i == 3) << names[i].constData();
        }
    }
}

TEST(ZipDirectoryTest, ReadsOneEntryPastTheBoundAndNoMore)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/many.zip";
    std::vector<TZipEntry> entries;
    for (int n = 0; n < 50; ++n)
        entries.push_back(ZipFile(QStringLiteral("f%1").arg(n), "x"));
    ASSERT_TRUE(WriteZip(file, entries));
    QFile zip(file);
    ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
    // With 50 entries and a bound of 10, the reader stops after 11 entries. With a bound of 50,
    // nothing lies past the bound, so all 50 come back.
    EXPECT_EQ(ReadZipDirectory(zip, 10).value_or(QList<TZipDirectoryEntry>()).size(), 11);
    EXPECT_EQ(ReadZipDirectory(zip, 50).value_or(QList<TZipDirectoryEntry>()).size(), 50);
}

} // namespace
