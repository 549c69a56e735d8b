// Which file Octave takes for a script's name, and what to do about it.
#include "editor/ScriptLookup.h"

#include "core/ReplyLines.h"
#include "core/TDialogService.h"
#include "core/kelmorastrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString Canonical(const QString &path)
{
    // canonicalFilePath is empty for a path that does not exist, so two missing paths are compared
    // by their cleaned text, with "." and ".." segments and doubled separators removed.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// Octave's addpath splits its argument at the path separator: such a folder
// cannot be put on the path.
bool CanBeOnPath(const QString &folder)
{
    // The separator is ":" on Unix-like systems and ";" on Windows, so a folder whose name holds
    // it gets only the change-folder choice.
    return !folder.contains(QDir::listSeparator());
}

} // namespace

std::optional<TScriptLookupReply> ReadScriptLookupReply(const QByteArray &content)
{
    // Name and File are taken untrimmed and Found is trimmed. A two-line reply leaves Found empty,
    // which DecideScriptLookup treats as a script Octave cannot reach.
    TReplyLines lines(content);
    TScriptLookupReply reply;
    if (lines.AtEnd())
        return std::nullopt;
    reply.Name = lines.NextLine();
    if (lines.AtEnd())
        return std::nullopt;
    reply.File = lines.NextLine();
    if (!lines.AtEnd())
        reply.Found = lines.NextLine().trimmed();
    return reply;
}

bool IsSameScriptFile(const QString &file, const QString &found)
{
    // An empty path on either side never matches, so an empty Found never leads to Run.
    return !file.isEmpty() && !found.isEmpty() && Canonical(file) == Canonical(found);
}

TScriptLookupAction DecideScriptLookup(const TScriptLookupReply &reply)
{
    if (IsSameScriptFile(reply.File, reply.Found))
        return TScriptLookupAction::Run;
    const QString folder = QFileInfo(reply.File).absolutePath();
    const QString why = reply.Found.isEmpty() ? rsScriptNotReachable.arg(reply.Name)
                                              : rsScriptShadowed.arg(reply.Name, reply.Found, reply.File);
    QStringList choices{rsChangeOctaveFolder};
    // The change-folder choice is always index 0 and add-to-path can only be index 1, which is
    // what the mapping below relies on.
    if (CanBeOnPath(folder))
        choices << rsAddFolderToPath;
    const std::optional<int> choice =
        Dialogs().Choose(rsQuestion, why + QStringLiteral("\n\n") + rsReachScriptFolder.arg(folder), choices);
    if (!choice)
        return TScriptLookupAction::Cancel;
    return *choice == 0 ? TScriptLookupAction::ChangeFolder : TScriptLookupAction::AddToPath;
}

QString ScriptLookupAnswer(TScriptLookupAction action)
{
    switch (action) {
    case TScriptLookupAction::Run: return QStringLiteral("run");
    case TScriptLookupAction::ChangeFolder: return QStringLiteral("cd");
    case TScriptLookupAction::AddToPath: return QStringLiteral("addpath");
    case TScriptLookupAction::Cancel: break;
    }
    return QString();
}

void OnScriptLookup(const QString &replyFile)
{
    const std::optional<QByteArray> content = ReadReplyFile(replyFile);
    // The reply file is deleted whatever the read returned, before anything is parsed.
    QFile::remove(replyFile);
    // When the reply cannot be read, no answer file is written.
    if (!content)
        return;
    const std::optional<TScriptLookupReply> reply = ReadScriptLookupReply(*content);
    // A reply with fewer than two lines is answered with Cancel without asking the user.
    const TScriptLookupAction action = reply ? DecideScriptLookup(*reply) : TScriptLookupAction::Cancel;
    QFile answer(QFileInfo(replyFile).absoluteDir().filePath(QStringLiteral("Kelmora_which.answer")));
    // When the answer file cannot be opened, nothing is written and no error is shown. A Cancel
    // answer holds only the newline, since ScriptLookupAnswer gives an empty word for it.
    if (answer.open(QIODevice::WriteOnly | QIODevice::Truncate))
        answer.write(ScriptLookupAnswer(action).toUtf8() + '\n');
}
