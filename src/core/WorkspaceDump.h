// The workspace dump that Kelmora_GetVars writes, parsed without touching the
// shared state: counts, Octave's folder, variable blocks, breakpoint files,
// stack frames and error records (read and dropped). A variable count of -1
// says the variables were not listed.
#pragma once

#include "core/WorkspaceState.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct TWorkspaceDump {
    QString Folder;
    // False when the interpreter could not list the variables (a name the
    // listing calls is held): the variables shown stay as they are.
    bool VariablesListed = true;
    QList<TVariable> Variables;
    QList<T_breakpoint> Breakpoints;
    QList<T_debugStack> DebugStack;
};

// The end of the file between two blocks ends the reading early; a file that
// ends inside a block or holds text where a number belongs raises
// EReplyFileError.
TWorkspaceDump ParseWorkspaceDump(const QByteArray &content);
