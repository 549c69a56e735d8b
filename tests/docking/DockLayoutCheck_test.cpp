// Layout tree checks, simplification and node removal: a table of small
// broken trees with the message each one gets, and trees before and after
// removing or dissolving nodes.
#include "DockTreeTestSupport.h"

#include "docking/EDockLayoutError.h"
#include "docking/TDockLayoutTree.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using TType = TDockLayoutNodeType;
using TSide = TDockAnchorSide;
using TNode = TDockLayoutTreeNode;

// The message of the check, or "passed".
QString CheckMessage(const TDockLayoutTree &tree)
{
    // Only EDockLayoutError is turned into its message. Any other exception leaves the helper and
    // fails the calling test, so a check that throws something else shows up as an error rather
    // than as a wrong message.
    try {
        tree.Root()->CheckConsistency();
    } catch (const EDockLayoutError &error) {
        return error.Message();
    }
    // Every check case compares against this exact text, so a real check message reading "passed"
    // could not be told apart from success.
    return QStringLiteral("passed");
}

// A layout site with A and B side by side, split by the vertical splitter S.
TNode *AddSideBySide(TNode *parent)
{
    // The layout is named L and its sites A and B. The "name given twice" case adds a root control
    // "a" on top of this and expects a duplicate, so names must differ even when letter case is
    // ignored.
    TNode *layout = AddNode(parent, TType::Layout, QStringLiteral("L"));
    // A is anchored only on its right and B only on its left. S is therefore used by these two
    // sites alone, which is why deleting A also takes S away.
    AddNode(layout, TType::Control, QStringLiteral("A"), {.Right = QStringLiteral("S")});
    AddNode(layout, TType::SplitterVertical, QStringLiteral("S"));
    AddNode(layout, TType::Control, QStringLiteral("B"), {.Left = QStringLiteral("S")});
    return layout;
}

// A above the horizontal splitter H; below it B and C split by the vertical V
// that ends at H.
TNode *AddTopAndTwoBelow(TNode *parent)
{
    // The three sites and two splitters cover the whole layout only because V's top rests on H.
    // Clearing that anchor leaves the space above V uncovered.
    TNode *layout = AddNode(parent, TType::Layout, QStringLiteral("L"));
    AddNode(layout, TType::Control, QStringLiteral("A"), {.Bottom = QStringLiteral("H")});
    AddNode(layout, TType::SplitterHorizontal, QStringLiteral("H"));
    AddNode(layout, TType::Control, QStringLiteral("B"), {.Top = QStringLiteral("H"), .Right = QStringLiteral("V")});
    // The "end of a splitter uncovered" case clears this Top anchor, and the check then reports
    // "akTop= akLeft=V".
    AddNode(layout, TType::SplitterVertical, QStringLiteral("V"), {.Top = QStringLiteral("H")});
    AddNode(layout, TType::Control, QStringLiteral("C"), {.Top = QStringLiteral("H"), .Left = QStringLiteral("V")});
    return layout;
}

// A centre C enclosed by four splitters that each end at the next one, with
// a site between each pair: T (y 100, x 0 to 200), R (x 200, y 0 to 200),
// B (y 200, x 100 to 300), L (x 100, y 100 to 300) in a 300 by 300 site.
TNode *AddPinwheel(TNode *parent, std::int32_t rightSplitterX = 200)
{
    // The layout is named P. The four splitters are given real bounds because DeleteNode compares
    // the gaps between opposite splitters; the sites get no bounds.
    TNode *site = AddNode(parent, TType::Layout, QStringLiteral("P"));
    // The lambda captures site by reference and sets each splitter's bounds right after adding it.
    const auto splitter = [&](TType type, const char *name, const TTestAnchors &anchors, TDockRect bounds) {
        AddNode(site, type, QLatin1String(name), anchors)->SetBoundsRect(bounds);
    };
    // rightSplitterX moves R and the right end of T together. At 200 the gap L to R (x 100 to 200)
    // equals the gap T to B (y 100 to 200), both 100. At 150 the horizontal gap shrinks to 50 and
    // becomes the narrower one.
    splitter(TType::SplitterHorizontal, "T", {.Right = QStringLiteral("R")}, {0, 100, rightSplitterX, 104});
    splitter(TType::SplitterVertical, "R", {.Bottom = QStringLiteral("B")}, {rightSplitterX, 0, rightSplitterX + 4, 200});
    splitter(TType::SplitterHorizontal, "B", {.Left = QStringLiteral("L")}, {100, 200, 300, 204});
    splitter(TType::SplitterVertical, "L", {.Top = QStringLiteral("T")}, {100, 100, 104, 300});
    // The positional list fills top, left, right and bottom in that order, the same order
    // AnchorsOf prints. C is thus bounded by T above, L left, R right and B below.
    AddNode(site, TType::Control, QStringLiteral("C"),
            {QStringLiteral("T"), QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("B")});
    // The four blades each touch two splitters: N1 top left, N2 top right, N3 bottom right, N4
    // bottom left.
    AddNode(site, TType::Control, QStringLiteral("N1"), {.Right = QStringLiteral("R"), .Bottom = QStringLiteral("T")});
    AddNode(site, TType::Control, QStringLiteral("N2"), {.Left = QStringLiteral("R"), .Bottom = QStringLiteral("B")});
    AddNode(site, TType::Control, QStringLiteral("N3"), {.Top = QStringLiteral("B"), .Left = QStringLiteral("L")});
    AddNode(site, TType::Control, QStringLiteral("N4"), {.Top = QStringLiteral("T"), .Right = QStringLiteral("L")});
    return site;
}

// Returns the node's four anchors joined by '|' in DockAnchorSides order (top, left, right,
// bottom). Unset sides show as empty fields, so an unanchored node gives "|||" and one anchored
// right to S gives "||S|".
QString AnchorsOf(const TNode *parent, const char *name)
{
    const TNode *node = parent->FindChildByName(QLatin1String(name), false);
    QStringList anchors;
    for (TSide side : DockAnchorSides)
        anchors << node->Anchors(side);
    return anchors.join(QLatin1Char('|'));
}

// One check case: Title labels a failure, Build adds nodes below the root of a fresh tree, and
// Message is the exact text the check must produce.
struct TCheckCase {
    const char *Title;
    std::function<void(TNode *root)> Build;
    const char *Message;
};

TEST(DockLayoutCheck, EachBrokenTreeGetsItsMessage)
{
    // Each case breaks one rule. The expected texts fix the wording, the quoting and the akSide
    // names of every message.
    const TCheckCase cases[] = {
        {"screen node below a parent", [](TNode *root) { AddNode(root, TType::None, QStringLiteral("x")); },
         "invalid parent, root node"},
        {"custom site inside a layout",
         [](TNode *root) {
             // A layout is not an allowed parent for a custom site.
             AddNode(AddNode(root, TType::Layout, QStringLiteral("L")), TType::CustomSite, QStringLiteral("M"));
         },
         "invalid parent, custom sites parent must be nil"},
        {"splitter inside pages",
         [](TNode *root) {
             // A splitter is only accepted inside a layout, not among pages.
             AddNode(AddNode(root, TType::Pages, QStringLiteral("P")), TType::SplitterVertical, QStringLiteral("S"));
         },
         "invalid parent, splitter needs parent layout"},
        {"anchor naming no sibling",
         [](TNode *root) { AddNode(root, TType::Control, QStringLiteral("A"), {.Right = QStringLiteral("nope")}); },
         "Anchor not found: Node=\"A\" Anchors[akRight]=\"nope\""},
        {"anchor naming a site",
         [](TNode *root) {
             // "b" does find B, because anchors are matched ignoring letter case. The failure is
             // therefore about B not being a splitter, not about a missing name.
             AddNode(root, TType::Control, QStringLiteral("A"), {.Left = QStringLiteral("b")});
             AddNode(root, TType::Control, QStringLiteral("B"));
         },
         "Anchor is not splitter: Node=\"A\" Anchors[akLeft]=\"b\""},
        {"free side of a splitter anchored",
         [](TNode *root) {
             TNode *layout = AddNode(root, TType::Layout, QStringLiteral("L"));
             AddNode(layout, TType::Control, QStringLiteral("A"));
             // For a vertical splitter, left and right are the sides it divides. Anchoring one of
             // them fails even though T is a splitter; only top and bottom may be anchored, as V's
             // top is in AddTopAndTwoBelow.
             AddNode(layout, TType::SplitterVertical, QStringLiteral("S"), {.Left = QStringLiteral("T")});
             AddNode(layout, TType::SplitterHorizontal, QStringLiteral("T"));
         },
         "A free side of a splitter must not be anchored: Node=\"S\" Type=SplitterVertical Anchors[akLeft]=\"T\""},
        {"page anchored",
         [](TNode *root) {
             TNode *pages = AddNode(root, TType::Pages, QStringLiteral("P"));
             // Inside pages every child fills the whole page, so any anchor on a page is refused.
             AddNode(pages, TType::Control, QStringLiteral("A"), {.Top = QStringLiteral("S")});
             AddNode(pages, TType::SplitterHorizontal, QStringLiteral("S"));
         },
         "A page must not be anchored: Node=\"A\" Parent=P ParentType=Pages Anchors[akTop]=\"S\""},
        {"anchor to the wrong side of a splitter",
         [](TNode *root) {
             TNode *layout = AddNode(root, TType::Layout, QStringLiteral("L"));
             // A vertical splitter separates left from right, so a site may only rest its left or
             // right side on it. Anchoring A's bottom to V is refused.
             AddNode(layout, TType::Control, QStringLiteral("A"), {.Bottom = QStringLiteral("V")});
             AddNode(layout, TType::SplitterVertical, QStringLiteral("V"));
             AddNode(layout, TType::Control, QStringLiteral("B"), {.Top = QStringLiteral("V")});
         },
         "Anchor to wrong side of splitter: Node=\"A\" Anchors[akBottom]=\"V\""},
        {"control with a child",
         [](TNode *root) {
             // Control nodes are leaves; any child under one fails the check.
             AddNode(AddNode(root, TType::Control, QStringLiteral("C")), TType::Control, QStringLiteral("D"));
         },
         "No children allowed for Node=\"C\" Type=Control"},
        {"custom site with two sites",
         [](TNode *root) {
             // A custom site may hold exactly one child; two children fail the check.
             TNode *site = AddNode(root, TType::CustomSite, QStringLiteral("M"));
             AddNode(site, TType::Control, QStringLiteral("a"));
             AddNode(site, TType::Control, QStringLiteral("b"));
         },
         "Custom dock site \"M\" can have only one site."},
        {"two sites in the same corner",
         [](TNode *root) {
             // With no anchors, A and B both fill the layout from its top left corner and overlap.
             TNode *layout = AddNode(root, TType::Layout, QStringLiteral("L"));
             AddNode(layout, TType::Control, QStringLiteral("A"));
             AddNode(layout, TType::Control, QStringLiteral("B"));
         },
         "overlapping controls found :A,B"},
        {"corner of a layout uncovered",
         [](TNode *root) {
             // Nothing lies right of S, so the layout's top right corner is uncovered. The message
             // names that corner by its two empty sides.
             TNode *layout = AddNode(root, TType::Layout, QStringLiteral("L"));
             AddNode(layout, TType::Control, QStringLiteral("A"), {.Right = QStringLiteral("S")});
             AddNode(layout, TType::SplitterVertical, QStringLiteral("S"));
         },
         "empty space found :L akTop= akRight="},
        {"end of a splitter uncovered",
         [](TNode *root) {
             TNode *layout = AddTopAndTwoBelow(root);
             // Without its Top anchor, V runs up to the layout border through A's space. The
             // corner at its top left is reported as akTop= akLeft=V.
             layout->FindChildByName(QStringLiteral("V"), false)->SetAnchors(TSide::Top, QString());
         },
         "empty space found :L akTop= akLeft=V"},
        {"empty name", [](TNode *root) { AddNode(AddNode(root, TType::Layout, QStringLiteral("L")), TType::Control, QString()); },
         "Empty name: /L/"},
        {"name given twice",
         [](TNode *root) {
             // A inside L and "a" at the root clash ignoring case. The reported path is the
             // root-level node's, the one found second.
             AddSideBySide(root);
             AddNode(root, TType::Control, QStringLiteral("a"));
         },
         "Duplicate name: /a"},
        {"node rule before name rule",
         [](TNode *root) {
             // The unnamed None node breaks both the parent rule and the name rule. Only the
             // parent message comes out, so node rules are checked before names.
             AddNode(root, TType::Control, QStringLiteral("A"));
             AddNode(root, TType::None, QString());
         },
         "invalid parent, root node"},
    };
    // A fresh tree for each case keeps nodes from one case out of the next.
    for (const TCheckCase &c : cases) {
        TDockLayoutTree tree;
        c.Build(tree.Root());
        EXPECT_EQ(CheckMessage(tree), QString::fromUtf8(c.Message)) << c.Title;
    }
}

TEST(DockLayoutCheck, WellFormedLayoutsPass)
{
    // Each pair holds a title and a builder; these trees must pass the check unchanged.
    const std::pair<const char *, std::function<void(TNode *root)>> cases[] = {
        {"two sites side by side", [](TNode *root) { AddSideBySide(root); }},
        {"one above, two below", [](TNode *root) { AddTopAndTwoBelow(root); }},
        {"pinwheel", [](TNode *root) { AddPinwheel(root); }},
        {"anchor in other letter case",
         [](TNode *root) {
             // B's left anchor "s" still resolves to splitter S, because the check matches names
             // ignoring case.
             AddSideBySide(root)->FindChildByName(QStringLiteral("B"), false)->SetAnchors(TSide::Left,
                                                                                          QStringLiteral("s"));
         }},
        {"tabbed site and custom site",
         [](TNode *root) {
             // Pages may hold several controls, and a custom site below the root may hold one.
             TNode *pages = AddNode(root, TType::Pages, QStringLiteral("P"));
             AddNode(pages, TType::Control, QStringLiteral("a"));
             AddNode(pages, TType::Control, QStringLiteral("b"));
             AddNode(AddNode(root, TType::CustomSite, QStringLiteral("M")), TType::Control, QStringLiteral("c"));
         }},
        {"custom site as the root", [](TNode *root) {
             // A custom site is refused inside a layout, but it passes when it is the root itself,
             // holding one control.
             root->SetNodeType(TType::CustomSite);
             root->SetName(QStringLiteral("MainIDE"));
             AddNode(root, TType::Control, QStringLiteral("c"));
         }},
    };
    for (const auto &[title, build] : cases) {
        TDockLayoutTree tree;
        build(tree.Root());
        EXPECT_EQ(CheckMessage(tree), QLatin1String("passed")) << title;
    }
}

// S was used only by A and B, so it goes with A. B loses its left anchor ("|||") and fills the
// layout alone.
TEST(DockLayoutDelete, AnExclusiveSplitterGoesWithTheSiteAndTheNeighbourTakesItsPlace)
{
    TDockLayoutTree tree;
    TNode *layout = AddSideBySide(tree.Root());
    layout->DeleteNode(layout->FindChildByName(QStringLiteral("A"), false));
    EXPECT_EQ(ShapeOf(*layout), QLatin1String("Layout L [Control B]"));
    EXPECT_EQ(AnchorsOf(layout, "B"), QLatin1String("|||"));
    EXPECT_EQ(CheckMessage(tree), QLatin1String("passed"));
}

TEST(DockLayoutDelete, ASplitterSharedWithOthersStays)
{
    TDockLayoutTree tree;
    TNode *layout = AddTopAndTwoBelow(tree.Root());
    // Other sites still rest on H, so H stays. V had only B on its left, so V goes, and C drops
    // its Left anchor while keeping Top = H.
    layout->DeleteNode(layout->FindChildByName(QStringLiteral("B"), false));
    // V is B's alone on its right side: C widens to B's left border.
    EXPECT_EQ(ShapeOf(*layout), QLatin1String("Layout L [Control A, SplitterHorizontal H, Control C]"));
    EXPECT_EQ(AnchorsOf(layout, "C"), QLatin1String("H|||"));
    EXPECT_EQ(CheckMessage(tree), QLatin1String("passed"));
}

TEST(DockLayoutDelete, AnchorsInOtherLetterCaseStayBehind)
{
    TDockLayoutTree tree;
    TNode *layout = AddSideBySide(tree.Root());
    // B now names the splitter in lower case.
    layout->FindChildByName(QStringLiteral("B"), false)->SetAnchors(TSide::Left, QStringLiteral("s"));
    layout->DeleteNode(layout->FindChildByName(QStringLiteral("S"), false));
    // Deleting S clears A's exact-case anchor, but B keeps "s". Removal compares names
    // case-sensitively, unlike the check.
    EXPECT_EQ(AnchorsOf(layout, "A"), QLatin1String("|||"));
    EXPECT_EQ(AnchorsOf(layout, "B"), QLatin1String("|s||"));
}

TEST(DockLayoutDelete, APinwheelMergesTheSplittersOfTheNarrowerDirection)
{
    // Equal gaps keep the top splitter, which then runs to the right border
    // in place of the bottom one.
    TDockLayoutTree tree;
    // Both gaps are 100 wide, so the vertical pair is merged: B goes, and T, freed of its Right
    // anchor, runs to the right border.
    TNode *site = AddPinwheel(tree.Root());
    site->DeleteNode(site->FindChildByName(QStringLiteral("C"), false));
    EXPECT_EQ(site->FindChildByName(QStringLiteral("B"), false), nullptr);
    EXPECT_EQ(AnchorsOf(site, "T"), QLatin1String("|||"));
    // R used to end at B and now ends at T. N2 and N3, formerly bounded by B, are bounded by T
    // instead.
    EXPECT_EQ(AnchorsOf(site, "R"), QLatin1String("|||T"));
    EXPECT_EQ(AnchorsOf(site, "N2"), QLatin1String("|R||T"));
    EXPECT_EQ(AnchorsOf(site, "N3"), QLatin1String("T|L||"));
    EXPECT_EQ(CheckMessage(tree), QLatin1String("passed"));

    // A narrower horizontal gap keeps the left splitter, which then runs to
    // the top border in place of the right one.
    TDockLayoutTree narrow;
    // With R at x 150 the horizontal gap (50) is narrower than the vertical one (100), so R is the
    // splitter removed.
    site = AddPinwheel(narrow.Root(), 150);
    site->DeleteNode(site->FindChildByName(QStringLiteral("C"), false));
    EXPECT_EQ(site->FindChildByName(QStringLiteral("R"), false), nullptr);
    EXPECT_EQ(AnchorsOf(site, "L"), QLatin1String("|||"));
    // T now ends at L, and L, freed of its Top anchor, runs to the top border. N1 and N2, which
    // touched R, now touch L.
    EXPECT_EQ(AnchorsOf(site, "T"), QLatin1String("||L|"));
    EXPECT_EQ(AnchorsOf(site, "N1"), QLatin1String("||L|T"));
    EXPECT_EQ(AnchorsOf(site, "N2"), QLatin1String("|L||B"));
    EXPECT_EQ(CheckMessage(narrow), QLatin1String("passed"));
}

TEST(DockLayoutDelete, ABrokenPinwheelOnlyLosesTheSite)
{
    TDockLayoutTree tree;
    TNode *site = AddPinwheel(tree.Root());
    // Without T's Right anchor the four splitters no longer form a closed ring, so DeleteNode may
    // not merge any of them.
    site->FindChildByName(QStringLiteral("T"), false)->SetAnchors(TSide::Right, QString());
    TDockLayoutTree expected;
    TNode *expectedSite = AddPinwheel(expected.Root());
    expectedSite->FindChildByName(QStringLiteral("T"), false)->SetAnchors(TSide::Right, QString());
    // The expected tree is the same broken pinwheel with C simply deleted, so the comparison
    // demands that nothing else changes.
    delete expectedSite->FindChildByName(QStringLiteral("C"), false);

    site->DeleteNode(site->FindChildByName(QStringLiteral("C"), false));
    // DumpTree compares the whole tree, including the anchors and bounds of every remaining node.
    EXPECT_EQ(DumpTree(*tree.Root()), DumpTree(*expected.Root()));
}

TEST(DockLayoutReplace, ChildrenMoveUpWithShiftedBoundsAndInheritedBorders)
{
    // A bare node with no tree; nothing checks the dangling anchors names T, L, R and B here.
    TNode parent;
    TNode *child = AddNode(&parent, TType::Layout, QStringLiteral("C"),
                           {QStringLiteral("T"), QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("B")});
    child->SetBoundsRect({300, 20, 600, 220});
    AddNode(&parent, TType::Control, QStringLiteral("X"));
    TNode *site = AddNode(child, TType::Control, QStringLiteral("G"), {.Right = QStringLiteral("S")});
    site->SetBoundsRect({0, 0, 100, 200});
    TNode *splitter = AddNode(child, TType::SplitterVertical, QStringLiteral("S"));
    splitter->SetBoundsRect({100, 0, 104, 200});

    // The shape shows G and S after X. The moved children therefore end up after X rather than at
    // C's former place.
    parent.ReplaceWithChildren(child);
    EXPECT_EQ(ShapeOf(parent), QLatin1String("None  [Control X, Control G, SplitterVertical S]"));
    // Bounds shift by C's top-left corner (300, 20): G's {0, 0, 100, 200} becomes {300, 20, 400,
    // 220}, and S moves the same way.
    EXPECT_EQ(site->BoundsRect(), (TDockRect{300, 20, 400, 220}));
    EXPECT_EQ(splitter->BoundsRect(), (TDockRect{400, 20, 404, 220}));
    // G keeps its own Right anchor S and takes C's top, left and bottom, which it had left empty.
    // S, a vertical splitter, takes only C's top and bottom.
    EXPECT_EQ(AnchorsOf(&parent, "G"), QLatin1String("T|L|S|B"));
    EXPECT_EQ(AnchorsOf(&parent, "S"), QLatin1String("T|||B"));
}

TEST(DockLayoutReplace, ShiftedBoundsSaturate)
{
    TNode parent;
    TNode *child = AddNode(&parent, TType::Layout, QStringLiteral("C"));
    // Adding C's left of 2000000000 to G's 1000000000 exceeds the int32 maximum, so the result is
    // clamped to 2147483647 instead of wrapping. The negative sums clamp to -2147483648 the same
    // way.
    child->SetBoundsRect({2000000000, -2000000000, 2000000000, -2000000000});
    TNode *site = AddNode(child, TType::Control, QStringLiteral("G"));
    site->SetBoundsRect({1000000000, -1000000000, 1000000001, -999999999});
    parent.ReplaceWithChildren(child);
    EXPECT_EQ(site->BoundsRect(), (TDockRect{2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1}));
}

TEST(DockLayoutSimplify, NestedSingleChildLevelsDissolveIntoTheParent)
{
    TDockLayoutTree tree;
    TNode *outer = AddNode(tree.Root(), TType::Layout, QStringLiteral("L1"));
    // Bounds are relative to the parent. The control's final rect adds every dissolved offset:
    // left 100 + 10 + 1 + 0 = 111, top 200 + 20 + 2 + 0 = 222, giving {111, 222, 161, 282}.
    outer->SetBoundsRect({100, 200, 900, 800});
    TNode *inner = AddNode(outer, TType::Layout, QStringLiteral("L2"));
    inner->SetBoundsRect({10, 20, 500, 400});
    TNode *pages = AddNode(inner, TType::Pages, QStringLiteral("P"));
    pages->SetBoundsRect({1, 2, 300, 300});
    TNode *control = AddNode(pages, TType::Control, QStringLiteral("consoleform"));
    control->SetBoundsRect({0, 0, 50, 60});

    // The kept name is matched ignoring case. Each of the three single-child levels dissolves, and
    // the control moves up to the root.
    tree.Root()->Simplify({QStringLiteral("CONSOLEFORM")});
    EXPECT_EQ(ShapeOf(*tree.Root()), QLatin1String("None  [Control consoleform]"));
    EXPECT_EQ(control->BoundsRect(), (TDockRect{111, 222, 161, 282}));
    EXPECT_EQ(CheckMessage(tree), QLatin1String("passed"));
}

TEST(DockLayoutSimplify, AMissingControlTakesItsSplitterAndItsLevelAlong)
{
    TDockLayoutTree tree;
    AddSideBySide(tree.Root());
    // A is not among the kept names and goes. Its now-exclusive splitter S goes with it, and then
    // L, left with one child, dissolves; B ends at the root unanchored.
    tree.Root()->Simplify({QStringLiteral("B")});
    EXPECT_EQ(ShapeOf(*tree.Root()), QLatin1String("None  [Control B]"));
    EXPECT_EQ(AnchorsOf(tree.Root(), "B"), QLatin1String("|||"));
}

TEST(DockLayoutSimplify, NoNamesLeaveOnlyCustomSites)
{
    TDockLayoutTree tree;
    TNode *site = AddNode(tree.Root(), TType::CustomSite, QStringLiteral("MainIDE"));
    AddSideBySide(site);
    AddTopAndTwoBelow(tree.Root());
    TNode *pages = AddNode(tree.Root(), TType::Pages, QStringLiteral("P"));
    AddNode(pages, TType::Control, QStringLiteral("x"));
    AddNode(pages, TType::Control, QStringLiteral("y"));
    // With no names kept, every control goes and the emptied layouts and pages go too. The custom
    // site stays even though its content is gone.
    tree.Root()->Simplify({});
    EXPECT_EQ(ShapeOf(*tree.Root()), QLatin1String("None  [CustomSite MainIDE]"));
}

TEST(DockLayoutSimplify, SplittersKeepNoChildrenAndUnnamedControlsGo)
{
    TDockLayoutTree tree;
    TNode *layout = AddSideBySide(tree.Root());
    // A stray control is placed under the splitter. It is removed even though its name is in the
    // kept list, as is the unnamed root control even though an empty name is listed.
    AddNode(layout->FindChildByName(QStringLiteral("S"), false), TType::Control, QStringLiteral("stray"));
    AddNode(tree.Root(), TType::Control, QString());
    tree.Root()->Simplify({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("stray"), QString()});
    EXPECT_EQ(ShapeOf(*tree.Root()), QLatin1String("None  [Layout L [Control A, SplitterVertical S, Control B]]"));
}

} // namespace
