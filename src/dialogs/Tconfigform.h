// The window "Octave Configuration": Octave's build configuration as a
// sortable table of properties and values.
#pragma once

#include "core/InterpreterReplies.h"

#include <QDialog>

#include <functional>

class QTableWidget;

class Tconfigform : public QDialog {
    Q_OBJECT
public:
    explicit Tconfigform(QWidget *parent = nullptr);
    ~Tconfigform() override;

    // Row k (from 1) of the grid holds row k - 1; the title row stays.
    void Fill(const QList<TConfigurationRow> &rows);
    // Grid texts row by row, the title row not counted.
    QList<TConfigurationRow> Rows() const;
    QTableWidget *Grid() const { return sg; }

    // Shows the window modally; tests put a recorder in its place.
    std::function<void(Tconfigform &)> ShowModal;

private:
    QTableWidget *sg = nullptr;
};

extern Tconfigform *configform;
