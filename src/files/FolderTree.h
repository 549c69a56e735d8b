// Walks of folder trees shared by the folder browser's path and archive
// actions and the path bar: every subfolder at every depth, and the direct
// subfolders of one folder. Links to folders are never entered, so a link
// that points back up its own tree cannot make a walk go round for ever.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Whether a walk enters hidden folders: searching and adding folders to
// Octave's path leave them out (a project's .git would put hundreds of
// folders on the path), archives keep everything the user selected.
enum class THiddenFolders { Skip, Include };

// Every subfolder of the folder at every depth, each once, parents before
// their children; the folder itself is not in the result, nor are hidden
// folders and what lies in them unless hidden says to include them.
QStringList CollectFolderTree(const QString &folder, THiddenFolders hidden = THiddenFolders::Skip);
// The same walk, telling after each found subfolder how many were found so
// far; the walk stops early (with what it found) when found answers false.
QStringList CollectFolderTree(const QString &folder, const std::function<bool(int found)> &found);

// The names of the folder's direct subfolders (links to folders included,
// as the user sees them), sorted.
QStringList ListSubfolders(const QString &folder);

// True when path is the folder itself or lies below it (canonical paths, so
// links and "..", or a different spelling, cannot hide it).
bool IsSameOrBelow(const QString &path, const QString &folder);
