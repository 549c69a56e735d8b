// What the folder browser decides without a window: the Octave commands it
// builds (every folder quoted), whether a typed name is one entry name, and
// how a file opens by its kind.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// "addpath(['A',pathsep,'B',pathsep]);" for the folders, in order; nothing
// when a folder holds a control character or the path separator, or the
// list is empty.
std::optional<QString> AddPathListCommand(const QStringList &folders);

// A name typed for a new folder, a new script or a rename: one path
// component, not "." or "..", without separators or control characters.
bool IsSingleEntryName(const QString &name);

enum class TOpenKind { None, Folder, DataFile, Script, TextFile };
// By the extension (case-sensitive) and, for other files, by the content.
TOpenKind OpenKindOf(const QString &path);
