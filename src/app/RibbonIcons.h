// The icons of the actions, drawn by the program itself: a tile in the
// colour of the action's category with the action's glyph on it, so that
// every button of the ribbon, the top bar and the menus looks alike.
#pragma once

#include <QIcon>

struct TActionDef;

QIcon ActionIcon(const TActionDef &def);
