// Showing panels by name through the dock master.
#include "app/DockForms.h"

#include "app/TFormRegistry.h"
#include "app/TMainIDE.h"
#include "core/TkelmoraSession.h"
#include "docking/TDockMaster.h"

#include <QScreen>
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
    const int below = BelowTheStrip();
    for (const QString &name : TFormRegistry::PanelNames()) {
        QWidget *panel = DockMaster->ShowControl(name, true);
        DockMaster->ManualFloat(panel);
        QWidget *window = panel ? panel->window() : nullptr;
        if (window && window != MainIDE && window->frameGeometry().top() < below)
            window->move(window->frameGeometry().left(), below);
    }
}

int BelowTheStrip()
{
    const QScreen *screen = MainIDE ? MainIDE->screen() : nullptr;
    if (!DockMaster || !screen)
        return 0;
    return DockMaster->AreaBelowMainForm(screen->availableGeometry()).top();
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
