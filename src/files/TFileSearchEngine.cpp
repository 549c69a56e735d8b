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

#include <cstring>
#include <vector>

namespace {

// Below the size at which the allocator maps memory for each buffer.
constexpr qint64 ChunkSize = 64 * 1024;

// One read buffer per searching thread, reused for every file.
std::vector<char> &ReadBuffer(qsizetype size)
{
    thread_local std::vector<char> buffer;
    if (buffer.size() < static_cast<size_t>(size))
        buffer.resize(static_cast<size_t>(size));
    return buffer;
}

// Bytes compared as they are: the text in UTF-8 against the file's bytes.
// The buffer holds the first read already.
bool BytesContain(QFile &file, std::vector<char> &buffer, qsizetype size, const QByteArray &needle)
{
    const QByteArrayMatcher matcher(needle);
    const qsizetype overlap = needle.size() - 1;
    for (;;) {
        if (matcher.indexIn(QByteArrayView(buffer.data(), size)) >= 0)
            return true;
        // A match may straddle two reads.
        const qsizetype kept = std::min(overlap, size);
        std::memmove(buffer.data(), buffer.data() + size - kept, static_cast<size_t>(kept));
        const qint64 got = file.read(buffer.data() + kept, ChunkSize);
        if (got <= 0)
            return false;
        size = kept + got;
    }
}

// The file decoded (UTF-16 by its byte-order mark, else UTF-8), for a search
// that ignores case or for a file whose bytes cannot be compared with UTF-8.
bool DecodedContain(QFile &file, QByteArrayView first, QStringConverter::Encoding encoding, const QString &text,
                    Qt::CaseSensitivity cs)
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

QStringList MatchingFiles(const QString &folder, const QString &pattern)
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
        files << info.filePath();
    }
    return files;
}

TTextSearch SearchTextFile(const QString &path, const QString &text, bool matchCase)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return TTextSearch::NotText;
    const QByteArray needle = text.toUtf8();
    std::vector<char> &buffer = ReadBuffer(ChunkSize + needle.size());
    const qint64 got = file.read(buffer.data(), ChunkSize);
    if (got < 0)
        return TTextSearch::NotText;
    const QByteArrayView first(buffer.data(), got);
    if (!HeadIsText(first))
        return TTextSearch::NotText;
    // The text is sought within one line, so a text holding a line end
    // never matches.
    if (text.isEmpty() || text.contains(u'\n') || text.contains(u'\r'))
        return text.isEmpty() ? TTextSearch::Match : TTextSearch::NoMatch;
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(first);
    const bool utf8 = !bom || *bom == QStringConverter::Utf8;
    bool found = false;
    if (matchCase && utf8)
        found = BytesContain(file, buffer, got, needle);
    else
        found = DecodedContain(file, first, bom.value_or(QStringConverter::Utf8), text,
                               matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    return found ? TTextSearch::Match : TTextSearch::NoMatch;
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
        const QStringList matches = MatchingFiles(folder, request.Pattern);
        files << matches;
        if (!textOnly && !matches.isEmpty())
            found(matches);
        if (request.ReportProgress)
            status(rsFilesLocated.arg(0).arg(files.size()));
    }
    if (!textOnly) {
        outcome.FilesSearched = static_cast<int>(files.size());
        return outcome;
    }
    // Each file is opened once, for the text-file test and the search alike;
    // only text files count as searched.
    for (qsizetype n = 0; n < files.size(); ++n) {
        if (Stop()) {
            outcome.Cancelled = true;
            return outcome;
        }
        const QString &file = files.at(n);
        if (request.ReportProgress)
            status(rsSearchingFile.arg(n + 1).arg(files.size()).arg(file));
        const TTextSearch result = SearchTextFile(file, request.FindText, request.MatchCase);
        if (result != TTextSearch::NotText)
            ++outcome.FilesSearched;
        if (result == TTextSearch::Match)
            found({file});
    }
    return outcome;
}
