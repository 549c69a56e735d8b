// Small file and text helpers shared by the panels: folder names compared
// as folders, whether a reply file can be read, file names with a forced extension, fields of a separated line and
// the sort of key and value pairs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <span>
#include <utility>

class QFileInfo;

// The folder with a separator at its end (added only when missing).
QString WithTrailingSeparator(const QString &folder);

// The folder with "." and ".." resolved and without a final separator (the
// root keeps its one).
QString NormalizedFolder(const QString &folder);
bool SameFolder(const QString &a, const QString &b);
// The first entry naming the same folder, -1 for none.
qsizetype IndexOfFolder(const QStringList &folders, const QString &folder);

// A pipe, socket or device (not a link to one: a link is an entry of its
// own). Never opened as data: opening a pipe waits for a writer for ever.
bool IsSpecialFile(const QFileInfo &info);

// The first bytes of a file, read without reading the rest: a file of one
// huge line must cost no more than its head. Cut tells that more follows.
struct TFileHead {
    QByteArray Bytes;
    bool Cut = false;
};
// At most maxBytes from the start of a regular file (a link to one counts);
// nothing when it is none or cannot be read.
std::optional<TFileHead> ReadFileHead(const QString &name, qint64 maxBytes);

// The program's own folders (settings, callback folders) and the files it
// keeps there hold the user's commands and data: nobody else may enter or
// read them. The owner keeps the rights he had; false when the change failed.
bool MakeFolderPrivate(const QString &folder);
bool MakeFilePrivate(const QString &file);

// The file exists, is readable and opens for reading. Never throws.
bool CanOpenFile(const QString &name);
// The same tests; kept apart because the viewer replies ask this one.
bool FileIsUsable(const QString &name);

// The path with its file name's extension replaced by (or given) ext, which
// comes without a dot: "x.old.csv" with "txt" gives "x.old.txt", "x" gives "x.txt".
QString ForceFileExtension(const QString &path, const QString &ext);

// Field n (from 1) of the text split at the separator; an empty text or an n
// below 1 or past the last field gives an empty text.
QString GetField(const QString &separator, const QString &text, int n);

// Sorts the pairs by ascending key (a Shell sort: equal keys may change order).
using TKeyValuePair = std::pair<qint64, qint64>;
void SortPairsByKey(std::span<TKeyValuePair> pairs);
