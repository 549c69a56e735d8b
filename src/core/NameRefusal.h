// A file or folder name that holds a control character (a line feed would end
// an Octave command early) is never sent; the user is told which one.
#pragma once

#include <QString>

// Logs the refusal and shows it in a warning box, the control characters
// written visibly so that the user can find the name.
void RefuseName(const QString &name);
