// Whole layouts in files: the main window's save and load actions, and the
// loading that start-up uses. Failures are reported in an "Error" box and
// leave the arrangement as it was.
#pragma once

#include <QString>

class TMainIDE;

bool SaveLayoutToFile(const QString &fileName);
bool LoadLayoutFromFile(const QString &fileName);

// The save dialog, the save and the autostart question.
void Action_SaveLayoutExecute();
// The open dialog and the load.
void Action_LoadLayoutExecute();

void InstallLayoutActions(TMainIDE &mainIDE);
