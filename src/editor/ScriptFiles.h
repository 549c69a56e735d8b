// Window-free file logic of the script editor: reading and writing script
// text, the on-disk stamp that tells a changed file, the shown and proposed
// names, the forced extension of the save dialog and the recent-files list.
#pragma once

#include "platform/FileVersions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// How the lines of a script end; a file keeps the kind it was read with.
enum class TLineEnd { Lf, CrLf, Cr };

// How the bytes of a script spell its text; a file keeps the encoding it
// was read with, its byte order mark included.
enum class TTextEncoding { Utf8, Utf8Bom, Latin1, Utf16Le, Utf16Be };

struct TScriptText {
    // What the editor holds: UTF-8, except that the bytes of a UTF-8 file
    // that are not UTF-8 stay as they are (the editor shows each by its
    // value), so that writing the text back gives every byte it was read with.
    QByteArray EditorBytes;
    // The same text for readers without an editor; such bytes become
    // replacement characters here.
    QString Text;
    TLineEnd LineEnd = TLineEnd::Lf;
    TTextEncoding Encoding = TTextEncoding::Utf8;
};

// Reads a script: UTF-16 after its byte order mark; UTF-8 with or without a
// byte order mark (which is not part of the text), also when some bytes are
// not UTF-8 as long as others are UTF-8 characters beyond ASCII; else
// Latin-1. The line end is the first one of the text (Lf without any).
// Throws std::runtime_error naming the file and why when OpenRefusal
// refuses it, when it starts like UTF-16 but is not, or when it is UTF-32
// or UTF-16 without a byte order mark.
TScriptText ReadScriptText(const QString &path);

// Why the path is refused as a script before a tab is made for it: a pipe,
// socket or device (or a link to one) is never read, since reading a pipe
// waits for a writer. Empty when nothing speaks against it.
QString SpecialScriptRefusal(const QString &path);
// Why the path cannot be opened at all: missing, a folder, a pipe or device,
// or not readable. Empty when it can.
QString OpenRefusal(const QString &path);

// The encoding's name for the user.
QString EncodingName(TTextEncoding encoding);
// The first character of the editor's text that the encoding cannot spell,
// as the document's exact text holds it (a byte that is not UTF-8, pasted
// from a UTF-8 script, is a character of its own: see TDocumentText); empty
// when it spells them all.
QString FirstCharacterOutside(const QByteArray &editorBytes, TTextEncoding encoding);
// The question before a save that the file's encoding cannot spell: it names
// the file, the first character or byte it cannot hold and what changes when
// the whole file is written in UTF-8 instead. Empty when nothing needs asking.
QString CannotHoldQuestion(const QString &path, const QByteArray &editorBytes, TTextEncoding encoding);
// Writes the editor's text in the encoding, which must spell all of it,
// through a temporary file that replaces the target only when everything was
// written. False with *error set to the message for the user (naming the
// file) on failure; the old file is then untouched.
bool WriteScriptText(const QString &path, const QByteArray &editorBytes, TTextEncoding encoding, QString *error);

// What tells a file changed on disk; a missing file, a folder or a device
// has Exists false.
using TFileStamp = TFileVersion;
TFileStamp FileStampOf(const QString &path);

// The file name without folder and extension.
QString ScriptDisplayName(const QString &path);
// The name the save dialog proposes: from the first line, not a comment,
// that holds "function ", the function's name with ".m"; else currentPath.
QString ProposeScriptFileName(const QStringList &lines, const QString &currentPath);
// The chosen name after the save dialog's filter: 1 forces ".m", 2 forces
// ".sci", any other keeps the name as typed.
QString ForceScriptExtension(const QString &name, int filterIndex);
// The save dialog's filter that keeps the name's own extension: the reverse
// of ForceScriptExtension.
int ScriptFilterIndex(const QString &name);
// Moves an existing file to the end of the recent files (most recent last),
// dropping entries equal to it regardless of case; a missing file is ignored.
void AddfiletoPreviousFiles(QStringList &list, const QString &name);
// The recent-files menu: at most max entries, most recent first.
QStringList PreviousFilesMenuEntries(const QStringList &list, int max);
