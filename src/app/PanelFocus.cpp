// The panel that held the focus or took a click last.
#include "app/PanelFocus.h"

#include "app/TFormRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

QPointer<QWidget> &LastPanel()
{
    static QPointer<QWidget> panel;
    return panel;
}

std::function<void()> &PanelChanged()
{
    static std::function<void()> changed;
    return changed;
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

// Focus leaving for the ribbon, a dialog or nowhere keeps the panel.
void Entered(QWidget *widget)
{
    QWidget *panel = widget ? PanelHolding(widget) : nullptr;
    if (!panel || panel == LastPanel())
        return;
    LastPanel() = panel;
    // Queued: the focus also moves while windows are torn down, when what
    // the notice reads may be gone.
    if (PanelChanged())
        QMetaObject::invokeMethod(panel, PanelChanged(), Qt::QueuedConnection);
}

// A press on a widget inside a panel, whether or not it takes the focus.
class TPanelClickWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
            Entered(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

void WatchPanelFocus(QObject *context, std::function<void()> changed)
{
    LastPanel() = nullptr;
    PanelChanged() = std::move(changed);
    QObject::connect(qApp, &QApplication::focusChanged, context, [](QWidget *, QWidget *now) { Entered(now); });
    qApp->installEventFilter(new TPanelClickWatch(context));
}

QWidget *LastFocusedPanel()
{
    if (QWidget *panel = LastPanel())
        return panel;
    return Forms().Find(QStringLiteral("consoleform"));
}

TPanelInUse LastPanelInUse()
{
    static const std::pair<const char *, TPanelInUse> panels[] = {
        {"scriptsform", TPanelInUse::Scripts},
        {"historyform", TPanelInUse::History},
        {"variablelistform", TPanelInUse::VariableList},
        {"variableviewerform", TPanelInUse::Viewer},
        {"directoryviewerform", TPanelInUse::Files},
    };
    const QWidget *last = LastFocusedPanel();
    for (const auto &[name, panel] : panels) {
        if (last && last == Forms().Find(QString::fromLatin1(name)))
            return panel;
    }
    return TPanelInUse::Console;
}
