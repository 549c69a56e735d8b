// Octave looks for a function in its current folder before its path and even
// before its built-ins. The program's own requests (the workspace refresh
// after every prompt, the viewer and package replies, the start-up commands)
// call the Octave-side callbacks and the functions those call; in a folder
// holding a file by one of those names a request would run the folder's file.
// The guard tells such a folder, and the senders hold their requests there.
#pragma once

#include <QString>
#include <QStringList>

// Every function the program's own requests may call in Octave: the callbacks
// shipped in the scripts folder, kelmoraserver, every function those call and
// every function of the commands the program sends by itself.
const QStringList &RequestFunctionNames();

// The files in folder that Octave would take for one of RequestFunctionNames
// (scripts, compiled functions, class folders that could hold methods for
// them), by name; empty when the folder holds none or is empty text. Looks
// only for those names, so a folder of any size costs the same.
QStringList FilesShadowingRequests(const QString &folder);

// Decides for each request whether it may be sent, and tells the user once
// per stay in a folder why requests are held there.
class TRequestGuard {
public:
    // True when requests may run in every one of folders (empty texts are
    // skipped). When not, and the first refusing folder is not the one last
    // noted (or always, with retell: the user asked for something and is
    // owed an answer), *note receives the text to show the user.
    bool Allows(const QStringList &folders, QString *note, bool retell = false);

private:
    QString heldIn_;
};
