// Octave looks for a function in its current folder before its path and even
// before its built-ins, and its own library functions call each other, so no
// list of names could keep a folder's files out of the program's requests.
// Each request therefore leaves the user's folder first: it runs as
// RequestStatement, which changes to the private callback folder, runs the
// request there and changes back. Only the few names that step looks up
// before it has left the folder can still be replaced by a folder's file; a
// folder holding one is told by the guard, and requests are held there.
#pragma once

#include <QString>
#include <QStringList>

// The names Octave looks up in the user's folder for a request: the step's
// entry and the check after a script lookup (autoloaded, called without
// arguments: only a class folder of their name comes before the autoload),
// and builtin, which the entry calls with text arguments (a file of that
// name, its class folder, or a method of the class char comes first).
const QStringList &RequestStepNames();

// The request as one line that runs it with the callback folder as Octave's
// current folder and leaves the user's folder, workspace and ans as they
// were, also when the request fails. Each line of a request of several lines
// becomes such a line.
QString RequestStatement(const QString &request);

// The files in folder that Octave would take for one of RequestStepNames,
// by name; empty when the folder holds none or is empty text.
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
