// Reading the version and configuration replies.
#include "core/InterpreterReplies.h"

#include "core/ReplyLines.h"
#include "core/TWorkspaceNotifier.h"

#include <QFile>

TOctaveVersion OctaveVersion;
QList<TConfigurationRow> OctaveConfiguration;

void OnGov(const QString &file)
{
    const auto content = ReadReplyFile(file);
    if (!content)
        return;
    // The reply is removed only after a successful read, so an unreadable or oversized file stays
    // where it is.
    QFile::remove(file);
    TReplyLines lines(*content);
    // Each line is read only while one remains, so an empty or one-line reply gives empty texts
    // instead of raising EReplyFileError.
    const QString version = lines.AtEnd() ? QString() : lines.NextLine().trimmed();
    const QString detail = lines.AtEnd() ? QString() : lines.NextLine();
    if (!version.isEmpty())
        OctaveVersion = {version, detail};
}

void OnOcnf(const QString &file)
{
    const auto content = ReadReplyFile(file);
    if (!content)
        return;
    QFile::remove(file);
    TReplyLines lines(*content);
    QList<TConfigurationRow> rows;
    // Each pass takes up to three lines: a five-line reply gives the rows (1, 3) and (4, empty
    // value).
    while (!lines.AtEnd()) {
        TConfigurationRow row;
        row.Property = lines.NextLine().trimmed();
        if (!lines.AtEnd())
            lines.NextLine();
        if (!lines.AtEnd())
            row.Value = lines.NextLine().trimmed();
        rows.append(row);
    }
    // The whole list is replaced, and ConfigurationReceived is emitted even when no rows were
    // read.
    OctaveConfiguration = std::move(rows);
    emit WorkspaceNotifier().ConfigurationReceived();
}
