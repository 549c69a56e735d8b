// Octave looks for a function in its current folder before its path and even
// before its built-ins, and its own library functions call each other, so no
// list of names could keep a folder's files out of the program's requests.
// A name is looked up among the user's variables before any function too, and
// a data file can bring a variable of any name, a function handle included.
// Each request therefore goes as RequestStatement: one command-syntax call of
// the connection's entry, whose name carries a random part that no data file
// or folder can hold. The entry leaves the user's folder for the private
// callback folder, runs the request in a function of that folder, reads and
// sets the user's variables the request marks by their names, unless a
// variable or a function of a stopped file answers in the user's workspace
// for a name that listing or clearing them calls (it is then held, and the
// console says so), and changes back. A folder found to hold nothing Octave
// could take for a function it knows is not left while it and the path stay
// as they were. Only builtin, with texts as its arguments, is looked up
// before the entry has left the folder or found it may stay: a folder
// holding a file that Octave would take for it is told by the guard, and
// requests are held there.
#pragma once

#include <QString>
#include <QStringList>

// The names Octave looks up in the user's folder for a request: builtin,
// which the entry calls with text arguments (a file of that name, its class
// folder, or a method of the class char comes first).
const QStringList &RequestStepNames();

// The entry's name for the connection: "Kelmora_enter_" and a random word.
QString NewRequestEntryName();
// The entry the requests call from now on (set when an interpreter is told
// of it); "Kelmora_enter" before any.
void SetRequestEntryName(const QString &name);
QString RequestEntryName();

// What the workspace refresh writes right before the interpreter's prompt
// that answers it (a terminal ignores it): an escape sequence holding a
// random word of the connection, which output cannot forge.
QString NewRefreshPromptMark();
void SetRefreshPromptMark(const QString &mark);
QString RefreshPromptMark();

// What the interpreter's main prompt begins with for the connection (PS1
// holds it; a terminal ignores it): an escape sequence of its own kind with a
// random word. Only Octave's own prompt carries it; a program's prompt, even
// one of the same text, does not.
QString NewMainPromptMark();
void SetMainPromptMark(const QString &mark);
QString MainPromptMark();
// What the main prompt ends with for the connection: the same word in a mark
// of its own kind. What Octave prints between the two is its prompt, as it
// decoded PS1's escapes.
QString MainPromptEndMark();
// PS1 for a prompt (its text as written in a single-quoted Octave string):
// the connection's two marks around it, written for that string. A
// backslash that ends the prompt is doubled when it would take the end
// mark's first character for an escape; it shows the same.
QString MarkedPrompt(const QString &prompt);
// The mark written for an Octave string (single- or double-quoted, and
// PS1's own decoding): its control characters as octal escapes.
QString OctalEscaped(const QString &mark);

// Every name the request templates call, sorted.
const QStringList &RequestTemplateNames();

// A request's code runs where none of the user's variables is seen; the
// variables it acts on are marked in its text, and only the entry reads,
// sets and clears them in the user's workspace, by their names.
enum class TWorkspaceUse { Read, Write, Change, Clear };
// The reference (x, s.f{2}, a(3)) with its variable marked for use; a
// variable marked Clear is cleared after the code ran, in its place the code
// holds nothing.
QString WorkspaceName(const QString &reference, TWorkspaceUse use);
// In place of a statement: clear all, after the code ran.
QString WorkspaceClearAll();
// In place of a statement: clear the user's variables (only), after the code
// ran.
QString WorkspaceClearVariables();
// The listing of the user's variables, as whos gives it.
QString WorkspaceListing();
// Before an expression giving a structure: a variable of the user's is set
// for each of its fields.
QString WorkspaceSpread();
// The prompt calls name after the request's statement: nothing more of the
// line runs unless Octave's own function answers for name there.
QString PromptCalls(const QString &name);
// The workspace refresh, its listing marked.
QString RefreshRequest();
// The request as the user's prompt would run it, marks taken out (before
// the interpreter knows the entry).
QString PlainRequest(const QString &request);

// The request as one line that runs it with the callback folder as Octave's
// current folder and leaves the user's folder, workspace and ans as they
// were, also when the request fails. Each line of a request of several lines
// becomes such a line.
QString RequestStatement(const QString &request);
// A condition for the user's prompt that is true once after a
// Kelmora_which of a request was answered "run".
QString RequestWhichOkCondition();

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
