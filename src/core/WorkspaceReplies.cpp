// Reading the workspace refresh reply into the workspace state.
#include "core/WorkspaceReplies.h"

#include "core/CallbackFolder.h"
#include "core/ReplyLines.h"
#include "core/TWorkspaceNotifier.h"
#include "core/TkelmoraSession.h"
#include "core/WorkspaceDump.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The notice names the dump and the name file; they pass the same test as
// the files the relay names.
bool MayRead(const QString &file)
{
    return AcceptReplyFile(QStringLiteral("Kelmora_GetVars"), file);
}

} // namespace

void OnGetVars(const QString &notice)
{
    const auto content = ReadReplyFile(notice);
    if (!content)
        return;
    TReplyLines lines(*content);
    const QString dump = lines.AtEnd() ? QString() : lines.NextLine();
    const QString names = lines.AtEnd() ? QString() : lines.NextLine();
    QFile::remove(notice);
    if (MayRead(dump))
        ReadWorkspaceDump(dump);
    // No name file: the names are those of the last reply, kept as they are.
    if (!names.isEmpty() && MayRead(names))
        LoadCompletionNames(names);
}

void ReadWorkspaceDump(const QString &file)
{
    const auto content = ReadReplyFile(file);
    if (!content)
        return;
    QFile::remove(file);
    TWorkspaceDump dump;
    try {
        dump = ParseWorkspaceDump(*content);
    } catch (const EReplyFileError &error) {
        WorkspaceNotifier().ReportReplyError(rsReplyFileMalformed.arg(file, QString::fromUtf8(error.what())));
        return;
    }
    if (!dump.Folder.isEmpty() && QFileInfo(dump.Folder).isDir()) {
        CurrentDirectory = dump.Folder;
        emit WorkspaceNotifier().CurrentDirectoryChanged(CurrentDirectory);
    }
    if (dump.VariablesListed)
        WorkspaceVariables = std::move(dump.Variables);
    WorkspaceBreakpoints = std::move(dump.Breakpoints);
    WorkspaceDebugStack = std::move(dump.DebugStack);
    emit WorkspaceNotifier().WorkspaceChanged();
}

void LoadCompletionNames(const QString &file)
{
    const auto content = ReadReplyFile(file);
    if (!content)
        return;
    QFile::remove(file);
    TReplyLines lines(*content);
    CompletionNames.clear();
    while (!lines.AtEnd())
        CompletionNames.append(lines.NextLine());
    emit WorkspaceNotifier().CompletionNamesChanged();
}
