// History files on disk.
#include "files/HistoryFiles.h"

#include "core/WholeFileWriter.h"
#include "core/kelmorastrings.h"
#include "editor/ScriptFiles.h"
#include "files/THistoryLines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

const QString DefaultName = QStringLiteral("history.hst");

// A line that is not UTF-8 is shown as Latin-1, as a history written by an
// older tool usually is; control characters (a NUL would end the editor's
// text there) show as replacement characters.
QString ShownText(QByteArrayView content)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(content);
    if (utf8.hasError())
        text = QString::fromLatin1(content);
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F))
            c = QChar::ReplacementCharacter;
    }
    return text;
}

QByteArray LineEndOf(const QByteArray &bytes)
{
    const qsizetype end = bytes.indexOf('\n');
    return end > 0 && bytes.at(end - 1) == '\r' ? QByteArrayLiteral("\r\n")
           : end >= 0                           ? QByteArrayLiteral("\n")
                                                : QByteArrayLiteral("\r\n");
}

// True also for a file that is empty or cannot be read: then there is no
// line to run into.
bool EndsWithLineEnd(const QString &fileName)
{
    QFile file(fileName);
    char last = '\n';
    if (file.open(QIODevice::ReadOnly) && file.size() > 0 && file.seek(file.size() - 1))
        file.getChar(&last);
    return last == '\n';
}

bool SameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

std::optional<THistoryFileText> ReadHistoryFile(const QString &fileName, QString *error)
{
    const QString refusal = SpecialScriptRefusal(fileName);
    QFile file(fileName);
    if (!refusal.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = refusal.isEmpty() ? rsScriptNotRead.arg(fileName, file.errorString()) : refusal;
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = rsScriptNotRead.arg(fileName, file.errorString());
        return std::nullopt;
    }
    THistoryFileText read;
    read.LineEnd = LineEndOf(bytes);
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype newline = bytes.indexOf('\n', start);
        const qsizetype next = newline < 0 ? bytes.size() : newline + 1;
        const QByteArray raw = bytes.mid(start, next - start);
        QByteArrayView content(raw);
        if (content.endsWith('\n'))
            content.chop(1);
        if (content.endsWith('\r'))
            content.chop(1);
        const QString shown = ShownText(content);
        read.Lines << shown;
        read.Kept << (shown.toUtf8() + read.LineEnd == raw ? QByteArray() : raw);
        start = next;
    }
    return read;
}

QByteArray HistoryFileBytes(const THistoryLines &lines, const QByteArray &lineEnd, bool endLastLine)
{
    QByteArray data;
    const qsizetype count = lines.Lines().size();
    for (qsizetype i = 0; i < count; ++i) {
        const QByteArray &kept = lines.Kept(i);
        if (kept.isNull()) {
            data += lines.Lines()[i].toUtf8() + lineEnd;
            continue;
        }
        data += kept;
        if (!kept.endsWith('\n') && (endLastLine || i + 1 < count))
            data += lineEnd;
    }
    return data;
}

bool SaveHistoryLines(const QString &fileName, const THistoryLines &lines, bool append, QString *error,
                      const QByteArray &lineEnd)
{
    QByteArray data = HistoryFileBytes(lines, lineEnd, append);
    // Appended to a file whose last line has no end (a hand edit, another
    // tool), the first line would run into it.
    if (append && !EndsWithLineEnd(fileName))
        data.prepend(lineEnd);
    // The history holds everything the user typed: it is the program's own
    // file, which nobody else may read. Written whole or not at all.
    const TWriteFailure failure = append ? AppendWholeFile(fileName, data, TFileOwner::Program)
                                         : WriteWholeFile(fileName, data, TFileOwner::Program);
    if (failure && error)
        *error = *failure;
    return !failure;
}

QString HistoryFileToRead(const QString &setting, const QString &settingsFolder)
{
    return setting.trimmed().isEmpty() ? settingsFolder + DefaultName : setting;
}

THistorySaveTarget HistorySaveTarget(const QString &setting, const QString &settingsFolder,
                                     const QString &readAtStart)
{
    const QString defaultFile = settingsFolder + DefaultName;
    const QString named = HistoryFileToRead(setting, settingsFolder);
    if (!readAtStart.isEmpty() && SameFile(named, readAtStart))
        return {named};
    const bool exists = QFileInfo::exists(named) || QFileInfo(named).isSymLink();
    if (!exists)
        return named == defaultFile ? THistorySaveTarget{named} : THistorySaveTarget{{}, true};
    // Named in the preferences meanwhile, or made by another program while
    // this one ran: the lines go back where they came from, or where the
    // user chooses.
    if (!readAtStart.isEmpty())
        return {readAtStart};
    return {{}, true};
}

QString HistoryBackupFile(const QString &historyFile, const QString &settingsFolder)
{
    const QString folder = historyFile.trimmed().isEmpty() ? settingsFolder
                                                           : QFileInfo(historyFile).absolutePath() + u'/';
    return folder + QStringLiteral("history_backup.hst");
}
