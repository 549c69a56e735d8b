// The current folder and the input state of another process (the
// interpreter), read from the outside so that the program knows where Octave
// will look for functions before it sends a request of its own, when Octave
// has read everything sent to it, and when a program Octave started reads
// Octave's input instead.
#pragma once

#include <QString>
#include <optional>

// The process's current folder, or nothing where the system does not tell it
// (then the caller falls back on the folder the interpreter last reported).
// A folder removed while current is named as it was (it no longer exists).
std::optional<QString> ProcessCurrentFolder(qint64 processId);

// Whether the process's main thread waits in a read of its standard input
// with nothing left unread in it (true) or does anything else, or has bytes
// still to take (false); nothing where the system does not tell. Octave reads
// its input through a buffer of its own: only together with nothing left
// unwritten to it does this prove that Octave has taken every line sent and
// waits for the next.
std::optional<bool> ProcessWaitsForInput(qint64 processId);

// Whether a process started from this one (a child, a child of a child, ...)
// waits in a read of the very pipe that is this process's standard input,
// with nothing left unread in it (true); false when none does, or bytes wait
// unread; nothing where the system does not tell. A child started by
// Octave's system() inherits that input, and Octave then waits for the child,
// not in a read: a line written now is the child's.
std::optional<bool> DescendantWaitsForInput(qint64 processId);
