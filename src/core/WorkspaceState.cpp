// The shared workspace state and its two look-ups.
#include "core/WorkspaceState.h"

#include <algorithm>

// One instance of each for the whole program; ReadWorkspaceDump replaces them and the look-ups
// below scan them from start to end.
QList<TVariable> WorkspaceVariables;
QList<T_breakpoint> WorkspaceBreakpoints;
QList<T_debugStack> WorkspaceDebugStack;
QString CurrentDirectory;
QStringList CompletionNames;

bool VariableExists(const QString &name)
{
    // Exact, case-sensitive comparison; an empty list gives false.
    return std::any_of(WorkspaceVariables.cbegin(), WorkspaceVariables.cend(),
                       [&](const TVariable &v) { return v.name == name; });
}

bool FileInDebugStack(const QString &file)
{
    return std::any_of(WorkspaceDebugStack.cbegin(), WorkspaceDebugStack.cend(),
                       [&](const T_debugStack &frame) { return frame.file == file; });
}
