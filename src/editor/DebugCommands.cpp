// Building the run and breakpoint commands.
#include "editor/DebugCommands.h"

#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"
#include "core/RequestGuard.h"
#include "editor/ScriptFiles.h"

namespace {

// One request, so that nothing is named in the user's folder: Kelmora_which
// makes sure Octave takes the script's own file for its name, then
// Kelmora_bp sets or clears the breakpoint from there. A plain request may be
// sent at the debug prompt too: only an if block typed there makes Octave 7
// report the stopped frame at line 1 from then on.
std::optional<QString> BreakpointRequest(int templateIndex, const QString &path, int line)
{
    const auto file = OctaveQuote(path);
    const auto name = OctaveQuote(ScriptDisplayName(path));
    if (!file || !name)
        return std::nullopt;
    return RequestStatement(QStringLiteral("Kelmora_which('%1','%2');").arg(*name, *file) +
                            FormatStr3(GetCommandTemplate(templateIndex), *file, *name, QString::number(line)));
}

} // namespace

std::optional<QString> BreakpointSetCommand(const QString &path, int line)
{
    return BreakpointRequest(20, path, line);
}

std::optional<QString> BreakpointClearCommand(const QString &path, int line)
{
    return BreakpointRequest(21, path, line);
}

std::optional<QString> GuardedScriptCommand(const QString &path, const QString &body)
{
    const auto file = OctaveQuote(path);
    const auto name = OctaveQuote(ScriptDisplayName(path));
    if (!file || !name)
        return std::nullopt;
    return RequestStatement(QStringLiteral("Kelmora_which('%1','%2');").arg(*name, *file)) +
           QStringLiteral(",if (%1) %2 end").arg(RequestWhichOkCondition(), body);
}
