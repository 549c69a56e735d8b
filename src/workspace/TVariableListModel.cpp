// The variable list's table model.
#include "workspace/TVariableListModel.h"

#include "core/TkelmoraSession.h"
#include "workspace/ListViewSort.h"
#include "workspace/VariableIcons.h"

TVariableListModel::TVariableListModel(QObject *parent)
    : QAbstractTableModel(parent), captions_(VariableColumnCaptions(vlLocal, {}))
{
}

void TVariableListModel::FillVariableList(int mode)
{
    // Logged only when a session exists.
    if (Session)
        Session->LogNumber(2144);
    beginResetModel();
    rows_ = FillVariableRows(WorkspaceVariables, mode);
    // The previous captions are passed in as the base for the new mode's captions.
    captions_ = VariableColumnCaptions(mode, captions_);
    endResetModel();
    // Columns 0 to 3, the four columnCount always reports.
    emit headerDataChanged(Qt::Horizontal, 0, 3);
}

void TVariableListModel::SortByColumn(int column, bool numeric)
{
    QList<QStringList> texts;
    texts.reserve(rows_.size());
    for (const TVariableRow &row : rows_)
        texts.append(row.Texts);
    // order[i] is the old row that moves to position i. newPosition inverts it so persistent
    // indexes, such as the selection, follow their rows. For example, order {2, 0, 1} sends old
    // row 2 to 0, old row 0 to 1 and old row 1 to 2.
    const QList<int> order = SortListViewByColumn(texts, column, numeric);
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QList<int> newPosition(rows_.size());
    QList<TVariableRow> sorted;
    sorted.reserve(rows_.size());
    for (int i = 0; i < order.size(); ++i) {
        newPosition[order.at(i)] = i;
        // Rows are moved out of rows_, which is replaced whole just after.
        sorted.append(std::move(rows_[order.at(i)]));
    }
    rows_ = std::move(sorted);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(this->index(newPosition.value(index.row()), index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

int TVariableListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TVariableListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant TVariableListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const TVariableRow &row = rows_.at(index.row());
    if (role == Qt::DisplayRole)
        return row.Texts.value(index.column());
    // Only the first column carries the variable's icon.
    if (role == Qt::DecorationRole && index.column() == 0)
        return VariableIcon(row.Image);
    return {};
}

QVariant TVariableListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return captions_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}
