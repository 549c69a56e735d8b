// Which panel held the keyboard focus last. A click on the ribbon takes the
// focus into the main window, so an action meant for the panel the user
// works in (the ribbon's Paste) asks here rather than who has the focus now.
#pragma once

class QObject;
class QWidget;

// Starts following the focus into the panels; the watch ends with context.
void WatchPanelFocus(QObject *context);
// The panel (one of the six) that the focus was last inside; none before the
// focus has entered one, or once that panel is gone.
QWidget *LastFocusedPanel();
