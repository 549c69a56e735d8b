// The Octave command lines of running and debugging a script, built from the
// command catalogue with every file name quoted for an Octave string.
#pragma once

#include <QString>
#include <optional>

// The breakpoint set and clear requests for a script's file and a 1-based
// line, taken only once Octave takes the script's own file for its name;
// nothing when the path holds a control character.
std::optional<QString> BreakpointSetCommand(const QString &path, int line);
std::optional<QString> BreakpointClearCommand(const QString &path, int line);
// The body (a command with its closing "," or ";") run only once Octave takes
// the script's own file for its name: Kelmora_which asks the program, which
// asks the user when Octave would take another file or none. Nothing when
// the path holds a control character.
std::optional<QString> GuardedScriptCommand(const QString &path, const QString &body);
