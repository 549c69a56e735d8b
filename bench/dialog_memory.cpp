// The heap that file dialogs and Save Layout leave behind in the running
// program (started in this process, without an interpreter): the open, save
// and folder dialogs shown and cancelled, and Save Layout carried through
// (dialog, file, replace and autostart questions answered), each repeated
// after rounds that fill the caches. Target: under 1 KB per dialog and per
// Save Layout, no growth without end.

#include "BenchHeap.h"

#include "app/Initialization.h"
#include "app/LayoutFiles.h"
#include "app/PanelWiring.h"
#include "app/ProgramMain.h"
#include "app/TKelmoraApplication.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "dialogs/TQtDialogService.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

constexpr int WarmUp = 30;
constexpr int Rounds = 200;
constexpr double TargetBytes = 1024;

// Answers whatever modal window comes up, once it has had the time to list
// its folder and paint: a file dialog takes the file (or is cancelled when
// there is none), a question is answered Yes.
class TAnswerer {
public:
    QString File;

    TAnswerer()
    {
        timer_.setInterval(100);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }

private:
    void Answer() const
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            if (File.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(File);
                static_cast<QDialog *>(dialog)->accept();
            }
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (QAbstractButton *yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->reject();
        }
    }

    QTimer timer_;
};

double KeptPerRound(const std::function<void()> &round)
{
    for (int i = 0; i < WarmUp; ++i)
        round();
    const std::size_t before = HeapInUse();
    for (int i = 0; i < Rounds; ++i)
        round();
    return (static_cast<double>(HeapInUse()) - static_cast<double>(before)) / Rounds;
}

void Report(const char *what, double bytes)
{
    std::printf("%s, %d times: %.0f bytes of heap kept each (target under %.0f) %s\n", what, Rounds, bytes,
                TargetBytes, bytes < TargetBytes ? "OK" : "OVER");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TKelmoraApplication app(argc, argv);
    TQtDialogService dialogs;
    SetDialogService(&dialogs);
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings"));
    QDir().mkpath(settings + QStringLiteral("/layouts"));
    InitializeGlobals({settings, {}, dir.filePath(QStringLiteral("temp"))});
    // A folder as the user keeps one: files of several kinds and folders,
    // each shown with its icon.
    const QString files = dir.filePath(QStringLiteral("work"));
    for (const char *folder : {"data", "results", "old"})
        QDir().mkpath(files + u'/' + QLatin1String(folder));
    for (const char *name : {"a.m", "b.m", "c.txt", "d.mat", "e.csv", "f.xml", "g.png", "h.pdf", "i.zip", "j.ods"}) {
        QFile file(files + u'/' + QLatin1String(name));
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
    WirePanels();
    Settings.ShowSplashScreen = false;
    Settings.AutoConnectAtStartup = false;
    StartUp();
    QApplication::processEvents();

    TAnswerer answerer;
    TFileDialogRequest request;
    request.Caption = QStringLiteral("Open");
    request.InitialDir = files;
    request.Filter = QStringLiteral("Scripts (*.m)|*.m|All files (*.*)|*.*");
    Report("open dialog cancelled", KeptPerRound([&] { Dialogs().OpenFiles(request); }));
    Report("save dialog cancelled", KeptPerRound([&] {
               TFileDialogRequest save = request;
               Dialogs().SaveFile(save);
           }));
    Report("folder dialog cancelled", KeptPerRound([&] { Dialogs().SelectDirectory(QStringLiteral("Folder"), files); }));
    answerer.File = settings + QStringLiteral("/layouts/saved.xml");
    Report("Save Layout over its file", KeptPerRound([] { Action_SaveLayoutExecute(); }));
    FreeForms();
    return 0;
}
