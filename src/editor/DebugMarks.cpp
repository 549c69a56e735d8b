// Computing the debug marks.
#include "editor/DebugMarks.h"

#include <QHash>
#include <QSet>

#include <algorithm>

// Breakpoint marks go in first and the frame marks after them, so a frame that lands on a
// breakpoint's line can take that mark's place. Every list is indexed like lineCounts.
std::vector<QList<TDebugMark>> ComputeDebugMarks(const std::function<int(const QString &file)> &scriptOf,
                                                 const std::vector<int> &lineCounts,
                                                 const QList<T_breakpoint> &breakpoints,
                                                 const QList<T_debugStack> &stack)
{
    std::vector<QList<TDebugMark>> marks(lineCounts.size());
    // Each distinct file name calls scriptOf only once. Later records of the same file read the
    // index from this cache.
    QHash<QString, int> scripts;
    const auto script = [&](const QString &file) {
        const auto known = scripts.constFind(file);
        if (known != scripts.constEnd())
            return *known;
        const int index = scriptOf(file);
        scripts.insert(file, index);
        return index;
    };
    const auto onFrame = [&](const QString &file, int line) {
        return std::any_of(stack.cbegin(), stack.cend(),
                           [&](const T_debugStack &frame) { return frame.file == file && frame.line == line; });
    };
    const auto onBreakpoint = [&](const QString &file, int line) {
        return std::any_of(breakpoints.cbegin(), breakpoints.cend(),
                           [&](const T_breakpoint &bp) { return bp.file == file && bp.line == line; });
    };

    // The lines already marked in each script, so two breakpoint records on one line add only one
    // mark.
    std::vector<QSet<int>> marked(lineCounts.size());
    for (const T_breakpoint &bp : breakpoints) {
        const int s = script(bp.file);
        if (s < 0 || bp.line < 1 || marked[s].contains(bp.line))
            continue;
        // A breakpoint where the stack also stops draws the combined image at once.
        marks[s].append({bp.line, onFrame(bp.file, bp.line) ? FrameOnBreakpointImage : BreakpointImage});
        marked[s].insert(bp.line);
    }
    for (const T_debugStack &frame : stack) {
        const int s = script(frame.file);
        if (s < 0 || frame.line < 1)
            continue;
        const bool beyond = frame.line > lineCounts[s];
        const int line = beyond ? lineCounts[s] : frame.line;
        const bool bp = onBreakpoint(frame.file, line);
        if (bp)
            marks[s].removeIf([line](const TDebugMark &mark) { return mark.Line == line; });
        const int image = bp ? (beyond ? FrameBeyondOnBreakpointImage : FrameOnBreakpointImage)
                             : (beyond ? FrameBeyondImage : FrameImage);
        marks[s].append({line, image});
    }
    return marks;
}
