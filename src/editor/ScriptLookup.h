// Octave takes a script by its name alone, from its current folder first and
// then from its path, and dbstop takes no full path: before a script is run or
// a breakpoint is set or cleared, the Octave-side Kelmora_which tells which
// file Octave takes for the name. Only the script's own file goes ahead; for
// any other file, or none, the user chooses to change Octave's folder to the
// script's folder, to add that folder to the path, or to do nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The reply of Kelmora_which: one item a line.
struct TScriptLookupReply {
    QString Name;   // the script's name
    QString File;   // the script's file, as the editor holds it
    QString Found;  // the file Octave takes for the name; empty for none
};

enum class TScriptLookupAction { Run, ChangeFolder, AddToPath, Cancel };

// Nothing for a reply with fewer than two lines.
std::optional<TScriptLookupReply> ReadScriptLookupReply(const QByteArray &content);
// True when Octave's file is the script's own; Octave reports paths with
// symbolic links resolved.
bool IsSameScriptFile(const QString &file, const QString &found);
// Run for the script's own file; else the user's choice.
TScriptLookupAction DecideScriptLookup(const TScriptLookupReply &reply);
// The word Kelmora_which reads from its answer file.
QString ScriptLookupAnswer(TScriptLookupAction action);

// The handler of Kelmora_which: reads and deletes the reply and writes the
// answer beside it, in the callback folder, where the callback reads it once
// the relay returns.
void OnScriptLookup(const QString &replyFile);
