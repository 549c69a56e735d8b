// Lookups of the name-to-window map used while a layout is applied.
#include "docking/TDockNameToControl.h"

#include "docking/DockLayoutTypes.h"

// Scans from the end, so when SameDockName matches more than one entry the latest one wins. A miss
// costs one pass over all entries.
qsizetype TDockNameToControl::FindIndex(const QString &name) const
{
    for (qsizetype i = FEntries.size() - 1; i >= 0; --i) {
        if (SameDockName(FEntries[i].Name, name))
            return i;
    }
    return -1;
}

QWidget *TDockNameToControl::ControlOf(const QString &name) const
{
    const qsizetype index = FindIndex(name);
    // QPointer::data() yields null once the window is destroyed, so a name whose window is gone
    // reads as having no control even though its entry stays.
    return index < 0 ? nullptr : FEntries[index].Control.data();
}

void TDockNameToControl::SetControlOf(const QString &name, QWidget *control)
{
    const qsizetype index = FindIndex(name);
    // A replaced entry takes the name spelling passed here, not the one stored before.
    if (index < 0)
        FEntries.append({name, control});
    else
        FEntries[index] = {name, control};
}

QString TDockNameToControl::NameOf(const QWidget *control) const
{
    for (qsizetype i = FEntries.size() - 1; i >= 0; --i) {
        // Compares the guarded pointer with the raw one and returns the latest match.
        if (FEntries[i].Control == control)
            return FEntries[i].Name;
    }
    return QString();
}

void TDockNameToControl::ForgetControl(const QWidget *control)
{
    // Removes every matching entry, not just the first, so no stale name can map back to this
    // control.
    FEntries.removeIf([control](const TEntry &entry) { return entry.Control == control; });
}
