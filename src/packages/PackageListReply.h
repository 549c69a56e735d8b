// The reader of the installed-packages reply: the package count on the first
// line, then sixteen lines a package, one field each, in the list's column
// order.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// Fields of one installed package, in column order; the two flag fields
// (autoload, loaded) already read "Yes", "No" or "Undefined".
using TInstalledPackage = QStringList;

constexpr int PackageFieldCount = 16;

// "1" -> "Yes", "0" -> "No", "-1" -> "Undefined", any other text unchanged.
QString PackageFlagText(const QString &field);

// The packages of a reply; raises EReplyFileError when the count is not a
// number, disagrees with the records, or the last record is cut short.
QList<TInstalledPackage> ParsePackageList(const QByteArray &content);
