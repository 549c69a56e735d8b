// Which panel the user was in last: the one that held the keyboard focus or
// took a click last. A click on the ribbon takes the focus into the main
// window, so an action meant for the panel the user works in (the ribbon's
// Paste) asks here rather than who has the focus now. A click counts too: a
// panel's own tool buttons take no focus, yet the user is in that panel.
#pragma once

class QObject;
class QWidget;

// Starts following the focus and the clicks into the panels; the watch ends
// with context.
void WatchPanelFocus(QObject *context);
// The panel (one of the six) that the user was last in; none before the
// focus or a click has entered one, or once that panel is gone.
QWidget *LastFocusedPanel();
