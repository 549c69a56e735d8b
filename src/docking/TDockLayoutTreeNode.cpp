// Layout tree nodes: their values, their place in the tree, the layout-file
// form of a node, and the checks and simplifications that keep a tree well
// formed (gap-free, overlap-free, trimmed to the controls that exist).
#include "docking/TDockLayoutTreeNode.h"

#include "docking/DockStrings.h"
#include "docking/EDockLayoutError.h"
#include "docking/TXmlConfig.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace {

using TNodeType = TDockLayoutNodeType;
using TSide = TDockAnchorSide;

// Wraps names and anchor texts in the fillings of error messages.
const QString Quote = QStringLiteral("\"");

// The bounds are kept as 64-bit values so that clamping and range tests run without overflow.
constexpr std::int64_t MinInt32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t MaxInt32 = std::numeric_limits<std::int32_t>::max();

std::int32_t Saturate(std::int64_t value)
{
    // Clamps into the 32-bit range, for example 3000000000 becomes 2147483647 and -3000000000
    // becomes -2147483648.
    return static_cast<std::int32_t>(std::clamp(value, MinInt32, MaxInt32));
}

bool FitsInt32(std::int64_t value)
{
    // LoadNode uses this to reject bounds whose Left + Width or Top + Height leave the 32-bit
    // range.
    return value >= MinInt32 && value <= MaxInt32;
}

// The anchor keys of a layout file, in the order they are written.
struct TAnchorKey {
    TSide Side;
    const char *Path;
};
// The same table drives both saving and loading, so the key of each side is the same in both
// directions.
constexpr std::array<TAnchorKey, 4> AnchorKeys{{{TSide::Left, "Anchors/Left"},
                                                {TSide::Top, "Anchors/Top"},
                                                {TSide::Right, "Anchors/Right"},
                                                {TSide::Bottom, "Anchors/Bottom"}}};

// An enumeration value stored by its name, the first name being the default.
template <typename E>
void WriteName(TXmlConfig &config, const QString &path, E value)
{
    // The name of the enumeration value 0 is the default here and in ReadName, so writing and
    // reading agree on the value of an absent key.
    config.SetText(path, DockEnumName(value), DockEnumName(static_cast<E>(0)));
}

template <typename E>
E ReadName(const TXmlConfig &config, const QString &path)
{
    return DockEnumFromName<E>(config.GetText(path, DockEnumName(static_cast<E>(0))));
}

void WriteRect(TXmlConfig &config, const QString &path, const TDockRect &rect)
{
    // The side names are appended directly, so the path must end with its separator, as
    // "Bounds/WorkArea/Rect/" does.
    config.SetInteger(path + QStringLiteral("Left"), rect.Left, 0);
    config.SetInteger(path + QStringLiteral("Top"), rect.Top, 0);
    config.SetInteger(path + QStringLiteral("Right"), rect.Right, 0);
    config.SetInteger(path + QStringLiteral("Bottom"), rect.Bottom, 0);
}

TDockRect ReadRect(const TXmlConfig &config, const QString &path)
{
    return {config.GetInteger(path + QStringLiteral("Left"), 0), config.GetInteger(path + QStringLiteral("Top"), 0),
            config.GetInteger(path + QStringLiteral("Right"), 0), config.GetInteger(path + QStringLiteral("Bottom"), 0)};
}

bool ContainsName(const QStringList &names, const QString &name)
{
    // Names are matched with SameDockName rather than ==, the same comparison FindChildByName
    // uses.
    return std::any_of(names.begin(), names.end(), [&](const QString &entry) { return SameDockName(entry, name); });
}

// Two anchors of a node, on two sides at a right angle, as the corner checks
// look them up: texts by their case-free key.
struct TCornerKey {
    // Both sides are packed into one number, side1 * 4 + side2, so the order of the sides is part
    // of the key.
    int Sides;
    QString Text1;
    QString Text2;

    TCornerKey(TSide side1, QStringView text1, TSide side2, QStringView text2)
        : Sides(static_cast<int>(side1) * 4 + static_cast<int>(side2)), Text1(DockNameKey(text1)),
          Text2(DockNameKey(text2))
    {
    }
    friend bool operator==(const TCornerKey &, const TCornerKey &) = default;
};

// Hashes exactly the fields that operator== compares, so equal keys always hash equally, as QHash
// needs.
size_t qHash(const TCornerKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.Sides, key.Text1, key.Text2);
}

} // namespace

// The children of one node as the checks look them up, built once per node:
// every anchor and every corner of a child is found without walking the
// other children, so a check takes time in proportion to the tree's size.
struct TDockLayoutTreeNode::TChildIndex {
    explicit TChildIndex(const QList<TDockLayoutTreeNode *> &children)
    {
        for (const TDockLayoutTreeNode *child : children) {
            const QString key = DockNameKey(child->FName);
            // Only the first child with a given key is kept, which matches FindChildByName
            // returning the first match in list order.
            if (!ByName.contains(key))
                ByName.insert(key, child);
            // Splitters take no corners, so only sites can cover or overlap a corner.
            if (child->IsSplitter())
                continue;
            // Each side is paired with both sides at a right angle to it, so every corner is
            // entered under both orders of its sides and can be looked up with either side first.
            for (TSide side1 : DockAnchorSides) {
                for (TSide side2 : {ClockwiseSide(side1), OppositeSide(ClockwiseSide(side1))}) {
                    TCorner &corner = ByCorner[TCornerKey(side1, child->Anchors(side1), side2, child->Anchors(side2))];
                    // A third or later child at the same corner is dropped, because two children
                    // are enough to report an overlap.
                    if (!corner.first)
                        corner.first = child;
                    else if (!corner.second)
                        corner.second = child;
                }
            }
        }
    }

    // The first two children in list order at each corner.
    using TCorner = std::pair<const TDockLayoutTreeNode *, const TDockLayoutTreeNode *>;
    QHash<QString, const TDockLayoutTreeNode *> ByName;
    QHash<TCornerKey, TCorner> ByCorner;
};

TDockLayoutTreeNode::~TDockLayoutTreeNode()
{
    // Detaching first removes this node from its parent's list; afterwards Clear frees the
    // children.
    SetParent(nullptr);
    Clear();
}

void TDockLayoutTreeNode::SetAlign(TDockAlign value)
{
    Change(FAlign, value);
}

void TDockLayoutTreeNode::SetAnchors(TDockAnchorSide side, const QString &value)
{
    Change(FAnchors[Index(side)], value);
}

void TDockLayoutTreeNode::SetBoundSplitterPos(std::int32_t value)
{
    Change(FBoundSplitterPos, value);
}

void TDockLayoutTreeNode::SetBoundsRect(const TDockRect &value)
{
    Change(FBoundsRect, value);
}

void TDockLayoutTreeNode::SetHeaderPosition(TDockHeaderPosition value)
{
    Change(FHeaderPosition, value);
}

void TDockLayoutTreeNode::SetMonitor(std::int32_t value)
{
    Change(FMonitor, value);
}

void TDockLayoutTreeNode::SetName(const QString &value)
{
    Change(FName, value);
}

void TDockLayoutTreeNode::SetNodeType(TDockLayoutNodeType value)
{
    Change(FNodeType, value);
}

void TDockLayoutTreeNode::SetWorkAreaRect(const TDockRect &value)
{
    Change(FWorkAreaRect, value);
}

void TDockLayoutTreeNode::SetTabPosition(TDockTabPosition value)
{
    Change(FTabPosition, value);
}

void TDockLayoutTreeNode::SetWindowState(TDockWindowState value)
{
    Change(FWindowState, value);
}

void TDockLayoutTreeNode::SetLeft(std::int32_t value)
{
    // Right is kept, so the width changes; for example Left 10 and Right 50 followed by
    // SetLeft(20) gives a width of 30.
    TDockRect rect = FBoundsRect;
    rect.Left = value;
    SetBoundsRect(rect);
}

void TDockLayoutTreeNode::SetTop(std::int32_t value)
{
    TDockRect rect = FBoundsRect;
    rect.Top = value;
    SetBoundsRect(rect);
}

std::int32_t TDockLayoutTreeNode::Width() const
{
    // The difference is taken in 64 bits and then saturated; for example Right 2147483647 and Left
    // -10 give 2147483647 rather than a wrapped value.
    return Saturate(std::int64_t{FBoundsRect.Right} - FBoundsRect.Left);
}

void TDockLayoutTreeNode::SetWidth(std::int32_t value)
{
    TDockRect rect = FBoundsRect;
    // Right is measured from the current Left, so callers that set both must call SetLeft before
    // SetWidth, as LoadNode does.
    rect.Right = Saturate(std::int64_t{rect.Left} + value);
    SetBoundsRect(rect);
}

std::int32_t TDockLayoutTreeNode::Height() const
{
    return Saturate(std::int64_t{FBoundsRect.Bottom} - FBoundsRect.Top);
}

void TDockLayoutTreeNode::SetHeight(std::int32_t value)
{
    TDockRect rect = FBoundsRect;
    rect.Bottom = Saturate(std::int64_t{rect.Top} + value);
    SetBoundsRect(rect);
}

void TDockLayoutTreeNode::SetParent(TDockLayoutTreeNode *value)
{
    // Setting the same parent again changes nothing and counts no change.
    if (value == FParent)
        return;
    // The walk goes up from the new parent. If it reaches this node, the exception is thrown
    // before anything is modified, and the tree stays as it was.
    for (const TDockLayoutTreeNode *ancestor = value; ancestor; ancestor = ancestor->FParent) {
        if (ancestor == this)
            throw std::invalid_argument("TDockLayoutTreeNode.SetParent: a node cannot become its own descendant");
    }
    if (FParent) {
        FParent->FNodes.removeOne(this);
        // The old parent counts the removal up its own chain, and the call at the end counts the
        // arrival up the new parent's chain.
        FParent->IncreaseChangeStamp();
    }
    FParent = value;
    if (FParent)
        FParent->FNodes.append(this);
    IncreaseChangeStamp();
}

// Unlike direct list access, an index outside 0 to size - 1 throws std::out_of_range.
TDockLayoutTreeNode *TDockLayoutTreeNode::Nodes(qsizetype index) const
{
    if (index < 0 || index >= FNodes.size())
        throw std::out_of_range("TDockLayoutTreeNode.Nodes: index out of range");
    return FNodes[index];
}

bool TDockLayoutTreeNode::IsSplitter() const
{
    return FNodeType == TNodeType::SplitterHorizontal || FNodeType == TNodeType::SplitterVertical;
}

bool TDockLayoutTreeNode::IsTopLevelSite() const
{
    // A site is top-level when it has no parent or sits directly below a node of type None;
    // splitters and None nodes never are.
    switch (FNodeType) {
    case TNodeType::Layout:
    case TNodeType::Control:
    case TNodeType::Pages:
    case TNodeType::CustomSite:
        return !FParent || FParent->FNodeType == TNodeType::None;
    default:
        return false;
    }
}

void TDockLayoutTreeNode::FreeChildren()
{
    // The children leave the list all at once: one by one, each would
    // search the list for itself.
    const QList<TDockLayoutTreeNode *> children = std::exchange(FNodes, {});
    for (TDockLayoutTreeNode *child : children) {
        // The parent link is cleared before delete, so the child's destructor finds no parent and
        // returns from SetParent at once instead of searching the emptied list.
        child->FParent = nullptr;
        // One change is counted for each freed child.
        IncreaseChangeStamp();
        delete child;
    }
}

void TDockLayoutTreeNode::Clear()
{
    // Returns the node to its empty state: no name, no children, and the default value in every
    // field. The link to its own parent is kept.
    SetName(QString());
    FBoundsRect = TDockRect();
    FreeChildren();
    SetNodeType(TNodeType::None);
    SetWindowState(TDockWindowState::Normal);
    SetMonitor(0);
    SetAlign(TDockAlign::None);
    SetHeaderPosition(TDockHeaderPosition::Auto);
    SetTabPosition(TDockTabPosition::Top);
    SetBoundSplitterPos(0);
    SetWorkAreaRect(TDockRect());
    for (TSide side : DockAnchorSides)
        SetAnchors(side, QString());
}

void TDockLayoutTreeNode::TakeOver(TDockLayoutTreeNode &source)
{
    // Clear frees this node's own children first, so the swap below leaves source with an empty
    // list while it keeps its values.
    Clear();
    FAlign = source.FAlign;
    FAnchors = source.FAnchors;
    FBoundSplitterPos = source.FBoundSplitterPos;
    FBoundsRect = source.FBoundsRect;
    FHeaderPosition = source.FHeaderPosition;
    FMonitor = source.FMonitor;
    FName = source.FName;
    FNodeType = source.FNodeType;
    FWorkAreaRect = source.FWorkAreaRect;
    FTabPosition = source.FTabPosition;
    FWindowState = source.FWindowState;
    // The children move by swapping the lists and are not copied, so each of them must then point
    // at its new parent.
    FNodes.swap(source.FNodes);
    for (TDockLayoutTreeNode *child : std::as_const(FNodes))
        child->FParent = this;
    // Besides the changes counted inside Clear, the whole takeover counts as one more change.
    IncreaseChangeStamp();
}

TDockLayoutTreeNode *TDockLayoutTreeNode::FindChildByName(const QString &name, bool recursive) const
{
    // The search is depth-first. Each child is compared before its descendants, so in recursive
    // mode a deep match under an earlier child wins over a direct child further down the list.
    for (TDockLayoutTreeNode *child : FNodes) {
        if (SameDockName(child->FName, name))
            return child;
        if (recursive) {
            if (TDockLayoutTreeNode *found = child->FindChildByName(name, true))
                return found;
        }
    }
    return nullptr;
}

void TDockLayoutTreeNode::IncreaseChangeStamp()
{
    // Changes are counted only by walking up the parent links, so a node without a parent passes
    // nothing on from here.
    if (FParent)
        FParent->IncreaseChangeStamp();
}

void TDockLayoutTreeNode::SaveToConfig(TXmlConfig &config) const
{
    config.SetText(QStringLiteral("Name"), FName, QString());
    WriteName(config, QStringLiteral("Type"), FNodeType);
    // The bounds are written as Left, Top, Width and Height, which is the form LoadNode reads back
    // and overflow-checks.
    config.SetInteger(QStringLiteral("Bounds/Left"), Left(), 0);
    config.SetInteger(QStringLiteral("Bounds/Top"), Top(), 0);
    config.SetInteger(QStringLiteral("Bounds/Width"), Width(), 0);
    config.SetInteger(QStringLiteral("Bounds/Height"), Height(), 0);
    config.SetInteger(QStringLiteral("Bounds/SplitterPos"), FBoundSplitterPos, 0);
    WriteRect(config, QStringLiteral("Bounds/WorkArea/Rect/"), FWorkAreaRect);
    for (const TAnchorKey &key : AnchorKeys)
        config.SetText(QLatin1String(key.Path), Anchors(key.Side), QString());
    WriteName(config, QStringLiteral("Anchors/Align"), FAlign);
    WriteName(config, QStringLiteral("WindowState"), FWindowState);
    WriteName(config, QStringLiteral("Header/Position"), FHeaderPosition);
    WriteName(config, QStringLiteral("Header/TabPosition"), FTabPosition);
    config.SetInteger(QStringLiteral("Monitor"), FMonitor, 0);
    config.SetInteger(QStringLiteral("ChildCount"), static_cast<std::int32_t>(FNodes.size()), 0);
    for (qsizetype i = 0; i < FNodes.size(); ++i) {
        // Children are numbered from 1 through DockItemPath, matching the ChildCount written just
        // above.
        TXmlConfig::TPathScope scope(config, DockItemPath(i + 1));
        FNodes[i]->SaveToConfig(config);
    }
}

void TDockLayoutTreeNode::LoadFromConfig(TXmlConfig &config)
{
    // One budget is shared by the whole recursion, so MaxNodeCount limits the total number of
    // nodes and not the nodes on each level.
    qsizetype budget = MaxNodeCount;
    LoadNode(config, budget);
}

void TDockLayoutTreeNode::LoadNode(TXmlConfig &config, qsizetype &budget)
{
    // Each node takes one unit. Node number MaxNodeCount + 1 brings the budget to -1 and throws
    // before it reads anything.
    if (--budget < 0)
        throw EDockLayoutError(DockFormat(dkrstoomanynodes, {QString::number(MaxNodeCount)}));
    // Loading into a node that was already used starts from an empty node.
    Clear();
    SetName(config.GetText(QStringLiteral("Name"), QString()));
    SetNodeType(ReadName<TNodeType>(config, QStringLiteral("Type")));
    const std::int32_t left = config.GetInteger(QStringLiteral("Bounds/Left"), 0);
    const std::int32_t top = config.GetInteger(QStringLiteral("Bounds/Top"), 0);
    const std::int32_t width = config.GetInteger(QStringLiteral("Bounds/Width"), 0);
    const std::int32_t height = config.GetInteger(QStringLiteral("Bounds/Height"), 0);
    // The check comes before any setter, so the message shows the raw file values; for example
    // Left 2147483000 with Width 1000 exceeds the 32-bit maximum and throws. A negative width
    // passes as long as the sum fits.
    if (!FitsInt32(std::int64_t{left} + width) || !FitsInt32(std::int64_t{top} + height)) {
        throw EDockLayoutError(DockFormat(dkrsboundsoutofrange,
                                          {Quote, FName, Quote, QString::number(left), QString::number(top),
                                           QString::number(width), QString::number(height)}));
    }
    // Left and Top are set before Width and Height, so the final rect runs from Left to Left +
    // Width.
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
    SetBoundSplitterPos(config.GetInteger(QStringLiteral("Bounds/SplitterPos"), 0));
    SetWorkAreaRect(ReadRect(config, QStringLiteral("Bounds/WorkArea/Rect/")));
    for (const TAnchorKey &key : AnchorKeys)
        SetAnchors(key.Side, config.GetText(QLatin1String(key.Path), QString()));
    SetAlign(ReadName<TDockAlign>(config, QStringLiteral("Anchors/Align")));
    SetWindowState(ReadName<TDockWindowState>(config, QStringLiteral("WindowState")));
    SetHeaderPosition(ReadName<TDockHeaderPosition>(config, QStringLiteral("Header/Position")));
    SetTabPosition(ReadName<TDockTabPosition>(config, QStringLiteral("Header/TabPosition")));
    SetMonitor(config.GetInteger(QStringLiteral("Monitor"), 0));

    // Every child the count announces must be there: a count beyond the
    // items would load empty nodes, and reading is bounded by what the file
    // really holds.
    const std::int32_t count = config.GetInteger(QStringLiteral("ChildCount"), 0);
    const QStringList names = config.ElementNames(QString());
    const QSet<QString> present(names.cbegin(), names.cend());
    qsizetype items = 0;
    // Items are counted from 1 up to the first missing one. With ChildCount 3 and only items 1 and
    // 3 present, items ends at 1 and the mismatch error is thrown.
    while (items < count && present.contains(DockItemPath(items + 1).chopped(1)))
        ++items;
    // A negative count would skip the loop above with items 0, so it needs its own test.
    if (count < 0 || items < count) {
        throw EDockLayoutError(DockFormat(dkrschildcountmismatch, {QStringLiteral("Node=") + Quote + FName + Quote,
                                                                   QString::number(count), QString::number(items)}));
    }
    for (qsizetype i = 1; i <= count; ++i) {
        TXmlConfig::TPathScope scope(config, DockItemPath(i));
        auto *child = new TDockLayoutTreeNode;
        // The child is attached before it loads, so if its loading throws, the partly read subtree
        // is still owned by this node and is freed with it.
        child->SetParent(this);
        child->LoadNode(config, budget);
    }
}

bool TDockLayoutTreeNode::IsFreeSide(TDockAnchorSide side) const
{
    const bool horizontalSide = side == TSide::Left || side == TSide::Right;
    // These are the sides on which a node may not anchor: Left and Right of a vertical splitter,
    // Top and Bottom of a horizontal one. Other node types have no free side.
    return (FNodeType == TNodeType::SplitterVertical && horizontalSide)
        || (FNodeType == TNodeType::SplitterHorizontal && !horizontalSide);
}

void TDockLayoutTreeNode::CheckConsistency() const
{
    // Without a sibling index, the anchors of the starting node are looked up through its parent,
    // and a node with no parent has none to find.
    CheckNode(nullptr);
}

void TDockLayoutTreeNode::CheckNode(const TChildIndex *siblings) const
{
    // Only a node without a parent may have type None.
    if (FNodeType == TNodeType::None && FParent)
        throw EDockLayoutError(QString::fromUtf8(dkrsinvalidparentrootnode));
    // A custom site is a form of its own: it stands alone or below the screen node.
    if (FNodeType == TNodeType::CustomSite && FParent && FParent->FNodeType != TNodeType::None)
        throw EDockLayoutError(QString::fromUtf8(dkrsinvalidparentcustomsite));
    if (FParent && IsSplitter() && FParent->FNodeType != TNodeType::Layout)
        throw EDockLayoutError(QString::fromUtf8(dkrsinvalidparentsplitter));
    CheckAnchors(siblings);
    // The root, which has no parent, may hold children whatever its type.
    if (FParent && !FNodes.isEmpty() && FNodeType != TNodeType::Layout && FNodeType != TNodeType::Pages
        && FNodeType != TNodeType::CustomSite) {
        throw EDockLayoutError(DockFormat(dkrsnochildrenallowed, {Quote, FName, Quote, DockEnumName(FNodeType)}));
    }
    if (FNodeType == TNodeType::CustomSite && FNodes.size() > 1)
        throw EDockLayoutError(DockFormat(dkrscustomsiteonesite, {Quote, FName, Quote}));
    // A Layout goes on to the checks below even when it has no children, and it then fails the
    // first corner check with the empty-space error.
    if (FNodes.isEmpty() && FNodeType != TNodeType::Layout)
        return;
    const TChildIndex children(FNodes);
    if (FNodeType == TNodeType::Layout) {
        // Each of the layout's four inner corners must be covered by exactly one child with both
        // sides unanchored, that is, a child touching the layout's border there.
        for (TSide side : DockAnchorSides)
            CheckCornerCoveredOnce(children, side, QString(), ClockwiseSide(side), QString());
    }
    for (const TDockLayoutTreeNode *child : FNodes) {
        // Each child is checked first with the index of its siblings. The splitter corners are
        // tested after that.
        child->CheckNode(&children);
        // The sites at both ends of each splitter side must meet it exactly once.
        if (child->FNodeType == TNodeType::SplitterHorizontal) {
            for (TSide end : {TSide::Left, TSide::Right}) {
                for (TSide side : {TSide::Top, TSide::Bottom})
                    CheckCornerCoveredOnce(children, end, child->Anchors(end), side, child->FName);
            }
        } else if (child->FNodeType == TNodeType::SplitterVertical) {
            for (TSide end : {TSide::Top, TSide::Bottom}) {
                for (TSide side : {TSide::Left, TSide::Right})
                    CheckCornerCoveredOnce(children, end, child->Anchors(end), side, child->FName);
            }
        }
    }
}

void TDockLayoutTreeNode::CheckAnchors(const TChildIndex *siblings) const
{
    for (TSide side : DockAnchorSides) {
        const QString &anchor = FAnchors[Index(side)];
        if (anchor.isEmpty())
            continue;
        const QString sideName = DockEnumName(side);
        const QStringList filling{Quote, FName, Quote, sideName, Quote, anchor, Quote};
        // The index is passed only from the parent's loop, so whenever a side node is found,
        // FParent is non-null. The dereference further down relies on that.
        const TDockLayoutTreeNode *sideNode = siblings ? siblings->ByName.value(DockNameKey(anchor))
                                              : FParent  ? FParent->FindChildByName(anchor, false)
                                                         : nullptr;
        // The tests run in a fixed order: the anchor must exist, be a splitter, lie on a side that
        // is not free, not belong to a page, and meet the splitter on a side that suits it. The
        // first one that fails throws.
        if (!sideNode)
            throw EDockLayoutError(DockFormat(dkrsanchornotfound, filling));
        if (!sideNode->IsSplitter())
            throw EDockLayoutError(DockFormat(dkrsanchorisnotsplitter, filling));
        if (IsFreeSide(side)) {
            throw EDockLayoutError(DockFormat(dkrsfreesideanchored, {Quote, FName, Quote, DockEnumName(FNodeType),
                                                                     sideName, Quote, anchor, Quote}));
        }
        if (FParent->FNodeType == TNodeType::Pages) {
            throw EDockLayoutError(DockFormat(dkrspageanchored,
                                              {Quote, FName, Quote, FParent->FName, DockEnumName(FParent->FNodeType),
                                               sideName, Quote, anchor, Quote}));
        }
        // A side of a node meets a splitter only where the splitter is free.
        const bool horizontalSide = side == TSide::Left || side == TSide::Right;
        // For example, a Left or Right side anchored to a horizontal splitter throws, because
        // those sides must name a vertical splitter.
        if ((sideNode->FNodeType == TNodeType::SplitterHorizontal && horizontalSide)
            || (sideNode->FNodeType == TNodeType::SplitterVertical && !horizontalSide)) {
            throw EDockLayoutError(DockFormat(dkrsanchortowrongside, filling));
        }
    }
}

void TDockLayoutTreeNode::CheckCornerCoveredOnce(const TChildIndex &children, TDockAnchorSide side1,
                                                 const QString &text1, TDockAnchorSide side2,
                                                 const QString &text2) const
{
    // The corner yields the first two children found there. A second child means an overlap and is
    // reported before the no-child case, which means a gap.
    const auto [found, second] = children.ByCorner.value(TCornerKey(side1, text1, side2, text2));
    if (second) {
        throw EDockLayoutError(QString::fromUtf8(dkrsoverlappingcontrols) + found->FName + QLatin1Char(',')
                               + second->FName);
    }
    if (!found) {
        throw EDockLayoutError(QString::fromUtf8(dkrsemptyspace) + FName + QLatin1Char(' ') + DockEnumName(side1)
                               + QLatin1Char('=') + text1 + QLatin1Char(' ') + DockEnumName(side2)
                               + QLatin1Char('=') + text2);
    }
}

void TDockLayoutTreeNode::Simplify(const QStringList &names)
{
    // A deletion may take neighbours along, so the index is clamped each step.
    for (qsizetype i = FNodes.size() - 1; i >= 0; i = std::min(i, FNodes.size()) - 1) {
        TDockLayoutTreeNode *child = FNodes[i];
        child->Simplify(names);
        if (child->FNodeType == TNodeType::Control) {
            // A Control survives only when it has a name that appears in names.
            if (child->FName.isEmpty() || !ContainsName(names, child->FName))
                DeleteNode(child);
        } else if (child->IsSplitter()) {
            // A splitter never keeps children.
            child->FreeChildren();
        } else if (child->FNodeType == TNodeType::CustomSite) {
            // A custom site is a form that stays, with or without a site inside.
        } else if (child->FNodes.isEmpty()) {
            DeleteNode(child);
        } else if (child->FNodes.size() == 1
                   && (child->FNodeType == TNodeType::Layout || child->FNodeType == TNodeType::Pages)) {
            // A Layout or Pages with a single child is replaced by that child. The moved nodes are
            // appended after index i, so this downward pass does not visit them again.
            ReplaceWithChildren(child);
        }
    }
}

void TDockLayoutTreeNode::DeleteNode(TDockLayoutTreeNode *child)
{
    // The child is detached first, so the splitter searches below see only the other children. The
    // unique_ptr keeps it alive until the end, so its name and anchors can still be read.
    child->SetParent(nullptr);
    const std::unique_ptr<TDockLayoutTreeNode> doomed(child);
    if (!child->IsSplitter()) {
        bool splitterRemoved = false;
        // Only the first side with an exclusive splitter is handled. If no side has one, the four
        // splitters around the child may be merged instead.
        for (TSide side : DockAnchorSides) {
            if (TDockLayoutTreeNode *splitter = FindExclusiveSplitter(child, side)) {
                RemoveExclusiveSplitter(splitter, child, OppositeSide(side));
                splitterRemoved = true;
                break;
            }
        }
        if (!splitterRemoved)
            MergeSpiralSplitters(child);
    }
    // Nodes that named the child are cleared with an exact == comparison. This matters mostly when
    // the child is a splitter deleted through the calls above.
    for (TDockLayoutTreeNode *node : std::as_const(FNodes)) {
        for (TSide side : DockAnchorSides) {
            if (node->Anchors(side) == child->FName)
                node->SetAnchors(side, QString());
        }
    }
}

TDockLayoutTreeNode *TDockLayoutTreeNode::FindSplitter(const QString &name) const
{
    // An empty anchor never names a splitter, so unanchored sides are never matched.
    if (name.isEmpty())
        return nullptr;
    TDockLayoutTreeNode *node = FindChildByName(name, false);
    return node && node->IsSplitter() ? node : nullptr;
}

TDockLayoutTreeNode *TDockLayoutTreeNode::FindExclusiveSplitter(const TDockLayoutTreeNode *child,
                                                                TDockAnchorSide side) const
{
    // A splitter counts as exclusive when no remaining sibling anchors the same side to it. For
    // example, if the child has Right = S and no other node has Right = S, only the child rests
    // against S on that side.
    const QString &anchor = child->FAnchors[Index(side)];
    TDockLayoutTreeNode *splitter = FindSplitter(anchor);
    if (!splitter)
        return nullptr;
    // The child has left the list already, so any node found here is another one.
    for (const TDockLayoutTreeNode *node : FNodes) {
        if (node->Anchors(side) == anchor)
            return nullptr;
    }
    return splitter;
}

void TDockLayoutTreeNode::RemoveExclusiveSplitter(TDockLayoutTreeNode *splitter, const TDockLayoutTreeNode *child,
                                                  TDockAnchorSide side)
{
    // The nodes beyond the splitter extend over the child's area to its border.
    const QString splitterName = splitter->FName;
    // The border is copied while the child is still alive. For example, if the child has Right = S
    // and Left = A, every node with Left = S becomes Left = A.
    const QString border = child->Anchors(side);
    for (TDockLayoutTreeNode *node : std::as_const(FNodes)) {
        if (node->Anchors(side) == splitterName)
            node->SetAnchors(side, border);
    }
    // Deleting the splitter also clears any anchors that still name it.
    DeleteNode(splitter);
}

bool TDockLayoutTreeNode::MergeSpiralSplitters(const TDockLayoutTreeNode *child)
{
    // Four splitters that each end at the next one enclose the child like a
    // pinwheel; one of the two pairs of parallel splitters is merged into one.
    std::array<TDockLayoutTreeNode *, 4> splitters{};
    // All four sides must be anchored to splitters, and below each splitter must end at one of the
    // two splitters at a right angle to it; otherwise nothing is merged.
    for (TSide side : DockAnchorSides) {
        splitters[Index(side)] = FindSplitter(child->Anchors(side));
        if (!splitters[Index(side)])
            return false;
    }
    const auto endsAt = [&](TSide side, TSide end) {
        return splitters[Index(side)]->Anchors(end) == splitters[Index(end)]->FName;
    };
    for (TSide side : DockAnchorSides) {
        const TSide next = ClockwiseSide(side);
        if (!endsAt(side, next) && !endsAt(side, OppositeSide(next)))
            return false;
    }
    const TDockLayoutTreeNode *left = splitters[Index(TSide::Left)];
    const TDockLayoutTreeNode *top = splitters[Index(TSide::Top)];
    const std::int64_t horizontalGap = std::int64_t{splitters[Index(TSide::Right)]->Left()} - left->Left();
    const std::int64_t verticalGap = std::int64_t{splitters[Index(TSide::Bottom)]->Top()} - top->Top();
    // The closer pair is merged. With a horizontal gap of 10 and a vertical gap of 40, the Left
    // splitter is kept and the Right one is merged into it. A tie keeps Top.
    const TSide keptSide = horizontalGap < verticalGap ? TSide::Left : TSide::Top;
    TDockLayoutTreeNode *kept = splitters[Index(keptSide)];
    TDockLayoutTreeNode *doomed = splitters[Index(OppositeSide(keptSide))];

    // Every node anchored to the doomed splitter is moved to the kept one, including the
    // perpendicular splitters that ended at the doomed one.
    for (TDockLayoutTreeNode *node : std::as_const(FNodes)) {
        for (TSide side : DockAnchorSides) {
            if (FindSplitter(node->Anchors(side)) == doomed)
                node->SetAnchors(side, kept->FName);
        }
    }
    // The kept splitter is extended at the end where it met a perpendicular splitter, and it takes
    // the doomed splitter's anchor at that end.
    TSide end = ClockwiseSide(keptSide);
    if (!endsAt(keptSide, end))
        end = OppositeSide(end);
    kept->SetAnchors(end, doomed->Anchors(end));
    DeleteNode(doomed);
    return true;
}

void TDockLayoutTreeNode::ReplaceWithChildren(TDockLayoutTreeNode *child)
{
    // The offsets are 64-bit, so the sums below cannot overflow before Saturate; for example a
    // child at Left 100 moves a grandchild at Left 5 to 105.
    const std::int64_t dx = child->Left();
    const std::int64_t dy = child->Top();
    while (!child->FNodes.isEmpty()) {
        TDockLayoutTreeNode *grandChild = child->FNodes.first();
        // SetParent removes the grandchild from the child's list, which is what lets this loop
        // end.
        grandChild->SetParent(this);
        TDockRect &rect = grandChild->FBoundsRect;
        rect = {Saturate(rect.Left + dx), Saturate(rect.Top + dy), Saturate(rect.Right + dx),
                Saturate(rect.Bottom + dy)};
        for (TSide side : DockAnchorSides) {
            // Unanchored sides that are not free inherit the child's anchor, so grandchildren at
            // the child's border meet the same splitters the child did.
            if (grandChild->Anchors(side).isEmpty() && !grandChild->IsFreeSide(side))
                grandChild->SetAnchors(side, child->Anchors(side));
        }
    }
    // The child's list is empty by now, and its destructor removes it from this node's list.
    delete child;
}
