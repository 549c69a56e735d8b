// Which debug marks the script editors show after a workspace dump: the
// breakpoints and the debugger's current lines of the stack frames, drawn
// only from the dump's records. The script panel puts them on its editors.
#pragma once

#include "core/WorkspaceState.h"

#include <QList>
#include <functional>
#include <vector>

// The images of the marks, by their index in the gutter's image list.
enum TDebugImage {
    BreakpointImage = 0,
    FrameImage = 1,
    FrameOnBreakpointImage = 2,
    FrameBeyondImage = 3,              // the frame's line lies past the end of the text
    FrameBeyondOnBreakpointImage = 4,
};

struct TDebugMark {
    int Line = 0;  // 1-based
    int Image = BreakpointImage;
    bool operator==(const TDebugMark &) const = default;
};

// The marks of each script, in the order they are added. scriptOf gives the
// index of the script that shows a dumped file text, or -1; lineCounts holds
// each script's number of lines. Records on lines below 1 draw nothing.
std::vector<QList<TDebugMark>> ComputeDebugMarks(const std::function<int(const QString &file)> &scriptOf,
                                                 const std::vector<int> &lineCounts,
                                                 const QList<T_breakpoint> &breakpoints,
                                                 const QList<T_debugStack> &stack);
