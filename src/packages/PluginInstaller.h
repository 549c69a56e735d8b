// The file side of installing a plug-in: the archive is unpacked into a
// staging folder inside the plugins folder, its info.ini checked, and only
// a plug-in that passes every check is moved into its own folder. On any
// refusal the staging folder goes and nothing else has changed.
#pragma once

#include "packages/PluginRegistry.h"

#include <QString>
#include <QStringList>
#include <optional>

struct TPluginInstallation {
    std::optional<TPluginInfo> Plugin;  // enabled, its folder in place
    QString Error;                      // the refusal, as the user reads it
};

// pluginsFolder: the folder that holds one folder per plug-in; installed:
// the names of the plug-ins the manager holds, removed ones included.
TPluginInstallation InstallPluginFiles(const QString &archive, const QString &pluginsFolder,
                                       const QStringList &installed);

// A plug-in name names its folder's program and stands in the registry: it
// must be a usable file name.
bool IsUsablePluginName(const QString &name);

// The folder an archive unpacks into: its file name up to the last dot.
QString PluginFolderName(const QString &archive);
