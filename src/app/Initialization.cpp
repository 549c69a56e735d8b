// Program-wide initialisation.
#include "app/Initialization.h"

#include "app/DockForms.h"
#include "core/IpcServers.h"
#include "core/SettingsStore.h"
#include "core/TSettings.h"

void InitializeGlobals(const TkelmoraSession::Folders &folders)
{
    CreateIpcServers();
    Session = std::make_unique<TkelmoraSession>(folders);
    // The defaults need the session's folders, so the session is created first; the file is then
    // read over the defaults, and the values it cut are logged.
    SetDefaultSettings(Settings, *Session);
    Session->LogSettingsCut(LoadSettings(Settings, Session->SettingsFile()));
    EnsureDockMaster();
}
