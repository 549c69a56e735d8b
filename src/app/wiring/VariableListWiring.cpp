// The variable list panel and the workspace variable commands behind its actions.
#include "app/wiring/PanelWiringParts.h"

#include "app/TMainIDE.h"
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/RequestGuard.h"
#include "core/CommandCatalogue.h"
#include "core/IpcServers.h"
#include "core/TWorkspaceNotifier.h"
#include "workspace/TloadselectionFrm.h"
#include "workspace/Tvariablelistform.h"
#include "workspace/VariableCommands.h"


// Builds the variable list and hands it the main window's actions, looked up by name. It then
// gives the list's actions their handlers.
QWidget *CreateVariableList()
{
    variablelistform = new Tvariablelistform;
    variablelistform->UseActions([](const QString &name) { return MainIDE->Action(name); });
    // The list is the context object, so this workspace connection ends when the list is
    // destroyed.
    QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged, variablelistform,
                     [] { variablelistform->WorkspaceChanged(); });
    QObject::connect(variablelistform, &Tvariablelistform::Activated, [] { TriggerAction("I_showvarlist"); });
    QObject::connect(variablelistform, &Tvariablelistform::FilesDropped, HandToDropHandler);
    Handle("Action_GetvariableList", [] {
        // Sets the refresh flag for the next prompt, then sends the refresh. If Octave is busy,
        // the request waits in order behind earlier ones.
        RefreshAtPrompt = true;
        RefreshVariables();
    });
    Handle("Action_CreateaBlankVar", NewVariable);
    // Clearing always sends. Deleting sends only with at least one variable selected; with none
    // selected, it does nothing.
    Handle("Action_clearselectedvar", DeleteSelectedVariables);
    Handle("Action_deleteSelectedvar", [] {
        if (variablelistform->SelectedCount() > 0)
            DeleteSelectedVariables();
    });
    // This is an action request, so when it is held, the user is told why again each time.
    Handle("Action_deleteallvariables", [] { SendActionRequest(WorkspaceClearAll() + u';'); });
    Handle("Action_SaveSelectedVar", [] { SaveVariables(true, false); });
    Handle("Action_SaveALLVariables", [] { SaveVariables(true, true); });
    Handle("Action_quickSAVEvariables", [] { SaveVariables(false, true); });
    Handle("Action_loadvariables", [] { LoadVariables(QString(), true); });
    Handle("VL_showSelectedinVariableViewer", [] { variablelistform->varlistDblClick(); });
    Handle("VL_Rename", [] { variablelistform->RenameSelectedVariable(); });
    // The array's order is the column index passed on: name 0, size 1, byte 2, class 3. The loop
    // bound of 4 must match the array's length.
    const char *sorts[] = {"VL_sort_name", "VL_sort_size", "VL_sort_byte", "VL_sort_class"};
    for (int column = 0; column < 4; ++column)
        Handle(sorts[column], [column] { variablelistform->varlistColumnClick(column); });
    // Each time the main window builds its action state, it takes the list's selected and total
    // item counts.
    MainIDE->AddStateContributor([](TActionState &state) {
        state.ListSelected = variablelistform->SelectedCount();
        state.ListItems = variablelistform->ItemCount();
    });
    return variablelistform;
}

QWidget *CreateLoadSelection()
{
    loadselectionFrm = new TloadselectionFrm;
    // The relay's load and save replies go to OnLoadVars and OnSaveVars, not to the form itself.
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_LoadVars"), OnLoadVars);
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_SaveVars"), OnSaveVars);
    return loadselectionFrm;
}
