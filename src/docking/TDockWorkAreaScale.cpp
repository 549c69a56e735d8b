/*
 * Carries a point from the saved work area Source onto Target linearly, per axis; X and Y return
 * it unchanged unless Scales holds, and each scaled result is clamped to a quarter of the int
 * range.
 */
#include "docking/TDockWorkAreaScale.h"

#include <algorithm>
#include <limits>

namespace {

int Saturated(qint64 value)
{
    constexpr qint64 limit = std::numeric_limits<int>::max() / 4;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

int Scale(int value, qint64 sourceFrom, qint64 sourceTo, int targetFrom, int targetExtent)
{
    // For example, Source 0..200 onto Target left 100, width 400 sends 50 to 50 * 400 / 200 + 100
    // = 200.
    return Saturated((value - sourceFrom) * targetExtent / (sourceTo - sourceFrom) + targetFrom);
}

} // namespace

bool TDockWorkAreaScale::Scales() const
{
    return IsValid(Source) && Target.width() > 0 && Target.height() > 0;
}

int TDockWorkAreaScale::X(int x) const
{
    return Scales() ? Scale(x, Source.Left, Source.Right, Target.left(), Target.width()) : x;
}

int TDockWorkAreaScale::Y(int y) const
{
    return Scales() ? Scale(y, Source.Top, Source.Bottom, Target.top(), Target.height()) : y;
}
