// History files on disk.
#include "files/HistoryFiles.h"

#include "core/WholeFileWriter.h"
#include "editor/ScriptFiles.h"

#include <QFile>
#include <QFileInfo>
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
    // The history holds everything the user typed: it is the program's own
    // file, which nobody else may read. Written whole or not at all.
    const TWriteFailure failure = append ? AppendWholeFile(fileName, data, TFileOwner::Program)
                                         : WriteWholeFile(fileName, data, TFileOwner::Program);
    if (failure && error)
        *error = *failure;
    return !failure;
}

QString HistoryBackupFile(const QString &historyFile, const QString &settingsFolder)
{
    const QString folder = historyFile.trimmed().isEmpty() ? settingsFolder
                                                           : QFileInfo(historyFile).absolutePath() + u'/';
    return folder + QStringLiteral("history_backup.hst");
}
