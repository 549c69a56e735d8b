// What tells one version of a file on disk from another, and what a new
// version written beside the old one must take over from it (mode, owner).
#pragma once

#include <QString>
#include <QtGlobal>

// A save that writes a new file and renames it over the old one gives a new
// file number even when size and time come out equal; a program that writes
// in place changes the time, to the nanosecond where the file system keeps it.
struct TFileVersion {
    bool Exists = false;
    qint64 ModifiedNs = 0;
    qint64 Size = 0;
    quint64 Device = 0;
    quint64 FileNumber = 0;
    bool operator==(const TFileVersion &) const = default;
};

// Follows links; Exists is false for anything that cannot be looked at.
TFileVersion FileVersionOf(const QString &path);

// Gives the open file (by its handle) the mode of the file at path, its
// special bits included, and its owner and group where this program may set
// them (as the administrator; a group the user belongs to). False when the
// file at path cannot be looked at or the mode cannot be set.
bool TakeModeAndOwner(int handle, const QString &path);
