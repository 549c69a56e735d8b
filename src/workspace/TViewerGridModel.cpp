// The viewer tab's table model.
#include "workspace/TViewerGridModel.h"

void TViewerGridModel::SetPage(std::shared_ptr<const TViewerPage> page)
{
    // The reset makes the view drop its counts and cached cells. A null page shows an empty grid,
    // and holders of SharedPage keep the old page alive.
    beginResetModel();
    page_ = std::move(page);
    endResetModel();
}

int TViewerGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !page_ ? 0 : page_->Rows();
}

int TViewerGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !page_ ? 0 : page_->Cols();
}

QVariant TViewerGridModel::data(const QModelIndex &index, int role) const
{
    // EditRole gets the same text as DisplayRole.
    if (!page_ || !index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return page_->Cell(index.row(), index.column());
}

QVariant TViewerGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!page_ || role != Qt::DisplayRole)
        return {};
    // Vertical headers come from RowHeader: numbers from 1, or field names on a structure page.
    return orientation == Qt::Horizontal ? page_->ColumnHeader(section) : page_->RowHeader(section);
}
