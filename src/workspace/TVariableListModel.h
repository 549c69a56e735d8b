// The variable list's rows as a table model: filled from the workspace
// records for one view, sorted by a column in place.
#pragma once

#include "workspace/VariableListRows.h"

#include <QAbstractTableModel>

class TVariableListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TVariableListModel(QObject *parent = nullptr);

    // Replaces the rows with those of WorkspaceVariables for the mode.
    void FillVariableList(int mode);
    // The shared column sort; numeric for the byte counts.
    void SortByColumn(int column, bool numeric);

    const QList<TVariableRow> &Rows() const { return rows_; }
    QString Caption(int row) const { return rows_.value(row).Texts.value(0); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TVariableRow> rows_;
    QStringList captions_;
};
