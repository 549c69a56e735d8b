// A layout remembered when the user closes a dock site: the tree around the
// site and the names of the controls it held, so that showing one of them
// again can put it back where it was.
#pragma once

#include "docking/TDockLayoutTree.h"

#include <QStringList>
#include <memory>

class TXmlConfig;

class TDockRestoreLayout
{
public:
    TDockRestoreLayout();
    // Takes the tree and collects its control names.
    explicit TDockRestoreLayout(std::unique_ptr<TDockLayoutTree> tree);

    QStringList &ControlNames() { return FControlNames; }
    const QStringList &ControlNames() const { return FControlNames; }
    TDockLayoutTree &LayoutTree() const { return *FLayoutTree; }

    // The window the layout was taken from. The tree's root names it, but
    // for a window that held one panel alone, whose root is that panel's
    // node; the name given when the layout was taken is kept while the
    // program runs (a layout read from a file has the root's name).
    QString WindowName() const;
    void SetWindowName(const QString &name) { FWindowName = name; }

    // Names compare ASCII letters without regard to case.
    qsizetype FindControlName(const QString &name) const;
    bool HasControlName(const QString &name) const;
    void RemoveControlName(const QString &name);
    // The names of the Control and CustomSite nodes, in pre-order, once each.
    void CollectControlNames();

    // Reads the names and the tree at the config's base path, keeping only
    // names that are identifiers and name a Control or CustomSite node of the
    // tree. A tree failing its checks raises EDockLayoutError and leaves the
    // layout as it was.
    void LoadFromConfig(TXmlConfig &config);
    void SaveToConfig(TXmlConfig &config) const;

private:
    QStringList FControlNames;
    std::unique_ptr<TDockLayoutTree> FLayoutTree;
    QString FWindowName;
};
