// The table model of one viewer tab: shows a TViewerPage, whose cells it
// reads on demand, so the view asks only for what it paints.
#pragma once

#include "workspace/TViewerPage.h"

#include <QAbstractTableModel>
#include <memory>

class TViewerGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetPage(std::shared_ptr<const TViewerPage> page);
    const TViewerPage *Page() const { return page_.get(); }
    // The page itself, for work that must outlive a refill of the tab.
    std::shared_ptr<const TViewerPage> SharedPage() const { return page_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const TViewerPage> page_;
};
