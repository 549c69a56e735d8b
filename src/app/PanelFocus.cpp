// The panel that held the focus last.
#include "app/PanelFocus.h"

#include "app/TFormRegistry.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> &LastPanel()
{
    static QPointer<QWidget> panel;
    return panel;
}

// The panel holding the widget: docked panels sit inside other windows, so
// the walk goes past window borders.
QWidget *PanelHolding(QWidget *widget)
{
    for (const QString &name : TFormRegistry::PanelNames()) {
        QWidget *panel = Forms().Find(name);
        for (QWidget *at = widget; panel && at; at = at->parentWidget()) {
            if (at == panel)
                return panel;
        }
    }
    return nullptr;
}

} // namespace

void WatchPanelFocus(QObject *context)
{
    LastPanel() = nullptr;
    QObject::connect(qApp, &QApplication::focusChanged, context, [](QWidget *, QWidget *now) {
        // Focus leaving for the ribbon, a dialog or nowhere keeps the panel.
        if (QWidget *panel = now ? PanelHolding(now) : nullptr)
            LastPanel() = panel;
    });
}

QWidget *LastFocusedPanel()
{
    return LastPanel();
}
