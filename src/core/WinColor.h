// Colours as local.ini stores them: Windows colour values 0x00BBGGRR, where a
// value with the top bit set names a system colour. One converter to QColor.
#pragma once

#include <QColor>
#include <QtGlobal>

// A colour value as kept in settings (signed, as the file writes it).
using WinColor = qint32;

// The system button-face colour, the default of the editors' gutter.
constexpr WinColor clBtnFace = static_cast<WinColor>(0x8000000Fu);

// An RGB triple as a colour value.
constexpr WinColor WinRGB(int red, int green, int blue)
{
    return static_cast<WinColor>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

// Converts a colour value to a QColor; system colours go through the palette.
QColor WinColorToQColor(WinColor value);

// The colour value of a QColor (always a plain RGB value).
WinColor QColorToWinColor(const QColor &color);
