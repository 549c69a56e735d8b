// Symbolic links as links: the file operations of the folder browser copy a
// link as a link and its archives store one as a link entry (its own target
// text kept, relative or not) instead of following it, so a link into its own
// tree cannot make a copy endless and a link out of the tree never brings
// its target's contents along.
#pragma once

#include <QString>
#include <optional>

// The link's own target text, as stored; nothing when path is no link or
// cannot be read.
std::optional<QString> ReadSymbolicLink(const QString &path);
// Creates at target a link with the same target text as the link at source;
// false when source is no link or the link cannot be made.
bool CopySymbolicLink(const QString &source, const QString &target);
