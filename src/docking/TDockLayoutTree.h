// One arrangement of docked windows as a tree of nodes, with a counter of its
// changes and its form in layout files. The dock master saves and restores
// through it; remembered layouts keep one each.
#pragma once

#include "docking/TDockLayoutTreeRootNode.h"

#include <cstdint>
#include <memory>

class TXmlConfig;

class TDockLayoutTree
{
public:
    TDockLayoutTree();
    ~TDockLayoutTree();
    TDockLayoutTree(const TDockLayoutTree &) = delete;
    TDockLayoutTree &operator=(const TDockLayoutTree &) = delete;

    TDockLayoutTreeRootNode *Root() const { return FRoot.get(); }
    // Counts every effective change of a node below the root; wraps from the
    // largest to the smallest value.
    std::int64_t ChangeStamp() const { return FChangeStamp; }
    void IncreaseChangeStamp();

    // A new node appended to the parent's children.
    TDockLayoutTreeNode *CreateChild(TDockLayoutTreeNode *parent);

    // Reads the tree under "Nodes/" of the config's base path and checks it.
    // Only a tree that passes replaces this one; otherwise the error
    // (EDockLayoutError) leaves the tree as it was.
    void LoadFromConfig(TXmlConfig &config);
    void SaveToConfig(TXmlConfig &config) const;

private:
    std::unique_ptr<TDockLayoutTreeRootNode> FRoot;
    std::int64_t FChangeStamp = 0;
};
