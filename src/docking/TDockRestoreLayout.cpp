// Control names of a remembered layout and its form in layout files.
#include "docking/TDockRestoreLayout.h"

#include "docking/TXmlConfig.h"

namespace {

// Keeps the names of the controls a remembered layout held, next to its layout tree. Names come
// from Control and CustomSite nodes, are compared through SameDockName, and a name is kept only
// once. Saving writes the names as one comma-joined text under the Names key before the tree;
// loading reads the tree and then keeps only names that are identifiers and still name a control
// node of that tree.
const QString NamesKey = QStringLiteral("Names");
const QLatin1Char NameSeparator(',');

bool IsControlNode(const TDockLayoutTreeNode *node)
{
    return node->NodeType() == TDockLayoutNodeType::Control || node->NodeType() == TDockLayoutNodeType::CustomSite;
}

void CollectNames(const TDockLayoutTreeNode &node, TDockRestoreLayout &layout)
{
    // Unnamed nodes and names already listed are skipped, so each name appears once, in pre-order.
    if (!node.Name().isEmpty() && IsControlNode(&node) && !layout.HasControlName(node.Name()))
        layout.ControlNames().append(node.Name());
    for (qsizetype i = 0; i < node.ChildCount(); ++i)
        CollectNames(*node.Nodes(i), layout);
}

// Whether the tree holds a control of that name. The root counts too: the
// layout of a floating site that holds one control is that control's node.
bool TreeHoldsControl(const TDockLayoutTree &tree, const QString &name)
{
    const TDockLayoutTreeNode *root = tree.Root();
    // The root is checked by name first, since FindChildByName searches only below it.
    const TDockLayoutTreeNode *node = SameDockName(root->Name(), name) ? root : root->FindChildByName(name, true);
    return node && IsControlNode(node);
}

} // namespace

TDockRestoreLayout::TDockRestoreLayout()
    : FLayoutTree(std::make_unique<TDockLayoutTree>())
{
}

TDockRestoreLayout::TDockRestoreLayout(std::unique_ptr<TDockLayoutTree> tree)
    : FLayoutTree(std::move(tree))
{
    CollectControlNames();
}

QString TDockRestoreLayout::WindowName() const
{
    // Without a name set while the program runs, the root node's name is used.
    return FWindowName.isEmpty() ? FLayoutTree->Root()->Name() : FWindowName;
}

qsizetype TDockRestoreLayout::FindControlName(const QString &name) const
{
    // Searches from the end, so the index of the last matching entry is returned, or -1 if none
    // matches.
    for (qsizetype i = FControlNames.size() - 1; i >= 0; --i) {
        if (SameDockName(FControlNames[i], name))
            return i;
    }
    return -1;
}

bool TDockRestoreLayout::HasControlName(const QString &name) const
{
    return FindControlName(name) >= 0;
}

void TDockRestoreLayout::RemoveControlName(const QString &name)
{
    // Every matching entry goes, not just the first.
    FControlNames.removeIf([&](const QString &entry) { return SameDockName(entry, name); });
}

void TDockRestoreLayout::CollectControlNames()
{
    FControlNames.clear();
    CollectNames(*FLayoutTree->Root(), *this);
}

void TDockRestoreLayout::LoadFromConfig(TXmlConfig &config)
{
    const QStringList names = config.GetText(NamesKey, QString()).split(NameSeparator);
    FLayoutTree->LoadFromConfig(config);
    // The names are assigned only after the tree has loaded, so a tree that throws leaves the old
    // names in place.
    FControlNames = names;
    FControlNames.removeIf([this](const QString &name) {
        return !IsDockIdentifier(name) || !TreeHoldsControl(*FLayoutTree, name);
    });
}

void TDockRestoreLayout::SaveToConfig(TXmlConfig &config) const
{
    config.SetText(NamesKey, FControlNames.join(NameSeparator), QString());
    FLayoutTree->SaveToConfig(config);
}
