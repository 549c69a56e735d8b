// Start-up and the end of the run.
#include "app/ProgramMain.h"

#include "app/DockForms.h"
#include "app/LayoutFiles.h"
#include "app/ProgramHooks.h"
#include "app/TFormRegistry.h"
#include "app/TKelmoraApplication.h"
#include "app/TMainIDE.h"
#include "console/Tconsoleform.h"
#include "core/TSettings.h"
#include "core/kelmorastrings.h"
#include "core/TkelmoraSession.h"
#include "dialogs/DialogOwner.h"
#include "dialogs/KelmoraLogo.h"
#include "dialogs/TAboutform.h"
#include "dialogs/Tprintform.h"
#include "dialogs/Tsplashform.h"
#include "dialogs/WidgetUtilities.h"
#include "docking/TDockMaster.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

void RegisterOwnForms()
{
    TFormRegistry &forms = Forms();
    if (!forms.IsRegistered(QStringLiteral("Aboutform")))
        forms.Register(QStringLiteral("Aboutform"), [] { return Aboutform = new TAboutform; });
    if (!forms.IsRegistered(QStringLiteral("printform")))
        forms.Register(QStringLiteral("printform"), [] { return printform = new Tprintform; });
}

// The window the shipped layout brought on the first start, to be placed
// below the strip once the strip is shown and so knows its frame.
QPointer<QWidget> FirstStartWindow;

// The last steps of start-up: from here on the program is in use.
void CompleteStartUp()
{
    StartupComplete = true;
    if (ProgramHooks().StartupCompleted)
        ProgramHooks().StartupCompleted();
    // Named in the console too: a corrected value may be why the program
    // behaves otherwise than the file says.
    if (Session->SettingsCuts() > 0 && consoleform) {
        QStringList note{rsSettingsCutNote.arg(Session->GetLogFileName())};
        note << Session->FirstSettingsCuts();
        if (Session->SettingsCuts() > note.size() - 1)
            note << rsSettingsCutsMore.arg(Session->SettingsCuts() - (note.size() - 1));
        consoleform->ShowNote(note.join(u'\n'));
    }
    MainIDE->Timer1->start();
    MainIDE->showNormal();
    // Below the strip's whole frame, title bar included, so that the strip
    // never hides a window's own title bar; the first start's window in the
    // middle of the screen.
    PlaceWindowsWhenTheStripIsShown(FirstStartWindow);
    FirstStartWindow = nullptr;
    MainIDE->FileQueue().Complete();
}

} // namespace

void RestoreLayout()
{
    const TProgramHooks &hooks = ProgramHooks();
    const auto load = [&hooks](const QString &file) {
        return hooks.LoadLayoutFromFile ? hooks.LoadLayoutFromFile(file) : LoadLayoutFromFile(file);
    };
    // A linked settings file is not read, so the start is a first one.
    const QFileInfo settings(Session->SettingsFile());
    if (settings.exists() && !settings.isSymLink()) {
        if (Settings.LoadLayoutAtStart) {
            load(Settings.LayoutFile);
            return;
        }
        const QStringList &panels = TFormRegistry::PanelNames();
        for (qsizetype index = 0; index < panels.size(); ++index) {
            if (QWidget *panel = Forms().Find(panels[index])) {
                Session->CascadeForm(panel, static_cast<int>(index));
                ShowDockForm(panels[index]);
            }
        }
        return;
    }
    const QString shipped = Session->ProgramFolder() + QStringLiteral("layouts/default.xml");
    if (!QFileInfo::exists(shipped))
        return;
    Settings.LayoutFile = shipped;
    load(shipped);
    Settings.LoadLayoutAtStart = true;
    // The console's window goes to the middle of the screen, just below the
    // main window's strip, when start-up shows the strip.
    QWidget *site = DockMaster ? DockMaster->GetSite(Forms().Find(QStringLiteral("consoleform"))) : nullptr;
    FirstStartWindow = site ? site->window() : nullptr;
}

void StartUp()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kelmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELMORA_VERSION));
    QApplication::setWindowIcon(QIcon(KelmoraLogo(64)));
    StartupComplete = false;
    EnsureDockMaster();
    MainIDE = new TMainIDE;
    SetDialogOwner(MainIDE);
    // Without the setting the splash window is not shown at all, and start-up
    // does not pause for it.
    if (Settings.ShowSplashScreen) {
        splashform = new Tsplashform;
        splashform->show();
    }
    RegisterOwnForms();
    Forms().CreateAll([] {
        if (splashform)
            splashform->SplashStep();
    });
    if (splashform) {
        splashform->SplashStarting();
        delete splashform;
        splashform = nullptr;
    }
    if (Aboutform)
        MainIDE->SetActionHandler(QStringLiteral("he_About"), [] { Aboutform->exec(); });
    RestoreLayout();
    LocalizeDialogButtons();
    if (Settings.AutoConnectAtStartup && ProgramHooks().Connect)
        ProgramHooks().Connect();
    CompleteStartUp();
}

bool ReportedStartUp()
{
    try {
        StartUp();
        return true;
    } catch (...) {
        if (!ReportUnhandledException(std::current_exception(), QStringLiteral("StartUp"), CaptureStack()))
            return false;
    }
    // Going on: the steps start-up had not reached are left out, but the
    // program must end up usable: no splash window, the main window shown,
    // its timer running and held-back files opened.
    delete splashform;
    splashform = nullptr;
    if (!MainIDE)
        return false;
    StartupComplete = true;
    MainIDE->Timer1->start();
    MainIDE->showNormal();
    MainIDE->FileQueue().Complete();
    return true;
}

void FreeForms()
{
    // The sites go first and hand their panels back; nothing the dock
    // master queued runs after this.
    FreeDockMaster();
    Forms().FreeAll();
    Aboutform = nullptr;
    printform = nullptr;
    delete MainIDE;
    MainIDE = nullptr;
    StartupComplete = false;
}

int ProgramMain()
{
    if (!ReportedStartUp())
        return 1;
    const int code = QApplication::exec();
    FreeForms();
    return code;
}
