// Reading and writing history files: UTF-8 text, one entry per line, CR LF
// line ends; the backup file receives whole blocks appended.
#pragma once

#include <QString>
#include <QStringList>

QStringList LoadHistoryFile(const QString &fileName);
// Writes (or, with append, adds) the lines, whole or not at all; false with
// the message for the user (naming the file) on failure.
bool SaveHistoryLines(const QString &fileName, const QStringList &lines, bool append, QString *error);

// The backup file beside the history file; beside the settings folder's
// default when the history file has no name.
QString HistoryBackupFile(const QString &historyFile, const QString &settingsFolder);
