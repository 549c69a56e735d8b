// Zip and tar archives through libarchive, written through a save file so a
// failure never leaves half an archive.
#include "files/ArchiveWriter.h"

#include "core/FileUtilities.h"
#include "files/FolderTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>
#include <memory>

namespace {

QString Extension(TArchiveKind kind)
{
    return kind == TArchiveKind::Zip ? QStringLiteral(".zip") : QStringLiteral(".tar");
}

la_ssize_t WriteBlock(struct archive *, void *client, const void *buffer, size_t length)
{
    auto *file = static_cast<QSaveFile *>(client);
    return file->write(static_cast<const char *>(buffer), static_cast<qint64>(length));
}

using TArchivePtr = std::unique_ptr<struct archive, decltype(&archive_write_free)>;
using TEntryPtr = std::unique_ptr<struct archive_entry, decltype(&archive_entry_free)>;

QString ArchiveError(struct archive *archive, const QSaveFile &file)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    const char *text = archive_error_string(archive);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

// One file as one entry under its bare name.
std::optional<QString> AddFile(struct archive *archive, const QSaveFile &out, const QString &path,
                               const std::function<void(qint64)> &written)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return path + QStringLiteral(": ") + in.errorString();
    const QFileInfo info(path);
    TEntryPtr entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname_utf8(entry.get(), info.fileName().toUtf8().constData());
    archive_entry_set_size(entry.get(), info.size());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_mtime(entry.get(), info.lastModified().toSecsSinceEpoch(), 0);
    if (archive_write_header(archive, entry.get()) != ARCHIVE_OK)
        return ArchiveError(archive, out);
    QByteArray block;
    qint64 total = 0;
    while (!in.atEnd()) {
        block = in.read(1 << 16);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return path + QStringLiteral(": ") + in.errorString();
        if (archive_write_data(archive, block.constData(), static_cast<size_t>(block.size())) < 0)
            return ArchiveError(archive, out);
        total += block.size();
        written(block.size());
    }
    if (total != info.size())
        return path + QStringLiteral(": the file changed while it was read");
    return std::nullopt;
}

} // namespace

TArchiveContent CollectArchiveContent(const QStringList &selection,
                                      const std::function<void(int, int)> &found)
{
    TArchiveContent content;
    const auto report = [&] {
        if (found)
            found(static_cast<int>(content.Folders.size()), static_cast<int>(content.Files.size()));
    };
    for (const QString &path : selection) {
        const QFileInfo info(path);
        if (info.isDir()) {
            content.Folders.append(path);
            if (!info.isSymLink())
                content.Folders.append(CollectFolderTree(path));
        } else {
            content.Files.append(path);
        }
        report();
    }
    for (const QString &folder : std::as_const(content.Folders)) {
        QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System);
        while (entries.hasNext()) {
            const QFileInfo info = entries.nextFileInfo();
            if (info.isFile())
                content.Files.append(WithTrailingSeparator(folder) + info.fileName());
        }
        report();
    }
    return content;
}

QString ArchivePathFor(const QString &firstSelected, TArchiveKind kind)
{
    QString path = firstSelected;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (QFileInfo(path).isDir())
        return path + Extension(kind);
    return ForceFileExtension(path, Extension(kind).mid(1));
}

QString UniqueArchiveName(const QString &path, TArchiveKind kind)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString base = dot > slash ? path.left(dot) : path;
    QString candidate = base + Extension(kind);
    // Any entry takes the name, a folder too: writing onto it could only fail.
    for (int n = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = base + u'_' + QString::number(n) + Extension(kind);
    return candidate;
}

std::optional<QString> WriteArchive(TArchiveKind kind, const QString &target, const QStringList &files,
                                    const std::function<void(double)> &progress)
{
    QSaveFile out(target);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    TArchivePtr archive(archive_write_new(), archive_write_free);
    if (kind == TArchiveKind::Zip) {
        archive_write_set_format_zip(archive.get());
        archive_write_zip_set_compression_deflate(archive.get());
    } else {
        archive_write_set_format_pax_restricted(archive.get());
    }
    if (archive_write_open(archive.get(), &out, nullptr, WriteBlock, nullptr) != ARCHIVE_OK)
        return ArchiveError(archive.get(), out);
    qint64 totalBytes = 0;
    for (const QString &file : files)
        totalBytes += QFileInfo(file).size();
    qint64 doneBytes = 0;
    const auto written = [&](qint64 bytes) {
        doneBytes += bytes;
        if (progress && totalBytes > 0)
            progress(100.0 * static_cast<double>(doneBytes) / static_cast<double>(totalBytes));
    };
    for (const QString &file : files) {
        if (std::optional<QString> error = AddFile(archive.get(), out, file, written))
            return error;
    }
    if (archive_write_close(archive.get()) != ARCHIVE_OK)
        return ArchiveError(archive.get(), out);
    if (!out.commit())
        return out.errorString();
    if (progress)
        progress(100.0);
    return std::nullopt;
}
