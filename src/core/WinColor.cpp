// Windows colour values and their palette mapping.
#include "core/WinColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// The Windows system colour indices we meet in settings, by palette role.
QPalette::ColorRole RoleOfSystemColor(int index)
{
    switch (index) {
    case 5: return QPalette::Base;              // window background
    case 8: return QPalette::Text;              // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;           // button face
    case 17: return QPalette::PlaceholderText;  // grey text
    case 18: return QPalette::ButtonText;
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;
    }
}

} // namespace

QColor WinColorToQColor(WinColor value)
{
    const auto bits = static_cast<quint32>(value);
    if (bits & 0x80000000u) {
        const QPalette palette = QGuiApplication::palette();
        return palette.color(RoleOfSystemColor(static_cast<int>(bits & 0xFFu)));
    }
    return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

WinColor QColorToWinColor(const QColor &color)
{
    return WinRGB(color.red(), color.green(), color.blue());
}
