// The one way commands reach the interpreter: SendToOctave writes a line to
// the standard input of the console's process; the request routines build
// each shared command from the command catalogue, with every name quoted.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

struct TCallbackInstall;

// The interpreter's standard input as the senders see it. The console panel
// installs its process; tests install a recorder.
class TOctaveInput {
public:
    virtual ~TOctaveInput() = default;
    virtual bool IsRunning() const = 0;
    virtual void Write(const QByteArray &bytes) = 0;
    // The interpreter's process id; 0 when there is none to ask about.
    virtual qint64 ProcessId() const { return 0; }
    // Bytes written but not yet handed to the interpreter.
    virtual qint64 BytesToWrite() const { return 0; }
    // The interpreter, or a program it started (a system() child inherits
    // its input, grandchildren too), has read every line written and waits
    // for the next one; true where the system cannot tell (a request then
    // may find lines typed ahead of it, and a change of folder among them).
    virtual bool WaitsForInput() const;
    // The interpreter waits at a prompt of its own (not in a program's read
    // of its input) with nothing written since it showed it: a request
    // written now is read by Octave itself. Where the system cannot tell,
    // OctaveReadsInput.
    virtual bool AtOwnPrompt() const { return OctaveReadsInput(); }

protected:
    // Octave itself waits for the next line, and no program it started
    // reads the same input: a line written now is Octave's. True where the
    // system cannot tell Octave's read.
    bool OctaveReadsInput() const;
};

// Installs the input the senders write to (nullptr: none, sends are dropped).
void SetOctaveInput(TOctaveInput *input);
TOctaveInput *OctaveInput();

// Writes the text and a line feed (unless it ends with one); dropped while no
// interpreter runs. It goes at once while the interpreter waits for input
// and no request waits to be sent, or while a program of the user's reads
// its input (the text is its answer and goes past waiting requests, which
// never go there). While the interpreter runs, or at its own prompt behind
// waiting requests, the text waits and keeps its order; it goes the next
// time the interpreter waits.
void SendToOctave(const QString &text);
// Sends a request of the program's own (a callback, or a command sent
// without the user asking) as a RequestStatement, which runs it in the
// callback folder past the user's variables (sent as it is before the
// interpreter knows the step, SendSetUp, while it is still in the program's
// own folder). A request goes only while the interpreter waits at its own
// prompt with nothing typed ahead of it (AtOwnPrompt); otherwise it waits,
// in order, for SendWaitingRequests (true). Held (false, or dropped when it
// was waiting) while Octave's current folder, or the folder the program
// last sent it to (until Octave is seen there), holds files that Octave
// would take for the step itself.
bool SendRequest(const QString &text);
// Sends what waits, as far as the interpreter waits at its own prompt; while
// a program reads input, the first line the user typed goes to it past the
// requests. The output poll calls it.
void SendWaitingRequests();
// Some request waits to be sent.
bool RequestsWaiting();
// A command the program builds for the user from its own templates (the
// variable list's edits, paths, packages, the console's format): sent like
// SendRequest, so that it runs in the callback folder, but the user is told
// each time it is held, and with refresh the workspace is refreshed at the
// next prompt. False when not sent. What the user wrote and runs as typed
// goes through SendToOctave instead, in the user's folder as in Octave.
bool SendActionRequest(const QString &text, bool refresh = true);
// The set-up of a fresh interpreter, sent while its current folder is the
// program's own: the callback folder on the path, with the connection's
// request step and refresh mark. Requests go from here on; those waiting
// for an earlier interpreter are dropped.
void SendSetUp(const TCallbackInstall &install);
// Where the note goes that says once why requests are held (the console).
void SetRequestsHeldNotice(std::function<void(const QString &note)> notice);
// Sets RefreshAtPrompt to the flag (clearing a pending refresh), then sends.
void SendToOctaveWaiting(const QString &text, bool refresh);
bool IsOctaveRunning();
// Installs what shows a command in the console as if the user had typed it
// (an empty function: nothing is shown). The console panel installs it.
void SetCommandEcho(std::function<void(const QString &)> echo);
// A command the user gave through another window (running a script): the
// console shows shown as the typed command, text is what goes to the
// interpreter, and the workspace is refreshed at the next prompt. The text
// calls the program's own functions, so it is held like a request (the user
// is told why each time); false when not sent.
bool SendToOctaveShown(const QString &shown, const QString &text);
// Sends a command that holds its own RequestStatement, held like a request;
// false when not sent.
bool SendStepped(const QString &text);

// The workspace refresh; false when held.
bool RefreshVariables();
void RequestOctaveVersion();
void RequestOctaveConfig();
void RequestPathList();
void RequestPackageList();
void RequestPackageDescriptions();

// The folder ready for a single-quoted addpath argument, or nothing: a name
// with a control character or with the path separator (which addpath would
// split it at) is refused with a message saying which.
std::optional<QString> QuotedPathFolder(const QString &folder);

// The routines that place a name in a command send nothing, log the name and
// return false when it holds a control character; the path commands are
// requests, false also when held.
bool AddPath(const QString &folder);
bool RemovePath(const QString &folder);
// Changes Octave's folder as a request (the workspace is refreshed at the
// next prompt); sends only when the folder exists.
bool ChangeDirectory(const QString &folder);
// Changes Octave's folder to the parent of its current one.
void GoUpOneFolder();
// One of the names of the console's number formats ("short", "long e", ...).
bool SetOutputFormat(const QString &name);
// Puts the existing user folders on the path, the first one ending first;
// folders that no longer exist leave the list.
void AddUserPaths(bool quiet);
bool UninstallPackage(const QString &name);
// The autoload choice goes into the command only for an interpreter whose
// version (OctaveVersion) still supports it.
bool InstallPackage(const QString &file, bool resolveDependencies, bool global, bool autoLoad, bool verbose);
// True for an Octave version ("6.4.0") whose pkg still takes -auto/-noauto.
bool PackageAutoloadSupported(const QString &octaveVersion);
