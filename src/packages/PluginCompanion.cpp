// The plug-in's program.
#include "packages/PluginCompanion.h"

#include "core/FileUtilities.h"
#include "packages/PluginStrings.h"
#include "platform/ShellCommand.h"

#include <QDir>
#include <QFileInfo>

QString CompanionProgram(const TPluginInfo &plugin)
{
    // WithTrailingSeparator makes sure there is exactly one separator between the folder and the
    // program's file name.
    return WithTrailingSeparator(plugin.path) + ExecutableFileName(plugin.name.trimmed());
}

QString CompanionArgument(const QString &serverName)
{
    // For a server named "srv", the argument is "-srv".
    return u'-' + serverName;
}

std::optional<QString> CheckCompanion(const TPluginInfo &plugin)
{
    const QString program = CompanionProgram(plugin);
    const QFileInfo info(program);
    if (!info.isFile())
        return rsCompanionMissing.arg(program);
    // Both paths are canonical, with links resolved, so a program that is a link pointing
    // elsewhere fails the check below. A missing folder gives an empty path and is refused.
    const QString folder = QFileInfo(plugin.path).canonicalFilePath();
    const QString resolved = info.canonicalFilePath();
    // The trailing "/" stops a program in "/p/plug2" from passing as being inside the folder
    // "/p/plug".
    if (folder.isEmpty() || !resolved.startsWith(folder + u'/'))
        return rsCompanionOutside.arg(program);
    return std::nullopt;
}
