// Building the run and breakpoint commands.
#include "editor/DebugCommands.h"

#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"
#include "core/RequestGuard.h"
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

std::optional<QString> GuardedScriptCommand(const QString &path, const QString &body)
{
    const auto file = OctaveQuote(path);
    const auto name = OctaveQuote(ScriptDisplayName(path));
    if (!file || !name)
        return std::nullopt;
    return RequestStatement(QStringLiteral("Kelmora_which('%1','%2');").arg(*name, *file)) +
           QStringLiteral(",if (Kelmora_whichok) %1 end").arg(body);
}

std::optional<QString> GuardedScriptStatement(const QString &path, const QString &body)
{
    const std::optional<QString> guarded = GuardedScriptCommand(path, body);
    const std::optional<QString> quoted = guarded ? OctaveQuote(*guarded) : std::nullopt;
    if (!quoted)
        return std::nullopt;
    return QStringLiteral("eval('%1');").arg(*quoted);
}
