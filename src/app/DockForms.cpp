// Showing panels by name through the dock master.
#include "app/DockForms.h"

#include "app/TFormRegistry.h"
#include "app/TMainIDE.h"
#include "core/TkelmoraSession.h"
#include "docking/TDockMaster.h"

#include <QWidget>

QWidget *ShowDockForm(const QString &name)
{
    if (Session)
        Session->LogText(name);
    if (!DockMaster)
        return nullptr;
    return DockMaster->ShowControl(name, true);
}

void UnDockAll()
{
    if (!DockMaster)
        return;
    for (const QString &name : TFormRegistry::PanelNames())
        DockMaster->ManualFloat(DockMaster->ShowControl(name, true));
}

QWidget *DockMasterCreateControl(const QString &name)
{
    if (MainIDE && MainIDE->objectName() == name)
        return MainIDE;
    return Forms().Find(name);
}

void EnsureDockMaster()
{
    if (DockMaster)
        return;
    new TDockMaster;
    DockMaster->OnCreateControl = [](const QString &name, bool) { return DockMasterCreateControl(name); };
}

void FreeDockMaster()
{
    delete DockMaster;
}
