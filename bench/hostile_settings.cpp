// Start-up with hostile settings files: a user tool bar counting two billion
// buttons, 200 plug-in sections of 1,000 buttons each, 60,000 keys of open
// scripts (the first 1,000 naming real scripts) and a prompt of one megabyte.
// For each, the program starts as a child process ("--child <case>") with
// that local.ini and reports when its main window is shown and, for the
// prompt, when the real interpreter's connection is established. Target:
// each main window within 3 s.
#include "BenchChildSteps.h"
#include "app/Initialization.h"
#include "app/PanelWiring.h"
#include "app/ProgramMain.h"
#include "app/TKelmoraApplication.h"
#include "core/TSettings.h"
#include "dialogs/TQtDialogService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

struct THostileCase {
    const char *Name;
    bool Connect;  // wait for the connection with the real interpreter too
};

const THostileCase Cases[] = {
    {"[usertoolbar] count=2000000000", false},
    {"200 plug-in sections with _buttons count=1000", false},
    {"60,000 [ScriptOpen] keys", false},
    {"1 MB Octave_prompt", true},
};

QByteArray HostileIni(int index, const QString &folder)
{
    QByteArray ini = "[Local]\nAuto_connect_at_startup=" + QByteArray(Cases[index].Connect ? "1" : "0") + "\n";
    switch (index) {
    case 0:
        ini += "[usertoolbar]\ncount=2000000000\ncaption1=a\nfunction1=disp(1)\n";
        break;
    case 1:
        ini += "[Plugins]\ncount=200\n";
        for (int i = 0; i < 200; ++i) {
            const QByteArray n = QByteArray::number(i);
            ini += "[plugin_item" + n + "]\nname=p" + n + "\npath=/nonexistent/p" + n + "\nenabled=1\n[plugin_item" +
                   n + "_buttons]\ncount=1000\n";
        }
        break;
    case 2:
        ini += "[ScriptOpen]\ncount=60000\n";
        for (int i = 1; i <= 60000; ++i) {
            const QString script = QStringLiteral("%1/s%2.m").arg(folder).arg(i);
            if (i <= 1000) {
                QFile file(script);
                if (file.open(QIODevice::WriteOnly))
                    file.write("x = 1;\n");
            }
            ini += QByteArray::number(i) + '=' + script.toUtf8() + '\n';
        }
        break;
    default:
        ini += "[Connection]\nOctave_prompt=" + QByteArray(1024 * 1024, '>') + '\n';
        break;
    }
    return ini;
}

int Child(int argc, char **argv, int index)
{
    TKelmoraApplication app(argc, argv);
    TQtDialogService dialogs;
    SetDialogService(&dialogs);
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    QDir().mkpath(settings);
    QDir().mkpath(dir.filePath(QStringLiteral("scripts")));
    QFile ini(settings + QStringLiteral("/local.ini"));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(HostileIni(index, dir.filePath(QStringLiteral("scripts")))) < 0)
        return 1;
    ini.close();
    ReportStep("written");
    InitializeGlobals({settings, {}, dir.filePath(QStringLiteral("temp"))});
    WirePanels();
    Settings.ShowSplashScreen = false;
    StartUp();
    ReportWhenShown();
    if (Cases[index].Connect)
        ReportWhenConnected();
    FreeForms();
    return 0;
}

// Times from the written file (the child's start, less making the file) to
// the main window and to the connection; -1 for a step not reached in 60 s.
std::pair<qint64, qint64> MeasureChild(const QString &self, int index)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, {QStringLiteral("--child"), QString::number(index)});
    QElapsedTimer clock;
    qint64 shown = -1;
    qint64 connected = -1;
    while (child.waitForReadyRead(60000) || child.canReadLine()) {
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line == "written")
                clock.start();
            else if (line == "shown")
                shown = clock.elapsed();
            else if (line == "connected")
                connected = clock.elapsed();
        }
        if (shown >= 0 && (!Cases[index].Connect || connected >= 0))
            break;
    }
    if (!child.waitForFinished(10000))
        child.kill();
    return {shown, connected};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return Child(argc, argv, QByteArray(argv[2]).toInt());
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    for (int index = 0; index < static_cast<int>(std::size(Cases)); ++index) {
        const auto [shown, connected] = MeasureChild(self, index);
        std::printf("%s: main window shown after %lld ms (target: under 3000 ms)", Cases[index].Name,
                    static_cast<long long>(shown));
        if (Cases[index].Connect)
            std::printf("; \"Connection established.\" after %lld ms", static_cast<long long>(connected));
        std::printf("\n");
        std::fflush(stdout);
    }
    return 0;
}
