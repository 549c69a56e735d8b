// A plug-in's program: the file named after the plug-in in its folder,
// started at every connection with the link server's name. Only a program
// that really lies inside its plug-in's folder is started, and as a program
// with its argument, never through a shell.
#pragma once

#include "packages/PluginRegistry.h"

#include <QString>
#include <optional>

// The program's path: the plug-in's folder and its trimmed name.
QString CompanionProgram(const TPluginInfo &plugin);
// The one argument: a hyphen and the server's name.
QString CompanionArgument(const QString &serverName);
// Why the program cannot be started (missing, or its resolved path leaves
// the plug-in's folder), or nothing when it can.
std::optional<QString> CheckCompanion(const TPluginInfo &plugin);
