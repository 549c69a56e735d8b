// Building the run and breakpoint commands.
#include "editor/DebugCommands.h"

#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"
#include "editor/ScriptFiles.h"

std::optional<QString> BreakpointSetCommand(const QString &path, int line)
{
    const auto file = OctaveQuote(path);
    const auto name = OctaveQuote(ScriptDisplayName(path));
    if (!file || !name)
        return std::nullopt;
    return FormatStr3(GetCommandTemplate(20), *file, *name, QString::number(line));
}

std::optional<QString> BreakpointClearCommand(const QString &path, int line)
{
    const auto name = OctaveQuote(ScriptDisplayName(path));
    if (!name)
        return std::nullopt;
    return FormatStr2(GetCommandTemplate(21), *name, QString::number(line));
}
