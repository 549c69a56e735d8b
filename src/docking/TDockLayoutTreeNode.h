// One node of a layout tree: a dock site, a docked control, a splitter, a
// tabbed site or a custom dock site, with its bounds, anchors and children.
// The dock master builds trees from live windows and restores windows from
// them; layout files and remembered layouts store them.
#pragma once

#include "docking/DockLayoutTypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QWidget;
class TXmlConfig;

// Edges of a node; width and height (Right minus Left, Bottom minus Top) may
// be negative.
struct TDockRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    friend bool operator==(const TDockRect &, const TDockRect &) = default;
};

class TDockLayoutTreeNode
{
public:
    // Nodes one tree read from a file may have. A real layout has a few
    // dozen; the limit keeps a hostile or broken file from taking the time
    // and memory of millions.
    static constexpr qsizetype MaxNodeCount = 10000;

    TDockLayoutTreeNode() = default;
    // Leaves the parent first, so the rest of the tree stays consistent.
    virtual ~TDockLayoutTreeNode();
    TDockLayoutTreeNode(const TDockLayoutTreeNode &) = delete;
    TDockLayoutTreeNode &operator=(const TDockLayoutTreeNode &) = delete;

    // Every setter stores a value that differs from the current one and then
    // calls IncreaseChangeStamp; an equal value changes nothing.
    TDockAlign Align() const { return FAlign; }
    void SetAlign(TDockAlign value);
    QString Anchors(TDockAnchorSide side) const { return FAnchors[Index(side)]; }
    void SetAnchors(TDockAnchorSide side, const QString &value);
    std::int32_t BoundSplitterPos() const { return FBoundSplitterPos; }
    void SetBoundSplitterPos(std::int32_t value);
    TDockRect BoundsRect() const { return FBoundsRect; }
    void SetBoundsRect(const TDockRect &value);
    TDockHeaderPosition HeaderPosition() const { return FHeaderPosition; }
    void SetHeaderPosition(TDockHeaderPosition value);
    std::int32_t Monitor() const { return FMonitor; }
    void SetMonitor(std::int32_t value);
    QString Name() const { return FName; }
    void SetName(const QString &value);
    TDockLayoutNodeType NodeType() const { return FNodeType; }
    void SetNodeType(TDockLayoutNodeType value);
    TDockRect WorkAreaRect() const { return FWorkAreaRect; }
    void SetWorkAreaRect(const TDockRect &value);
    TDockTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TDockTabPosition value);
    TDockWindowState WindowState() const { return FWindowState; }
    void SetWindowState(TDockWindowState value);

    // Left and Top move one edge only; Width and Height move the right and
    // bottom edges. Sums and differences are taken in 64 bits and saturate
    // at the 32-bit limits.
    std::int32_t Left() const { return FBoundsRect.Left; }
    void SetLeft(std::int32_t value);
    std::int32_t Top() const { return FBoundsRect.Top; }
    void SetTop(std::int32_t value);
    std::int32_t Width() const;
    void SetWidth(std::int32_t value);
    std::int32_t Height() const;
    void SetHeight(std::int32_t value);

    // Moving a node to another parent appends it to that parent's children;
    // none detaches it, and whoever detached it then owns it. A node cannot
    // become a child of itself or of its own descendant.
    TDockLayoutTreeNode *Parent() const { return FParent; }
    void SetParent(TDockLayoutTreeNode *value);
    qsizetype ChildCount() const { return FNodes.size(); }
    // Raises std::out_of_range for an index outside the children.
    TDockLayoutTreeNode *Nodes(qsizetype index) const;

    bool IsSplitter() const;
    bool IsTopLevelSite() const;

    // Resets every value and frees the children.
    void Clear();

    // The first child whose name is the text (ASCII letters without regard
    // to case); when recursive, each child's subtree is searched before the
    // next child.
    TDockLayoutTreeNode *FindChildByName(const QString &name, bool recursive) const;

    // Fills the node from a live site or splitter: name, bounds (screen
    // coordinates for a window), alignment, window state and monitor of a
    // window, and the names of the sibling splitters its sides lie on.
    void CopyFromControl(const QWidget &control);

    void SaveToConfig(TXmlConfig &config) const;
    // Replaces the node by the one stored at the config's base path. Values
    // are read leniently; only bounds beyond the 32-bit range and trees of
    // more than MaxNodeCount nodes are refused (EDockLayoutError). The
    // result is not checked.
    void LoadFromConfig(TXmlConfig &config);

    // Raises EDockLayoutError at the first rule that this node or a
    // descendant breaks; changes nothing.
    virtual void CheckConsistency() const;
    virtual void IncreaseChangeStamp();

    // Takes the values and children of another node, which is left without
    // children: puts a tree that was loaded and checked aside in place.
    void TakeOver(TDockLayoutTreeNode &source);

    // Removes from the subtree every Control node whose name is not in the
    // list (without regard to ASCII case), then the sites left empty, and
    // dissolves layout and page nodes left with a single child.
    void Simplify(const QStringList &names);
    // Removes a child and frees it; neighbours anchored to its splitters
    // take over its space.
    void DeleteNode(TDockLayoutTreeNode *child);
    // Moves the children of a Layout or Pages child into this node and frees it.
    void ReplaceWithChildren(TDockLayoutTreeNode *child);

private:
    struct TChildIndex;

    static std::size_t Index(TDockAnchorSide side) { return static_cast<std::size_t>(side); }
    template <typename T>
    void Change(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        IncreaseChangeStamp();
    }
    void FreeChildren();
    // Loads this node and its subtree, counting the nodes against the budget.
    void LoadNode(TXmlConfig &config, qsizetype &budget);
    bool IsFreeSide(TDockAnchorSide side) const;
    // The checks of this node and its subtree; siblings is the lookup of the
    // parent's children (none: searched directly).
    void CheckNode(const TChildIndex *siblings) const;
    void CheckAnchors(const TChildIndex *siblings) const;
    void CheckCornerCoveredOnce(const TChildIndex &children, TDockAnchorSide side1, const QString &text1,
                                TDockAnchorSide side2, const QString &text2) const;
    TDockLayoutTreeNode *FindSplitter(const QString &name) const;
    TDockLayoutTreeNode *FindExclusiveSplitter(const TDockLayoutTreeNode *child, TDockAnchorSide side) const;
    void RemoveExclusiveSplitter(TDockLayoutTreeNode *splitter, const TDockLayoutTreeNode *child,
                                 TDockAnchorSide side);
    bool MergeSpiralSplitters(const TDockLayoutTreeNode *child);

    TDockAlign FAlign = TDockAlign::None;
    std::array<QString, 4> FAnchors;
    std::int32_t FBoundSplitterPos = 0;
    TDockRect FBoundsRect;
    TDockHeaderPosition FHeaderPosition = TDockHeaderPosition::Auto;
    std::int32_t FMonitor = 0;
    QString FName;
    QList<TDockLayoutTreeNode *> FNodes;
    TDockLayoutNodeType FNodeType = TDockLayoutNodeType::None;
    TDockLayoutTreeNode *FParent = nullptr;
    TDockRect FWorkAreaRect;
    TDockTabPosition FTabPosition = TDockTabPosition::Top;
    TDockWindowState FWindowState = TDockWindowState::Normal;
};
