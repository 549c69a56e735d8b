// Windows that the docking places (a layout's windows, windows grown by a
// drop, panels floated out) stay usable: large enough to grab, and on the
// area they may take with their frame, title bar included.
#pragma once

#include <QRect>

class QWidget;

// The bounds (of the window's inside, as setGeometry takes them) moved and
// shrunk as little as needed for the window's frame to lie on the area, and
// grown to the smallest window size.
QRect FitWindowOnArea(QRect bounds, QRect area, QWidget *window);
