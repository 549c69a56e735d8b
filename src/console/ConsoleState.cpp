// The console's program-wide state.
#include "console/ConsoleState.h"

#include "core/TSettings.h"

bool RefreshAtPrompt = false;
bool CommandRunning = false;
bool DebugMode = false;
bool SwallowNextPrompt = false;
bool AtKeyboardPrompt = false;
int InputStart = 0;
int PendingInputStart = -1;

const QString KeyboardPrompt = QStringLiteral("keyboard>");

QString CurrentPrompt()
{
    if (AtKeyboardPrompt)
        return KeyboardPrompt;
    return DebugMode ? Settings.DebugPrompt : Settings.ConsolePrompt;
}
