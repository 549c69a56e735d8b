// Viewer request texts and their pairing with the replies.
#include "workspace/ViewerRequests.h"

#include "core/RequestGuard.h"
#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"

#include <QFileInfo>
#include <QHash>

// Looks the class name up exactly as given, so case counts. Both floating classes share the float
// page. Every integer width, plus "integer" and "int", shares the integer page. Any other class
// gives nothing.
std::optional<int> ViewerKindOfClass(const QString &className)
{
    // The table is a function-local static, built once on the first call and then only read.
    static const QHash<QString, int> kinds = {
        {QStringLiteral("double"), vkFloat},   {QStringLiteral("single"), vkFloat},
        {QStringLiteral("int8"), vkInteger},   {QStringLiteral("int16"), vkInteger},
        {QStringLiteral("int32"), vkInteger},  {QStringLiteral("int64"), vkInteger},
        {QStringLiteral("uint8"), vkInteger},  {QStringLiteral("uint16"), vkInteger},
        {QStringLiteral("uint32"), vkInteger}, {QStringLiteral("uint64"), vkInteger},
        {QStringLiteral("integer"), vkInteger}, {QStringLiteral("int"), vkInteger},
        {QStringLiteral("logical"), vkLogical}, {QStringLiteral("char"), vkChar},
        {QStringLiteral("cell"), vkCell},      {QStringLiteral("struct"), vkStruct},
    };
    const auto found = kinds.constFind(className);
    if (found == kinds.constEnd())
        return std::nullopt;
    return *found;
}

// The whole test is IsOctaveVariableReference; this name exists so callers ask the viewer's own
// question.
bool IsViewerName(const QString &name)
{
    return IsOctaveVariableReference(name);
}

namespace {

// name + pieces: Kelmora_X(name<middle>id<end>
std::optional<QString> Request(int entry, const QString &name, const QString &middle, int id, const QString &end)
{
    // The name is checked before any text is built, so a name that cannot stand bare in a command
    // never reaches a request.
    if (!IsViewerName(name))
        return std::nullopt;
    // The pieces go in a fixed order: the entry's text, the name as WorkspaceName gives it for
    // reading, the middle, the id in decimal, the end.
    return GetStr(entry) + WorkspaceName(name, TWorkspaceUse::Read) + middle + QString::number(id) + end;
}

// ,'format',  with the format quoted for the string literal
std::optional<QString> FormatArgument(const QString &format)
{
    // If OctaveQuote refuses the format, this gives nothing, and so does every request built on
    // it.
    const std::optional<QString> quoted = OctaveQuote(format);
    if (!quoted)
        return std::nullopt;
    return GetStr(230) + *quoted + QStringLiteral("',");
}

// The open and refresh forms differ by page kind. Float is the same in both. Integer and logical
// pages add an empty argument on refresh (",'d'," becomes ",'','d',"). Char and struct pages put
// ",''," for the bare comma on refresh and drop the trailing newline. Cell pages keep their format
// and end with the close instead of ")\n".
std::optional<QString> ViewerRequest(const QString &name, int kind, const QString &format, int id, bool refresh)
{
    const QString close = GetStr(212);  // ");"
    const QString comma = QStringLiteral(",");
    switch (kind) {
    case vkFloat: {
        const std::optional<QString> argument = FormatArgument(format.trimmed());
        if (!argument)
            return std::nullopt;
        return Request(155, name, *argument, id, close);
    }
    case vkInteger:
    case vkLogical:
        return Request(156, name, refresh ? QStringLiteral(",'','d',") : QStringLiteral(",'d',"), id, close);
    case vkChar:
        return Request(157, name, refresh ? QStringLiteral(",'',") : comma, id,
                       refresh ? close : close + u'\n');
    case vkCell: {
        const std::optional<QString> argument = FormatArgument(format);
        if (!argument)
            return std::nullopt;
        return Request(158, name, *argument, id, refresh ? close : QStringLiteral(")\n"));
    }
    case vkStruct:
        return Request(159, name, refresh ? QStringLiteral(",'',") : comma, id,
                       refresh ? close : close + u'\n');
    // A kind outside the enum gives no request.
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QString> ViewerOpenRequest(const QString &name, int kind, const QString &format, int id)
{
    return ViewerRequest(name, kind, format, id, false);
}

std::optional<QString> ViewerRefreshRequest(const QString &name, int kind, const QString &format, int id)
{
    return ViewerRequest(name, kind, format, id, true);
}

// Ids rise by one from 1, or from 1 again after Clear. So the deque stays sorted by id, and Take
// relies on that order.
int TViewerRequestQueue::Add(const QString &name, int kind, bool listMode)
{
    pending_.push_back({next_, name, kind, listMode});
    return next_++;
}

std::optional<TViewerRequest> TViewerRequestQueue::Take(int id)
{
    // Every request older than the reply is dropped, because its reply will never come. With
    // pending 3, 4, 5, Take(5) drops 3 and 4 and returns 5.
    while (!pending_.empty() && pending_.front().Id < id)
        pending_.pop_front();
    // For an id that is not pending, nothing older survives, but a newer front stays. With pending
    // 5, 6, Take(2) changes nothing, while Take(7) empties the queue.
    if (pending_.empty() || pending_.front().Id != id)
        return std::nullopt;
    TViewerRequest request = pending_.front();
    pending_.pop_front();
    return request;
}

// One queue for the whole program, built on first use.
TViewerRequestQueue &ViewerRequests()
{
    static TViewerRequestQueue queue;
    return queue;
}

// Only the file name counts, not the folder. With keyword "Kelmora_DataView" and
// "/tmp/Kelmora_DataView12.reply", the digits are what lies between the keyword and the six
// characters of ".reply", here "12".
int ViewerReplyId(const QString &keyword, const QString &replyFile)
{
    const QString fileName = QFileInfo(replyFile).fileName();
    if (!fileName.startsWith(keyword) || !fileName.endsWith(QStringLiteral(".reply")))
        return -1;
    const QStringView digits = QStringView(fileName).mid(keyword.size(), fileName.size() - keyword.size() - 6);
    // Nine digits at most keep the value under 1,000,000,000, so toInt cannot overflow an int.
    // Nothing between keyword and suffix gives -1.
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    for (QChar ch : digits) {
        // isDigit also accepts digits of other scripts; the ASCII limit leaves only characters
        // that toInt reads.
        if (!ch.isDigit() || ch.unicode() > 127)
            return -1;
    }
    return digits.toInt();
}
