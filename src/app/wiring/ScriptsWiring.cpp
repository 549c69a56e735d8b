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

void HandleEditActions()
{
    Handle("S_Cut", [] {
        OnActiveEditor([](QsciScintilla *editor) {
            if (editor->hasSelectedText())
                editor->cut();
        });
    });
    Handle("S_Copy", [] {
        OnActiveEditor([](QsciScintilla *editor) {
            if (editor->hasSelectedText())
                editor->copy();
        });
    });
    // Only into the panel the user was in last, and only when it takes
    // text: with a viewer cell or the history in use, the script an earlier
    // tab left active is not the user's target.
    Handle("S_paste", [] {
        QWidget *panel = LastFocusedPanel();
        if (panel && panel == consoleform) {
            if (QAction *paste = MainIDE->Action(QStringLiteral("C_paste")); paste && MainIDE->HasHandler("C_paste"))
                paste->trigger();
            return;
        }
        if (!panel || panel != scriptsform)
            return;
        OnActiveEditor([](QsciScintilla *editor) {
            if (editor->SendScintilla(QsciScintilla::SCI_CANPASTE))
                editor->paste();
        });
    });
    Handle("S_Undo", [] {
        OnActiveEditor([](QsciScintilla *editor) {
            if (editor->isUndoAvailable())
                editor->undo();
        });
    });
    Handle("S_Redo", [] {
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
    Handle("S_Indent", [] { scriptsform->IndentSelection(scriptsform->ActiveScript()); });
    Handle("S_unindent", [] { scriptsform->UnindentSelection(scriptsform->ActiveScript()); });
    Handle("S_comment", [] { scriptsform->CommentSelection(scriptsform->ActiveScript()); });
    Handle("S_uncomment", [] { scriptsform->UncommentSelection(scriptsform->ActiveScript()); });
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
    WatchPanelFocus(scriptsform);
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
    });
    return scriptsform;
}
