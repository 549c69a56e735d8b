// Windows that the docking places (a layout's windows, windows grown by a
// drop, panels floated out) stay usable: large enough to grab, and on the
// area they may take with their frame, title bar included.
#pragma once

#include <QMargins>
#include <QRect>
#include <functional>

class QWidget;

// What the window system says of a window's frame, title bar included:
// nothing while it has not framed the window (before it is first shown).
// The window system's own answer; a test without one stands in for it.
using TWindowSystemFrame = std::function<QMargins(const QWidget &window)>;
TWindowSystemFrame &WindowSystemFrame();

// The frame the window has, or, while the window system has not framed it
// yet, the frame the program's windows on the screen have: the one it will
// get. Placing a window by its inside alone would put its title bar over
// what lies above it.
QMargins WindowFrameMargins(const QWidget *window);
// The window's bounds with that frame around them.
QRect WindowFrameGeometry(const QWidget *window);

// The bounds (of the window's inside, as setGeometry takes them) moved and
// shrunk as little as needed for the window's frame to lie on the area, and
// grown to the smallest window size.
QRect FitWindowOnArea(QRect bounds, QRect area, QWidget *window);
