// Coordinates a layout saved on one work area carries over to another:
// each direction in proportion to that direction's extent. Either area
// empty or inverted leaves coordinates as they are.
#pragma once

#include "docking/TDockLayoutTreeNode.h"

#include <QRect>

struct TDockWorkAreaScale {
    TDockRect Source;
    QRect Target;

    static bool IsValid(const TDockRect &rect) { return rect.Left < rect.Right && rect.Top < rect.Bottom; }
    bool Scales() const;
    // Results stay far enough inside the int range for sizes taken from them.
    int X(int x) const;
    int Y(int y) const;
};
