// Character-set names of fonts.
#include "dialogs/FontCharsets.h"

#include <array>

namespace {

struct TCharsetName {
    int Number;
    const char *Name;
};

// The table is kept in ascending number order, which is the order CharsetNames hands out. The
// lookups below scan it from the start and take the first match.
constexpr std::array<TCharsetName, 19> Charsets{{
    {0, "ANSI_CHARSET"},         {1, "DEFAULT_CHARSET"},     {2, "SYMBOL_CHARSET"},
    {77, "MAC_CHARSET"},         {128, "SHIFTJIS_CHARSET"},  {129, "HANGEUL_CHARSET"},
    {130, "JOHAB_CHARSET"},      {134, "GB2312_CHARSET"},    {136, "CHINESEBIG5_CHARSET"},
    {161, "GREEK_CHARSET"},      {162, "TURKISH_CHARSET"},   {163, "VIETNAMESE_CHARSET"},
    {177, "HEBREW_CHARSET"},     {178, "ARABIC_CHARSET"},    {186, "BALTIC_CHARSET"},
    {204, "RUSSIAN_CHARSET"},    {222, "THAI_CHARSET"},      {238, "EASTEUROPE_CHARSET"},
    {255, "OEM_CHARSET"},
}};

} // namespace

QString CharsetName(int charset)
{
    for (const TCharsetName &entry : Charsets) {
        if (entry.Number == charset)
            return QString::fromLatin1(entry.Name);
    }
    // Numbers between the listed ones, such as 3, have no name and give an empty string.
    return {};
}

QStringList CharsetNames()
{
    QStringList names;
    for (const TCharsetName &entry : Charsets)
        names << QString::fromLatin1(entry.Name);
    return names;
}

std::optional<int> CharsetFromName(const QString &name)
{
    for (const TCharsetName &entry : Charsets) {
        // The comparison is exact and case-sensitive, so "ansi_charset" matches nothing and yields
        // nullopt.
        if (name == QLatin1String(entry.Name))
            return entry.Number;
    }
    return std::nullopt;
}
