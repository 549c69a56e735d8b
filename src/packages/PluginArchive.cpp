// The plug-in archive's unpacker.
#include "packages/PluginArchive.h"

#include "packages/PluginStrings.h"
#include "packages/ZipDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// Files get owner read and write and read for everyone else, which is mode 0644.
constexpr QFileDevice::Permissions FileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// Folders get the file bits plus execute for all, which is mode 0755, so their contents can be
// listed and entered.
constexpr QFileDevice::Permissions FolderMode = FileMode | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                QFileDevice::ExeOther;

// Used as the deleter of the reader's unique_ptr, so every early return below frees the libarchive
// reader.
struct ArchiveCloser {
    void operator()(archive *a) const { archive_read_free(a); }
};

// The 64 KiB block sits in the struct that libarchive's callbacks share. The pointer ReadBlock
// hands out must stay valid until the next read, so the struct is kept on the heap for as long as
// the reader lives.
struct TReadBuffer {
    QFile *File;
    char Data[64 * 1024];
};

la_ssize_t ReadBlock(archive *a, void *client, const void **block)
{
    auto *buffer = static_cast<TReadBuffer *>(client);
    // A read of 0 bytes returns 0, which libarchive takes as the end of the archive.
    const qint64 read = buffer->File->read(buffer->Data, sizeof buffer->Data);
    if (read < 0) {
        // The QFile's error text is stored in the reader, so archive_error_string later reports
        // why the read failed.
        archive_set_error(a, EIO, "%s", buffer->File->errorString().toUtf8().constData());
        return -1;
    }
    *block = buffer->Data;
    return read;
}

la_int64_t SeekTo(archive *, void *client, la_int64_t offset, int whence)
{
    QFile *file = static_cast<TReadBuffer *>(client)->File;
    // Each whence value sets the base: for example, SEEK_END with offset -22 on a 1000-byte file
    // seeks to 978.
    const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->pos() : file->size();
    if (!file->seek(base + offset))
        return ARCHIVE_FATAL;
    return file->pos();
}

QString EntryName(archive_entry *entry)
{
    // The UTF-8 form of the name is tried first, then the local 8-bit form. An entry with neither
    // form gets an empty name, which CheckEntryName refuses.
    if (const char *utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    if (const char *local = archive_entry_pathname(entry))
        return QString::fromLocal8Bit(local);
    return QString();
}

QString Refused(const QString &name, const QString &reason)
{
    return rsArchiveEntryRefused.arg(name, reason);
}

// Makes each missing folder of the relative path below root with mode 0755;
// false when a part of it is already a file.
bool MakeFolders(const QString &root, const QString &relative)
{
    // For root "/s" and relative "a/b", this makes "/s/a" and then "/s/a/b", skipping any part
    // that is already a folder.
    QString path = root;
    for (const QString &part : relative.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        const QFileInfo info(path);
        if (info.isDir())
            continue;
        // An existing file or link at the path, or a failed mkdir, stops the walk; folders made
        // before that point stay.
        if (info.exists() || info.isSymLink() || !QDir().mkdir(path))
            return false;
        QFile::setPermissions(path, FolderMode);
    }
    return true;
}

struct TWritten {
    std::optional<QString> Error;
    bool TooLarge = false;
    qint64 Bytes = 0;
};

// Writes the entry's data, but never more than room bytes: the sizes an
// archive declares are not what its data unpacks to.
TWritten WriteEntryData(archive *a, const QString &target, qint64 room)
{
    TWritten result;
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.Error = file.errorString();
        return result;
    }
    char buffer[64 * 1024];
    for (;;) {
        const la_ssize_t read = archive_read_data(a, buffer, sizeof buffer);
        if (read == 0)
            break;
        if (read < 0) {
            result.Error = QString::fromUtf8(archive_error_string(a));
            return result;
        }
        // Bytes are counted before they are written, so the chunk that goes past the room is never
        // written. With room 100, the first 64 KiB chunk already sets TooLarge.
        result.Bytes += read;
        if (result.Bytes > room) {
            result.TooLarge = true;
            return result;
        }
        if (file.write(buffer, read) != read) {
            result.Error = file.errorString();
            return result;
        }
    }
    if (!file.flush()) {
        result.Error = file.errorString();
        return result;
    }
    // The file is closed before its mode is set, and only after a successful flush, so a failed
    // write leaves the mode unset.
    file.close();
    file.setPermissions(FileMode);
    return result;
}

// What the central directory tells before anything is unpacked: too many
// entries, or a pipe that libarchive would hand over as a plain file.
std::optional<QString> CheckDirectory(QFile &in, const TPluginArchiveLimits &limits)
{
    // The limit is passed to the directory reader as well; a directory that cannot be read is
    // reported as no zip directory.
    const std::optional<QList<TZipDirectoryEntry>> directory = ReadZipDirectory(in, limits.MaxEntries);
    if (!directory)
        return rsArchiveUnreadable.arg(in.fileName(), rsNoZipDirectory);
    if (directory->size() > limits.MaxEntries)
        return rsArchiveTooManyEntries.arg(in.fileName()).arg(limits.MaxEntries);
    for (const TZipDirectoryEntry &entry : *directory) {
        if (IsSpecialUnixType(entry.UnixType))
            return Refused(QString::fromUtf8(entry.Name), rsEntrySpecialFile);
    }
    // The same QFile then feeds libarchive, which must start reading from the beginning of the
    // file.
    if (!in.seek(0))
        return rsArchiveUnreadable.arg(in.fileName(), in.errorString());
    return std::nullopt;
}

} // namespace

std::optional<QString> CheckEntryName(const QString &stored, QString *relative)
{
    QString name = stored;
    // Backslashes become slashes first, so "a\..\b" is caught as climbing out just as "a/../b" is.
    name.replace(u'\\', u'/');
    if (name.isEmpty())
        return rsEntryEmptyName;
    if (name.startsWith(u'/'))
        return rsEntryAbsolute;
    // A name such as "C:x" is refused even without a slash after the colon.
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        return rsEntryDriveLetter;
    QStringList parts;
    // Empty and "." parts are dropped, so "./a//b" becomes "a/b"; a ".." anywhere refuses the
    // name.
    for (const QString &part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return rsEntryParent;
        if (part != QLatin1String("."))
            parts.append(part);
    }
    // A name made only of separators and dots, such as "./", has nothing left and counts as empty.
    if (parts.isEmpty())
        return rsEntryEmptyName;
    if (relative)
        *relative = parts.join(u'/');
    return std::nullopt;
}

std::optional<QString> UnpackPluginArchive(const QString &archiveFile, const QString &folder,
                                           const TPluginArchiveLimits &limits)
{
    QFile in(archiveFile);
    if (!in.open(QIODevice::ReadOnly))
        return rsArchiveUnreadable.arg(archiveFile, in.errorString());
    if (const std::optional<QString> refusal = CheckDirectory(in, limits))
        return refusal;
    auto buffer = std::make_unique<TReadBuffer>();
    buffer->File = &in;
    std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
    archive_read_support_format_zip(a.get());
    archive_read_support_filter_none(a.get());
    // With seeking the reader takes each entry's type from the central
    // directory, where a zip keeps its links.
    archive_read_set_callback_data(a.get(), buffer.get());
    archive_read_set_read_callback(a.get(), ReadBlock);
    archive_read_set_seek_callback(a.get(), SeekTo);
    if (archive_read_open1(a.get()) != ARCHIVE_OK)
        return rsArchiveUnreadable.arg(archiveFile, QString::fromUtf8(archive_error_string(a.get())));
    // The root is cleaned once, so each target below is the root, one "/" and the normalised
    // relative name.
    const QString root = QDir::cleanPath(folder);
    // The message gives the limit in MiB: 256 << 20 bytes shifted right by 20 is 256.
    const QString tooLarge = rsArchiveTooLarge.arg(archiveFile).arg(limits.MaxBytes >> 20);
    QSet<QString> names;
    qint64 unpacked = 0;
    for (;;) {
        archive_entry *entry = nullptr;
        const int status = archive_read_next_header(a.get(), &entry);
        if (status == ARCHIVE_EOF)
            return std::nullopt;
        // Statuses down to ARCHIVE_WARN go on; only worse ones, such as ARCHIVE_FAILED or
        // ARCHIVE_FATAL, end the unpacking.
        if (status < ARCHIVE_WARN)
            return rsArchiveUnreadable.arg(archiveFile, QString::fromUtf8(archive_error_string(a.get())));
        const QString name = EntryName(entry);
        QString relative;
        if (const std::optional<QString> reason = CheckEntryName(name, &relative))
            return Refused(name, *reason);
        // Every entry counts, folders included, and the check runs before the name is recorded.
        // With MaxEntries 10000, the 10001st entry refuses the archive.
        if (names.size() >= limits.MaxEntries)
            return rsArchiveTooManyEntries.arg(archiveFile).arg(limits.MaxEntries);
        // Duplicates are found on the normalised name, so "a/./b" and "a/b" clash.
        if (names.contains(relative))
            return Refused(name, rsEntryDuplicate);
        names.insert(relative);
        if (archive_entry_hardlink(entry))
            return Refused(name, rsEntryHardLink);
        const auto type = archive_entry_filetype(entry);
        if (type == AE_IFLNK || archive_entry_symlink(entry))
            return Refused(name, rsEntrySymbolicLink);
        // A folder entry only makes its folders and writes no data, but it still counts as a name.
        if (type == AE_IFDIR) {
            if (!MakeFolders(root, relative))
                return Refused(name, rsEntryClash);
            continue;
        }
        if (type != AE_IFREG)
            return Refused(name, rsEntrySpecialFile);
        const QString target = root + u'/' + relative;
        const qsizetype slash = relative.lastIndexOf(u'/');
        // The parent folders are made before the file. A path that is already a folder, or a
        // parent that is a file, refuses the entry.
        if ((slash > 0 && !MakeFolders(root, relative.left(slash))) || QFileInfo(target).isDir())
            return Refused(name, rsEntryClash);
        // A declared size larger than the room still left is refused before any of the entry is
        // written.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits.MaxBytes - unpacked)
            return tooLarge;
        // The room is passed again because the data may unpack to more than the declared size; the
        // write stops itself at the limit.
        const TWritten written = WriteEntryData(a.get(), target, limits.MaxBytes - unpacked);
        if (written.TooLarge)
            return tooLarge;
        if (written.Error)
            return Refused(name, rsEntryNotWritten.arg(*written.Error));
        // Only the bytes of entries written in full are added, so the room shrinks from entry to
        // entry.
        unpacked += written.Bytes;
    }
}
