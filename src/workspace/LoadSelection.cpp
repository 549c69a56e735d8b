// Listing requests, the listing reply and the load command.
#include "workspace/LoadSelection.h"

#include "core/RequestGuard.h"
#include "core/CommandCatalogue.h"
#include "core/FileUtilities.h"
#include "core/OctaveQuoting.h"
#include "core/WorkspaceState.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QList<TLoadVar> LoadVarList;
bool LoadWithoutAsking = false;

int TLoadRequestQueue::Add(const QString &file, const QString &option)
{
    pending_.push_back({next_, file, option});
    // Ids rise by one from next_ for each request, and the caller gets the id just given.
    return next_++;
}

std::optional<TLoadRequest> TLoadRequestQueue::Take(int id)
{
    // Replies are taken as arriving in increasing id order. With 3, 4 and 5 pending, Take(4) drops
    // 3, returns 4 and leaves 5, while Take(2) returns nothing and drops nothing.
    while (!pending_.empty() && pending_.front().Id < id)
        pending_.pop_front();
    if (pending_.empty() || pending_.front().Id != id)
        return std::nullopt;
    TLoadRequest request = pending_.front();
    pending_.pop_front();
    return request;
}

TLoadRequestQueue &LoadRequests()
{
    // A function-local static, built on first use, gives one queue for the whole program.
    static TLoadRequestQueue queue;
    return queue;
}

namespace {

// "-fbin" and "-bin" files, and MAT files, load without an option.
bool LoadsWithoutOption(const QString &option)
{
    return option.isEmpty() || option == GetStr(228) || option == GetStr(229);
}

// load('option','file' or load('file'
std::optional<QString> LoadStart(const QString &option, const QString &file)
{
    // A file or option that cannot be quoted yields no command at all, rather than one holding
    // unquoted text.
    const std::optional<QString> quotedFile = OctaveQuote(file);
    if (!quotedFile)
        return std::nullopt;
    if (LoadsWithoutOption(option))
        return FormatStr1(GetCommandTemplate(29), *quotedFile);
    const std::optional<QString> quotedOption = OctaveQuote(option);
    if (!quotedOption)
        return std::nullopt;
    return FormatStr2(GetCommandTemplate(30), *quotedOption, *quotedFile);
}

} // namespace

std::optional<QString> LoadListingCommand(const QString &file, const QString &option, int id)
{
    const std::optional<QString> load = LoadStart(option, file);
    if (!load)
        return std::nullopt;
    // The request id follows the load call inside the command text.
    return GetCommandTemplate(45) + u'(' + *load + QStringLiteral("),") + QString::number(id) + GetStr(212);
}

int LoadReplyId(const QString &replyFile)
{
    // Only the file name part is matched. At most nine digits keeps toInt within int, and any
    // other name gives -1.
    static const QRegularExpression pattern(QStringLiteral("^Kelmora_LoadVars(\\d{1,9})\\.reply$"));
    const QRegularExpressionMatch match = pattern.match(QFileInfo(replyFile).fileName());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

std::optional<QList<TLoadVar>> ReadLoadVarsReply(const QString &replyFile)
{
    if (!CanOpenFile(replyFile))
        return std::nullopt;
    QFile file(replyFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QList<TLoadVar> variables;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QString separator = QStringLiteral("|");
        // Each line is split at "|" into name and three more fields. A line whose name is not an
        // Octave identifier, such as a blank one, is dropped.
        TLoadVar variable{GetField(separator, line, 1), GetField(separator, line, 2), GetField(separator, line, 3),
                          GetField(separator, line, 4)};
        if (IsOctaveIdentifier(variable.name))
            variables.append(variable);
    }
    file.close();
    // The reply file is removed once read. A file that cannot be opened is left where it is.
    file.remove();
    return variables;
}

QStringList LoadConflicts(const QStringList &names)
{
    QStringList conflicts;
    for (const QString &name : names) {
        for (const TVariable &variable : WorkspaceVariables) {
            // Names compare exactly, case included. A name matching several workspace entries is
            // listed once for each match.
            if (!variable.name.trimmed().isEmpty() && variable.name == name)
                conflicts << name;
        }
    }
    return conflicts;
}

std::optional<QString> LoadCommand(const QString &option, const QString &file, const QStringList &names)
{
    // An empty selection gives no command, rather than a load of everything in the file.
    if (names.isEmpty())
        return std::nullopt;
    std::optional<QString> command = LoadStart(option, file);
    if (!command)
        return std::nullopt;
    command = WorkspaceSpread() + *command;
    for (const QString &name : names) {
        // Names that are not Octave identifiers are left out of the command.
        if (IsOctaveIdentifier(name))
            *command += GetStr(230) + name + u'\'';
    }
    return *command + GetStr(212);
}
