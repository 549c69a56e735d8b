// Listing a script's functions.
#include "editor/FunctionList.h"

#include "core/CommandCatalogue.h"

QStringList FunctionListCaptions(const QStringList &lines)
{
    // Catalogue string 58 is the keyword. Only lines whose trimmed text starts with it are listed.
    const QString keyword = GetStr(58);
    QStringList captions;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.startsWith(keyword))
            continue;
        const QString rest = line.mid(keyword.size()).trimmed();
        const qsizetype paren = rest.indexOf(u'(');
        // The name is cut before "(", keeping at least one character. For example, "[a,b] =
        // foo(x)" gives "[a,b] = foo", and the "=" step below leaves "foo".
        QString name = paren < 0 ? rest : rest.left(std::max<qsizetype>(paren, 1));
        const qsizetype equals = name.indexOf(u'=');
        if (equals >= 0)
            name = name.mid(equals + 1).trimmed();
        if (!name.isEmpty())
            captions.append(FormatStr2(GetStr(59), QString::number(i + 1), name));
    }
    return captions;
}

std::optional<int> FunctionItemLine(const QString &caption)
{
    bool ok = false;
    const int line = caption.section(u':', 0, 0).trimmed().toInt(&ok);
    // A caption without ":" would still parse when it is all digits, so it is refused here.
    if (!ok || !caption.contains(u':'))
        return std::nullopt;
    return line;
}
