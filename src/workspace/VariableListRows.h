// The rows of the variable list, built from the workspace records for one of
// the three views (local, global, function handles), and the picture that
// each row shows. Window-free, so the list model and the tests share it.
#pragma once

#include "core/WorkspaceState.h"

#include <QList>
#include <QStringList>

enum TVariableListMode { vlLocal = 0, vlGlobal = 1, vlFunctions = 2 };

// The pictures of the list; the numbers are the list's image indices.
enum TVariableImage {
    viFloat = 1,
    viStruct = 2,
    viChar = 3,
    viLogical = 4,
    viSparse = 5,
    viCell = 6,
    viInteger = 7,
    viOther = 13,
};

struct TVariableRow {
    // The caption and the three sub-items, always four texts.
    QStringList Texts;
    int Image = viOther;
};

// One row per record that the mode shows, in the records' order.
QList<TVariableRow> FillVariableRows(const QList<TVariable> &variables, int mode);

// The picture for the trimmed text of a row's last sub-item.
int VariableImageIndex(const QString &classText);

// The column captions after a fill; mode 2 names only the first three, the
// fourth keeps what it had (previous).
QStringList VariableColumnCaptions(int mode, const QStringList &previous);
