// The layout engine: sides on the parent's border or on splitters, placed in
// one pass whatever the order of the items.
#include "docking/TDockAnchorLayout.h"

#include <gtest/gtest.h>

namespace {

using TKind = TDockAnchorLayout::TItemKind;
// An anchor equal to P lies on the parent's border; any other anchor is the index of an item.
constexpr int P = TDockAnchorLayout::ParentBorder;

// Anchors go in the order top, left, right, bottom; a site gets position 0 and thickness 1.
TDockAnchorLayout::TItem Site(int top, int left, int right, int bottom)
{
    return {TKind::Site, {top, left, right, bottom}, 0, 1};
}

// A splitter's position is its offset along the axis it cuts, and its ends default to the border.
TDockAnchorLayout::TItem Bar(TKind kind, int position, int thickness, int top = P, int left = P, int right = P,
                             int bottom = P)
{
    return {kind, {top, left, right, bottom}, position, thickness};
}

TEST(DockAnchorLayout, PlacesThreeColumnsAndARowBelowInAnyItemOrder)
{
    // Items listed before the splitters they lie on: the order of placement
    // follows the anchors, not the list.
    TDockAnchorLayout layout;
    // The three sites end on items 3, 4 and 5, which are added later: an anchor may name an item
    // that is not there yet.
    const int left = layout.Add(Site(P, P, 3, 5));
    const int middle = layout.Add(Site(P, 3, 4, 5));
    const int right = layout.Add(Site(P, 4, P, 5));
    const int bar1 = layout.Add(Bar(TKind::SplitterVertical, 100, 2, P, P, P, 5));
    const int bar2 = layout.Add(Bar(TKind::SplitterVertical, 300, 2, P, P, P, 5));
    const int row = layout.Add(Bar(TKind::SplitterHorizontal, 400, 2));
    const int below = layout.Add(Site(5, P, P, P));
    // Add returns the new item's index, counting from 0 in the order items are added.
    EXPECT_EQ(bar1, 3);
    EXPECT_EQ(bar2, 4);
    EXPECT_EQ(row, 5);
    // Resolve takes width then height and returns one rect per item at its index. Bar1 at x 100, 2
    // wide, puts the middle site at 102 and bar2 at 300 ends it, so 198; the right site runs from
    // 302 to 500, also 198. The row at y 400 caps everything above at height 400 and leaves 600 -
    // 402 = 198 below.
    const QList<QRect> bounds = layout.Resolve(500, 600);
    EXPECT_EQ(bounds[left], QRect(0, 0, 100, 400));
    EXPECT_EQ(bounds[bar1], QRect(100, 0, 2, 400));
    EXPECT_EQ(bounds[middle], QRect(102, 0, 198, 400));
    EXPECT_EQ(bounds[bar2], QRect(300, 0, 2, 400));
    EXPECT_EQ(bounds[right], QRect(302, 0, 198, 400));
    EXPECT_EQ(bounds[row], QRect(0, 400, 500, 2));
    EXPECT_EQ(bounds[below], QRect(0, 402, 500, 198));
}

TEST(DockAnchorLayout, UnusableAnchorsFallBackToTheBorder)
{
    struct TCase {
        const char *What;
        std::array<int, 4> Anchors;
        QRect Expected;
    };
    // Index 17 lies beyond the two items and index 0 is a site; either way the left edge falls
    // back to the border, giving the whole 200 by 100.
    const TCase cases[] = {
        {"anchor beyond the items", {P, 17, P, P}, QRect(0, 0, 200, 100)},
        {"anchor on a site, not a splitter", {P, 0, P, P}, QRect(0, 0, 200, 100)},
    };
    for (const TCase &c : cases) {
        TDockAnchorLayout layout;
        layout.Add(Site(P, P, P, P));
        TDockAnchorLayout::TItem item = Site(P, P, P, P);
        item.Anchors = c.Anchors;
        const int index = layout.Add(item);
        EXPECT_EQ(layout.Resolve(200, 100)[index], c.Expected) << c.What;
    }
}

TEST(DockAnchorLayout, SplittersOnEachOtherInACycleStillGetPlaced)
{
    TDockAnchorLayout layout;
    // The vertical bar's top lies on item 1 and the horizontal bar's left on item 0, so each waits
    // on the other; the positions of both still come out as given.
    layout.Add(Bar(TKind::SplitterVertical, 50, 2, 1, P, P, P));
    layout.Add(Bar(TKind::SplitterHorizontal, 30, 2, P, 0, P, P));
    const QList<QRect> bounds = layout.Resolve(200, 100);
    ASSERT_EQ(bounds.size(), 2);
    EXPECT_EQ(bounds[0].left(), 50);
    EXPECT_EQ(bounds[1].top(), 30);
}

TEST(DockAnchorLayout, FourSplittersEndingOnEachOtherInARingGetTheirEnds)
{
    // The splitters of a pinwheel: each ends on the next one.
    TDockAnchorLayout layout;
    // Top ends on the right bar at x 400, so 400 wide; the right bar ends on the bottom bar at y
    // 300; the bottom bar starts after the left bar, at 250 + 2 = 252, so it is 600 - 252 = 348
    // wide; the left bar starts below the top bar at 102 and runs 400 - 102 = 298.
    const int top = layout.Add(Bar(TKind::SplitterHorizontal, 100, 2, P, P, 1, P));
    const int right = layout.Add(Bar(TKind::SplitterVertical, 400, 2, P, P, P, 2));
    const int bottom = layout.Add(Bar(TKind::SplitterHorizontal, 300, 2, P, 3, P, P));
    const int left = layout.Add(Bar(TKind::SplitterVertical, 250, 2, 0, P, P, P));
    const QList<QRect> bounds = layout.Resolve(600, 400);
    EXPECT_EQ(bounds[top], QRect(0, 100, 400, 2));
    EXPECT_EQ(bounds[right], QRect(400, 0, 2, 300));
    EXPECT_EQ(bounds[bottom], QRect(252, 300, 348, 2));
    EXPECT_EQ(bounds[left], QRect(250, 102, 2, 298));
}

TEST(DockAnchorLayout, EveryItemKeepsAPixelWhenTheParentIsTooSmall)
{
    TDockAnchorLayout layout;
    // The splitter at 150 lies past the 100-wide parent, so the site to its right would have no
    // width; it still gets 1 pixel, and its full height of 50.
    layout.Add(Bar(TKind::SplitterVertical, 150, 2));
    const int squeezed = layout.Add(Site(P, 0, P, P));
    const QRect bounds = layout.Resolve(100, 50)[squeezed];
    EXPECT_EQ(bounds.width(), 1);
    EXPECT_EQ(bounds.height(), 50);
}

} // namespace
