// The callback folder of a connection: "scripts" + n in the settings folder,
// holding a copy of the program's Octave-side scripts and the relay, and the
// generated kelmoraserver.m that runs the relay for this interpreter. Reply
// files are accepted only from inside the current callback folder.
#pragma once

#include <QString>
#include <QStringList>

// The empty folder of the callback folder where the requests run, away from
// the user's folder and from the program's own functions.
inline const QString RequestFolderName = QStringLiteral("requests");

struct TCallbackInstall {
    // The new callback folder; empty when none could be created.
    QString Folder;
    // The folders to put on Octave's path, in this order: the last one ends
    // up first.
    QStringList PathFolders;
    // Empty when everything succeeded; the failure has been logged and shown.
    QString Error;
    // The folder the Octave-side scripts run from: Folder, or the program's
    // own scripts folder when they could not be copied.
    QString Scripts;

    // The request step's entry (RequestStatement) and the refresh's mark
    // for this connection; empty when the step could not be written.
    QString EntryName;
    QString RefreshMark;

    // The addpath commands for PathFolders, quoted; a folder that addpath
    // would split at the path separator is left out (and was reported).
    QString AddPathCommand() const;
};

// Prepares a fresh callback folder for the interpreter that the link server
// was last started for, and makes it the session's callback folder in place
// of the previous one, which is deleted.
TCallbackInstall InstallCallbackScript(const QString &scriptsFolder);

// Copies every plain file of source into target, overwriting; stops at the
// first failure, whose reason goes to *error.
bool CopyDirectoryFiles(const QString &source, const QString &target, QString *error = nullptr);

// The text of kelmoraserver.m: kelmoraserver(m,t) runs the relay with the
// process id, m and t, each quoted for the shell; asked for a result, it
// gives the relay's exit status.
QString KelmoraServerScript(const QString &relayPath, qint64 processId);

// The text of the request step, the function entryName that every request
// calls (RequestStatement): it keeps Octave's current folder for
// Kelmora_leave and changes to folder, calling nothing but builtin on the
// way, unless Kelmora_staysafe found the current folder safe to stay in and
// neither it nor the path has changed since; then runs the request in its
// caller's workspace unless a variable there bears a name the request
// calls, and always changes back. Its file
// lies on the path under a name no folder or data file can know. Empty when
// folder cannot be quoted.
QString RequestStepScript(const QString &folder, const QString &entryName);
// The text of Kelmora_refreshmark.m, which gives the refresh's mark.
QString RefreshMarkScript(const QString &mark);

// The file exists and lies directly in the session's current callback folder
// (compared as canonical paths, so links and ".." cannot lead out of it).
bool IsInCallbackFolder(const QString &file);

// Replies are small text files; one beyond this is refused unread. A
// workspace dump takes some 60 bytes a variable, so this is over a million
// variables.
inline constexpr qint64 MaxReplyBytes = 64 * 1024 * 1024;
// The viewer's pages of numbers come as binary doubles: a page of the
// viewer's cap, 5000 x 5000 complex values, and its first line.
inline constexpr qint64 MaxViewerPageBytes = qint64(5000) * 5000 * 2 * 8 + 4096;
// The cap of the keyword's replies.
qint64 MaxReplyBytesOf(const QString &keyword);

// The names the Octave-side scripts give their reply files: "Kelmora_", a
// word, and ".reply", ".dump", ".names" or ".notice". The folder's scripts,
// kelmoraserver.m and the relay never match.
bool IsReplyFileName(const QString &fileName);

// Whether the keyword's handler may read (and then delete) the file: a file
// named as a reply, inside the callback folder, not beyond its keyword's cap.
// A file refused for its place or name is logged and left alone; one refused
// for its size is reported as a reply-file error and deleted.
bool AcceptReplyFile(const QString &keyword, const QString &file);
