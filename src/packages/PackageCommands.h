// Commands on one installed package, the name always a quoted argument.
#pragma once

#include <QString>
#include <optional>

// pkg('load','name'); or pkg('unload','name'); nothing for a name with a
// control character.
std::optional<QString> PackageLoadCommand(const QString &name, bool load);
