// Whether a folder's entries can have changed since they were last read,
// asked without reading them: adding, removing or renaming an entry moves the
// folder's modification time forward. When that time is what it was when the
// entries were read, and the reading came well after it (so that a later
// change could not fall into the same tick of a coarse clock), the entries
// are the same.
#pragma once

#include <QDateTime>
#include <QString>

class TFolderStamp {
public:
    // Taken right before the folder's entries are read.
    static TFolderStamp Take(const QString &folder);
    // The folder (by the same text) holds the entries read after the stamp
    // was taken.
    bool Unchanged(const QString &folder) const;

private:
    QString folder_;
    QDateTime modified_;
    QDateTime takenAt_;
};
