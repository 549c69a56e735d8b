// Which panel the user was in last: the one that held the keyboard focus or
// took a click last. A click on the ribbon takes the focus into the main
// window, so an action meant for the panel the user works in (the ribbon's
// Paste) asks here rather than who has the focus now. A click counts too: a
// panel's own tool buttons take no focus, yet the user is in that panel.
#pragma once

#include "app/ActionEnabling.h"

#include <functional>

class QObject;
class QWidget;

// Starts following the focus and the clicks into the panels; the watch ends
// with context. changed is called, later from the event loop, each time the
// user goes into another panel.
void WatchPanelFocus(QObject *context, std::function<void()> changed);
// The panel (one of the six) that the user was last in; before the focus or
// a click has entered one, or once that panel is gone, the console, where
// the user types.
QWidget *LastFocusedPanel();
// The same panel as the snapshot of the action states names it.
TPanelInUse LastPanelInUse();
