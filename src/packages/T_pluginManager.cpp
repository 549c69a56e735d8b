// The plug-in manager.
#include "packages/T_pluginManager.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/TDialogService.h"
#include "core/TIniFile.h"
#include "core/TWorkspaceNotifier.h"
#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"
#include "packages/PluginCompanion.h"
#include "packages/PluginInstaller.h"
#include "packages/PluginStrings.h"
#include "packages/T_plugin.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <utility>

T_pluginManager *PluginManager = nullptr;

T_pluginManager::T_pluginManager(QTabWidget *pages, QMenu *menu, const QString &settingsFile,
                                 const QString &pluginsFolder, QObject *parent)
    : QObject(parent), pages_(pages), menu_(menu), settingsFile_(settingsFile), pluginsFolder_(pluginsFolder)
{
    // By default the program is started detached, and the call reports whether the start
    // succeeded.
    StartProgram = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    // The registry is read only here. The connection makes every workspace refresh delete the
    // folders waiting for Octave to drop their scripts.
    LoadPluginsFromIni();
    connect(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged, this,
            &T_pluginManager::DeleteFoldersOffThePath);
}

T_pluginManager::~T_pluginManager()
{
    DeleteFoldersOffThePath();
}

void T_pluginManager::Log(const QString &text) const
{
    // Without a session, log text is dropped.
    if (Session)
        Session->LogText(text);
}

void T_pluginManager::LoadPluginsFromIni()
{
    const TIniFile ini(settingsFile_);
    // A nonzero count in local.ini shows the "Plugins" menu. Nothing here hides it again.
    if (ini.ReadInt64(QStringLiteral("Plugins"), QStringLiteral("count"), 0) != 0 && menu_)
        menu_->menuAction()->setVisible(true);
    const TPluginRegistry registry = ::LoadPluginsFromIni(ini);
    if (Session)
        Session->LogSettingsCut(registry.Problems);
    for (const TPluginInfo &info : registry.Plugins) {
        T_plugin *plugin = AddPluginPage(info);
        if (menu_) {
            // The menu item is owned by the page. The lambda captures the page itself, so a click
            // always selects that page.
            plugin->menuItem = new QAction(plugin->name, plugin);
            connect(plugin->menuItem, &QAction::triggered, this, [this, plugin] { PluginMenuItemClick(plugin); });
            menu_->addAction(plugin->menuItem);
        }
        // Buttons are added in the order the registry lists them.
        for (const T_pluginbutton &button : info.buttons)
            plugin->AddPluginButton(button.caption, button.function, button.image);
    }
}

T_plugin *T_pluginManager::AddPluginPage(const TPluginInfo &info)
{
    auto *plugin = new T_plugin(pages_);
    // Only the TPluginInfo base is overwritten: every registry field is copied onto the page.
    static_cast<TPluginInfo &>(*plugin) = info;
    plugin->manager = this;
    // pagesMade_ never goes back, so object names stay unique (Tab_plugin0, Tab_plugin1, ...) even
    // across installs. The tab caption starts empty.
    plugin->setObjectName(QStringLiteral("Tab_plugin%1").arg(pagesMade_++));
    if (pages_)
        pages_->addTab(plugin, QString());
    // plugins_ keeps creation order, which is why FirstNamed returns the earliest of two plug-ins
    // with the same name.
    plugins_.append(plugin);
    return plugin;
}

T_plugin *T_pluginManager::FirstNamed(const QString &name) const
{
    for (T_plugin *plugin : plugins_) {
        if (plugin->name == name)
            return plugin;
    }
    return nullptr;
}

bool T_pluginManager::SavePluginRegistry()
{
    QList<TPluginInfo> infos;
    // Every held plug-in is written, including those marked removed, and each carries its removed
    // flag with it.
    for (const T_plugin *plugin : plugins_)
        infos.append(*plugin);
    TIniFile ini(settingsFile_);
    SavePluginsToIni(ini, infos);
    QString error;
    if (ini.UpdateFile(&error))
        return true;
    Log(rsRegistryNotWritten.arg(error));
    Dialogs().MessageDlg(rsError, rsRegistryNotWritten.arg(error), TMsgDlgType::Error, mbOK);
    return false;
}

void T_pluginManager::StartPluginExecutables(const QString &serverName)
{
    for (const T_plugin *plugin : plugins_) {
        if (!plugin->enabled)
            continue;
        if (const std::optional<QString> refusal = CheckCompanion(*plugin)) {
            Log(*refusal);
            continue;
        }
        const QString program = CompanionProgram(*plugin);
        // A missing starter and a failed start are both logged with the program path.
        if (!StartProgram || !StartProgram(program, {CompanionArgument(serverName)}))
            Log(rsCompanionNotStarted.arg(program));
    }
}

void T_pluginManager::AddPluginPaths()
{
    // A new interpreter: the one that had the removed folders on its path
    // is gone.
    DeleteFoldersOffThePath();
    // Only folders that AddPath accepted are recorded. RemovePlugin therefore sends rmpath only
    // for what this connection added.
    pathsAdded_.clear();
    for (const T_plugin *plugin : plugins_) {
        if (plugin->enabled && !plugin->scriptspath.isEmpty() && QFileInfo(plugin->scriptspath).isDir() &&
            AddPath(plugin->scriptspath))
            pathsAdded_.append(plugin->scriptspath);
    }
}

void T_pluginManager::AskRestart(const QString &text)
{
    if (Dialogs().MessageDlg(rsInformation, text, TMsgDlgType::Information, mbYes | mbNo) == TModalResult::Yes)
        emit RestartAccepted();
}

void T_pluginManager::PluginMenuItemClick(T_plugin *plugin)
{
    if (pages_)
        pages_->setCurrentWidget(plugin);
    emit PageSelected(plugin);
}

bool T_pluginManager::InstallPlugin(const QString &archive)
{
    // The installer receives the names of every held plug-in, removed ones included.
    QStringList installed;
    for (const T_plugin *plugin : plugins_)
        installed.append(plugin->name);
    const TPluginInstallation installation = InstallPluginFiles(archive, pluginsFolder_, installed);
    if (!installation.Plugin) {
        Dialogs().MessageDlg(rsError, installation.Error, TMsgDlgType::Error, mbOK);
        return false;
    }
    TIniFile ini(settingsFile_);
    // The new plug-in is appended to the registry read from disk rather than written with the
    // whole registry.
    AppendPluginToIni(ini, *installation.Plugin);
    QString error;
    if (!ini.UpdateFile(&error)) {
        // Unregistered, the folder would only block the next attempt.
        QDir(installation.Plugin->path).removeRecursively();
        Log(rsRegistryNotWritten.arg(error));
        Dialogs().MessageDlg(rsError, rsRegistryNotWritten.arg(error), TMsgDlgType::Error, mbOK);
        return false;
    }
    // The page stays empty until the next start reads the registry.
    AddPluginPage(*installation.Plugin);
    emit PluginInstalled();
    return true;
}

bool T_pluginManager::SetPluginEnabled(const QString &name, bool enabled)
{
    T_plugin *plugin = FirstNamed(name);
    if (!plugin)
        return false;
    plugin->enabled = enabled;
    SavePluginRegistry();
    return true;
}

bool T_pluginManager::RemovePlugin(const QString &name)
{
    T_plugin *plugin = FirstNamed(name);
    if (!plugin)
        return false;
    // Once a plug-in is found, the result is true whether or not its folder is deleted now, later
    // or never.
    plugin->removed = true;
    // The folder goes only once the registry no longer names it, and only a
    // folder of the plugins folder itself: the registry is a text file that
    // anyone may have edited.
    if (!SavePluginRegistry() || !DeletableFolder(plugin->path))
        return true;
    // Octave warns about a folder on its path that is gone from the disk
    // (once per folder, then drops it): the scripts folder leaves the path
    // first, and the folder waits for the workspace refresh that follows
    // the rmpath, which proves Octave has run it.
    if (pathsAdded_.removeAll(plugin->scriptspath) > 0 && IsOctaveRunning() && RemovePath(plugin->scriptspath)) {
        awaitingPathRemoval_.append(plugin->path);
        RefreshAtPrompt = true;
        return true;
    }
    // Otherwise no path change is pending, so the folder is deleted at once.
    DeletePluginFolder(plugin->path);
    return true;
}

bool T_pluginManager::DeletableFolder(const QString &path) const
{
    const QFileInfo folder(path);
    // canonicalFilePath is empty when the plugins folder does not exist, and then no folder is
    // deletable.
    const QString plugins = QFileInfo(pluginsFolder_).canonicalFilePath();
    // The folder's canonical parent must equal the plugins folder. For plugins at /p/plugins,
    // /p/plugins/a passes, but /p/plugins/a/b fails because its parent is /p/plugins/a.
    return folder.isDir() && !folder.isSymLink() && !plugins.isEmpty() &&
           QFileInfo(folder.canonicalFilePath()).path() == plugins;
}

void T_pluginManager::DeletePluginFolder(const QString &path)
{
    // Checked again: the folder may have changed while it waited.
    if (DeletableFolder(path) && !QDir(QFileInfo(path).canonicalFilePath()).removeRecursively())
        Log(rsPluginFolderNotRemoved.arg(path));
}

void T_pluginManager::DeleteFoldersOffThePath()
{
    // The list is emptied before any deletion. A later call, such as the destructor's after a
    // workspace refresh, therefore never handles the same folder twice.
    const QStringList folders = std::exchange(awaitingPathRemoval_, {});
    for (const QString &folder : folders)
        DeletePluginFolder(folder);
}
