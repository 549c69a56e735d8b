// Package commands.
#include "packages/PackageCommands.h"

#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"

// The command is two catalogue texts around the quoted name: the opening text chosen by load, then
// a fixed closing text.
std::optional<QString> PackageLoadCommand(const QString &name, bool load)
{
    const std::optional<QString> quoted = OctaveQuote(name);
    // A name that OctaveQuote refuses gives no command at all, so no partial command is ever sent.
    if (!quoted)
        return std::nullopt;
    return GetStr(load ? 239 : 238) + *quoted + GetStr(11);
}
