// Starting the restart program at the very end of a run: it waits until this
// process has ended and then starts the IDE again.
#pragma once

#include <QString>

// The restart program in the program folder.
QString RestartProgramPath(const QString &programFolder);

// Locks a file that stays locked until this process ends, then starts the
// restart program detached with "--kelmora" and that file's path. False when
// it could not be started.
bool StartRestartProgram(const QString &path);
