// The central directory of a zip archive, read from the file itself: how
// many entries the archive declares and the Unix type of each. The plug-in
// unpacker asks it before anything is written, because libarchive reads an
// entry whose type says "pipe" as a plain file (a courtesy to Info-ZIP's
// "zip -FI", which packs what flowed through a pipe).
#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

class QIODevice;

struct TZipDirectoryEntry {
    QByteArray Name;         // as stored
    quint32 UnixType = 0;    // the file-type bits of an entry made on Unix, else 0
};

// The entries in directory order, at most maxEntries + 1 of them (one more
// tells that there are too many). Nothing when the file holds no central
// directory that can be read.
std::optional<QList<TZipDirectoryEntry>> ReadZipDirectory(QIODevice &file, qsizetype maxEntries);

// A file type of an entry made on Unix that is neither a plain file, a
// folder nor a link: a pipe, a socket or a device.
bool IsSpecialUnixType(quint32 unixType);
