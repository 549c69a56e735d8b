// The folder browser's rows.
#include "files/TFolderListing.h"

#include "core/FileUtilities.h"
#include "files/FileBrowserStrings.h"
#include "platform/FolderEntryNames.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace {

// Hidden and system entries are listed too, while "." and ".." are left out, so no row stands for
// the folder itself or its parent.
constexpr QDir::Filters AllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

TFolderRow RowOf(const QFileInfo &info)
{
    TFolderRow row;
    row.Name = info.fileName();
    row.IsFolder = info.isDir();
    // A folder row keeps Bytes at 0 and an empty SizeText, so a size sort ranks the folders with
    // the empty files.
    if (row.IsFolder) {
        row.Type = rsfilefolder;
        return row;
    }
    row.Bytes = info.size();
    row.SizeText = SizeText(row.Bytes);
    // The type is the text from the last dot on: "a.tar.gz" gives ".gz", ".bashrc" gives the whole
    // name, and a name without a dot leaves the type empty.
    const qsizetype dot = row.Name.lastIndexOf(u'.');
    if (dot >= 0)
        row.Type = row.Name.mid(dot);
    return row;
}

} // namespace

QString SizeText(qint64 bytes)
{
    // Whole units by integer division: 1536 gives "1 kB", 1048575 gives "1023 kB", and 5000000
    // gives "4 MB".
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" bytes");
    if (bytes < 1048576)
        return QString::number(bytes / 1024) + QStringLiteral(" kB");
    return QString::number(bytes / 1048576) + QStringLiteral(" MB");
}

bool SameFolderText(const QString &a, const QString &b)
{
    return WithTrailingSeparator(a) == WithTrailingSeparator(b);
}

bool TFolderListing::FolderContentChanged() const
{
    if (listed_.Unchanged(root_))
        return false;
    const TFolderStamp compared = TFolderStamp::Take(root_);
    qsizetype count = 0;
    bool unknown = false;
    const bool read = ForEachEntryName(root_, [&](const QByteArray &name) {
        // The callback returns false at the first name not among the rows, so unknown stays set
        // from there on; a folder that cannot be read counts as changed.
        unknown = !names_.contains(name);
        ++count;
        return !unknown;
    });
    // The count catches removals: with one entry deleted, every name read is known, but count is
    // one less than the rows.
    const bool changed = !read || unknown || count != rows_.size();
    if (!changed)
        listed_ = compared;
    return changed;
}

bool TFolderListing::NeedsRefill(const QString &folder, bool compareFirst) const
{
    // Short-circuit order: the folder is read only when comparing is asked for and the folder text
    // names the shown folder.
    return !compareFirst || !SameFolderText(root_, folder) || FolderContentChanged();
}

void TFolderListing::Refill(const QString &folder)
{
    // previous_ changes only with the folder: filling A, then B, then C leaves it A, A, then B,
    // and refilling the same folder keeps it.
    if (!SameFolderText(root_, folder))
        previous_ = previous_.isEmpty() ? folder : root_;
    root_ = folder;
    listed_ = TFolderStamp::Take(folder);
    rows_.clear();
    names_.clear();
    QDirIterator entries(folder, AllEntries);
    while (entries.hasNext()) {
        const TFolderRow row = RowOf(entries.nextFileInfo());
        names_.insert(QFile::encodeName(row.Name));
        rows_.append(row);
    }
    // With these values the SortByColumn(0) below flips textAscending_ to true, giving ascending
    // names; the size direction is left as it was.
    textAscending_ = false;
    textColumn_ = 0;
    SortByColumn(0);
}

QString TFolderListing::PathOf(int row) const
{
    if (row < 0 || row >= rows_.size())
        return QString();
    return WithTrailingSeparator(root_) + rows_.at(row).Name;
}

void TFolderListing::SortByColumn(int column)
{
    if (column == 1) {
        sizeAscending_ = !sizeAscending_;
        const bool ascending = sizeAscending_;
        std::stable_sort(rows_.begin(), rows_.end(), [ascending](const TFolderRow &a, const TFolderRow &b) {
            return ascending ? a.Bytes < b.Bytes : b.Bytes < a.Bytes;
        });
        return;
    }
    textAscending_ = column == textColumn_ ? !textAscending_ : true;
    textColumn_ = column;
    // Case-folded keys made once: comparing them is far cheaper than a
    // case-insensitive comparison per step of the sort.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(static_cast<size_t>(rows_.size()));
    for (qsizetype i = 0; i < rows_.size(); ++i)
        keys.emplace_back((column == 2 ? rows_.at(i).Type : rows_.at(i).Name).toCaseFolded(), i);
    const bool ascending = textAscending_;
    // Stable, so rows with equal keys, such as all folder rows in a type sort, keep the order of
    // the previous sort.
    std::stable_sort(keys.begin(), keys.end(), [ascending](const auto &a, const auto &b) {
        return ascending ? a.first < b.first : b.first < a.first;
    });
    QList<TFolderRow> sorted;
    sorted.reserve(rows_.size());
    for (const auto &key : keys)
        sorted.append(std::move(rows_[key.second]));
    rows_ = std::move(sorted);
}
