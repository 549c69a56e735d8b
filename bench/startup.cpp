// Start-up time: from starting the program's process to its main window on
// the screen and to "Connection established." with the real interpreter,
// beside the time octave-cli needs for "--eval 1", and the IDE's resident
// memory once idle without the interpreter. The benchmark starts itself again as the
// measured process ("--child"), so loading the libraries counts too.
#include "BenchApplication.h"
#include "BenchChildSteps.h"
#include "BenchMemory.h"
#include "app/Initialization.h"
#include "app/PanelWiring.h"
#include "app/ProgramMain.h"
#include "app/TKelmoraApplication.h"
#include "core/TSettings.h"
#include "dialogs/TQtDialogService.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// The modes of the measured process: "0" and "1" show the main window with
// the splash window off or on; "c" also connects to the interpreter.
int Child(int argc, char **argv, char mode)
{
    const bool splash = mode == '1';
    const bool connect = mode == 'c';
    TKelmoraApplication app(argc, argv);
    TQtDialogService dialogs;
    SetDialogService(&dialogs);
    QTemporaryDir dir;
    InitializeGlobals({dir.filePath("settings"), {}, dir.filePath("temp")});
    WirePanels();
    Settings.ShowSplashScreen = splash;
    Settings.AutoConnectAtStartup = connect;
    StartUp();
    ReportWhenShown();
    if (connect) {
        ReportWhenConnected();
        FreeForms();
        return 0;
    }
    // Idle for two seconds (two ticks of the action timer), then measure.
    QTimer::singleShot(2000, [] {
        std::printf("rss %ld\n", ResidentKilobytes());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    FreeForms();
    return 0;
}

struct TChildTimes {
    qint64 Shown = -1;      // ms until the main window was shown
    qint64 Connected = -1;  // ms until "Connection established."
    long Resident = -1;     // idle resident memory in kB
    QByteArray Errors;      // what the child wrote to its error output
};

TChildTimes MeasureChild(const QString &self, char mode)
{
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(self, {QStringLiteral("--child"), QString(QChar::fromLatin1(mode))});
    TChildTimes times;
    while (child.waitForReadyRead(30000) || child.canReadLine()) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "shown")
                times.Shown = clock.elapsed();
            else if (line == "connected")
                times.Connected = clock.elapsed();
            else if (line.startsWith("rss "))
                times.Resident = line.mid(4).toLong();
        }
        if (times.Resident >= 0 || times.Connected >= 0)
            break;
    }
    if (!child.waitForFinished(10000))
        child.kill();
    times.Errors = child.readAllStandardError().trimmed();
    return times;
}

qint64 MeasureOctave()
{
    QProcess octave;
    QElapsedTimer clock;
    clock.start();
    octave.start(QStringLiteral("octave-cli"), {QStringLiteral("--eval"), QStringLiteral("1")});
    if (!octave.waitForFinished(60000) || octave.exitStatus() != QProcess::NormalExit || octave.exitCode() != 0)
        return -1;
    return clock.elapsed();
}

// A child that reported no time failed: say why, in its own words.
void ReportFailure(const char *what, const TChildTimes &times)
{
    std::printf("%s: not measured, the child process reported nothing%s%s\n", what,
                times.Errors.isEmpty() ? "" : ": ", times.Errors.right(400).constData());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return Child(argc, argv, argv[2][0]);
    // The measured children inherit the platform: headless unless one is chosen.
    UseOffscreenByDefault();
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("platform: %s\n", qgetenv("QT_QPA_PLATFORM").constData());
    for (char mode : {'0', '1'}) {
        const char *what = mode == '1' ? "kelmora, splash on " : "kelmora, splash off";
        const TChildTimes times = MeasureChild(self, mode);
        if (times.Shown < 0 || times.Resident < 0)
            ReportFailure(what, times);
        else
            std::printf("%s: main window shown after %lld ms; idle resident memory %ld kB\n", what,
                        static_cast<long long>(times.Shown), times.Resident);
    }
    const qint64 octave = MeasureOctave();
    if (octave < 0)
        std::printf("octave-cli --eval 1: not measured, it did not run to its end\n");
    else
        std::printf("octave-cli --eval 1: %lld ms\n", static_cast<long long>(octave));
    const TChildTimes connected = MeasureChild(self, 'c');
    if (connected.Connected < 0) {
        ReportFailure("kelmora, \"Connection established.\"", connected);
        return 1;
    }
    std::printf("kelmora: \"Connection established.\" after %lld ms ", static_cast<long long>(connected.Connected));
    if (octave < 0)
        std::printf("(target: under 1.5 times octave-cli's start) not judged without octave-cli's time\n");
    else
        std::printf("(target: under 1.5 times octave-cli's start, %lld ms) %s\n", static_cast<long long>(octave * 3 / 2),
                    connected.Connected * 2 < octave * 3 ? "met" : "MISSED");
    return 0;
}
