// The folder browser's rows.
#include "files/TFolderListing.h"

#include "core/FileUtilities.h"
#include "files/FileBrowserStrings.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace {

constexpr QDir::Filters AllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

TFolderRow RowOf(const QFileInfo &info)
{
    TFolderRow row;
    row.Name = info.fileName();
    row.IsFolder = info.isDir();
    if (row.IsFolder) {
        row.Type = rsfilefolder;
        return row;
    }
    row.Bytes = info.size();
    row.SizeText = SizeText(row.Bytes);
    const qsizetype dot = row.Name.lastIndexOf(u'.');
    if (dot >= 0)
        row.Type = row.Name.mid(dot);
    return row;
}

} // namespace

QString SizeText(qint64 bytes)
{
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
    qsizetype count = 0;
    QDirIterator entries(root_, AllEntries);
    while (entries.hasNext()) {
        entries.next();
        if (!names_.contains(entries.fileName()))
            return true;
        ++count;
    }
    return count != rows_.size();
}

bool TFolderListing::NeedsRefill(const QString &folder, bool compareFirst) const
{
    return !compareFirst || !SameFolderText(root_, folder) || FolderContentChanged();
}

void TFolderListing::Refill(const QString &folder)
{
    if (!SameFolderText(root_, folder))
        previous_ = previous_.isEmpty() ? folder : root_;
    root_ = folder;
    rows_.clear();
    names_.clear();
    QDirIterator entries(folder, AllEntries);
    while (entries.hasNext()) {
        const TFolderRow row = RowOf(entries.nextFileInfo());
        names_.insert(row.Name);
        rows_.append(row);
    }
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
    const bool ascending = textAscending_;
    const auto key = [column](const TFolderRow &row) -> const QString & {
        return column == 2 ? row.Type : row.Name;
    };
    std::stable_sort(rows_.begin(), rows_.end(), [&](const TFolderRow &a, const TFolderRow &b) {
        const int order = QString::compare(key(a), key(b), Qt::CaseInsensitive);
        return ascending ? order < 0 : order > 0;
    });
}
