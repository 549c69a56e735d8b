// Searching a folder tree for Octave.
#include "dialogs/OctaveSearch.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString WithSeparator(const QString &folder)
{
    // Folders are kept with a trailing slash because ScanNext builds child paths by plain
    // concatenation.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

bool IsOctaveExecutableName(const QString &fileName)
{
#ifdef Q_OS_WIN
    // The pattern is anchored at both ends, so "octave-cli-7.3.0" matches but "myoctave" and
    // "octave.sh" do not. On Windows the name must also end in .exe, in any letter case.
    static const QRegularExpression name(QStringLiteral(R"(^octave(-cli)?(-\d+(\.\d+)*)?\.exe$)"),
                                         QRegularExpression::CaseInsensitiveOption);
#else
    static const QRegularExpression name(QStringLiteral(R"(^octave(-cli)?(-\d+(\.\d+)*)?$)"));
#endif
    return name.match(fileName).hasMatch();
}

TOctaveSearch::TOctaveSearch(const QString &root)
{
    Enqueue(WithSeparator(root));
}

void TOctaveSearch::Enqueue(const QString &folder)
{
    // A folder reached twice (a bind mount, a root inside itself) is
    // scanned once.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A folder whose canonical path comes back empty, as QFileInfo gives for one that does not
    // exist, is dropped.
    if (canonical.isEmpty() || seen_.contains(canonical))
        return;
    seen_.insert(canonical);
    // The test is on the whole path, with "octave" in any case and "bin" only in lower case, so
    // every folder below a matching one is preferred as well.
    if (folder.contains(QLatin1String("octave"), Qt::CaseInsensitive) || folder.contains(QLatin1String("bin")))
        preferred_.push_back(folder);
    else
        others_.push_back(folder);
}

QStringList TOctaveSearch::ScanNext()
{
    if (AtEnd())
        return {};
    // Preferred folders are taken first in, first out. The others are taken last in, first out, so
    // they are walked depth first.
    if (!preferred_.empty()) {
        current_ = std::move(preferred_.front());
        preferred_.pop_front();
    } else {
        current_ = std::move(others_.back());
        others_.pop_back();
    }
    ++searched_;
    QStringList found;
    QDirIterator entries(current_, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (entry.isDir()) {
            if (!entry.isSymLink())
                Enqueue(current_ + entry.fileName() + u'/');
        } else if (IsOctaveExecutableName(entry.fileName()) && entry.isFile() && entry.isExecutable()) {
            found << current_ + entry.fileName();
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}
