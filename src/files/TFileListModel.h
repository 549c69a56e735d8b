// The folder browser's rows as a table model with the columns "Name", "Size"
// and "Type"; the rows are those of a TFolderListing, which decides when
// they change.
#pragma once

#include "files/TFolderListing.h"

#include <QAbstractTableModel>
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
    TFolderListing listing_;
    QIcon folderIcon_;
    QIcon fileIcon_;
};
