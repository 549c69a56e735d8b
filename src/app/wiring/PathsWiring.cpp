// The search-path window: its relay handler and the path action.
#include "app/wiring/PanelWiringParts.h"

#include "app/DockForms.h"
#include "console/CommandSenders.h"
#include "core/IpcServers.h"
#include "packages/TPathsform.h"

// Builds the search-path window and wires it up; the lambda captures this form, so a newer window
// already in the global is not cleared when an older one is destroyed.
QWidget *CreatePaths()
{
    Pathsform = new TPathsform;
    QObject::connect(Pathsform, &QObject::destroyed, [form = Pathsform] {
        if (Pathsform == form)
            Pathsform = nullptr;
    });
    QObject::connect(Pathsform, &TPathsform::ShowConsoleRequested, [] { ShowDockForm(QStringLiteral("consoleform")); });
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_PathList"), OnPathList);
    // The action only sends the path-list request; the relay's reply goes to OnPathList.
    Handle("Action_showpaths", RequestPathList);
    return Pathsform;
}
