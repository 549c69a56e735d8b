// The program's dialogs: the configuration view, the font dialog and the
// interpreter finder, with the actions that open them.
#include "app/wiring/PanelWiringParts.h"

#include "console/CommandSenders.h"
#include "core/InterpreterReplies.h"
#include "core/TWorkspaceNotifier.h"
#include "dialogs/Tconfigform.h"

QWidget *CreateConfigForm()
{
    configform = new Tconfigform;
    QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::ConfigurationReceived, configform, [] {
        configform->Fill(OctaveConfiguration);
        configform->ShowModal(*configform);
    });
    Handle("Action_ShowOctaveConfig", RequestOctaveConfig);
    return configform;
}
