// The small pictures of the variable list (one per kind of class) and the
// tick boxes of the load selection, drawn in code.
#pragma once

#include <QIcon>

// The picture of a variable-list image index (TVariableImage).
QIcon VariableIcon(int image);
QIcon TickIcon(bool ticked);
