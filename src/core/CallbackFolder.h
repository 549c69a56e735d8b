// The callback folder of a connection: "scripts" + n in the settings folder,
// holding a copy of the program's Octave-side scripts and the relay, and the
// generated kelmoraserver.m that runs the relay for this interpreter. Reply
// files are accepted only from inside the current callback folder.
#pragma once

#include <QString>
#include <QStringList>

struct TCallbackInstall {
    // The new callback folder; empty when none could be created.
    QString Folder;
    // The folders to put on Octave's path, in this order: the last one ends
    // up first.
    QStringList PathFolders;
    // Empty when everything succeeded; the failure has been logged and shown.
    QString Error;

    // The addpath commands for PathFolders, quoted.
    QString AddPathCommand() const;
};

// Prepares a fresh callback folder for the interpreter that the link server
// was last started for, and makes it the session's callback folder.
TCallbackInstall InstallCallbackScript(const QString &scriptsFolder);

// Copies every plain file of source into target, overwriting; stops at the
// first failure, whose reason goes to *error.
bool CopyDirectoryFiles(const QString &source, const QString &target, QString *error = nullptr);

// The text of kelmoraserver.m: kelmoraserver(m,t) runs the relay with the
// process id, m and t, each quoted for the shell; asked for a result, it
// gives the relay's exit status.
QString KelmoraServerScript(const QString &relayPath, qint64 processId);

// The file exists and lies directly in the session's current callback folder
// (compared as canonical paths, so links and ".." cannot lead out of it).
bool IsInCallbackFolder(const QString &file);
