// The variable viewer panel: its relay handlers, its actions and formats,
// and the variable list's requests to open a variable.
#include "app/wiring/PanelWiringParts.h"

#include "app/DockForms.h"
#include "app/TMainIDE.h"
#include "console/Tconsoleform.h"
#include "core/IpcServers.h"
#include "workspace/Tvariablelistform.h"
#include "workspace/Tvariableviewerform.h"
#include "workspace/ViewerExports.h"
#include "workspace/ViewerFormats.h"
#include "workspace/ViewerPrint.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QToolButton>

// Builds the variable viewer and hands it the main window's actions by name. It then wires the
// relay's view replies, the list's open requests, the viewer's signals, the action handlers and
// the state the actions follow.
QWidget *CreateVariableViewer()
{
    variableviewerform = new Tvariableviewerform;
    Tvariableviewerform *viewer = variableviewerform;
    viewer->UseActions([](const QString &name) { return MainIDE->Action(name); });

    // Each of the four relay messages passes its file to the matching view routine. The lambdas
    // read the global when called, so they use whatever viewer it holds then.
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_DataView"),
                                 [](const QString &file) { variableviewerform->OnDataView(file); });
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_CellView"),
                                 [](const QString &file) { variableviewerform->OnCellView(file); });
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_ChView"),
                                 [](const QString &file) { variableviewerform->OnChView(file); });
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_StView"),
                                 [](const QString &file) { variableviewerform->OnStView(file); });

    // The list's open requests are connected only if the list already exists. A list made after
    // the viewer gets no connection here.
    if (variablelistform)
        QObject::connect(variablelistform, &Tvariablelistform::OpenVariableInViewer, viewer,
                         &Tvariableviewerform::OpenVariableInViewer);
    QObject::connect(viewer, &Tvariableviewerform::ShowRequested,
                     [] { ShowDockForm(QStringLiteral("variableviewerform")); });
    // A focus request does nothing while there is no console.
    QObject::connect(viewer, &Tvariableviewerform::FocusConsoleRequested, [] {
        if (consoleform)
            consoleform->FocusConsole();
    });
    // Activation triggers the viewer's ribbon page action, but only if the main window has that
    // action.
    QObject::connect(viewer, &Tvariableviewerform::Activated, [] {
        if (QAction *page = MainIDE->Action(QStringLiteral("I_showVariableViewer")))
            page->trigger();
    });
    QObject::connect(viewer, &Tvariableviewerform::FilesDropped, HandToDropHandler);
    // ToolButton8 follows the "ToolButton8" entry of the control states. A state set without that
    // entry leaves it enabled, since the default is true.
    QObject::connect(MainIDE, &TMainIDE::ControlStatesChanged, viewer, [](const QHash<QString, bool> &states) {
        if (variableviewerform->ToolButton8)
            variableviewerform->ToolButton8->setEnabled(states.value(QStringLiteral("ToolButton8"), true));
    });

    Handle("VV_refresh", [] { variableviewerform->RefreshViewerTab(); });
    Handle("VV_CutfromTable", [] { variableviewerform->CutViewerSelection(); });
    Handle("VV_Copyfromtable", [] { variableviewerform->CopyViewerSelection(); });
    Handle("VV_PastetoTable", [] { variableviewerform->PasteIntoViewer(); });
    Handle("VV_deleteRow", [] { variableviewerform->DeleteViewerRows(); });
    Handle("VV_deleteColumn", [] { variableviewerform->DeleteViewerColumns(); });
    Handle("VV_print", [] { PrintViewer(*variableviewerform); });
    // Each pair binds an export action's name to its routine.
    const std::pair<const char *, void (*)(Tvariableviewerform &)> exports[] = {
        {"VV_exportCSV", ExportViewerCsv},        {"VV_exportTEXT", ExportViewerText},
        {"VV_exportTAB", ExportViewerTab},        {"VV_exportXLS", ExportViewerXls},
        {"VV_exportOpenOffice", ExportViewerOds}, {"VV_exportXML", ExportViewerXml},
        {"VV_exportMAT", ExportViewerMat},
    };
    // Each handler captures its routine by value and runs it on the viewer held by the global at
    // that moment.
    for (const auto &[action, routine] : exports)
        Handle(action, [routine] { routine(*variableviewerform); });
    // The plain save button offers the exports of its drop-down, where it
    // was clicked: on the viewer's tool bar or on the ribbon.
    Handle("VV_save_StringGrid", [] { variableviewerform->PopupSAVE->popup(QCursor::pos()); });
    // The same PopupSAVE menu also serves as the drop-down of the ribbon's save button.
    MainIDE->SetButtonMenu(QStringLiteral("Tab_variableviewer"), QStringLiteral("VV_save_StringGrid"),
                           viewer->PopupSAVE);
    // Every format entry gets a handler. The entry's name is converted from Latin-1 once and
    // captured for the handler.
    for (const TViewerFormatEntry &entry : ViewerFormatEntries()) {
        const QString name = QString::fromLatin1(entry.Name);
        Handle(entry.Action, [name] { variableviewerform->SetViewerFormat(name); });
    }
    // ViewerPages is true with at least one open page. Range and cell tell whether the current
    // selection spans cells or has any cell at all.
    MainIDE->AddStateContributor([](TActionState &state) {
        state.ViewerPages = variableviewerform->PageCount() > 0;
        state.ViewerRange = variableviewerform->ViewerSelectionIsRange();
        state.ViewerCell = variableviewerform->ViewerHasSelection();
    });
    return viewer;
}
