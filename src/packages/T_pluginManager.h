// The registered plug-ins of the running program. It reads the registry
// once, when it is created, and makes a ribbon page with its buttons and a
// "Plugins" menu item for each plug-in; pages, buttons and items change only
// at the next start. Enabling, disabling, removing and installing change the
// registry at once, and the enabled state counts from the next connection:
// each connection starts the enabled plug-ins' programs and puts their
// scripts folders on Octave's path.
#pragma once

#include "packages/PluginRegistry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QMenu;
class QTabWidget;
class T_plugin;

class T_pluginManager : public QObject {
    Q_OBJECT
public:
    // pages: the ribbon; menu: the "Others" drop-down's "Plugins" item;
    // settingsFile: local.ini; pluginsFolder: where installed plug-ins live.
    T_pluginManager(QTabWidget *pages, QMenu *menu, const QString &settingsFile, const QString &pluginsFolder,
                    QObject *parent = nullptr);
    // Deletes the folders still waiting for Octave to drop their scripts.
    ~T_pluginManager() override;

    const QList<T_plugin *> &plugins() const { return plugins_; }
    QMenu *menu() const { return menu_; }
    QString PluginsFolder() const { return pluginsFolder_; }

    // Writes the whole registry from the plug-ins held; false (with an error
    // box) when local.ini cannot be written.
    bool SavePluginRegistry();
    // The programs of the enabled plug-ins, each with "-" and the server's
    // name; one that is missing or lies outside its folder is logged and
    // skipped.
    void StartPluginExecutables(const QString &serverName);
    // The scripts folder of each enabled plug-in, when it exists, on Octave's
    // path.
    void AddPluginPaths();
    // The "Information" question offering a restart; Yes emits RestartAccepted.
    void AskRestart(const QString &text);
    void PluginMenuItemClick(T_plugin *plugin);
    // Installs the archive; a refusal is shown in an "Error" box (false).
    bool InstallPlugin(const QString &archive);
    // The first plug-in of that name; false when there is none.
    bool SetPluginEnabled(const QString &name, bool enabled);
    // Marks the first plug-in of that name removed, rewrites the registry
    // and deletes its folder below the plugins folder. When this connection
    // put its scripts folder on Octave's path, the folder leaves the path
    // first and is deleted at the next workspace refresh, the next
    // connection or the end of the program, whichever comes first.
    bool RemovePlugin(const QString &name);

    // Starts a program that lives on by itself; tests replace it.
    std::function<bool(const QString &program, const QStringList &arguments)> StartProgram;

signals:
    void RestartAccepted();
    // The plug-in's page became the ribbon's active page.
    void PageSelected(QWidget *page);
    // An installation added a plug-in.
    void PluginInstalled();

private:
    void LoadPluginsFromIni();
    T_plugin *AddPluginPage(const TPluginInfo &info);
    T_plugin *FirstNamed(const QString &name) const;
    void Log(const QString &text) const;
    // A real folder right inside the plugins folder, never a link.
    bool DeletableFolder(const QString &path) const;
    void DeletePluginFolder(const QString &path);
    void DeleteFoldersOffThePath();

    QTabWidget *pages_;
    QMenu *menu_;
    QString settingsFile_;
    QString pluginsFolder_;
    QList<T_plugin *> plugins_;
    // The scripts folders the latest connection put on Octave's path.
    QStringList pathsAdded_;
    // Removed plug-ins' folders, deleted once Octave has dropped their
    // scripts folders from its path.
    QStringList awaitingPathRemoval_;
    int pagesMade_ = 0;
};

// The program's plug-in manager, made by the plug-ins window.
extern T_pluginManager *PluginManager;
