// The reader of the search-path reply: one line of folders, each ended by a
// semicolon, and the comparison of folders as the search-path window and
// the user folders need it.
#pragma once

#include <QByteArray>
#include <QStringList>

// The folder with "." and ".." resolved and without a final separator (the
// root keeps its one).
QString NormalizedFolder(const QString &folder);
bool SameFolder(const QString &a, const QString &b);
// The first entry naming the same folder, -1 for none.
qsizetype IndexOfFolder(const QStringList &folders, const QString &folder);

// The folders of the reply's first line, in order: text after the last
// semicolon is no entry, "." (the current folder) and the hidden folders
// (the program's own scripts and callback folders) are left out.
QStringList ParsePathList(const QByteArray &content, const QStringList &hidden);
