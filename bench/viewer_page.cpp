// Opens rand(1000), rand(3000) and rand(5000) in the variable viewer against
// the real octave-cli: from the open request (what a double click in the
// variable list sends) to the first paint of the grid, beside the time
// Octave alone takes to write the reply (the same request answered by a
// handler that only deletes the file), and the resident memory of program
// and interpreter with rand(3000) open. Targets: rand(3000) under 1.75 s
// (Octave's own GUI on this machine class), the cost linear in the cells
// (5000² costs at most 1.5 times 1000²'s time a cell, on top of Octave's
// part), and ours (reading, model, first paint) for rand(1000) under 400 ms.
#include "BenchApplication.h"
#include "BenchFigures.h"
#include "BenchOctave.h"

#include "workspace/TViewerGridModel.h"
#include "workspace/Tvariableviewerform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 3;
constexpr double OursTargetMs = 400.0;
// Octave 7.3's own GUI opens rand(3000) in 1.75 s on this machine class.
constexpr double GuiMs = 1750.0;

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

// Runs events until the condition holds; false after the timeout.
template <typename Condition>
bool WaitFor(Condition condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

struct TCase {
    int Size;
    double OctaveMs = 0;
    double WholeMs = 0;
    double OursMs = 0;
    double ProgramMb = 0;
    double OctaveMb = 0;
};

// Resident memory of a process in MB (Linux; 0 elsewhere).
double ResidentMbOf(qint64 pid)
{
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024 * 1024) : 0;
}

bool Measure(TBenchOctave &octave, Tvariableviewerform &form, PaintCounter &paints, TCase &c)
{
    SendToOctave(QStringLiteral("A = rand(%1);").arg(c.Size));
    // Octave alone: the reply is written and handed over, and the handler
    // only deletes it.
    std::vector<double> octaveMs;
    bool answered = false;
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_DataView"), [&](const QString &file) {
        QFile::remove(file);
        answered = true;
    });
    for (int round = 0; round <= Rounds; ++round) {
        answered = false;
        QElapsedTimer timer;
        timer.start();
        SendToOctave(QStringLiteral("Kelmora_DataView(A,'1.4f',0);"));
        if (!WaitFor([&] { return answered; }, 120000))
            return false;
        if (round > 0)  // the first call also loads the scripts
            octaveMs.push_back(timer.nsecsElapsed() / 1e6);
    }

    // The viewer: request, reply handled, first paint of the grid.
    std::vector<double> wholeMs, oursMs;
    double handled = 0;
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_DataView"), [&](const QString &file) {
        QElapsedTimer handler;
        handler.start();
        form.OnDataView(file);
        handled = handler.nsecsElapsed() / 1e6;
    });
    for (int round = 0; round < Rounds; ++round) {
        // Each round opens a fresh tab, as a first opening does.
        while (!form.ViewerTabs.isEmpty()) {
            bool closed = false;
            form.CloseViewerTab(0, closed);
        }
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        form.OpenVariableInViewer(QStringLiteral("A"), QStringLiteral("double"), false);
        if (!WaitFor([&] { return !form.ViewerTabs.isEmpty(); }, 120000))
            return false;
        const Tvarviewdata &tab = form.ViewerTabs.first();
        paints.Paints = 0;
        tab.Grid->viewport()->installEventFilter(&paints);
        QElapsedTimer painting;
        painting.start();
        WaitFor([&] { return paints.Paints > 0; }, 10000);
        const double paint = painting.nsecsElapsed() / 1e6;
        wholeMs.push_back(timer.nsecsElapsed() / 1e6);
        oursMs.push_back(handled + paint);
        if (tab.Model->rowCount() != c.Size || tab.Model->columnCount() != c.Size)
            return false;
    }
    c.OctaveMs = Median(octaveMs);
    c.WholeMs = Median(wholeMs);
    c.OursMs = Median(oursMs);
    c.ProgramMb = ResidentMbOf(QCoreApplication::applicationPid());
    c.OctaveMb = ResidentMbOf(octave.ProcessId());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    TBenchOctave octave;
    if (!octave.Started()) {
        std::fputs("octave-cli could not be started\n", stderr);
        return 1;
    }
    Tvariableviewerform form;
    form.resize(1000, 700);
    form.show();
    PaintCounter paints;

    std::vector<TCase> cases = {{1000}, {3000}, {5000}};
    std::printf("rand(n) in the variable viewer, %d rounds (medians):\n", Rounds);
    std::printf("  %6s %12s %12s %12s %14s %14s\n", "n", "Octave ms", "whole ms", "ours ms", "program MB",
                "interpreter MB");
    for (TCase &c : cases) {
        if (!Measure(octave, form, paints, c)) {
            std::fprintf(stderr, "rand(%d) was not shown\n", c.Size);
            return 1;
        }
        std::printf("  %6d %12.1f %12.1f %12.1f %14.1f %14.1f\n", c.Size, c.OctaveMs, c.WholeMs, c.OursMs, c.ProgramMb,
                    c.OctaveMb);
        std::fflush(stdout);
    }
    const TCase &small = cases[0];
    const TCase &middle = cases[1];
    const TCase &large = cases[2];
    const auto perCell = [](const TCase &c) { return (c.WholeMs - c.OctaveMs) / (double(c.Size) * c.Size); };
    const bool linear = perCell(large) <= 1.5 * std::max(perCell(small), 1e-6);
    const bool ours = small.OursMs < OursTargetMs;
    std::printf("  program and interpreter with rand(3000) open: %.1f MB\n", middle.ProgramMb + middle.OctaveMb);
    const bool met = middle.WholeMs < GuiMs && linear && ours;
    std::printf("Targets (rand(3000) < %.0f ms, linear in the cells, ours for rand(1000) < %.0f ms): %s\n", GuiMs,
                OursTargetMs,
                met ? "met" : "NOT met");
    return met ? 0 : 2;
}
