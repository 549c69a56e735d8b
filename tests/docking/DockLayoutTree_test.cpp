// Layout tree nodes in memory: name tables, values and their change stamp,
// moving nodes between parents, name lookups, and the name-to-window map.
#include "DockTreeTestSupport.h"

#include "docking/TDockLayoutTree.h"
#include "docking/TDockNameToControl.h"

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>

namespace {

using TType = TDockLayoutNodeType;
using TSide = TDockAnchorSide;

constexpr std::int32_t MaxInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MinInt = std::numeric_limits<std::int32_t>::min();

// Assumes each enum's values run 0..n-1 in table order. Every entry must print as its table text
// and parse back to the same value.
template <typename E>
void ExpectNamesRoundTrip()
{
    const auto &names = TDockEnumNames<E>::Names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const E value = static_cast<E>(i);
        EXPECT_EQ(DockEnumName(value), QLatin1String(names[i]));
        EXPECT_EQ(DockEnumFromName<E>(DockEnumName(value)), value) << names[i];
    }
}

TEST(DockLayoutNames, EveryNameReadsBackAsItsOrdinal)
{
    ExpectNamesRoundTrip<TDockLayoutNodeType>();
    ExpectNamesRoundTrip<TDockWindowState>();
    ExpectNamesRoundTrip<TDockHeaderPosition>();
    ExpectNamesRoundTrip<TDockTabPosition>();
    ExpectNamesRoundTrip<TDockAlign>();
    ExpectNamesRoundTrip<TDockAnchorSide>();
}

// Parsing is exact. A change of case, a trailing space or an empty string gives ordinal 0 instead
// of failing.
TEST(DockLayoutNames, NamesOutsideTheTableReadAsTheFirstEntry)
{
    EXPECT_EQ(DockEnumFromName<TDockLayoutNodeType>(u"layout"), TType::None);
    EXPECT_EQ(DockEnumFromName<TDockLayoutNodeType>(u"Layout "), TType::None);
    EXPECT_EQ(DockEnumFromName<TDockLayoutNodeType>(u""), TType::None);
    EXPECT_EQ(DockEnumFromName<TDockHeaderPosition>(u"Top"), TDockHeaderPosition::Auto);
    EXPECT_EQ(DockEnumFromName<TDockAlign>(u"client"), TDockAlign::None);
    EXPECT_EQ(DockEnumFromName<TDockWindowState>(u"Maximised"), TDockWindowState::Normal);
}

// Top is written as "left" and Left as "top". These asserts fix that pairing, so changing the
// table would change how existing files read.
TEST(DockLayoutNames, HeaderPositionsKeepTheirFilePairing)
{
    EXPECT_EQ(DockEnumName(TDockHeaderPosition::Top), QLatin1String("left"));
    EXPECT_EQ(DockEnumName(TDockHeaderPosition::Left), QLatin1String("top"));
    EXPECT_EQ(DockEnumFromName<TDockHeaderPosition>(u"top"), TDockHeaderPosition::Left);
}

TEST(DockLayoutNames, SidesHaveOppositesAndClockwiseNeighbours)
{
    const struct {
        TSide Side, Opposite, Clockwise;
    } cases[] = {{TSide::Top, TSide::Bottom, TSide::Right},
                 {TSide::Left, TSide::Right, TSide::Top},
                 {TSide::Right, TSide::Left, TSide::Bottom},
                 {TSide::Bottom, TSide::Top, TSide::Left}};
    for (const auto &c : cases) {
        EXPECT_EQ(OppositeSide(c.Side), c.Opposite) << DockEnumName(c.Side).toStdString();
        EXPECT_EQ(ClockwiseSide(c.Side), c.Clockwise) << DockEnumName(c.Side).toStdString();
    }
}

// Only ASCII letters fold. Ä and ä stay distinct, and '[' (0x5B) and '{' (0x7B) differ by the same
// 0x20 as a letter pair but must not match. DockNameKey lowercases the ASCII letters and leaves Ä.
TEST(DockLayoutNames, NamesCompareAsciiLettersWithoutCase)
{
    EXPECT_TRUE(SameDockName(u"ConsoleForm", u"consoleFORM"));
    EXPECT_TRUE(SameDockName(u"Dock_Site1", u"dock_site1"));
    EXPECT_FALSE(SameDockName(u"\u00c4rger", u"\u00e4rger"));
    EXPECT_FALSE(SameDockName(u"site1", u"site1 "));
    EXPECT_FALSE(SameDockName(u"[", u"{"));
    EXPECT_EQ(DockNameKey(u"DockSite\u00c41"), QString::fromUtf16(u"docksite\u00c41"));
}

TEST(DockLayoutNames, IdentifiersStartWithALetterOrUnderscore)
{
    for (const char *name : {"consoleform", "_x", "Dock_Site12", "a1"})
        EXPECT_TRUE(IsDockIdentifier(QString::fromLatin1(name))) << name;
    for (const char *name : {"", "1form", "console form", "console.form", "form-1", "caf\xc3\xa9"})
        EXPECT_FALSE(IsDockIdentifier(QString::fromUtf8(name))) << name;
}

// DumpTree shows every field at its default, and a new node has no parent or children.
TEST(DockLayoutNode, ANewNodeHoldsOnlyDefaults)
{
    const TDockLayoutTreeNode node;
    EXPECT_EQ(DumpTree(node), QLatin1String("None  bounds=(0,0,0,0) anchors=|||| align=None state=Normal header=0 "
                                            "tabs=Top monitor=0 splitter=0 workarea=(0,0,0,0)\n"));
    EXPECT_EQ(node.Parent(), nullptr);
    EXPECT_EQ(node.ChildCount(), 0);
}

// Bounds are left, top, right, bottom. SetLeft(10) on {0,0,100,50} keeps right at 100, and
// SetWidth(100) then sets right to 10+100=110. SetHeight(-20) from top -5 gives bottom -25, so
// negative sizes are kept as given.
TEST(DockLayoutNode, LeftAndTopMoveOneEdgeWidthAndHeightTheFarOnes)
{
    TDockLayoutTreeNode node;
    node.SetBoundsRect({0, 0, 100, 50});
    node.SetLeft(10);
    EXPECT_EQ(node.BoundsRect(), (TDockRect{10, 0, 100, 50}));
    node.SetWidth(100);
    EXPECT_EQ(node.BoundsRect(), (TDockRect{10, 0, 110, 50}));
    node.SetTop(-5);
    node.SetHeight(-20);
    EXPECT_EQ(node.BoundsRect(), (TDockRect{10, -5, 110, -25}));
    EXPECT_EQ(node.Width(), 100);
    EXPECT_EQ(node.Height(), -20);
}

// Width MaxInt-MinInt would overflow and clamps to MaxInt; height MinInt-MaxInt clamps to MinInt.
// SetWidth(MaxInt) at left 10 clamps right at MaxInt instead of wrapping.
TEST(DockLayoutNode, SizesSaturateAtTheLimitsOf32Bits)
{
    TDockLayoutTreeNode node;
    node.SetBoundsRect({MinInt, MaxInt, MaxInt, MinInt});
    EXPECT_EQ(node.Width(), MaxInt);
    EXPECT_EQ(node.Height(), MinInt);
    node.SetBoundsRect({10, -10, 0, 0});
    node.SetWidth(MaxInt);
    node.SetHeight(MinInt);
    EXPECT_EQ(node.BoundsRect(), (TDockRect{10, -10, MaxInt, MinInt}));
}

// Each change sets a value that differs from a new node's.
const std::vector<std::pair<const char *, std::function<void(TDockLayoutTreeNode &)>>> &Changes()
{
    // Built once as a static. Each entry's name labels failures in the loops that use it.
    static const std::vector<std::pair<const char *, std::function<void(TDockLayoutTreeNode &)>>> changes{
        {"Align", [](TDockLayoutTreeNode &n) { n.SetAlign(TDockAlign::Client); }},
        {"Anchors", [](TDockLayoutTreeNode &n) { n.SetAnchors(TSide::Right, QStringLiteral("S")); }},
        {"BoundSplitterPos", [](TDockLayoutTreeNode &n) { n.SetBoundSplitterPos(7); }},
        {"BoundsRect", [](TDockLayoutTreeNode &n) { n.SetBoundsRect({0, 0, 0, 1}); }},
        {"HeaderPosition", [](TDockLayoutTreeNode &n) { n.SetHeaderPosition(TDockHeaderPosition::Bottom); }},
        {"Monitor", [](TDockLayoutTreeNode &n) { n.SetMonitor(-1); }},
        {"Name", [](TDockLayoutTreeNode &n) { n.SetName(QStringLiteral("x")); }},
        {"NodeType", [](TDockLayoutTreeNode &n) { n.SetNodeType(TType::Pages); }},
        {"WorkAreaRect", [](TDockLayoutTreeNode &n) { n.SetWorkAreaRect({1, 0, 0, 0}); }},
        {"TabPosition", [](TDockLayoutTreeNode &n) { n.SetTabPosition(TDockTabPosition::Right); }},
        {"WindowState", [](TDockLayoutTreeNode &n) { n.SetWindowState(TDockWindowState::Fullscreen); }},
        {"Left", [](TDockLayoutTreeNode &n) { n.SetLeft(3); }},
        {"Top", [](TDockLayoutTreeNode &n) { n.SetTop(3); }},
        {"Width", [](TDockLayoutTreeNode &n) { n.SetWidth(3); }},
        {"Height", [](TDockLayoutTreeNode &n) { n.SetHeight(3); }},
    };
    return changes;
}

// Each node sits two levels below the root, so a change must reach the tree through both parents.
// Setting an equal value again leaves the stamp alone.
TEST(DockLayoutNode, AChangeTwoLevelsDownRaisesTheStampOnceAndARepeatNot)
{
    for (const auto &[name, change] : Changes()) {
        TDockLayoutTree tree;
        TDockLayoutTreeNode *node = tree.CreateChild(tree.CreateChild(tree.Root()));
        const std::int64_t before = tree.ChangeStamp();
        change(*node);
        EXPECT_EQ(tree.ChangeStamp(), before + 1) << name;
        change(*node);
        EXPECT_EQ(tree.ChangeStamp(), before + 1) << name;
    }
}

TEST(DockLayoutNode, NamesCompareExactlyWhenSet)
{
    TDockLayoutTree tree;
    TDockLayoutTreeNode *node = tree.CreateChild(tree.Root());
    node->SetName(QStringLiteral("Site"));
    const std::int64_t before = tree.ChangeStamp();
    // Unlike SameDockName, SetName compares exactly, so Site to site counts as a change and the
    // new spelling is stored.
    node->SetName(QStringLiteral("site"));
    EXPECT_EQ(tree.ChangeStamp(), before + 1);
    EXPECT_EQ(node->Name(), QLatin1String("site"));
}

TEST(DockLayoutNode, ChangesOfADetachedNodeReachNoTree)
{
    TDockLayoutTree tree;
    auto *node = new TDockLayoutTreeNode;
    TDockLayoutTreeNode *child = AddNode(node, TType::Control, QStringLiteral("c"));
    child->SetWidth(10);
    // The detached node belongs to no tree, so its child's change leaves this stamp at 0.
    // Attaching it then counts as exactly one change.
    EXPECT_EQ(tree.ChangeStamp(), 0);
    node->SetParent(tree.Root());
    EXPECT_EQ(tree.ChangeStamp(), 1);
}

TEST(DockLayoutNode, MovingANodeAppendsItToTheNewParent)
{
    TDockLayoutTree tree;
    TDockLayoutTreeNode *a = AddNode(tree.Root(), TType::Layout, QStringLiteral("A"));
    TDockLayoutTreeNode *b = AddNode(tree.Root(), TType::Layout, QStringLiteral("B"));
    TDockLayoutTreeNode *x = AddNode(a, TType::Control, QStringLiteral("x"));
    AddNode(b, TType::Control, QStringLiteral("y"));
    const std::int64_t before = tree.ChangeStamp();
    x->SetParent(b);
    // The moved node goes after y, at the end of its new parent's list.
    EXPECT_EQ(tree.ChangeStamp(), before + 2); // once for leaving, once for arriving
    EXPECT_EQ(ShapeOf(*tree.Root()), QLatin1String("None  [Layout A, Layout B [Control y, Control x]]"));
    EXPECT_EQ(x->Parent(), b);
    x->SetParent(b);
    EXPECT_EQ(tree.ChangeStamp(), before + 2);
}

TEST(DockLayoutNode, ANodeCannotBecomeItsOwnDescendant)
{
    TDockLayoutTree tree;
    TDockLayoutTreeNode *a = AddNode(tree.Root(), TType::Layout, QStringLiteral("A"));
    TDockLayoutTreeNode *x = AddNode(a, TType::Layout, QStringLiteral("x"));
    // Both a descendant and the node itself are refused with invalid_argument, and the tree shape
    // is left unchanged.
    EXPECT_THROW(a->SetParent(x), std::invalid_argument);
    EXPECT_THROW(a->SetParent(a), std::invalid_argument);
    EXPECT_EQ(ShapeOf(*tree.Root()), QLatin1String("None  [Layout A [Layout x]]"));
}

TEST(DockLayoutNode, FreeingANodeTakesItOutOfItsParent)
{
    TDockLayoutTree tree;
    AddNode(tree.Root(), TType::Control, QStringLiteral("a"));
    TDockLayoutTreeNode *b = AddNode(tree.Root(), TType::Layout, QStringLiteral("b"));
    AddNode(b, TType::Control, QStringLiteral("c"));
    AddNode(tree.Root(), TType::Control, QStringLiteral("d"));
    // Deleting b removes it and its child c, and the remaining siblings keep their order.
    delete b;
    EXPECT_EQ(ShapeOf(*tree.Root()), QLatin1String("None  [Control a, Control d]"));
}

TEST(DockLayoutNode, ClearResetsEveryValueAndFreesTheChildren)
{
    TDockLayoutTree tree;
    TDockLayoutTreeNode *node = tree.CreateChild(tree.Root());
    for (const auto &change : Changes())
        change.second(*node);
    AddNode(node, TType::Control, QStringLiteral("c"));
    node->Clear();
    // Clear resets every value set through Changes and frees the child, but the node stays
    // attached to the root.
    EXPECT_EQ(DumpTree(*node), DumpTree(TDockLayoutTreeNode()));
    EXPECT_EQ(tree.Root()->ChildCount(), 1);
}

TEST(DockLayoutNode, AChildIndexOutsideTheListIsAnError)
{
    TDockLayoutTreeNode node;
    AddNode(&node, TType::Control, QStringLiteral("c"));
    // Index 1 equals the child count and -1 is negative; both throw out_of_range.
    EXPECT_THROW(node.Nodes(1), std::out_of_range);
    EXPECT_THROW(node.Nodes(-1), std::out_of_range);
}

TEST(DockLayoutNode, FindChildByNameSearchesEachSubtreeBeforeTheNextChild)
{
    TDockLayoutTreeNode root;
    TDockLayoutTreeNode *a = AddNode(&root, TType::Layout, QStringLiteral("A"));
    TDockLayoutTreeNode *deep = AddNode(AddNode(a, TType::Pages, QStringLiteral("P")), TType::Control,
                                        QStringLiteral("Target"));
    TDockLayoutTreeNode *flat = AddNode(&root, TType::Control, QStringLiteral("TARGET"));
    // Matching ignores case. A recursive search goes depth-first, so Target inside A's subtree is
    // found before the later direct child TARGET.
    EXPECT_EQ(root.FindChildByName(QStringLiteral("target"), true), deep);
    EXPECT_EQ(root.FindChildByName(QStringLiteral("target"), false), flat);
    // A non-recursive search sees only direct children, so the nested P is missed. A prefix such
    // as Targe never matches.
    EXPECT_EQ(root.FindChildByName(QStringLiteral("p"), false), nullptr);
    EXPECT_EQ(root.FindChildByName(QStringLiteral("Targe"), true), nullptr);
}

TEST(DockLayoutNode, TopLevelSitesAreSitesBelowTheScreenOrAlone)
{
    TDockLayoutTreeNode root;
    TDockLayoutTreeNode *site = AddNode(&root, TType::Layout, QStringLiteral("s"));
    TDockLayoutTreeNode *inner = AddNode(site, TType::Pages, QStringLiteral("p"));
    TDockLayoutTreeNode *splitter = AddNode(&root, TType::SplitterVertical, QStringLiteral("v"));
    TDockLayoutTreeNode alone;
    alone.SetNodeType(TType::CustomSite);
    // A site directly under a None root counts as top level, and so does a site with no parent.
    // The None root itself, sites nested in other sites, and splitters do not.
    EXPECT_TRUE(site->IsTopLevelSite());
    EXPECT_FALSE(inner->IsTopLevelSite());
    EXPECT_FALSE(splitter->IsTopLevelSite());
    EXPECT_FALSE(root.IsTopLevelSite());
    EXPECT_TRUE(alone.IsTopLevelSite());
    EXPECT_TRUE(splitter->IsSplitter());
    EXPECT_FALSE(site->IsSplitter());
}

TEST(DockNameToControl, NamesMapToTheLastEntryWithoutRegardToCase)
{
    QWidget first, second;
    TDockNameToControl map;
    EXPECT_EQ(map.FindIndex(QStringLiteral("x")), -1);
    EXPECT_EQ(map.ControlOf(QStringLiteral("x")), nullptr);
    map.SetControlOf(QStringLiteral("DockSite1"), &first);
    map.SetControlOf(QStringLiteral("docksite1"), &second);
    // Case-different names share one entry. The second SetControlOf replaces index 0's control and
    // stores the later spelling, so first no longer has a name.
    EXPECT_EQ(map.FindIndex(QStringLiteral("DOCKSITE1")), 0);
    EXPECT_EQ(map.ControlOf(QStringLiteral("DockSite1")), &second);
    EXPECT_EQ(map.NameOf(&second), QLatin1String("docksite1"));
    EXPECT_EQ(map.NameOf(&first), QString());
}

TEST(DockNameToControl, ForgettingAControlDropsEveryEntryHoldingIt)
{
    QWidget site, splitter;
    TDockNameToControl map;
    map.SetControlOf(QStringLiteral("a"), &site);
    map.SetControlOf(QStringLiteral("b"), &splitter);
    map.SetControlOf(QStringLiteral("c"), &site);
    EXPECT_EQ(map.NameOf(&site), QLatin1String("c"));
    // Every entry holding the control is dropped, and the later entries shift down, so b moves to
    // index 0.
    map.ForgetControl(&site);
    EXPECT_EQ(map.FindIndex(QStringLiteral("a")), -1);
    EXPECT_EQ(map.FindIndex(QStringLiteral("c")), -1);
    EXPECT_EQ(map.FindIndex(QStringLiteral("b")), 0);
}

} // namespace
