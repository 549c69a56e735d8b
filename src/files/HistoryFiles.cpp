// History files on disk.
#include "files/HistoryFiles.h"

#include "core/FileUtilities.h"
#include "editor/ScriptFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

// A history written by another program may be Latin-1: read as such, its
// accented characters survive the save at exit instead of becoming
// replacement characters.
QStringList LoadHistoryFile(const QString &fileName)
{
    QString text;
    try {
        text = ReadScriptText(fileName).Text;
    } catch (const std::runtime_error &) {
        return {};
    }
    text.remove(u'\r');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool SaveHistoryLines(const QString &fileName, const QStringList &lines, bool append, QString *error)
{
    QByteArray data;
    for (const QString &line : lines)
        data += line.toUtf8() + "\r\n";
    // The history holds everything the user typed: nobody else may read it.
    if (append) {
        QFile file(fileName);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(data) == data.size()) {
            MakeFilePrivate(fileName);
            return true;
        }
        if (error)
            *error = file.errorString();
        return false;
    }
    // Written whole or not at all: a failed save keeps the old file.
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit()) {
        MakeFilePrivate(fileName);
        return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}

QString HistoryBackupFile(const QString &historyFile, const QString &settingsFolder)
{
    const QString folder = historyFile.trimmed().isEmpty() ? settingsFolder
                                                           : QFileInfo(historyFile).absolutePath() + u'/';
    return folder + QStringLiteral("history_backup.hst");
}
