// The plug-in archive's unpacker.
#include "packages/PluginArchive.h"

#include "packages/PluginStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

constexpr QFileDevice::Permissions FileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions FolderMode = FileMode | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                                QFileDevice::ExeOther;

struct ArchiveCloser {
    void operator()(archive *a) const { archive_read_free(a); }
};

struct TReadBuffer {
    QFile *File;
    char Data[64 * 1024];
};

la_ssize_t ReadBlock(archive *a, void *client, const void **block)
{
    auto *buffer = static_cast<TReadBuffer *>(client);
    const qint64 read = buffer->File->read(buffer->Data, sizeof buffer->Data);
    if (read < 0) {
        archive_set_error(a, EIO, "%s", buffer->File->errorString().toUtf8().constData());
        return -1;
    }
    *block = buffer->Data;
    return read;
}

la_int64_t SeekTo(archive *, void *client, la_int64_t offset, int whence)
{
    QFile *file = static_cast<TReadBuffer *>(client)->File;
    const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file->pos() : file->size();
    if (!file->seek(base + offset))
        return ARCHIVE_FATAL;
    return file->pos();
}

QString EntryName(archive_entry *entry)
{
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
    QString path = root;
    for (const QString &part : relative.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        const QFileInfo info(path);
        if (info.isDir())
            continue;
        if (info.exists() || info.isSymLink() || !QDir().mkdir(path))
            return false;
        QFile::setPermissions(path, FolderMode);
    }
    return true;
}

std::optional<QString> WriteEntryData(archive *a, const QString &target)
{
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    char buffer[64 * 1024];
    for (;;) {
        const la_ssize_t read = archive_read_data(a, buffer, sizeof buffer);
        if (read == 0)
            break;
        if (read < 0)
            return QString::fromUtf8(archive_error_string(a));
        if (file.write(buffer, read) != read)
            return file.errorString();
    }
    if (!file.flush())
        return file.errorString();
    file.close();
    file.setPermissions(FileMode);
    return std::nullopt;
}

} // namespace

std::optional<QString> CheckEntryName(const QString &stored, QString *relative)
{
    QString name = stored;
    name.replace(u'\\', u'/');
    if (name.isEmpty())
        return rsEntryEmptyName;
    if (name.startsWith(u'/'))
        return rsEntryAbsolute;
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        return rsEntryDriveLetter;
    QStringList parts;
    for (const QString &part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            return rsEntryParent;
        if (part != QLatin1String("."))
            parts.append(part);
    }
    if (parts.isEmpty())
        return rsEntryEmptyName;
    if (relative)
        *relative = parts.join(u'/');
    return std::nullopt;
}

std::optional<QString> UnpackPluginArchive(const QString &archiveFile, const QString &folder)
{
    QFile in(archiveFile);
    if (!in.open(QIODevice::ReadOnly))
        return rsArchiveUnreadable.arg(archiveFile, in.errorString());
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
    const QString root = QDir::cleanPath(folder);
    for (;;) {
        archive_entry *entry = nullptr;
        const int status = archive_read_next_header(a.get(), &entry);
        if (status == ARCHIVE_EOF)
            return std::nullopt;
        if (status < ARCHIVE_WARN)
            return rsArchiveUnreadable.arg(archiveFile, QString::fromUtf8(archive_error_string(a.get())));
        const QString name = EntryName(entry);
        QString relative;
        if (const std::optional<QString> reason = CheckEntryName(name, &relative))
            return Refused(name, *reason);
        if (archive_entry_hardlink(entry))
            return Refused(name, rsEntryHardLink);
        const auto type = archive_entry_filetype(entry);
        if (type == AE_IFLNK || archive_entry_symlink(entry))
            return Refused(name, rsEntrySymbolicLink);
        if (type == AE_IFDIR) {
            if (!MakeFolders(root, relative))
                return Refused(name, rsEntryClash);
            continue;
        }
        if (type != AE_IFREG)
            return Refused(name, rsEntrySpecialFile);
        const QString target = root + u'/' + relative;
        const qsizetype slash = relative.lastIndexOf(u'/');
        if ((slash > 0 && !MakeFolders(root, relative.left(slash))) || QFileInfo(target).isDir())
            return Refused(name, rsEntryClash);
        if (const std::optional<QString> error = WriteEntryData(a.get(), target))
            return Refused(name, rsEntryNotWritten.arg(*error));
    }
}
