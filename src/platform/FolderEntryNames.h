// The names in a folder as the file system stores them, read without asking
// for anything else about each entry: the quick check whether a shown folder
// still holds the same entries.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Calls found with every entry's encoded name (QFile::encodeName), "." and
// ".." left out; stops early when found returns false. False when the folder
// cannot be read.
bool ForEachEntryName(const QString &folder, const std::function<bool(const QByteArray &name)> &found);
