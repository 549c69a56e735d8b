// Start-up time: from starting the program's process to its main window on
// the screen and to "Connection established." with the real interpreter,
// beside the time octave-cli needs for "--eval 1", and the IDE's resident
// memory once idle without the interpreter. The benchmark starts itself again as the
// measured process ("--child"), so loading the libraries counts too.
#include "BenchChildSteps.h"
#include "app/Initialization.h"
#include "app/PanelWiring.h"
#include "app/ProgramMain.h"
#include "app/TKelmoraApplication.h"
#include "core/TSettings.h"
#include "dialogs/TQtDialogService.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

// The resident set of this process in kB, from the kernel's status file.
long ResidentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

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
    if (connect)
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
    child.waitForFinished(10000);
    return times;
}

qint64 MeasureOctave()
{
    QProcess octave;
    QElapsedTimer clock;
    clock.start();
    octave.start(QStringLiteral("octave-cli"), {QStringLiteral("--eval"), QStringLiteral("1")});
    if (!octave.waitForFinished(60000))
        return -1;
    return clock.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return Child(argc, argv, argv[2][0]);
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    for (char mode : {'0', '1'}) {
        const TChildTimes times = MeasureChild(self, mode);
        std::printf("kelmora, splash %s: main window shown after %lld ms; idle resident memory %ld kB\n",
                    mode == '1' ? "on " : "off", static_cast<long long>(times.Shown), times.Resident);
    }
    const TChildTimes connected = MeasureChild(self, 'c');
    std::printf("kelmora: \"Connection established.\" after %lld ms (target: under 1.5 times octave-cli's start)\n",
                static_cast<long long>(connected.Connected));
    std::printf("octave-cli --eval 1: %lld ms\n", static_cast<long long>(MeasureOctave()));
    return 0;
}
