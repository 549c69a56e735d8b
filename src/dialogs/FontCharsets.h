// The names of the font character-set numbers 0 to 255, as the settings
// store them (Editor_font's Charset).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Empty for a number without a name.
QString CharsetName(int charset);
// The named numbers' names in ascending number order.
QStringList CharsetNames();
std::optional<int> CharsetFromName(const QString &name);
