// Zip and tar archives through libarchive, written through a save file so a
// failure never leaves half an archive.
#include "files/ArchiveWriter.h"

#include "core/FileUtilities.h"
#include "core/WholeFileWriter.h"
#include "files/FileBrowserStrings.h"
#include "files/FolderTree.h"
#include "platform/FileLinks.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <archive.h>
#include <archive_entry.h>
#include <algorithm>
#include <memory>

namespace {

QString Extension(TArchiveKind kind)
{
    return kind == TArchiveKind::Zip ? QStringLiteral(".zip") : QStringLiteral(".tar");
}

// Where libarchive's blocks go. A failed write is kept here and the blocks
// after it are dropped as if written: told of the failure, libarchive would
// give up in a state in which freeing the archive leaks the zip entry's
// deflate stream; the writer stops after the entry instead and closes it.
struct TArchiveSink {
    QIODevice &Out;
    std::optional<QString> Failure;
};

la_ssize_t WriteBlock(struct archive *, void *client, const void *buffer, size_t length)
{
    auto *sink = static_cast<TArchiveSink *>(client);
    if (!sink->Failure &&
        sink->Out.write(static_cast<const char *>(buffer), static_cast<qint64>(length)) != static_cast<qint64>(length))
        sink->Failure = sink->Out.errorString();
    return static_cast<la_ssize_t>(length);
}

using TArchivePtr = std::unique_ptr<struct archive, decltype(&archive_write_free)>;
using TEntryPtr = std::unique_ptr<struct archive_entry, decltype(&archive_entry_free)>;

// The file's own failure (a full disk) takes the place of this text.
QString ArchiveError(struct archive *archive)
{
    const char *text = archive_error_string(archive);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

// The header of an entry under the bare name of its path.
TEntryPtr NewEntry(const QFileInfo &info, unsigned int type, int permissions, qint64 modified)
{
    TEntryPtr entry(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname_utf8(entry.get(), info.fileName().toUtf8().constData());
    archive_entry_set_filetype(entry.get(), type);
    archive_entry_set_perm(entry.get(), permissions);
    archive_entry_set_mtime(entry.get(), modified, 0);
    return entry;
}

// A link as a link entry with its own target text: what it points to,
// inside the selection or not, is never read.
std::optional<QString> AddLink(struct archive *archive, const QFileInfo &info)
{
    const std::optional<QString> target = ReadSymbolicLink(info.filePath());
    if (!target)
        return info.filePath() + QStringLiteral(": the link cannot be read");
    // The link's own time is not to be had without following it; the
    // archive's time stands in.
    TEntryPtr entry = NewEntry(info, AE_IFLNK, 0777, QDateTime::currentSecsSinceEpoch());
    archive_entry_set_symlink_utf8(entry.get(), target->toUtf8().constData());
    if (archive_write_header(archive, entry.get()) != ARCHIVE_OK)
        return ArchiveError(archive);
    return std::nullopt;
}

// One file as one entry under its bare name.
std::optional<QString> AddFile(struct archive *archive, const QFileInfo &info,
                               const std::function<void(qint64)> &written)
{
    const QString path = info.filePath();
    // Checked before opening: opening a pipe waits for a writer for ever.
    if (IsSpecialFile(info))
        return path + QStringLiteral(": ") + rsNotARegularFile;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return path + QStringLiteral(": ") + in.errorString();
    TEntryPtr entry = NewEntry(info, AE_IFREG, 0644, info.lastModified().toSecsSinceEpoch());
    archive_entry_set_size(entry.get(), info.size());
    if (archive_write_header(archive, entry.get()) != ARCHIVE_OK)
        return ArchiveError(archive);
    QByteArray block;
    qint64 total = 0;
    while (!in.atEnd()) {
        block = in.read(1 << 16);
        if (block.isEmpty() && in.error() != QFileDevice::NoError)
            return path + QStringLiteral(": ") + in.errorString();
        if (archive_write_data(archive, block.constData(), static_cast<size_t>(block.size())) < 0)
            return ArchiveError(archive);
        total += block.size();
        written(block.size());
    }
    if (total != info.size())
        return path + QStringLiteral(": the file changed while it was read");
    return std::nullopt;
}

// Sorts one entry that is not a folder to walk into the list it belongs to.
void AddEntry(TArchiveContent &content, const QFileInfo &info)
{
    if (IsSpecialFile(info))
        content.Skipped.append(info.filePath());
    else
        content.Files.append(info.filePath());
}

// The question names this many paths of each kind at most, so that its box
// still fits on the screen.
constexpr qsizetype MaxListedLosses = 20;

void AppendListed(QString &text, const QString &heading, const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    text += heading + u'\n';
    for (qsizetype i = 0; i < std::min(paths.size(), MaxListedLosses); ++i)
        text += paths[i] + u'\n';
    if (paths.size() > MaxListedLosses)
        text += rsArchiveMoreLosses.arg(paths.size() - MaxListedLosses) + u'\n';
    text += u'\n';
}

// The files stored under an entry name that another file takes too, those
// of one name together, by name and path.
QStringList FilesSharingEntryNames(const QStringList &files)
{
    QHash<QString, QStringList> byName;
    for (const QString &file : files)
        byName[QFileInfo(file).fileName()].append(file);
    QStringList names = byName.keys();
    names.sort();
    QStringList shared;
    for (const QString &name : std::as_const(names)) {
        QStringList group = byName.value(name);
        if (group.size() < 2)
            continue;
        group.sort();
        shared += group;
    }
    return shared;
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
        // A selected link to a folder is a link like any other: packing what
        // it points to would bring in files from outside the selection.
        if (info.isDir() && !info.isSymLink()) {
            content.Folders.append(path);
            content.Folders.append(CollectFolderTree(path, THiddenFolders::Include));
        } else {
            AddEntry(content, info);
        }
        report();
    }
    for (const QString &folder : std::as_const(content.Folders)) {
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!entries.hasNext())
            content.EmptyFolders.append(folder);
        while (entries.hasNext()) {
            const QFileInfo info = entries.nextFileInfo();
            if (!info.isDir() || info.isSymLink())
                AddEntry(content, QFileInfo(WithTrailingSeparator(folder) + info.fileName()));
        }
        report();
    }
    return content;
}

std::optional<QString> ArchiveLossQuestion(const TArchiveContent &content)
{
    const QStringList shared = FilesSharingEntryNames(content.Files);
    if (shared.isEmpty() && content.EmptyFolders.isEmpty())
        return std::nullopt;
    QString text;
    AppendListed(text, rsArchiveSharedNames, shared);
    QStringList empty = content.EmptyFolders;
    empty.sort();
    AppendListed(text, rsArchiveEmptyFolders, empty);
    return text + rsArchiveWriteAnyway;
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
    // Any entry takes the name: writing onto a folder could only fail, and
    // the save file would write through a link, dangling or not, to wherever
    // it points.
    for (int n = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = base + u'_' + QString::number(n) + Extension(kind);
    return candidate;
}

std::optional<QString> WriteArchive(TArchiveKind kind, const QString &target, const QStringList &files,
                                    const std::function<void(double)> &progress)
{
    qint64 totalBytes = 0;
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (!info.isSymLink())
            totalBytes += info.size();
    }
    qint64 doneBytes = 0;
    const auto written = [&](qint64 bytes) {
        doneBytes += bytes;
        if (progress && totalBytes > 0)
            progress(100.0 * static_cast<double>(doneBytes) / static_cast<double>(totalBytes));
    };
    const TWriteFailure failure = WriteWholeFile(target, [&](QIODevice &out) -> std::optional<QString> {
        TArchivePtr archive(archive_write_new(), archive_write_free);
        if (kind == TArchiveKind::Zip) {
            archive_write_set_format_zip(archive.get());
            archive_write_zip_set_compression_deflate(archive.get());
            // A zip is read from its end: padding after the central directory
            // would only grow every archive to the tar block size.
            archive_write_set_bytes_in_last_block(archive.get(), 1);
        } else {
            archive_write_set_format_pax_restricted(archive.get());
        }
        TArchiveSink sink{out, std::nullopt};
        if (archive_write_open(archive.get(), &sink, nullptr, WriteBlock, nullptr) != ARCHIVE_OK)
            return ArchiveError(archive.get());
        for (const QString &file : files) {
            const QFileInfo info(file);
            if (std::optional<QString> error =
                    info.isSymLink() ? AddLink(archive.get(), info) : AddFile(archive.get(), info, written))
                return error;
            if (sink.Failure)
                break;
        }
        const bool closed = archive_write_close(archive.get()) == ARCHIVE_OK;
        if (sink.Failure)
            return sink.Failure;
        if (!closed)
            return ArchiveError(archive.get());
        return std::nullopt;
    });
    if (failure)
        return failure;
    if (progress)
        progress(100.0);
    return std::nullopt;
}
