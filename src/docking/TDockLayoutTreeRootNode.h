// The root node of a layout tree: it reports changes to its tree and checks
// the tree's names besides the node rules.
#pragma once

#include "docking/TDockLayoutTreeNode.h"

class TDockLayoutTree;

class TDockLayoutTreeRootNode : public TDockLayoutTreeNode
{
public:
    // A root without tree is a tree under construction: its changes reach no stamp.
    explicit TDockLayoutTreeRootNode(TDockLayoutTree *tree)
        : FTree(tree)
    {
    }

    TDockLayoutTree *Tree() const { return FTree; }

    // Besides the node rules, refuses a node other than the root with an
    // empty name and a name given twice (ASCII letters without regard to
    // case): restoring maps every name to one window. The node rules are
    // reported first.
    void CheckConsistency() const override;
    void IncreaseChangeStamp() override;

private:
    TDockLayoutTree *FTree;
};
