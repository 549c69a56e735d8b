// Reading and writing history files: one entry per line, CR LF line ends
// unless the file read had others; the backup file receives whole blocks
// appended. A file is written back with every byte of the lines read from
// it as it was: a line that is not UTF-8 text (a hand edit, another tool, a
// crash) keeps its bytes instead of being re-encoded with its neighbours.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class THistoryLines;

struct THistoryFileText {
    QStringList Lines;       // as the panel shows them
    QList<QByteArray> Kept;  // per line: the bytes read, line end included, where the text would not give them back
    QByteArray LineEnd;      // the file's own; CR LF when it has none
};

// The lines of a history file; nothing, with the message for the user, when
// it cannot be read.
std::optional<THistoryFileText> ReadHistoryFile(const QString &fileName, QString *error);

// The file's content: each line as it was read, or its text in UTF-8, each
// ended by lineEnd; the last line read without a line end keeps it so
// unless endLastLine.
QByteArray HistoryFileBytes(const THistoryLines &lines, const QByteArray &lineEnd, bool endLastLine);
// Writes (or, with append, adds) the lines, whole or not at all; false with
// the message for the user (naming the file) on failure.
bool SaveHistoryLines(const QString &fileName, const THistoryLines &lines, bool append, QString *error,
                      const QByteArray &lineEnd = QByteArrayLiteral("\r\n"));

// The file the history is read from at start: the setting, or the settings
// folder's history.hst when the setting has no name.
QString HistoryFileToRead(const QString &setting, const QString &settingsFolder);

// Where the lines go at exit: the file read at start when the setting still
// names it, else a file that does not exist yet; a file that exists and was
// not read is never written over. Ask: the user chooses with the save
// dialog.
struct THistorySaveTarget {
    QString File;
    bool Ask = false;
};
THistorySaveTarget HistorySaveTarget(const QString &setting, const QString &settingsFolder,
                                     const QString &readAtStart);

// The backup file beside the history file; beside the settings folder's
// default when the history file has no name.
QString HistoryBackupFile(const QString &historyFile, const QString &settingsFolder);
