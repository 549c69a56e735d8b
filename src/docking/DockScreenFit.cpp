// Fitting windows onto the screen.
#include "docking/DockScreenFit.h"

#include "docking/TDockMaster.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>

QRect FitWindowOnArea(QRect bounds, QRect area, QWidget *window)
{
    // The frame the window system adds (title bar included) stays on the
    // area as well. The window is created, not made native for good: a site
    // docked later would keep a window of its own inside the window it
    // joins, shown as a stray window, and floating again it would report
    // its old offset in there as its frame.
    window->createWinId();
    if (const QWindow *handle = window->windowHandle())
        area = area.marginsRemoved(handle->frameMargins());
    if (area.isEmpty())
        return bounds;
    bounds.setSize(bounds.size().expandedTo(TDockMaster::MinimumWindowSize).boundedTo(area.size()));
    bounds.moveLeft(std::clamp(bounds.left(), area.left(), area.left() + area.width() - bounds.width()));
    bounds.moveTop(std::clamp(bounds.top(), area.top(), area.top() + area.height() - bounds.height()));
    return bounds;
}
