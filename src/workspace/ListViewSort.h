// The column sort shared by the report-style lists (the variable list, the
// package functions): one program-wide direction that every sort flips, so
// the first sort of a run is ascending and each further one reverses.
#pragma once

#include <QList>
#include <QStringList>

// After the flip of a sort, true means ascending.
extern bool ListSortAscending;

// Flips ListSortAscending and gives the new order of the rows (each row its
// caption and sub-items) sorted by one column: as text without regard to
// case, or as integers (a text that is not one counts as -1; with floating,
// as rounded numbers, a failure counting as 0).
QList<int> SortListViewByColumn(const QList<QStringList> &rows, int column, bool numeric, bool floating = false);
