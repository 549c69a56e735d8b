// The current folder of another process (the interpreter), read from the
// outside so that the program knows where Octave will look for functions
// before it sends a request of its own.
#pragma once

#include <QString>
#include <optional>

// The process's current folder, or nothing where the system does not tell it
// (then the caller falls back on the folder the interpreter last reported).
std::optional<QString> ProcessCurrentFolder(qint64 processId);
