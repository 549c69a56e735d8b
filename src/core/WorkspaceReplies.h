// The reply of the workspace refresh (Kelmora_GetVars): the notice file names
// the workspace dump and the completion-name file, which is left out while
// the names stay those of the last reply; each is read once, deleted, and the
// workspace state is replaced and announced.
#pragma once

#include <QString>

// Handler of Kelmora_GetVars. The files that the notice names are read only
// when they lie in the current callback folder.
void OnGetVars(const QString &notice);

// Replaces the workspace state with the dump and announces it. A malformed
// dump is reported and the previous state kept; the file is deleted in both
// cases. A file that cannot be opened is left alone.
void ReadWorkspaceDump(const QString &file);

void LoadCompletionNames(const QString &file);
