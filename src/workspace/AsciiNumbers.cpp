// What Octave's ASCII load reads as it stands.
#include "workspace/AsciiNumbers.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

bool IsAsciiNumberText(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[ \\t,\\r\\n]+"));
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:(?:\\d+\\.?\\d*|\\.\\d+)(?:e[+-]?\\d+)?|nan|inf|na)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList fields = text.split(separators, Qt::SkipEmptyParts);
    return !fields.isEmpty()
           && std::all_of(fields.cbegin(), fields.cend(),
                          [](const QString &field) { return number.match(field).hasMatch(); });
}
