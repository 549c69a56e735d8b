// Symbolic links as links: the file operations of the folder browser copy a
// link as a link (its own target text kept, relative or not) instead of
// following it, so a link into its own tree cannot make a copy endless.
#pragma once

#include <QString>

// Creates at target a link with the same target text as the link at source;
// false when source is no link or the link cannot be made.
bool CopySymbolicLink(const QString &source, const QString &target);
