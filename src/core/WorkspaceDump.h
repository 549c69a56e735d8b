// The workspace dump that Kelmora_GetVars writes, parsed without touching the
// shared state: counts, Octave's folder, variable blocks, breakpoint files,
// stack frames and error records (read and dropped).
#pragma once

#include "core/WorkspaceState.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct TWorkspaceDump {
    QString Folder;
    QList<TVariable> Variables;
    QList<T_breakpoint> Breakpoints;
    QList<T_debugStack> DebugStack;
};

// The end of the file between two blocks ends the reading early; a file that
// ends inside a block or holds text where a number belongs raises
// EReplyFileError.
TWorkspaceDump ParseWorkspaceDump(const QByteArray &content);
