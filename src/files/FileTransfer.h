// The file work behind a paste from the file clipboard and behind the
// browser's delete: copying and moving lists of files and folders into a
// folder under free copy names, whole folder trees with their time stamps
// and empty subfolders, links copied and deleted as links. Pipes, sockets and
// devices are never opened: they are left out and named. Failures are
// gathered as one line per entry for a single message at the end.
#pragma once

#include <QString>
#include <QStringList>

// The first free name for a copy at target: the target itself when nothing is
// there; for a file "a.txt" then "a_copy.txt", "a_copy (1).txt", ...; for a
// folder "data_copy", "data_copy (1)", ...
QString UniqueCopyName(const QString &target);

// What a paste tells the user at its end.
struct TTransferReport {
    QString Failures;     // one line per entry that failed
    QStringList Skipped;  // the pipes, sockets and devices left out
};

// Copies the folder tree to target (created when missing): every file with
// its modification time, every subfolder (empty ones too) and every link as
// a link; pipes, sockets and devices are added to skipped instead. True when
// every other entry was copied.
bool CopyFolder(const QString &source, const QString &target, QStringList &skipped);

// Copies each entry into the destination under UniqueCopyName. Failed
// entries add a line to the report's failures; the others go on. True when
// none failed (left out special files are no failure).
bool CopyFileList(const QStringList &paths, const QString &destination, TTransferReport &report);
// As CopyFileList; the source of an entry is deleted only when its own copy
// succeeded in full, nothing of it left out.
bool MoveFileList(const QStringList &paths, const QString &destination, TTransferReport &report);

// Deletes a file, a link (never what it points to) or a folder with all its
// contents (links inside removed as links). True when the entry is gone.
bool DeleteEntry(const QString &path);
