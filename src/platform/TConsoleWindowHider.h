// Hides the console window that Windows gives the interpreter: a visible
// top-level window of an Octave process that was not running before Connect.
// Elsewhere the interpreter gets no such window and there is nothing to hide.
#pragma once

#include "platform/ProcessSnapshot.h"

#include <functional>
#include <vector>

// Hides the topmost visible top-level window of the process; false when the
// process has none.
bool HideTopLevelWindowOf(qint64 processId);

// Whether a console program started with pipes gets a window of its own.
bool InterpreterHasConsoleWindow();

class TConsoleWindowHider {
public:
    using TWindowHider = std::function<bool(qint64 processId)>;

    explicit TConsoleWindowHider(TWindowHider hider = HideTopLevelWindowOf);

    // Octave processes before and after the interpreter was started.
    std::vector<TProcessEntry> OctaveProcessesBefore;
    std::vector<TProcessEntry> OctaveProcessesAfter;

    // Hides the window of the first new Octave process that has one; true
    // when a window was hidden.
    bool HideOctaveWindows();

private:
    TWindowHider hider_;
};
