// The dock master's list of remembered layouts, oldest first. A control name
// belongs to one remembered layout at most: a newer layout takes its names
// from the older ones, and a layout left without names goes.
#pragma once

#include "docking/TDockRestoreLayout.h"

#include <memory>
#include <vector>

class TXmlConfig;

class TDockRestoreLayouts
{
public:
    TDockRestoreLayout *Items(qsizetype index) const;
    qsizetype Count() const { return static_cast<qsizetype>(FItems.size()); }

    void Clear();
    void Delete(qsizetype index);
    // Appends the layout; with replace set, its names are first taken from
    // the layouts held so far.
    void Add(std::unique_ptr<TDockRestoreLayout> layout, bool replace);
    // Takes the name from every layout (ASCII letters without regard to case)
    // and deletes the layouts left without names.
    void RemoveByControlName(const QString &name);

    // Replaces the list by the one at the config's base path, dropping
    // layouts without names. A layout whose tree fails its checks raises
    // EDockLayoutError; the layouts before it stay loaded, the failing one
    // and those after it are not.
    void LoadFromConfig(TXmlConfig &config);
    void SaveToConfig(TXmlConfig &config) const;

private:
    std::vector<std::unique_ptr<TDockRestoreLayout>> FItems;
};
