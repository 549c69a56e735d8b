// The keyword table of the link server and its dispatch.
#include "core/Tkelmora_octave_communication.h"

#include "core/CallbackFolder.h"
#include "core/InterpreterReplies.h"
#include "core/RelayProtocol.h"
#include "core/TkelmoraSession.h"
#include "core/WorkspaceReplies.h"
#include "core/kelmorastrings.h"

#include <QFileInfo>
#include <array>

namespace {

// One entry of the keyword table. NeedsFile means the payload must name an existing file that
// AcceptReplyFile accepts before any handler runs.
struct TKeyword {
    const char16_t *Keyword;
    bool NeedsFile;
};

// In the order the dispatcher tests them.
constexpr std::array<TKeyword, 18> KeywordTable{{
    {u"clc", false},
    {u"history", false},
    {u"Kelmora_cest", false},
    {u"Kelmora_GetVars", true},
    {u"Kelmora_GetVars2", true},
    {u"Kelmora_DataView", true},
    {u"Kelmora_StView", true},
    {u"Kelmora_PathList", true},
    {u"Kelmora_CellView", true},
    {u"Kelmora_ChView", true},
    {u"Kelmora_LoadVars", true},
    {u"Kelmora_SaveVars", true},
    {u"Kelmora_PckList", true},
    {u"Kelmora_gov", true},
    {u"Kelmora_ocnf", true},
    {u"Kelmora_gpd", true},
    {u"Kelmora_cmp", true},
    {u"Kelmora_which", true},
}};

// An exact, case-sensitive linear search. It returns a pointer into the static table, which stays
// valid, or nullptr for an unknown keyword.
const TKeyword *FindKeyword(const QString &keyword)
{
    for (const TKeyword &entry : KeywordTable) {
        if (keyword == QStringView(entry.Keyword))
            return &entry;
    }
    return nullptr;
}

// Blanks and control characters off both ends.
QString TrimControl(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code point at or below 0x20 counts, so spaces, tabs and a trailing CR or LF are cut. A
    // text that is all blanks gives an empty string.
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

// SetHandler refuses keywords missing from KeywordTable, so these three names must stay in the
// table or they are not registered.
Tkelmora_octave_communication::Tkelmora_octave_communication(QObject *parent) : TRelayServer(parent)
{
    SetHandler(QStringLiteral("Kelmora_GetVars"), OnGetVars);
    SetHandler(QStringLiteral("Kelmora_gov"), OnGov);
    SetHandler(QStringLiteral("Kelmora_ocnf"), OnOcnf);
}

bool Tkelmora_octave_communication::StartServer(qint64 processId)
{
    // Closing first means a failed Listen leaves the server closed rather than still on the old
    // name.
    Close();
    processId_ = processId;
    const QString name = RelayProtocol::ServerName(processId);
    const bool listening = Listen(name);
    if (!listening && Session)
        Session->LogText(rsServerNotStarted.arg(name));
    return listening;
}

bool Tkelmora_octave_communication::SetHandler(const QString &keyword, THandler handler)
{
    if (!FindKeyword(keyword))
        return false;
    if (handler)
        handlers_.insert(keyword, std::move(handler));
    else
        handlers_.remove(keyword);
    return true;
}

void Tkelmora_octave_communication::DispatchOctaveMessage(const QString &message)
{
    const qsizetype tab = message.indexOf(u'\t');
    // A message without a tab is ignored, even for the payload-less keywords.
    if (tab < 0)
        return;
    const QString keyword = TrimControl(message.left(tab));
    const QString payload = TrimControl(message.mid(tab + 1));
    const TKeyword *entry = FindKeyword(keyword);
    if (!entry)
        return;
    // The file checks come before the handler lookup, so a refused file is dropped whether or not
    // a handler is registered.
    if (entry->NeedsFile && (!QFileInfo(payload).isFile() || !AcceptReplyFile(keyword, payload)))
        return;
    // Copied: a handler may replace its own registration.
    const THandler handler = handlers_.value(keyword);
    // A table keyword with no registered handler is accepted and then ignored.
    if (handler)
        handler(payload);
}
