// The script panel: its file, editing, run and debug actions, its drop-downs
// on the ribbon and the editor state they are enabled by.
#include "app/wiring/PanelWiringParts.h"

#include "app/DockForms.h"
#include "app/PanelFocus.h"
#include "app/ProgramHooks.h"
#include "app/TMainIDE.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/IpcServers.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/TWorkspaceNotifier.h"
#include "core/WorkspaceState.h"
#include "dialogs/Printing.h"
#include "editor/ScriptEditorText.h"
#include "editor/ScriptFiles.h"
#include "editor/ScriptLookup.h"
#include "editor/TOctavefile.h"
#include "editor/TScriptDebugger.h"
#include "editor/Tscriptsform.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QMarginsF>

namespace {

// Runs the operation on the active script's editor, when there is one.
void OnActiveEditor(const std::function<void(QsciScintilla *)> &operation)
{
    if (TOctavefile *active = scriptsform->ActiveScript()) {
        operation(active->Editor);
        scriptsform->UpdateScriptStatus(active);
    }
}

void PrintScript()
{
    if (TOctavefile *active = scriptsform->ActiveScript())
        PrintEditor(active->Editor, active->HasFile ? ScriptDisplayName(active->FilePath) : Settings.NewScriptName);
}

// The margins are kept in whole millimetres.
void PageMargins()
{
    const std::optional<QMarginsF> margins = Dialogs().PageMargins(PageSetupMargins());
    if (!margins)
        return;
    Settings.PageLeft = qRound(margins->left());
    Settings.PageTop = qRound(margins->top());
    Settings.PageRight = qRound(margins->right());
    Settings.PageBottom = qRound(margins->bottom());
}

void HandleFileActions()
{
    Handle("S_NewFile", [] { scriptsform->NewFile(); });
    Handle("S_openfile", [] { scriptsform->OpenScriptFiles(); });
    Handle("S_save", [] { scriptsform->Save(); });
    Handle("S_saveas", [] { scriptsform->SaveAs(); });
    Handle("S_saveall", [] { scriptsform->SaveAll(); });
    Handle("S_CloseActive", [] { scriptsform->CloseActive(); });
    Handle("S_closeAll", [] { scriptsform->CloseAll(); });
    Handle("S_closeallexceptActive", [] { scriptsform->CloseAllExceptActive(); });
    Handle("S_setfilepath", [] { scriptsform->SetScriptFolderCurrent(); });
    Handle("S_addpath", [] { scriptsform->AddScriptFolderToPath(); });
    Handle("S_print", PrintScript);
    Handle("S_printerMargin", PageMargins);
}

// The ribbon's edit buttons act on the panel the user was in last, not on
// the script an earlier tab left active: with a viewer cell or the history in
// use they change nothing, so no script loses or gains text the user never
// pointed at.
bool ScriptsInUse()
{
    QWidget *panel = LastFocusedPanel();
    return panel && panel == scriptsform;
}

// The console's own action does the work while the user is in the console;
// returns whether it was the console's turn.
bool HandedToConsole(const char *action)
{
    QWidget *panel = LastFocusedPanel();
    if (!panel || panel != consoleform)
        return false;
    if (QAction *own = MainIDE->Action(QString::fromLatin1(action)); own && MainIDE->HasHandler(action))
        own->trigger();
    return true;
}

void HandleInScripts(const char *name, const std::function<void()> &operation)
{
    Handle(name, [operation] {
        if (ScriptsInUse())
            operation();
    });
}

void HandleEditActions()
{
    // The console's own Cut pastes (its output is protected), which is not
    // what a Cut asks for: there it changes nothing.
    HandleInScripts("S_Cut", [] {
        OnActiveEditor([](QsciScintilla *editor) {
            if (editor->hasSelectedText())
                editor->cut();
        });
    });
    Handle("S_Copy", [] {
        if (HandedToConsole("c_copy") || !ScriptsInUse())
            return;
        OnActiveEditor([](QsciScintilla *editor) {
            if (editor->hasSelectedText())
                editor->copy();
        });
    });
    Handle("S_paste", [] {
        if (HandedToConsole("C_paste") || !ScriptsInUse())
            return;
        OnActiveEditor([](QsciScintilla *editor) {
            if (editor->SendScintilla(QsciScintilla::SCI_CANPASTE))
                editor->paste();
        });
    });
    HandleInScripts("S_Undo", [] {
        OnActiveEditor([](QsciScintilla *editor) {
            if (editor->isUndoAvailable())
                editor->undo();
        });
    });
    HandleInScripts("S_Redo", [] {
        OnActiveEditor([](QsciScintilla *editor) {
            if (editor->isRedoAvailable())
                editor->redo();
        });
    });
    Handle("S_selectall", [] { OnActiveEditor([](QsciScintilla *editor) { editor->selectAll(); }); });
    Handle("S_selectline", [] { OnActiveEditor(SelectCaretLine); });
    Handle("S_selectparagraf", [] { OnActiveEditor(SelectCaretParagraph); });
    Handle("S_selectedtexttoLowercase", [] { scriptsform->ChangeSelectionCase(scriptsform->ActiveScript(), true); });
    Handle("S_selectedtexttoUppercase", [] { scriptsform->ChangeSelectionCase(scriptsform->ActiveScript(), false); });
    HandleInScripts("S_Indent", [] { scriptsform->IndentSelection(scriptsform->ActiveScript()); });
    HandleInScripts("S_unindent", [] { scriptsform->UnindentSelection(scriptsform->ActiveScript()); });
    HandleInScripts("S_comment", [] { scriptsform->CommentSelection(scriptsform->ActiveScript()); });
    HandleInScripts("S_uncomment", [] { scriptsform->UncommentSelection(scriptsform->ActiveScript()); });
    Handle("s_fold", [] { scriptsform->FoldAll(true); });
    Handle("s_unfold", [] { scriptsform->FoldAll(false); });
}

void HandleRunActions()
{
    TScriptDebugger *debugger = scriptsform->Debugger();
    Handle("SE_Run", [debugger] { debugger->RunScript(scriptsform->ActiveScript()); });
    Handle("S_evalselection", [debugger] { debugger->EvaluateSelection(scriptsform->ActiveScript()); });
    Handle("SE_DBstep", [debugger] { debugger->DebugStep(); });
    Handle("SE_DBContinue", [debugger] { debugger->DebugContinue(); });
    Handle("se_dbquit", [debugger] { debugger->DebugQuit(); });
    Handle("SE_dbup", [debugger] { debugger->DebugFrameUp(); });
    Handle("SE_dbdown", [debugger] { debugger->DebugFrameDown(); });
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_which"), OnScriptLookup);
    QObject::connect(debugger, &TScriptDebugger::ConsoleRequested,
                     [] { ShowDockForm(QStringLiteral("consoleform")); });
    // The debugger's actions follow the debug state of each dump at once.
    QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged, MainIDE,
                     [] { MainIDE->Timer1Timer(); });
}

} // namespace

QWidget *CreateScripts()
{
    scriptsform = new Tscriptsform(Settings);
    QObject::connect(scriptsform, &Tscriptsform::ShowRequested,
                     [] { ShowDockForm(QStringLiteral("scriptsform")); });
    QObject::connect(scriptsform, &Tscriptsform::EditorClicked, [] { TriggerAction("I_showScripts"); });
    QObject::connect(scriptsform, &Tscriptsform::FilesDropped, HandToDropHandler);
    HandleFileActions();
    HandleEditActions();
    // The Edit page's buttons follow the panel at once, not at the next tick.
    WatchPanelFocus(scriptsform, [] {
        if (MainIDE)
            MainIDE->Timer1Timer();
    });
    HandleRunActions();
    scriptsform->UseActions([](const QString &name) { return MainIDE->Action(name); });
    MainIDE->SetButtonMenu(QStringLiteral("Tab_scripts"), QStringLiteral("S_openfile"),
                           scriptsform->PopupPreviousFiles());
    QObject::connect(MainIDE, &TMainIDE::ControlStatesChanged, scriptsform,
                     [](const QHash<QString, bool> &states) { scriptsform->ApplyControlStates(states); });
    ProgramHooks().StartupCompleted = [] { scriptsform->SetStartupComplete(true); };
    MainIDE->AddStateContributor([](TActionState &state) {
        const TOctavefile *active = scriptsform->ActiveScript();
        state.Active = active != nullptr;
        state.Modified = scriptsform->ActiveModified();
        state.AnyModified = scriptsform->AnyModified();
        state.Selection = active && active->Editor->hasSelectedText();
        state.CanPaste = active && active->Editor->SendScintilla(QsciScintilla::SCI_CANPASTE) != 0;
        state.CanUndo = active && active->Editor->isUndoAvailable();
        state.CanRedo = active && active->Editor->isRedoAvailable();
        state.DebugFrames = int(WorkspaceDebugStack.size());
        state.PanelInUse = LastPanelInUse();
    });
    return scriptsform;
}
