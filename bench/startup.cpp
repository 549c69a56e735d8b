// Start-up time: from starting the program's process to its main window on
// the screen, beside the time octave-cli needs for "--eval 1", and the IDE's
// resident memory once idle. The benchmark starts itself again as the
// measured process ("--child"), so loading the libraries counts too.
#include "app/Initialization.h"
#include "app/ProgramMain.h"
#include "app/TKelmoraApplication.h"
#include "app/TMainIDE.h"
#include "core/TSettings.h"
#include "dialogs/TQtDialogService.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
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

int Child(int argc, char **argv, bool splash)
{
    TKelmoraApplication app(argc, argv);
    TQtDialogService dialogs;
    SetDialogService(&dialogs);
    QTemporaryDir dir;
    InitializeGlobals({dir.filePath("settings"), {}, dir.filePath("temp")});
    Settings.ShowSplashScreen = splash;
    Settings.AutoConnectAtStartup = false;
    StartUp();
    while (!MainIDE->windowHandle() || !MainIDE->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("shown\n");
    std::fflush(stdout);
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

// Milliseconds from starting the program until it prints "shown", and the
// idle resident memory it reports.
std::pair<qint64, long> MeasureChild(const QString &self, bool splash)
{
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(self, {QStringLiteral("--child"), splash ? QStringLiteral("1") : QStringLiteral("0")});
    qint64 shown = -1;
    long rss = -1;
    while (child.waitForReadyRead(30000) || child.canReadLine()) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "shown")
                shown = clock.elapsed();
            else if (line.startsWith("rss "))
                rss = line.mid(4).toLong();
        }
        if (rss >= 0)
            break;
    }
    child.waitForFinished(10000);
    return {shown, rss};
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
        return Child(argc, argv, QByteArray(argv[2]) == "1");
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    for (bool splash : {false, true}) {
        const auto [shown, rss] = MeasureChild(self, splash);
        std::printf("kelmora, splash %s: main window shown after %lld ms; idle resident memory %ld kB\n",
                    splash ? "on " : "off", static_cast<long long>(shown), rss);
    }
    std::printf("octave-cli --eval 1: %lld ms\n", static_cast<long long>(MeasureOctave()));
    return 0;
}
