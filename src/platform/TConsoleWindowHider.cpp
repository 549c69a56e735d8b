// The console-window hider and its window walk (Windows only).
#include "platform/TConsoleWindowHider.h"

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#ifdef Q_OS_WIN

namespace {

// Passed to the callback through LPARAM: ProcessId goes in, and Found stays nullptr until a window
// matches.
struct TWindowSearch {
    DWORD ProcessId;
    HWND Found;
};

// EnumWindows walks the top-level windows from the topmost down.
BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM data)
{
    auto *search = reinterpret_cast<TWindowSearch *>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->ProcessId && IsWindowVisible(window)) {
        search->Found = window;
        // Returning FALSE ends EnumWindows, so Found holds the topmost matching window.
        return FALSE;
    }
    return TRUE;
}

} // namespace

bool HideTopLevelWindowOf(qint64 processId)
{
    TWindowSearch search{static_cast<DWORD>(processId), nullptr};
    // EnumWindows returns FALSE when the callback stops it, so Found, not that value, tells
    // whether a window matched.
    EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.Found)
        return false;
    // SW_HIDE only hides the window; the process keeps running.
    ShowWindow(search.Found, SW_HIDE);
    return true;
}

bool InterpreterHasConsoleWindow()
{
    return true;
}

#else

bool HideTopLevelWindowOf(qint64)
{
    return false;
}

bool InterpreterHasConsoleWindow()
{
    return false;
}

#endif

// Any callable taking a process id can stand in for the default HideTopLevelWindowOf.
TConsoleWindowHider::TConsoleWindowHider(TWindowHider hider) : hider_(std::move(hider)) {}

bool TConsoleWindowHider::HideOctaveWindows()
{
    // Compares by process id alone, in the order of OctaveProcessesAfter: with 100 before and 100
    // and 204 after, only 204 goes to the hider.
    for (const TProcessEntry &after : OctaveProcessesAfter) {
        const bool existedBefore =
            std::any_of(OctaveProcessesBefore.begin(), OctaveProcessesBefore.end(),
                        [&](const TProcessEntry &before) { return before.ProcessId == after.ProcessId; });
        if (!existedBefore && hider_(after.ProcessId))
            return true;
    }
    return false;
}
