// Showing panels by name through the dock master.
#include "app/DockForms.h"

#include "app/TFormRegistry.h"
#include "app/TMainIDE.h"
#include "core/TkelmoraSession.h"
#include "docking/DockScreenFit.h"
#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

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
        KeepBelowTheStrip(panel ? panel->window() : nullptr, below);
    }
}

void KeepBelowTheStrip(QWidget *window, int below)
{
    // The window that holds the strip stays where it is, and so does one on
    // another screen.
    if (!window || !MainIDE || window == MainIDE->window() || !window->screen()
        || window->screen() != MainIDE->screen())
        return;
    QRect area = window->screen()->availableGeometry();
    area.setTop(below);
    // Moved down, a window may reach past the screen's bottom: it shrinks to
    // what the strip leaves.
    if (!area.contains(WindowFrameGeometry(window)))
        window->setGeometry(FitWindowOnArea(window->geometry(), area, window));
}

namespace {

// Calls the function once, when the window has first been exposed.
class TExposedWatch : public QObject {
public:
    TExposedWatch(QWindow *window, std::function<void()> then) : QObject(window), then_(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            // After the exposure has been handled, not inside it.
            QTimer::singleShot(0, parent(), std::move(then_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

void PlaceWindowsBelowTheStrip(QWidget *centred)
{
    const int below = BelowTheStrip();
    if (centred && MainIDE->screen()) {
        const int screenWidth = MainIDE->screen()->geometry().width();
        centred->move((screenWidth - centred->width()) / 2, below);
        KeepBelowTheStrip(centred, below);
    }
    // Only windows the strip covers: one on another screen stays.
    const QRect strip = MainIDE->isWindow() ? WindowFrameGeometry(MainIDE)
                                            : QRect(MainIDE->mapToGlobal(QPoint(0, 0)), MainIDE->size());
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<TDockHostSite *>(window) && window->isVisible() && WindowFrameGeometry(window).intersects(strip))
            KeepBelowTheStrip(window, below);
    }
}

} // namespace

void PlaceWindowsWhenTheStripIsShown(QWidget *centred)
{
    if (!MainIDE)
        return;
    QWindow *strip = MainIDE->windowHandle();
    PlaceWindowsBelowTheStrip(centred);
    if (strip && !strip->isExposed()) {
        const QPointer<QWidget> window(centred);
        new TExposedWatch(strip, [window] { PlaceWindowsBelowTheStrip(window); });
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
