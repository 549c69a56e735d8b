// What Octave's ASCII load reads as it stands. The viewer's paste and the
// text import both hand Octave a text file to load that way; text it would
// misread is refused before anything is sent.
#pragma once

#include <QString>

// Real numbers (NaN, NA and Inf included) separated by blanks, tabs or
// commas, one row a line, and at least one of them. Complex numbers or a
// semicolon would load as other numbers, or fewer of them, without any error.
bool IsAsciiNumberText(const QString &text);

// Whether every whole number in the text is one a double holds exactly, at
// most 2^53 in magnitude: the load reads doubles, so a larger one would
// reach a 64-bit integer variable as a neighbouring number.
bool HoldsOnlyExactIntegers(const QString &text);
