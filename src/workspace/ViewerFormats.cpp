// The viewer's number format table.
#include "workspace/ViewerFormats.h"

#include "core/CommandCatalogue.h"

// The table is built on the first call and then kept. Its fields point to string literals, so they
// stay valid for the whole run. Only "user" has a null format.
const QList<TViewerFormatEntry> &ViewerFormatEntries()
{
    static const QList<TViewerFormatEntry> entries = {
        {"VLF_none", "none", "1.4f"},        {"VLF_Free", "free", "1.4f"},
        {"VLF_Rational", "rational", "r"},   {"VLF_short", "short", "1.4f"},
        {"VLF_long", "long", "1.15f"},       {"VLF_shorte", "short e", "1.4e"},
        {"VLF_longe", "long e", "1.15e"},    {"VLF_shortE_", "short E", "1.4E"},
        {"VLF_longE_", "long E", "1.15E"},   {"VLF_shortg", "short g", "g"},
        {"VLF_longg", "long g", "1.15g"},    {"VLF_shortG_", "short G", "1.4G"},
        {"VLF_longG_", "long G", "1.15G"},   {"VLF_Hex", "hex", "1.4f"},
        {"VLF_user", "user", nullptr},
    };
    return entries;
}

// A linear, case-sensitive match on the name. "user" matches, but its null format makes the loop
// pass over it, so "user" and unknown names both give nothing.
std::optional<QString> ViewerFormatOf(const QString &name)
{
    for (const TViewerFormatEntry &entry : ViewerFormatEntries()) {
        if (name == QLatin1String(entry.Name) && entry.Format)
            return QString::fromLatin1(entry.Format);
    }
    return std::nullopt;
}

// Read from catalogue entry 233 on each call.
QString DefaultViewerFormat()
{
    return GetStr(233);
}
