// The console panel: the interpreter link, its relay handlers and actions.
#include "app/wiring/PanelWiringParts.h"

#include "app/ProgramHooks.h"
#include "app/TMainIDE.h"
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/CallbackFolder.h"
#include "core/IpcServers.h"
#include "core/TSettings.h"
#include "core/TWorkspaceNotifier.h"
#include "core/TkelmoraSession.h"
#include "files/Thistoryform.h"

QWidget *CreateConsole()
{
    consoleform = new Tconsoleform;
    QObject::connect(consoleform, &Tconsoleform::AfterInterpreterStarted, [](qint64 pid) {
        if (!OctaveLinkServer->StartServer(pid))
            Session->LogText(QStringLiteral("The link server could not start for process %1").arg(pid));
    });
    QObject::connect(consoleform, &Tconsoleform::AfterPromptSetup, [](qint64) {
        const TCallbackInstall install = InstallCallbackScript(Settings.ScriptsFolder);
        SendToOctave(install.AddPathCommand());
    });
    QObject::connect(consoleform, &Tconsoleform::ConnectionProcessEnded, [] { MainIDE->OpenCommandLineFiles(); });
    QObject::connect(consoleform, &Tconsoleform::StatusTextChanged, MainIDE,
                     [](const QString &) { MainIDE->Timer1Timer(); });
    QObject::connect(consoleform, &Tconsoleform::ShowConsolePageRequested, [] { TriggerAction("I_showConsole"); });
    QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::ReplyFileError, consoleform,
                     [](const QString &message) { consoleform->ShowNote(message); });
    OctaveLinkServer->SetHandler(QStringLiteral("clc"), [](const QString &) { consoleform->ClearConsole(); });
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_cest"),
                                 [](const QString &) { consoleform->ConnectedNotice(); });
    if (historyform)
        consoleform->SetHistory(historyform);

    Handle("C_Interrupt", [] { consoleform->InterruptOctave(); });
    Handle("C_clearConsole", [] { consoleform->ClearConsole(); });
    MainIDE->AddStateContributor([](TActionState &state) {
        state.Running = IsOctaveRunning();
        state.CommandRunning = CommandRunning != 0;
        state.DebugMode = DebugMode != 0;
        state.ConsoleSelection = consoleform->Console()->hasSelectedText();
    });
    return consoleform;
}
