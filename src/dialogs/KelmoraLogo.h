// The program's logo, drawn by the program itself, for the splash window,
// the about box and the window icon.
#pragma once

#include <QPixmap>

QPixmap KelmoraLogo(int size);
