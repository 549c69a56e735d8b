// Showing panels by name.
#include "app/DockForms.h"

#include "app/TFormRegistry.h"
#include "core/TkelmoraSession.h"

#include <QWidget>

QWidget *ShowDockForm(const QString &name)
{
    if (Session)
        Session->LogText(name);
    QWidget *form = Forms().Find(name);
    if (!form)
        return nullptr;
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

void UnDockAll()
{
    for (const QString &name : TFormRegistry::PanelNames())
        ShowDockForm(name);
}
