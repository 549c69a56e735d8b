// Start-up and the end of the run.
#include "app/ProgramMain.h"

#include "app/DockForms.h"
#include "app/ProgramHooks.h"
#include "app/TFormRegistry.h"
#include "app/TMainIDE.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "dialogs/KelmoraLogo.h"
#include "dialogs/TAboutform.h"
#include "dialogs/Tprintform.h"
#include "dialogs/Tsplashform.h"
#include "dialogs/WidgetUtilities.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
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

} // namespace

void RestoreLayout()
{
    TProgramHooks &hooks = ProgramHooks();
    if (QFileInfo::exists(Session->SettingsFile())) {
        if (Settings.LoadLayoutAtStart && hooks.LoadLayoutFromFile) {
            hooks.LoadLayoutFromFile(Settings.LayoutFile);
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
    if (QFileInfo::exists(shipped) && hooks.LoadLayoutFromFile) {
        Settings.LayoutFile = shipped;
        hooks.LoadLayoutFromFile(shipped);
        Settings.LoadLayoutAtStart = true;
    }
}

void StartUp()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kelmora"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KELMORA_VERSION));
    QApplication::setWindowIcon(QIcon(KelmoraLogo(64)));
    StartupComplete = false;
    MainIDE = new TMainIDE;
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
    StartupComplete = true;
    MainIDE->Timer1->start();
    MainIDE->showNormal();
    MainIDE->FileQueue().Complete();
}

void FreeForms()
{
    Forms().FreeAll();
    Aboutform = nullptr;
    printform = nullptr;
    delete MainIDE;
    MainIDE = nullptr;
    StartupComplete = false;
}

int ProgramMain()
{
    StartUp();
    const int code = QApplication::exec();
    FreeForms();
    return code;
}
