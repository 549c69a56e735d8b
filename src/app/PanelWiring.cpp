// The panels wired into the program.
#include "app/PanelWiring.h"

#include "app/ProgramHooks.h"
#include "app/TFormRegistry.h"
#include "app/TMainIDE.h"
#include "app/wiring/PanelWiringParts.h"
#include "console/Tconsoleform.h"
#include "core/IpcServers.h"
#include "core/TSettings.h"
#include "editor/Tscriptsform.h"
#include "files/Thistoryform.h"

#include <QAction>

// Binds a handler to one of the main window's actions by its Latin-1 name, so the main window must
// already exist.
void Handle(const char *action, std::function<void()> handler)
{
    MainIDE->SetActionHandler(QString::fromLatin1(action), std::move(handler));
}

// Runs an action's handler as a click would; a name the main window has no action for does
// nothing.
void TriggerAction(const char *action)
{
    if (QAction *target = MainIDE->Action(QString::fromLatin1(action)))
        target->trigger();
}

void WirePanels()
{
    // Only factories are registered here; the forms are made later, when the registry creates them
    // under these instance names, which the panel lookups by name use too.
    TFormRegistry &forms = Forms();
    forms.Register(QStringLiteral("historyform"), CreateHistory);
    forms.Register(QStringLiteral("consoleform"), CreateConsole);
    forms.Register(QStringLiteral("scriptsform"), CreateScripts);
    forms.Register(QStringLiteral("variablelistform"), CreateVariableList);
    forms.Register(QStringLiteral("variableviewerform"), CreateVariableViewer);
    forms.Register(QStringLiteral("loadselectionFrm"), CreateLoadSelection);
    forms.Register(QStringLiteral("directoryviewerform"), CreateDirectoryViewer);
    forms.Register(QStringLiteral("preferencesform"), CreatePreferences);
    forms.Register(QStringLiteral("searcherForm"), CreateSearcher);
    forms.Register(QStringLiteral("viewcontentsForm"), CreateFileViewer);
    forms.Register(QStringLiteral("octavefinderform"), CreateOctaveFinder);
    forms.Register(QStringLiteral("configform"), CreateConfigForm);
    forms.Register(QStringLiteral("FontForm"), CreateFontForm);
    forms.Register(QStringLiteral("scriptfindtextform"), CreateFindDialog);
    forms.Register(QStringLiteral("completionForm"), CreateCompletion);
    forms.Register(QStringLiteral("usertoolbarform"), CreateUserToolbarForm);
    forms.Register(QStringLiteral("Pathsform"), CreatePaths);
    forms.Register(QStringLiteral("inspackages"), CreateInstalledPackages);
    forms.Register(QStringLiteral("packagefunctionsform"), CreatePackageFunctions);
    forms.Register(QStringLiteral("PackageinstallationaskForm"), CreatePackageInstallationAsk);
    forms.Register(QStringLiteral("packageinfoForm"), CreatePackageInfo);
    forms.Register(QStringLiteral("importForm"), CreateImport);
    forms.Register(QStringLiteral("pluginsForm"), CreatePlugins);

    TProgramHooks &hooks = ProgramHooks();
    // Each hook reads its panel's global pointer when it is called, not now, so that panel must
    // have been created by then.
    hooks.Connect = [] { consoleform->Connect(); };
    hooks.StopInterpreter = [] { consoleform->StopOctave(); };
    hooks.SaveHistory = [] { historyform->SaveHistory(); };
    hooks.SaveUserToolbar = SaveUserToolbar;
    hooks.CloseQueryScripts = [] { return scriptsform->CloseQuery(); };
    // The open scripts and the path bar's history are put into the settings together, before the
    // settings are saved.
    hooks.StoreSessionLists = [] {
        scriptsform->StoreScriptLists(Settings);
        StorePathBarHistory();
    };
    hooks.OpenFiles = OpenDroppedFiles;
    // With no context object, the connection lasts as long as the file server, and each received
    // path goes to the main window one at a time.
    QObject::connect(FileServer.get(), &Tkelmora_FileServer::OpenFilesRequested, [](const QStringList &files) {
        for (const QString &file : files)
            MainIDE->ReceiveFileServerPath(file);
    });
}
