// Refreshes the variable list with 5,000 variables, as after a workspace
// dump: from the filled workspace records to the painted list, with a
// selection kept by name (target: under 30 ms). Also times a column sort.
#include "BenchApplication.h"

#include "core/WorkspaceState.h"
#include "workspace/TVariableListModel.h"
#include "workspace/Tvariablelistform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int VariableCount = 5000;
constexpr qint64 TargetMs = 30;
constexpr int Runs = 10;

// Builds records that cycle through the seven class names by index, with size, bytes and flags
// derived from the index: for i = 15 it gives "char", size "16x2", 555 bytes, neither sparse (15 %
// 11 = 4) nor global.
QList<TVariable> MakeVariables()
{
    const char *classes[] = {"double", "char", "cell", "struct", "int32", "logical", "function_handle"};
    QList<TVariable> variables;
    for (int i = 0; i < VariableCount; ++i) {
        TVariable v;
        v.name = QStringLiteral("var_%1").arg(i);
        v.className = QString::fromLatin1(classes[i % 7]);
        v.size = QStringLiteral("%1x%2").arg(i % 100 + 1).arg(i % 7 + 1);
        v.bytes = (i * 37) % 100000;
        v.sparse = i % 11 == 0;
        v.global = i % 13 == 0;
        variables.append(v);
    }
    return variables;
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    Tvariablelistform form;
    form.resize(500, 800);
    form.show();
    const QList<TVariable> variables = MakeVariables();
    // The form's refresh is driven by this workspace state set just before WorkspaceChanged, as
    // after a dump.
    WorkspaceVariables = variables;
    form.WorkspaceChanged();
    // The selection is set before the timed runs so every refresh must keep it; the last line
    // prints what survived.
    form.SelectNames({QStringLiteral("var_10"), QStringLiteral("var_4000")});
    // Lets the first show and layout finish outside the timing.
    QApplication::processEvents();

    qint64 worst = 0;
    qint64 total = 0;
    for (int run = 0; run < Runs; ++run) {
        WorkspaceVariables = variables;
        QElapsedTimer timer;
        timer.start();
        form.WorkspaceChanged();
        // repaint paints at once instead of scheduling an update, so the timing includes painting.
        form.varlist->viewport()->repaint();
        const qint64 ms = timer.elapsed();
        // Only the worst run decides OK or OVER; the mean is printed beside it.
        worst = std::max(worst, ms);
        total += ms;
    }
    QElapsedTimer sortTimer;
    sortTimer.start();
    // Column 2, which the printed line calls the bytes column.
    form.varlistColumnClick(2);
    form.varlist->viewport()->repaint();
    const qint64 sortMs = sortTimer.elapsed();

    std::printf("variable list refresh, %d variables (%d rows shown): mean %.1f ms, worst %lld ms "
                "(target under %lld ms) %s\n",
                VariableCount, form.ItemCount(), double(total) / Runs, static_cast<long long>(worst),
                static_cast<long long>(TargetMs), worst < TargetMs ? "OK" : "OVER");
    std::printf("sort by bytes and repaint: %lld ms\n", static_cast<long long>(sortMs));
    std::printf("selection kept: %s\n", qPrintable(form.SelectedNames().join(QStringLiteral(", "))));
    return 0;
}
