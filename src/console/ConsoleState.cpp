// The console's program-wide state.
#include "console/ConsoleState.h"

#include "core/TSettings.h"

#include <optional>

bool RefreshAtPrompt = false;
bool CommandRunning = false;
bool DebugMode = false;
bool SwallowNextPrompt = false;
bool AtKeyboardPrompt = false;
int InputStart = 0;
int PendingInputStart = -1;

const QString KeyboardPrompt = QStringLiteral("keyboard>");

namespace {
// Empty until Octave shows a main prompt on this connection; ForgetShownMainPrompt empties it
// again.
std::optional<QString> ShownMainPrompt;
}

QString MainPrompt()
{
    // While nothing has been shown yet, the setting's prompt is returned.
    return ShownMainPrompt.value_or(Settings.ConsolePrompt);
}

void SetShownMainPrompt(const QString &prompt)
{
    ShownMainPrompt = prompt;
}

void ForgetShownMainPrompt()
{
    ShownMainPrompt.reset();
}

QString CurrentPrompt()
{
    // Checked before DebugMode, so the keyboard prompt is expected whenever AtKeyboardPrompt is
    // set, whatever DebugMode says.
    if (AtKeyboardPrompt)
        return KeyboardPrompt;
    return DebugMode ? Settings.DebugPrompt : MainPrompt();
}
