// Anchor resolution for layout sites.
#include "docking/TDockAnchorLayout.h"

#include <algorithm>

namespace {

// Relies on TDockAnchorSide's ordinals (Top 0, Left 1, Right 2, Bottom 3) matching the order of
// the Anchors array.
int SideIndex(TDockAnchorSide side)
{
    return static_cast<int>(side);
}

} // namespace

int TDockAnchorLayout::Add(const TItem &item)
{
    FItems.append(item);
    // The new item is last, so its index is the count minus one: the first item added gets 0.
    return Count() - 1;
}

bool TDockAnchorLayout::IsSplitterIndex(int index) const
{
    // ParentBorder (-1), any index out of range and any site all fail here, so an anchor naming a
    // site counts as the parent's border.
    return index >= 0 && index < Count() && FItems[index].Kind != TItemKind::Site;
}

QList<int> TDockAnchorLayout::PlacementOrder() const
{
    // Depth-first over anchor targets; a target met again while its own
    // anchors are still being followed closes a cycle and is not followed.
    enum class TMark { New, Active, Done };
    QList<TMark> marks(Count(), TMark::New);
    QList<int> order;
    order.reserve(Count());
    // An explicit stack of (item, next side) pairs instead of recursion, so long anchor chains
    // cannot exhaust the call stack.
    QList<std::pair<int, int>> stack;
    for (int start = 0; start < Count(); ++start) {
        if (marks[start] != TMark::New)
            continue;
        stack.append({start, 0});
        marks[start] = TMark::Active;
        while (!stack.isEmpty()) {
            auto &[index, side] = stack.last();
            // All four anchors are followed: the item is emitted after every splitter it reaches,
            // so targets always come before the items that name them.
            if (side == 4) {
                marks[index] = TMark::Done;
                order.append(index);
                stack.removeLast();
                continue;
            }
            // The side counter goes up through the reference before any append below, since append
            // can move the stack's storage and leave the reference stale.
            const int target = FItems[index].Anchors[side++];
            // A target still Active is on the current path; following it would close a cycle, so
            // it is left for the border fallback.
            if (IsSplitterIndex(target) && marks[target] == TMark::New) {
                marks[target] = TMark::Active;
                stack.append({target, 0});
            }
        }
    }
    return order;
}

QList<QRect> TDockAnchorLayout::Resolve(int clientWidth, int clientHeight) const
{
    QList<QRect> bounds(Count());
    QList<bool> placed(Count(), false);
    // An edge on a splitter that is not placed yet belongs to a cycle: it
    // falls back to the parent's border like an unknown anchor.
    auto edge = [&](const TItem &item, TDockAnchorSide side) -> int {
        const int target = item.Anchors[SideIndex(side)];
        if (IsSplitterIndex(target)) {
            // A bar across the side lies at its own position, placed or
            // not: splitters ending on each other in a ring all get their ends.
            const TItem &bar = FItems[target];
            // Thickness is at least 1 here as in placement; a vertical bar at 100 with thickness 4
            // gives an item anchored by its left side 104 and one anchored by its right side 100.
            const int end = bar.Position + std::max(1, bar.Thickness);
            const bool vertical = bar.Kind == TItemKind::SplitterVertical;
            if (vertical && side == TDockAnchorSide::Left)
                return end;
            if (vertical && side == TDockAnchorSide::Right)
                return bar.Position;
            if (!vertical && side == TDockAnchorSide::Top)
                return end;
            if (!vertical && side == TDockAnchorSide::Bottom)
                return bar.Position;
        }
        // Reached for a splitter across the other axis, for example a site's left side on a
        // horizontal bar; only a bar placed earlier in the order lends its bounds.
        const bool onSplitter = IsSplitterIndex(target) && placed[target];
        switch (side) {
        case TDockAnchorSide::Left:
            return onSplitter ? bounds[target].x() + bounds[target].width() : 0;
        case TDockAnchorSide::Top:
            return onSplitter ? bounds[target].y() + bounds[target].height() : 0;
        case TDockAnchorSide::Right:
            return onSplitter ? bounds[target].x() : clientWidth;
        case TDockAnchorSide::Bottom:
            return onSplitter ? bounds[target].y() : clientHeight;
        }
        return 0;
    };
    for (int index : PlacementOrder()) {
        const TItem &item = FItems[index];
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        // A thickness of 0 or less still makes a bar one pixel across.
        const int thickness = std::max(1, item.Thickness);
        switch (item.Kind) {
        case TItemKind::SplitterVertical:
            left = item.Position;
            right = left + thickness;
            top = edge(item, TDockAnchorSide::Top);
            bottom = edge(item, TDockAnchorSide::Bottom);
            break;
        case TItemKind::SplitterHorizontal:
            top = item.Position;
            bottom = top + thickness;
            left = edge(item, TDockAnchorSide::Left);
            right = edge(item, TDockAnchorSide::Right);
            break;
        case TItemKind::Site:
            left = edge(item, TDockAnchorSide::Left);
            top = edge(item, TDockAnchorSide::Top);
            right = edge(item, TDockAnchorSide::Right);
            bottom = edge(item, TDockAnchorSide::Bottom);
            break;
        }
        // Inverted or touching edges still give a one-pixel item: left 50 and right 40 give width
        // 1.
        bounds[index] = QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
        placed[index] = true;
    }
    return bounds;
}
