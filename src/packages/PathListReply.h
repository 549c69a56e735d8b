// The reader of the search-path reply: one line of folders, each ended by a
// semicolon.
#pragma once

#include "core/FileUtilities.h"

#include <QByteArray>
#include <QStringList>


// The folders of the reply's first line, in order: text after the last
// semicolon is no entry, "." (the current folder) and the hidden folders
// (the program's own scripts and callback folders) are left out.
QStringList ParsePathList(const QByteArray &content, const QStringList &hidden);
