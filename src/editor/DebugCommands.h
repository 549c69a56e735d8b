// The Octave command lines of running and debugging a script, built from the
// command catalogue with every file name quoted for an Octave string.
#pragma once

#include <QString>
#include <optional>

// The breakpoint set and clear commands for a script's file and a 1-based
// line; nothing when the path holds a control character.
std::optional<QString> BreakpointSetCommand(const QString &path, int line);
std::optional<QString> BreakpointClearCommand(const QString &path, int line);
