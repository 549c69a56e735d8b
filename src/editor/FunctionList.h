// The functions of a script as the panel's "Show functions" drop-down lists
// them ("12 : foo "), and the line an item leads back to.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

QStringList FunctionListCaptions(const QStringList &lines);
// The 1-based line of an item's caption; nothing when it names none.
std::optional<int> FunctionItemLine(const QString &caption);
