// The find-files search.
#include "files/TFileSearchEngine.h"

#include "core/FileUtilities.h"
#include "files/FindFilesStrings.h"
#include "files/FolderTree.h"
#include "workspace/VariableCommands.h"

#include <QByteArrayMatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Large enough that most files are read in one go.
constexpr qint64 ChunkSize = 256 * 1024;

// Bytes compared as they are: the text in UTF-8 against the file's bytes.
bool BytesContain(QFile &file, QByteArray buffer, const QByteArray &needle)
{
    const QByteArrayMatcher matcher(needle);
    const qsizetype overlap = needle.size() - 1;
    for (;;) {
        if (matcher.indexIn(buffer) >= 0)
            return true;
        const QByteArray more = file.read(ChunkSize);
        if (more.isEmpty())
            return false;
        // A match may straddle two reads.
        buffer = buffer.right(overlap) + more;
    }
}

// The file decoded (UTF-16 by its byte-order mark, else UTF-8), for a search
// that ignores case or for a file whose bytes cannot be compared with UTF-8.
bool DecodedContain(QFile &file, const QByteArray &first, QStringConverter::Encoding encoding,
                    const QString &text, Qt::CaseSensitivity cs)
{
    QStringDecoder decoder(encoding);
    const qsizetype overlap = text.size() - 1;
    QString buffer = decoder(first);
    for (;;) {
        if (buffer.indexOf(text, 0, cs) >= 0)
            return true;
        const QByteArray more = file.read(ChunkSize);
        if (more.isEmpty())
            return false;
        buffer = buffer.right(overlap) + decoder(more);
    }
}

} // namespace

QStringList MatchingFiles(const QString &folder, const QString &pattern, bool textOnly)
{
    QDir dir(folder);
    dir.setNameFilters({pattern});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    dir.setSorting(QDir::Name);
    QStringList files;
    for (const QFileInfo &info : dir.entryInfoList()) {
        // Pipes, sockets and devices would block or never end when read.
        if (!info.isFile())
            continue;
        const QString path = info.filePath();
        if (!textOnly || FileIsText(path))
            files << path;
    }
    return files;
}

bool FileContainsText(const QString &path, const QString &text, bool matchCase)
{
    // The text is sought within one line, so a text holding a line end
    // never matches.
    if (text.contains(u'\n') || text.contains(u'\r'))
        return false;
    if (text.isEmpty())
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray first = file.read(ChunkSize);
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(first);
    const bool utf8 = !bom || *bom == QStringConverter::Utf8;
    if (matchCase && utf8)
        return BytesContain(file, first, text.toUtf8());
    return DecodedContain(file, first, bom.value_or(QStringConverter::Utf8), text,
                          matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

QStringList TFileSearchEngine::SearchFolders(const TFileSearchRequest &request, const TFileSearchObserver &observer)
{
    QStringList folders;
    int subfolders = 0;
    for (const QString &folder : request.Folders) {
        if (Stop())
            break;
        folders << WithTrailingSeparator(folder);
        if (!request.WithSubfolders)
            continue;
        const QStringList found = CollectFolderTree(folder, [&](int count) {
            if (observer.Status)
                observer.Status(rsDirectoriesFound.arg(subfolders + count));
            return !Stop();
        });
        subfolders += static_cast<int>(found.size());
        for (const QString &subfolder : found)
            folders << WithTrailingSeparator(subfolder);
    }
    return folders;
}

TFileSearchOutcome TFileSearchEngine::Run(const TFileSearchRequest &request, const TFileSearchObserver &observer)
{
    TFileSearchOutcome outcome;
    const auto status = [&observer](const QString &text) {
        if (observer.Status)
            observer.Status(text);
    };
    const auto found = [&observer, &outcome](const QStringList &paths) {
        outcome.FilesFound += static_cast<int>(paths.size());
        if (observer.Found)
            observer.Found(paths);
    };
    const QStringList folders = SearchFolders(request, observer);
    const bool textOnly = !request.FindText.isEmpty();
    QStringList files;
    for (const QString &folder : folders) {
        if (Stop()) {
            outcome.Cancelled = true;
            return outcome;
        }
        ++outcome.FoldersSearched;
        const QStringList matches = MatchingFiles(folder, request.Pattern, textOnly);
        files << matches;
        outcome.FilesSearched = static_cast<int>(files.size());
        if (!textOnly && !matches.isEmpty())
            found(matches);
        if (request.ReportProgress)
            status(rsFilesLocated.arg(0).arg(files.size()));
    }
    if (!textOnly)
        return outcome;
    for (qsizetype n = 0; n < files.size(); ++n) {
        if (Stop()) {
            outcome.Cancelled = true;
            return outcome;
        }
        const QString &file = files.at(n);
        if (request.ReportProgress)
            status(rsSearchingFile.arg(n + 1).arg(files.size()).arg(file));
        if (FileContainsText(file, request.FindText, request.MatchCase))
            found({file});
    }
    return outcome;
}
