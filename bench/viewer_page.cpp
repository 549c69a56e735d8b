// Opens rand(1000), rand(3000) and rand(5000) in the variable viewer against
// the real octave-cli: from the open request (what a double click in the
// variable list sends) to the first paint of the grid, beside the time
// Octave alone takes to write the reply (the same request answered by a
// handler that only deletes the file), and the resident memory of program
// and interpreter with rand(3000) open, once for the viewer here and once
// for the whole program, which the benchmark starts again as a process of
// its own ("--program") connected to its interpreter. Targets: rand(3000)
// under 1.75 s (Octave's own GUI on this machine class), the cost linear in
// the cells (5000² costs at most 1.5 times 1000²'s time a cell, on top of
// Octave's part), ours (reading, model, first paint) for rand(1000) under
// 400 ms, and the whole program and its interpreter with rand(3000) open at
// most the memory of Octave's GUI with it open in its variable editor.
#include "BenchApplication.h"
#include "BenchFigures.h"
#include "BenchOctave.h"

#include "app/Initialization.h"
#include "app/PanelWiring.h"
#include "app/ProgramMain.h"
#include "app/TKelmoraApplication.h"
#include "console/Tconsoleform.h"
#include "core/TSettings.h"
#include "dialogs/TQtDialogService.h"
#include "workspace/TViewerGridModel.h"
#include "workspace/Tvariableviewerform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int Rounds = 3;
constexpr double OursTargetMs = 400.0;
// Octave 7.3's own GUI opens rand(3000) in 1.75 s on this machine class.
constexpr double GuiMs = 1750.0;
// ... and holds 226 MB with it open in its variable editor (the resident
// memory of its two processes, octave and octave-gui, after the editor has
// painted; 156 MB before A was made).
constexpr double GuiMb = 226.0;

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
        // Outside an event loop the closed tabs' deferred deletion would
        // never come, and every round's page would stay.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

// Runs events for a while.
void RunEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The whole program, connected to its interpreter, with rand(3000) opened in
// the viewer as a double click in the variable list opens it: prints
// "rss PROGRAM INTERPRETER" (MB) once the grid has painted and the program
// has been idle for a second.
int WholeProgram(int argc, char **argv)
{
    TKelmoraApplication app(argc, argv);
    TQtDialogService dialogs;
    SetDialogService(&dialogs);
    QTemporaryDir dir;
    InitializeGlobals({dir.filePath(QStringLiteral("settings")), {}, dir.filePath(QStringLiteral("temp"))});
    WirePanels();
    Settings.ShowSplashScreen = false;
    Settings.AutoConnectAtStartup = true;
    StartUp();
    int result = 1;
    if (WaitFor([] { return consoleform->StatusText() == QStringLiteral("Connection established."); }, 60000)) {
        SendToOctave(QStringLiteral("A = rand(3000);"));
        variableviewerform->OpenVariableInViewer(QStringLiteral("A"), QStringLiteral("double"), false);
        PaintCounter paints;
        const bool shown = WaitFor(
            [&] {
                if (variableviewerform->ViewerTabs.isEmpty())
                    return false;
                const Tvarviewdata &tab = variableviewerform->ViewerTabs.first();
                tab.Grid->viewport()->installEventFilter(&paints);
                return tab.Model->rowCount() == 3000 && paints.Paints > 0;
            },
            120000);
        if (shown) {
            RunEventsFor(1000);
            std::printf("rss %.1f %.1f\n", ResidentMbOf(QCoreApplication::applicationPid()),
                        ResidentMbOf(consoleform->OctaveProcessId()));
            std::fflush(stdout);
            result = 0;
        }
    }
    consoleform->StopOctave();
    FreeForms();
    return result;
}

// The whole program's and its interpreter's resident memory in MB, from a
// run of this benchmark as "--program"; nothing when it failed.
std::optional<std::pair<double, double>> WholeProgramMb()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--program")});
    if (!child.waitForFinished(300000)) {
        child.kill();
        child.waitForFinished();
        return std::nullopt;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() == 3 && fields[0] == "rss")
            return std::pair(fields[1].toDouble(), fields[2].toDouble());
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && QByteArray(argv[1]) == "--program")
        return WholeProgram(argc, argv);
    TBenchApplication app(argc, argv);
    TBenchOctave octave;
    if (!octave.CheckStarted())
        return 1;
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
    std::printf("  viewer and interpreter with rand(3000) open: %.1f MB\n", middle.ProgramMb + middle.OctaveMb);
    const std::optional<std::pair<double, double>> whole = WholeProgramMb();
    if (!whole) {
        std::fputs("the whole program did not show rand(3000)\n", stderr);
        return 1;
    }
    const double wholeMb = whole->first + whole->second;
    std::printf("  whole program and interpreter with rand(3000) open: %.1f + %.1f = %.1f MB (Octave's GUI: %.0f MB)\n",
                whole->first, whole->second, wholeMb, GuiMb);
    const bool met = middle.WholeMs < GuiMs && linear && ours && wholeMb <= GuiMb;
    std::printf("Targets (rand(3000) < %.0f ms, linear in the cells, ours for rand(1000) < %.0f ms, whole program "
                "and interpreter with rand(3000) open <= %.0f MB): %s\n",
                GuiMs, OursTargetMs, GuiMb, met ? "met" : "NOT met");
    return met ? 0 : 2;
}
