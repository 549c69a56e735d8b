// The reader of the search-path reply: one folder a line.
#pragma once

#include "core/FileUtilities.h"

#include <QByteArray>
#include <QStringList>

// The folders of the reply, in order: empty lines, "." (the current folder)
// and the hidden folders (the program's own scripts and callback folders)
// are left out.
QStringList ParsePathList(const QByteArray &content, const QStringList &hidden);
