// The history panel: evaluation through the console, its actions and exports.
#include "app/wiring/PanelWiringParts.h"

#include "app/DockForms.h"
#include "app/TMainIDE.h"
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "console/Tconsoleform.h"
#include "core/IpcServers.h"
#include "core/TkelmoraSession.h"
#include "core/WorkspaceState.h"
#include "dialogs/EditorExport.h"
#include "files/Thistoryform.h"

#include <Qsci/qsciscintilla.h>

// Attaching to the console here and in CreateConsole links the two whichever is created first.
QWidget *CreateHistory()
{
    historyform = new Thistoryform;
    if (consoleform)
        consoleform->SetHistory(historyform);
    // A "history" message from the link server brings the history dock forward.
    OctaveLinkServer->SetHandler(QStringLiteral("history"),
                                 [](const QString &) { ShowDockForm(QStringLiteral("historyform")); });
    QObject::connect(historyform, &Thistoryform::EvaluateRequested, [](const QString &text) {
        // CommandRunning is set before sending, and the console dock is shown so the output is
        // visible.
        CommandRunning = 1;
        SendToOctaveWaiting(text, true);
        ShowDockForm(QStringLiteral("consoleform"));
    });
    QObject::connect(historyform, &Thistoryform::Activated, [] { TriggerAction("I_showHistory"); });
    historyform->UseActions([](const QString &name) { return MainIDE->Action(name); });
    // The handlers capture this editor pointer once, at creation.
    QsciScintilla *editor = historyform->Editor();
    Handle("H_copy", [editor] { editor->copy(); });
    Handle("H_deleteselection", [] { historyform->DeleteHistorySelection(); });
    Handle("H_evalselection", [] { historyform->EvaluateHistorySelection(); });
    // The export's default folder is worked out from the current folder when the action runs.
    Handle("H_exportTXT", [editor] { ExportHistoryText(editor, Session->DefaultFolder(CurrentDirectory)); });
    Handle("H_exportHTML", [editor] { ExportHistoryHtml(editor, Session->DefaultFolder(CurrentDirectory)); });
    Handle("H_print", [] { historyform->PrintHistory(); });
    // Only the history selection is contributed, read on each snapshot.
    MainIDE->AddStateContributor([editor](TActionState &state) { state.HistorySelection = editor->hasSelectedText(); });
    return historyform;
}
