// The panels wired into the program.
#include "app/PanelWiring.h"

#include "app/DockForms.h"
#include "app/ProgramHooks.h"
#include "app/TFormRegistry.h"
#include "app/TMainIDE.h"
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/CallbackFolder.h"
#include "core/CommandCatalogue.h"
#include "core/IpcServers.h"
#include "core/TSettings.h"
#include "core/TWorkspaceNotifier.h"
#include "core/WorkspaceState.h"
#include "core/TkelmoraSession.h"
#include "dialogs/EditorExport.h"
#include "editor/TOctavefile.h"
#include "editor/Tscriptsform.h"
#include "files/Thistoryform.h"
#include "workspace/TloadselectionFrm.h"
#include "workspace/Tvariablelistform.h"
#include "workspace/VariableCommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <Qsci/qsciscintilla.h>

namespace {

void Handle(const char *action, std::function<void()> handler)
{
    MainIDE->SetActionHandler(QString::fromLatin1(action), std::move(handler));
}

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

QWidget *CreateHistory()
{
    historyform = new Thistoryform;
    if (consoleform)
        consoleform->SetHistory(historyform);
    OctaveLinkServer->SetHandler(QStringLiteral("history"),
                                 [](const QString &) { ShowDockForm(QStringLiteral("historyform")); });
    QObject::connect(historyform, &Thistoryform::EvaluateRequested, [](const QString &text) {
        CommandRunning = 1;
        SendToOctaveWaiting(text, true);
        ShowDockForm(QStringLiteral("consoleform"));
    });
    QsciScintilla *editor = historyform->Editor();
    Handle("H_copy", [editor] { editor->copy(); });
    Handle("H_deleteselection", [] { historyform->DeleteHistorySelection(); });
    Handle("H_evalselection", [] { historyform->EvaluateHistorySelection(); });
    Handle("H_exportTXT", [editor] { ExportHistoryText(editor, Session->DefaultFolder(CurrentDirectory)); });
    Handle("H_exportHTML", [editor] { ExportHistoryHtml(editor, Session->DefaultFolder(CurrentDirectory)); });
    Handle("H_print", [] { historyform->PrintHistory(); });
    MainIDE->AddStateContributor([editor](TActionState &state) { state.HistorySelection = editor->hasSelectedText(); });
    return historyform;
}

QWidget *CreateScripts()
{
    scriptsform = new Tscriptsform(Settings);
    QObject::connect(scriptsform, &Tscriptsform::ShowRequested,
                     [] { ShowDockForm(QStringLiteral("scriptsform")); });
    Handle("S_NewFile", [] { scriptsform->NewFile(); });
    Handle("S_openfile", [] { scriptsform->OpenScriptFiles(); });
    Handle("S_save", [] { scriptsform->Save(); });
    Handle("S_saveas", [] { scriptsform->SaveAs(); });
    Handle("S_saveall", [] { scriptsform->SaveAll(); });
    Handle("S_CloseActive", [] { scriptsform->CloseActive(); });
    Handle("S_closeAll", [] { scriptsform->CloseAll(); });
    Handle("S_closeallexceptActive", [] { scriptsform->CloseAllExceptActive(); });
    MainIDE->AddStateContributor([](TActionState &state) {
        const TOctavefile *active = scriptsform->ActiveScript();
        state.Active = active != nullptr;
        state.Modified = scriptsform->ActiveModified();
        state.AnyModified = scriptsform->AnyModified();
        state.Selection = active && active->Editor->hasSelectedText();
    });
    return scriptsform;
}

QWidget *CreateVariableList()
{
    variablelistform = new Tvariablelistform;
    variablelistform->UseActions([](const QString &name) { return MainIDE->Action(name); });
    QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged, variablelistform,
                     [] { variablelistform->WorkspaceChanged(); });
    QObject::connect(variablelistform, &Tvariablelistform::Activated, [] {
        if (QAction *page = MainIDE->Action(QStringLiteral("I_showvarlist")))
            page->trigger();
    });
    QObject::connect(variablelistform, &Tvariablelistform::FilesDropped, [](const QStringList &files) {
        if (ProgramHooks().OpenFiles)
            ProgramHooks().OpenFiles(files);
    });
    Handle("Action_GetvariableList", [] {
        RefreshAtPrompt = true;
        RefreshVariables();
    });
    Handle("Action_CreateaBlankVar", NewVariable);
    Handle("Action_clearselectedvar", DeleteSelectedVariables);
    Handle("Action_deleteSelectedvar", [] {
        if (variablelistform->SelectedCount() > 0)
            DeleteSelectedVariables();
    });
    Handle("Action_deleteallvariables", [] { SendToOctaveWaiting(GetStr(214), true); });
    Handle("Action_SaveSelectedVar", [] { SaveVariables(true, false); });
    Handle("Action_SaveALLVariables", [] { SaveVariables(true, true); });
    Handle("Action_quickSAVEvariables", [] { SaveVariables(false, true); });
    Handle("Action_loadvariables", [] { LoadVariables(QString(), true); });
    Handle("VL_showSelectedinVariableViewer", [] { variablelistform->varlistDblClick(); });
    Handle("VL_Rename", [] { variablelistform->RenameSelectedVariable(); });
    const char *sorts[] = {"VL_sort_name", "VL_sort_size", "VL_sort_byte", "VL_sort_class"};
    for (int column = 0; column < 4; ++column)
        Handle(sorts[column], [column] { variablelistform->varlistColumnClick(column); });
    MainIDE->AddStateContributor([](TActionState &state) {
        state.ListSelected = variablelistform->SelectedCount();
        state.ListItems = variablelistform->ItemCount();
    });
    return variablelistform;
}

QWidget *CreateLoadSelection()
{
    loadselectionFrm = new TloadselectionFrm;
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_LoadVars"), OnLoadVars);
    return loadselectionFrm;
}

// The drop handler: scripts open in a tab, data files are loaded into the
// workspace, other text files go to the import wizard; anything but a
// script asks for a workspace refresh afterwards.
void OpenFiles(const QStringList &files)
{
    bool refresh = false;
    for (const QString &file : files) {
        if (QFileInfo(file).suffix() == QStringLiteral("m")) {
            if (scriptsform)
                scriptsform->OpenScript(file);
            continue;
        }
        refresh = true;
        if (const std::optional<QString> option = LoadOptionOfFile(file)) {
            LastDataFile = file;
            LoadVariableFile(file, *option);
        } else if (FileIsText(file)) {
            emit VariableCommandEvents().ImportTextFileRequested(file, QStringLiteral(" "));
        }
    }
    RefreshAtPrompt = false;
    if (refresh)
        RefreshVariables();
}

} // namespace

void WirePanels()
{
    TFormRegistry &forms = Forms();
    forms.Register(QStringLiteral("historyform"), CreateHistory);
    forms.Register(QStringLiteral("consoleform"), CreateConsole);
    forms.Register(QStringLiteral("scriptsform"), CreateScripts);
    forms.Register(QStringLiteral("variablelistform"), CreateVariableList);
    forms.Register(QStringLiteral("loadselectionFrm"), CreateLoadSelection);

    TProgramHooks &hooks = ProgramHooks();
    hooks.Connect = [] { consoleform->Connect(); };
    hooks.StopInterpreter = [] { consoleform->StopOctave(); };
    hooks.SaveHistory = [] { historyform->SaveHistory(); };
    hooks.CloseQueryScripts = [] { return scriptsform->CloseQuery(); };
    hooks.StoreSessionLists = [] { scriptsform->StoreScriptLists(Settings); };
    hooks.OpenFiles = OpenFiles;
    QObject::connect(FileServer.get(), &Tkelmora_FileServer::OpenFilesRequested, [](const QStringList &files) {
        for (const QString &file : files)
            MainIDE->ReceiveFileServerPath(file);
    });
}
