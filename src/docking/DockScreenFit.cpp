// Fitting windows onto the screen.
#include "docking/DockScreenFit.h"

#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>

TWindowSystemFrame &WindowSystemFrame()
{
    static TWindowSystemFrame frame = [](const QWidget &window) {
        const QWindow *handle = window.windowHandle();
        return handle ? handle->frameMargins() : QMargins();
    };
    return frame;
}

QMargins WindowFrameMargins(const QWidget *window)
{
    const QMargins own = WindowSystemFrame()(*window);
    if (!own.isNull() || !window->isWindow() || (window->windowFlags() & Qt::FramelessWindowHint))
        return own;
    // The main window's, or else that of a panel's window on the screen:
    // all are plain windows, which the window system frames alike.
    const QWidget *main = DockMaster ? DockMaster->MainForm() : nullptr;
    if (main && main->window()->isVisible()) {
        const QMargins strip = WindowSystemFrame()(*main->window());
        if (!strip.isNull())
            return strip;
    }
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != window && other->isVisible() && qobject_cast<const TDockHostSite *>(other)) {
            const QMargins shown = WindowSystemFrame()(*other);
            if (!shown.isNull())
                return shown;
        }
    }
    return own;
}

QRect WindowFrameGeometry(const QWidget *window)
{
    return window->geometry().marginsAdded(WindowFrameMargins(window));
}

QRect FitWindowOnArea(QRect bounds, QRect area, QWidget *window)
{
    // The frame the window system adds (title bar included) stays on the
    // area as well. The window is created, not made native for good: a site
    // docked later would keep a window of its own inside the window it
    // joins, shown as a stray window, and floating again it would report
    // its old offset in there as its frame.
    window->createWinId();
    area = area.marginsRemoved(WindowFrameMargins(window));
    if (area.isEmpty())
        return bounds;
    bounds.setSize(bounds.size().expandedTo(TDockMaster::MinimumWindowSize).boundedTo(area.size()));
    bounds.moveLeft(std::clamp(bounds.left(), area.left(), area.left() + area.width() - bounds.width()));
    bounds.moveTop(std::clamp(bounds.top(), area.top(), area.top() + area.height() - bounds.height()));
    return bounds;
}
