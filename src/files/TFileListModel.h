// The folder browser's rows as a table model with the columns "Name", "Size"
// and "Type" and an icon per file type; the rows are those of a
// TFolderListing, which decides when they change.
#pragma once

#include "files/TFolderListing.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>

class TFileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TFileListModel(QObject *parent = nullptr);

    // FillFileList's decision and refill; true when the rows were rebuilt.
    bool Fill(const QString &folder, bool compareFirst);
    void SortByColumn(int column);
    const TFolderListing &Listing() const { return listing_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // One icon per type, asked of the icon provider by the type alone; the
    // cache is emptied at every refill.
    QIcon IconOfType(const QString &type) const;

    TFolderListing listing_;
    QIcon folderIcon_;
    mutable QHash<QString, QIcon> typeIcons_;
};
