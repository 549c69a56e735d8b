// The plug-ins window and its manager: the plug-ins action, the restart the
// manager offers, the "Plugins" menu's pages, and the plug-ins' part of
// every connection.
#include "app/wiring/PanelWiringParts.h"

#include "app/ProgramHooks.h"
#include "app/TMainIDE.h"
#include "console/Tconsoleform.h"
#include "core/TkelmoraSession.h"
#include "packages/T_pluginManager.h"
#include "packages/TpluginsForm.h"

QWidget *CreatePlugins()
{
    pluginsForm = new TpluginsForm(MainIDE->PageControl1, MainIDE->MenuPlugins, Session->SettingsFile(),
                                   Session->SettingsFolder() + QStringLiteral("plugins"));
    QObject::connect(pluginsForm, &QObject::destroyed, [form = pluginsForm] {
        if (pluginsForm == form)
            pluginsForm = nullptr;
    });
    QObject::connect(PluginManager, &T_pluginManager::RestartAccepted, [] {
        RestartRequested = true;
        if (pluginsForm)
            pluginsForm->reject();
        MainIDE->close();
    });
    QObject::connect(PluginManager, &T_pluginManager::PageSelected,
                     [](QWidget *page) { MainIDE->SelectPage(page->objectName()); });
    // The console made its own connection to this signal first: the
    // callback folder goes on the path before the plug-ins' steps. The
    // programs get the server's name as the relay takes it; where its socket
    // lies is the relay protocol's business.
    if (consoleform) {
        QObject::connect(consoleform, &Tconsoleform::AfterPromptSetup, PluginManager, [](qint64 processId) {
            PluginManager->StartPluginExecutables(QStringLiteral("kelmora") + QString::number(processId));
            PluginManager->AddPluginPaths();
        });
    }
    Handle("Action_ShowPlugins", [] { pluginsForm->Execute(); });
    return pluginsForm;
}
