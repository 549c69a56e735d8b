// The layout engine under the host sites: the children of a layout site are
// sites and splitters, each side of a child lies on the parent's border or
// on a sibling splitter, and a splitter holds its own position across the
// bar. Given the parent's client size, one pass over the children in
// dependency order places them all. Window-free, so tests and benchmarks
// drive it directly.
#pragma once

#include "docking/DockLayoutTypes.h"

#include <QList>
#include <QRect>
#include <array>

class TDockAnchorLayout
{
public:
    enum class TItemKind { Site, SplitterVertical, SplitterHorizontal };
    // The anchor target that stands for the parent's border.
    static constexpr int ParentBorder = -1;

    struct TItem {
        TItemKind Kind = TItemKind::Site;
        // Indexed by TDockAnchorSide: ParentBorder or the index of a splitter.
        std::array<int, 4> Anchors{ParentBorder, ParentBorder, ParentBorder, ParentBorder};
        // A splitter's left (vertical) or top (horizontal) edge.
        int Position = 0;
        // A splitter's width (vertical) or height (horizontal).
        int Thickness = 1;
    };

    // Returns the index of the new item.
    int Add(const TItem &item);
    TItem &Item(int index) { return FItems[index]; }
    const TItem &Item(int index) const { return FItems[index]; }
    int Count() const { return static_cast<int>(FItems.size()); }

    // The bounds of every item, in item order, inside a parent client area
    // of that size. An anchor that names no splitter, or that would make
    // an item depend on itself, counts as the parent's border. Every item
    // keeps at least one pixel of width and height.
    QList<QRect> Resolve(int clientWidth, int clientHeight) const;

private:
    bool IsSplitterIndex(int index) const;
    // The order in which items can be placed: each after the splitters its
    // anchors name.
    QList<int> PlacementOrder() const;

    QList<TItem> FItems;
};
