// What Octave's ASCII load reads as it stands.
#include "workspace/AsciiNumbers.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// Fields splits at any run of blanks, tabs, commas or line breaks. SkipEmptyParts drops the empty
// pieces that leading or trailing separators would leave, so " 1, 2\r\n" gives the two fields "1"
// and "2".
QStringList Fields(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[ \\t,\\r\\n]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

} // namespace

bool IsAsciiNumberText(const QString &text)
{
    // The pattern takes forms such as "3.", ".5", "-1e-3" and NaN, Inf or NA in any case. A field
    // such as "1+2i" or "1;2" matches nothing, and that refuses the whole text.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:(?:\\d+\\.?\\d*|\\.\\d+)(?:e[+-]?\\d+)?|nan|inf|na)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList fields = Fields(text);
    // Text that is empty or holds only separators has no fields, and it is refused.
    return !fields.isEmpty()
           && std::all_of(fields.cbegin(), fields.cend(),
                          [](const QString &field) { return number.match(field).hasMatch(); });
}

bool HoldsOnlyExactIntegers(const QString &text)
{
    // Leading zeros fall to 0*, so "0009" captures "9". A field that is not a plain integer, such
    // as "1.5", captures an empty string and passes.
    static const QRegularExpression whole(QStringLiteral("^[+-]?0*(\\d+)$"));
    static const QString limit = QStringLiteral("9007199254740992");
    const QStringList fields = Fields(text);
    return std::none_of(fields.cbegin(), fields.cend(), [](const QString &field) {
        const QString digits = whole.match(field).captured(1);
        // Digit strings of equal length compare as text just as they compare as numbers, so
        // "9007199254740993" is above the limit and "9007199254740992" is not.
        return digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit);
    });
}
