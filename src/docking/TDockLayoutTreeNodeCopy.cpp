// Copying a layout node from a live control: the one place where the
// window-free tree meets the windows.
#include "docking/TDockAnchoredControl.h"
#include "docking/TDockLayoutTreeNode.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Fullscreen is tested before maximized and maximized before minimized, so a window carrying
// several of these flags reports the first one found; minimized and maximized together give
// Maximized.
TDockWindowState WindowStateOf(const QWidget &window)
{
    const Qt::WindowStates states = window.windowState();
    if (states & Qt::WindowFullScreen)
        return TDockWindowState::Fullscreen;
    if (states & Qt::WindowMaximized)
        return TDockWindowState::Maximized;
    if (states & Qt::WindowMinimized)
        return TDockWindowState::Minimized;
    return TDockWindowState::Normal;
}

} // namespace

void TDockLayoutTreeNode::CopyFromControl(const QWidget &control)
{
    SetName(control.objectName());
    const QRect bounds = control.geometry();
    // QRect::right() is left + width - 1, so Right is built from the width to keep Right minus
    // Left equal to the widget's width: geometry at (10, 20) of 100 by 50 gives {10, 20, 110, 70}.
    SetBoundsRect({bounds.left(), bounds.top(), bounds.left() + bounds.width(), bounds.top() + bounds.height()});
    const auto *anchored = dynamic_cast<const TDockAnchoredControl *>(&control);
    SetAlign(anchored ? anchored->DockAlign() : TDockAlign::None);
    // Only a parentless window gets a window state, monitor and work area; a docked child is
    // stored as Normal and keeps its monitor and work area.
    if (!control.parentWidget() && control.isWindow()) {
        SetWindowState(WindowStateOf(control));
        QScreen *screen = control.screen();
        const QList<QScreen *> screens = QGuiApplication::screens();
        // indexOf gives -1 for a screen missing from the list, which the max turns into 0; without
        // a screen the work area is left unchanged.
        SetMonitor(screen ? static_cast<std::int32_t>(std::max<qsizetype>(0, screens.indexOf(screen))) : 0);
        if (screen) {
            const QRect area = screen->availableGeometry();
            SetWorkAreaRect({area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
        }
    } else {
        SetWindowState(TDockWindowState::Normal);
    }
    SetTabPosition(TDockTabPosition::Top);
    for (TDockAnchorSide side : DockAnchorSides) {
        const QWidget *target = anchored ? anchored->AnchorSide(side) : nullptr;
        // No anchor or the parent clears the side; a sibling gives its name; any other target
        // leaves the side's stored anchor as it was.
        if (!target || target == control.parentWidget())
            SetAnchors(side, QString());
        else if (target->parentWidget() == control.parentWidget())
            SetAnchors(side, target->objectName());
    }
}
