// Times commands that print 100,000 lines, and single lines of 100 KB, 1 MB,
// 2 MB and 4 MB: in the shown console from Enter to Ready, with its
// highlighter styling and painting what arrives (lines kept whole and
// wrapped) and without it, next to octave-cli alone writing the same output
// to a pipe, and the longest stall of the event loop while the output
// streams; the console's time per MB of output shows whether its cost stays
// linear. Targets, with the highlighter: the console adds at most 50% to
// Octave's own time, and no stall over 100 ms. (Without the highlighter the
// editor measures a long run of one style as one piece, far more slowly
// than the highlighter's short runs: that row shows the editor alone.)
#include "BenchApplication.h"
#include "BenchConsole.h"
#include "BenchFigures.h"

#include "console/ConsoleState.h"
#include "console/TConsoleEditor.h"
#include "console/TConsoleEngine.h"
#include "console/Tconsoleform.h"
#include "core/SettingsStore.h"
#include "core/TSettings.h"
#include "core/kelmorastrings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct TCase {
    const char *Name;
    QString Command;
    double Megabytes;  // of output
};

const TCase Cases[] = {
    {"100,000 lines", QStringLiteral("for i=1:100000, disp(i), end"), 0.59},
    {"one line of 100 KB", QStringLiteral("fprintf('%d ', 1:20000); fprintf('\\n')"), 0.11},
    {"one line of 1 MB", QStringLiteral("fprintf('%d ', 1:170000); fprintf('\\n')"), 1.1},
    {"one line of 2 MB", QStringLiteral("fprintf('%d ', 1:320000); fprintf('\\n')"), 2.2},
    {"one line of 4 MB", QStringLiteral("fprintf('%d ', 1:600000); fprintf('\\n')"), 4.1},
};
constexpr int Rounds = 5;
constexpr int TimeoutMs = 120000;
constexpr double TargetOverheadPercent = 50.0;
constexpr double TargetStallMs = 100.0;

// Reads until the output ends with the text; false on timeout.
bool ReadUntil(QProcess &octave, const QByteArray &ending)
{
    QByteArray tail;
    QElapsedTimer clock;
    clock.start();
    while (!tail.endsWith(ending)) {
        if (clock.elapsed() > TimeoutMs || !octave.waitForReadyRead(TimeoutMs))
            return false;
        tail = (tail + octave.readAll()).right(64);
    }
    return true;
}

// The same loop in octave-cli with its output read as fast as it comes.
double OctaveAloneMs(const QString &executable, const QString &command)
{
    QProcess octave;
    octave.setProcessChannelMode(QProcess::MergedChannels);
    octave.start(executable, {"--no-init-file", "-i", "--braindead", "-q"});
    octave.waitForStarted();
    octave.write("PS1('>>');PS2('');\ndisp('ready')\n");
    if (!ReadUntil(octave, "ready\n>>"))
        return -1;
    QElapsedTimer clock;
    clock.start();
    octave.write((command + u'\n').toUtf8());
    const bool done = ReadUntil(octave, "\n>>");
    const double ms = clock.nsecsElapsed() / 1e6;
    octave.kill();
    octave.waitForFinished();
    return done ? ms : -1;
}

struct TConsoleRound {
    double EnterToReadyMs = -1;
    double LongestStallMs = 0;
    int Paints = 0;            // paint events of the editor while the output streamed
    bool StyledToEnd = false;  // the highlighter styled the text up to its end
};

// Counts the paint events a widget gets.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

TConsoleRound ConsoleRound(const QString &command, bool highlighter)
{
    TConsoleRound round;
    Tconsoleform form;
    TConsoleEditor *console = form.Console();
    if (!highlighter)
        console->setLexer(nullptr);
    // Shown, so that the editor lays out, styles and paints what it gets.
    form.resize(1000, 700);
    form.show();
    if (!WaitUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); }, TimeoutMs))
        return round;
    if (!form.Connect() ||
        !WaitUntil([&] { return console->text().contains("kelmora-connected") && form.LastLine() == ">>"; }, TimeoutMs))
        return round;
    TPaintCounter paints;
    console->viewport()->installEventFilter(&paints);

    // A 1 ms timer that notes the longest gap between its ticks.
    QElapsedTimer sinceTick;
    qint64 longestGapNs = 0;
    QTimer meter;
    meter.setTimerType(Qt::PreciseTimer);
    QObject::connect(&meter, &QTimer::timeout, [&] {
        longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });

    console->append(command);
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    meter.start(1);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(console, &press);
    QApplication::sendEvent(console, &release);
    if (WaitUntil([&] { return form.StatusText() == rsReady; }, TimeoutMs))
        round.EnterToReadyMs = clock.nsecsElapsed() / 1e6;
    meter.stop();
    round.LongestStallMs = longestGapNs / 1e6;
    QCoreApplication::processEvents();
    round.Paints = paints.Paints;
    round.StyledToEnd = console->SendScintilla(QsciScintilla::SCI_GETENDSTYLED) >= console->length();
    return round;
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    TBenchConsoleOctave octave;
    if (!octave.Prepare())
        return 1;
    const QString executable = Settings.OctaveExecutable;

    std::printf("Console throughput (%d rounds each, %d console lines at most)\n", Rounds, Settings.MaximumConsoleLines);
    bool timedOut = false;
    // KELMORA_BENCH_CASE=text runs only the cases whose name holds the text.
    const QByteArray only = qgetenv("KELMORA_BENCH_CASE");
    for (const TCase &c : Cases) {
        if (!only.isEmpty() && !QByteArray(c.Name).contains(only))
            continue;
        std::vector<double> alone, console, plain, stalls;
        int fewestPaints = -1;
        bool styled = true;
        for (int i = 0; i < Rounds; ++i) {
            alone.push_back(OctaveAloneMs(executable, c.Command));
            const TConsoleRound round = ConsoleRound(c.Command, true);
            console.push_back(round.EnterToReadyMs);
            stalls.push_back(round.LongestStallMs);
            fewestPaints = fewestPaints < 0 ? round.Paints : std::min(fewestPaints, round.Paints);
            styled = styled && round.StyledToEnd;
            plain.push_back(ConsoleRound(c.Command, false).EnterToReadyMs);
        }
        const auto timedOutIn = [](const std::vector<double> &times) {
            return std::find(times.begin(), times.end(), -1.0) != times.end();
        };
        if (timedOutIn(alone) || timedOutIn(console) || timedOutIn(plain)) {
            std::fprintf(stderr, "%s: a round timed out\n", c.Name);
            timedOut = true;
            continue;
        }
        const double octaveMs = Median(alone);
        const double consoleMs = Median(console);
        const double plainMs = Median(plain);
        const double overhead = (consoleMs / octaveMs - 1.0) * 100.0;
        const double stallMs = *std::max_element(stalls.begin(), stalls.end());
        std::printf("%s: %s\n", c.Name, qPrintable(c.Command));
        std::printf("  %-36s median %8.1f ms\n", "octave-cli alone, output to a pipe", octaveMs);
        std::printf("  %-36s median %8.1f ms   %+6.1f%%  (target at most %+.0f%%) %s\n",
                    "console, highlighter on, to Ready", consoleMs, overhead, TargetOverheadPercent,
                    overhead <= TargetOverheadPercent ? "ok" : "MISSED");
        std::printf("  %-36s median %8.1f ms   %+6.1f%%\n", "console, highlighter off, to Ready", plainMs,
                    (plainMs / octaveMs - 1.0) * 100.0);
        std::printf("  %-36s max    %8.1f ms            (target at most %.0f ms) %s\n", "longest event-loop stall",
                    stallMs, TargetStallMs, stallMs <= TargetStallMs ? "ok" : "MISSED");
        std::printf("  %-36s at least %d paints, styled to the end: %s\n", "highlighter at work", fewestPaints,
                    styled ? "yes" : "NO");
        std::printf("  %-36s %8.1f ms per MB of output (Octave alone %.1f)\n", "cost", consoleMs / c.Megabytes,
                    octaveMs / c.Megabytes);
        std::fflush(stdout);
    }
    return timedOut ? 1 : 0;
}
