// The folder browser's table model.
#include "files/TFileListModel.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QStyle>

// The folder icon is taken once, from the application's style at construction.
TFileListModel::TFileListModel(QObject *parent)
    : QAbstractTableModel(parent),
      folderIcon_(QApplication::style()->standardIcon(QStyle::SP_DirIcon))
{
}

bool TFileListModel::Fill(const QString &folder, bool compareFirst)
{
    // Decided before the reset, so an unchanged folder keeps the view's
    // selection and scroll position.
    if (!listing_.NeedsRefill(folder, compareFirst))
        return false;
    beginResetModel();
    // The icon cache is cleared inside the reset, because the refilled rows may have other types.
    typeIcons_.clear();
    listing_.Refill(folder);
    endResetModel();
    return true;
}

void TFileListModel::SortByColumn(int column)
{
    // A layout change rather than a reset lets the view keep its selection and current row across
    // the sort.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current row follow their entries, not their
    // places: a row left behind would hand a later delete another file.
    const QModelIndexList before = persistentIndexList();
    // Each persistent index is recorded by the Name of its row before sorting. The names are then
    // looked up in the new order, so every index keeps pointing at the same entry.
    QStringList names;
    names.reserve(before.size());
    for (const QModelIndex &index : before)
        names << listing_.Rows().at(index.row()).Name;
    listing_.SortByColumn(column);
    QHash<QString, int> rowOf;
    for (int row = 0; row < listing_.Rows().size(); ++row)
        rowOf.insert(listing_.Rows().at(row).Name, row);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(rowOf.value(names.at(i)), before.at(i).column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QIcon TFileListModel::IconOfType(const QString &type) const
{
    // Each type is asked of the icon provider at most once until the next refill.
    const auto cached = typeIcons_.constFind(type);
    if (cached != typeIcons_.constEnd())
        return *cached;
    // The provider is given a made-up file name, "file" followed by the type.
    QIcon icon = QFileIconProvider().icon(QFileInfo(QStringLiteral("file") + type));
    // When the provider has no icon, the style's generic file icon is used, and it is cached like
    // any other.
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    typeIcons_.insert(type, icon);
    return icon;
}

int TFileListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: any valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(listing_.Rows().size());
}

int TFileListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant TFileListModel::data(const QModelIndex &index, int role) const
{
    // Rows past the listing's end give an empty value rather than an out-of-range access.
    if (!index.isValid() || index.row() >= listing_.Rows().size())
        return {};
    const TFolderRow &row = listing_.Rows().at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0: return row.Name;
        case 1: return row.SizeText;
        // Column 2, and any other column number, shows the type.
        default: return row.Type;
        }
    }
    // Only the Name column has an icon, and every folder shares the single folder icon.
    if (role == Qt::DecorationRole && index.column() == 0)
        return row.IsFolder ? folderIcon_ : IconOfType(row.Type);
    // Only sizes are right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() == 1)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TFileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *captions[] = {"Name", "Size", "Type"};
    // A section outside 0 to 2 has no caption.
    return section >= 0 && section < 3 ? QString::fromLatin1(captions[section]) : QVariant();
}
