// Layout trees: ownership of the root, change counting, and loading that
// replaces a tree only by one that passed its checks.
#include "docking/TDockLayoutTree.h"

#include "docking/TXmlConfig.h"

#include <limits>

namespace {
const QString NodesPath = QStringLiteral("Nodes/");
}

// The root is built with this tree as its argument, while the temporary root made in
// LoadFromConfig gets nullptr.
TDockLayoutTree::TDockLayoutTree()
    : FRoot(std::make_unique<TDockLayoutTreeRootNode>(this))
{
}

TDockLayoutTree::~TDockLayoutTree() = default;

void TDockLayoutTree::IncreaseChangeStamp()
{
    // The wrap is done by hand because incrementing a signed integer past its maximum is undefined
    // behaviour; the largest value is followed by the smallest.
    if (FChangeStamp == std::numeric_limits<std::int64_t>::max())
        FChangeStamp = std::numeric_limits<std::int64_t>::min();
    else
        ++FChangeStamp;
}

// If the parent is null, SetParent returns at once because the new node already has no parent, so
// the caller receives a detached node that it owns.
TDockLayoutTreeNode *TDockLayoutTree::CreateChild(TDockLayoutTreeNode *parent)
{
    auto *node = new TDockLayoutTreeNode;
    node->SetParent(parent);
    return node;
}

void TDockLayoutTree::LoadFromConfig(TXmlConfig &config)
{
    // Reading goes into a separate root, so an EDockLayoutError from reading or checking leaves
    // FRoot untouched; the destructor of loaded then frees whatever had been read.
    TDockLayoutTreeRootNode loaded(nullptr);
    {
        TXmlConfig::TPathScope scope(config, NodesPath);
        loaded.LoadFromConfig(config);
    }
    loaded.CheckConsistency();
    // TakeOver first clears FRoot and then swaps child lists, so loaded is left with an empty list
    // and owns nothing.
    FRoot->TakeOver(loaded);
}

void TDockLayoutTree::SaveToConfig(TXmlConfig &config) const
{
    // Saving writes under the same "Nodes/" prefix that loading reads.
    TXmlConfig::TPathScope scope(config, NodesPath);
    FRoot->SaveToConfig(config);
}
