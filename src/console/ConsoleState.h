// The console's program-wide state: where the typed command begins and what
// the console waits for from the interpreter. Written by the console, the
// command senders, the completion pop-up and the debugger.
#pragma once

#include <QString>

// Send the workspace refresh when the output next ends in a bare prompt.
extern bool RefreshAtPrompt;
// A command was sent and no prompt has been seen since.
extern bool CommandRunning;
// The interpreter is stopped in the debugger; selects the debug prompt.
extern bool DebugMode;
// The console has sent its workspace refresh and the refresh's marked
// prompt, which the output engine drops, has not come back yet.
extern bool SwallowNextPrompt;
// The output ends in the prompt of Octave's keyboard(): a debug prompt of
// its own, with no stack to tell the debugger about it.
extern bool AtKeyboardPrompt;
// Position in the console's text where the typed command begins.
extern int InputStart;
// When not -1, the next output read takes it as InputStart.
extern int PendingInputStart;

// The prompt Octave shows inside keyboard(); it follows no setting.
extern const QString KeyboardPrompt;

// The main prompt as Octave last showed it on this connection (of a prompt
// of several lines its last, where the user types); the setting's until
// Octave has shown one.
QString MainPrompt();
void SetShownMainPrompt(const QString &prompt);
// A new connection: the setting's prompt again.
void ForgetShownMainPrompt();

// The prompt the console expects now: the keyboard prompt while
// AtKeyboardPrompt is set, the debug prompt while DebugMode is set, else the
// main prompt.
QString CurrentPrompt();
