// Opens rand(1000) (a million cells) in the variable viewer against the real
// octave-cli: from the request to the first paint of the grid, beside the
// time Octave alone takes to write the reply (the same request answered by
// a handler that only deletes the file). Targets: ours (reading the reply
// and building the model) under 400 ms, the whole within twice Octave's
// time, and the resident memory that the page adds under 150 MB.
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

constexpr int Rounds = 5;
constexpr double OursTargetMs = 400.0;
constexpr double WholeFactor = 2.0;
constexpr double MemoryTargetMb = 150.0;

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

// Resident memory of this process in MB (Linux; 0 elsewhere).
double ResidentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024 * 1024) : 0;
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
    SendToOctave(QStringLiteral("A = rand(1000);"));

    Tvariableviewerform form;
    form.resize(1000, 700);
    form.show();
    PaintCounter paints;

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
        if (!WaitFor([&] { return answered; }, 60000)) {
            std::fputs("no reply from Octave\n", stderr);
            return 1;
        }
        if (round > 0)  // the first call also loads the scripts
            octaveMs.push_back(timer.nsecsElapsed() / 1e6);
    }

    // The viewer: request, reply handled, first paint of the grid.
    std::vector<double> wholeMs, oursMs;
    double handled = 0;
    double memoryMb = 0;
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
        const double before = ResidentMb();
        QElapsedTimer timer;
        timer.start();
        form.OpenVariableInViewer(QStringLiteral("A"), QStringLiteral("double"), false);
        if (!WaitFor([&] { return !form.ViewerTabs.isEmpty(); }, 60000)) {
            std::fputs("the viewer page was not built\n", stderr);
            return 1;
        }
        const Tvarviewdata &tab = form.ViewerTabs.first();
        paints.Paints = 0;
        tab.Grid->viewport()->installEventFilter(&paints);
        QElapsedTimer painting;
        painting.start();
        WaitFor([&] { return paints.Paints > 0; }, 10000);
        const double paint = painting.nsecsElapsed() / 1e6;
        wholeMs.push_back(timer.nsecsElapsed() / 1e6);
        oursMs.push_back(handled + paint);
        memoryMb = std::max(memoryMb, ResidentMb() - before);
        if (tab.Model->rowCount() != 1000 || tab.Model->columnCount() != 1000) {
            std::fputs("the page is not 1000 x 1000\n", stderr);
            return 1;
        }
    }

    const double octaveMedian = Median(octaveMs);
    const double whole = Median(wholeMs);
    const double ours = Median(oursMs);
    std::printf("rand(1000) in the variable viewer, %d rounds (medians):\n", Rounds);
    std::printf("  Octave alone writing the reply      %8.1f ms\n", octaveMedian);
    std::printf("  request to first paint              %8.1f ms (%.2fx Octave)\n", whole, whole / octaveMedian);
    std::printf("  ours (read, model, first paint)     %8.1f ms\n", ours);
    std::printf("  resident memory added by the page   %8.1f MB\n", memoryMb);
    const bool met = ours < OursTargetMs && whole < WholeFactor * octaveMedian && memoryMb < MemoryTargetMb;
    std::printf("Targets (ours < %.0f ms, whole < %.0fx Octave, memory < %.0f MB): %s\n", OursTargetMs, WholeFactor,
                MemoryTargetMb, met ? "met" : "NOT met");
    return met ? 0 : 2;
}
