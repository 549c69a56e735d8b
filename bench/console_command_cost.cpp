// The program's own CPU time for one short command in the shown console,
// from Enter until the workspace refresh that follows it has come back, and
// for one typed key and its backspace, with the console empty, holding 100
// lines of earlier output (the page full, so painting costs what it will)
// and 4,500 lines, against the real octave-cli (stand-ins for the callbacks,
// so that only the console works). Target: the cost does not grow with the
// console's length (4,500 lines within 10% of 100). Under
// `valgrind --tool=callgrind` the same run counts instructions repeatably.
#include "BenchApplication.h"
#include "BenchConsole.h"

#include "console/ConsoleState.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/kelmorastrings.h"

#include <QKeyEvent>
#include <QWindow>

#include <cstdio>
#include <ctime>

namespace {

constexpr int Commands = 40;
constexpr int Keys = 4000;
constexpr int TimeoutMs = 60000;
constexpr double TargetGrowthPercent = 10.0;

// A key pressed and released, as the keyboard brings it.
void Key(QWidget *widget, int key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

double CpuMs()
{
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

struct TCost {
    double CommandMs = -1;
    double KeyMs = -1;
};

// Idle at the prompt: no command, no refresh under way.
bool Idle(const Tconsoleform &form)
{
    return form.StatusText() == rsReady && form.LastLine() == ">>" && !RefreshAtPrompt && !SwallowNextPrompt &&
           !CommandRunning;
}

TCost Measure(int earlierLines)
{
    TCost cost;
    Tconsoleform form;
    TConsoleEditor *console = form.Console();
    form.resize(1000, 700);
    form.show();
    if (!WaitUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); }, TimeoutMs))
        return cost;
    if (!form.Connect() ||
        !WaitUntil([&] { return console->text().contains("kelmora-connected") && form.LastLine() == ">>"; },
                   TimeoutMs))
        return cost;
    const auto run = [&](const QString &command) {
        for (const QChar c : command)
            Key(console, c.toUpper().unicode(), c);
        Key(console, Qt::Key_Return, QStringLiteral("\r"));
        return WaitUntil([&] { return Idle(form); }, TimeoutMs, 1);
    };
    if (earlierLines > 0 && !run(QStringLiteral("for i=1:%1, disp(i), end").arg(earlierLines)))
        return cost;

    double start = CpuMs();
    for (int i = 0; i < Commands; ++i) {
        if (!run(QStringLiteral("x=1;")))
            return cost;
    }
    cost.CommandMs = (CpuMs() - start) / Commands;

    start = CpuMs();
    for (int i = 0; i < Keys; ++i) {
        Key(console, Qt::Key_X, QStringLiteral("x"));
        Key(console, Qt::Key_Backspace, QStringLiteral("\b"));
    }
    QCoreApplication::processEvents();
    cost.KeyMs = (CpuMs() - start) / (2 * Keys);
    form.StopOctave();
    return cost;
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    TBenchConsoleOctave octave;
    if (!octave.Prepare())
        return 1;

    const TCost empty = Measure(0);
    const TCost page = Measure(100);
    const TCost full = Measure(4500);
    if (empty.CommandMs < 0 || page.CommandMs < 0 || full.CommandMs < 0) {
        std::fprintf(stderr, "a command timed out\n");
        return 1;
    }
    // A key costs microseconds, near the clock's resolution: a growth of
    // less than one microsecond counts as none.
    const auto row = [](const char *what, double emptyMs, double pageMs, double fullMs) {
        const double growth = (fullMs / pageMs - 1.0) * 100.0;
        const bool ok = growth <= TargetGrowthPercent || fullMs - pageMs < 0.001;
        std::printf("%-32s empty %8.4f ms, 100 lines %8.4f ms, 4,500 lines %8.4f ms: %+6.1f%% over 100 lines "
                    "(target at most %+.0f%%) %s\n",
                    what, emptyMs, pageMs, fullMs, growth, TargetGrowthPercent, ok ? "ok" : "MISSED");
    };
    row("CPU per command (x=1;)", empty.CommandMs, page.CommandMs, full.CommandMs);
    row("CPU per key (x, then backspace)", empty.KeyMs, page.KeyMs, full.KeyMs);
    return 0;
}
