// Macro expansion of command buttons.
#include "editor/TUserMacros.h"

#include <algorithm>
#include <map>

namespace {

std::map<QString, std::function<QString()>> &Sources()
{
    static std::map<QString, std::function<QString()>> sources;
    return sources;
}

bool IsUnsafe(const QString &value)
{
    return std::any_of(value.begin(), value.end(), [](QChar c) {
        return c == u'\'' || c == u'"' || c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
    });
}

} // namespace

const QStringList &UserMacros()
{
    static const QStringList macros{
        "$selectedvar", "$variables", "$selecteddirfiles", "$files", "$activescriptfull", "$activescript",
        "$selectedhistorytext", "$selectedscripttext", "$selectedconsoletext", "$viewedvariable"};
    return macros;
}

// At each "$" the longest macro that matches is taken, so "$activescriptfull"
// is never read as "$activescript" followed by "full".
TMacroExpansion ExpandMacros(const QString &command, const std::function<QString(const QString &macro)> &value)
{
    QStringList bySize = UserMacros();
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    std::map<QString, QString> values;
    TMacroExpansion result;
    for (qsizetype at = 0; at < command.size();) {
        const auto macro = command.at(at) != u'$'
            ? bySize.cend()
            : std::find_if(bySize.cbegin(), bySize.cend(), [&](const QString &name) {
                  return QStringView(command).mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0;
              });
        if (macro == bySize.cend()) {
            result.Command += command.at(at);
            ++at;
            continue;
        }
        auto known = values.find(*macro);
        if (known == values.end()) {
            known = values.emplace(*macro, value(*macro)).first;
            if (IsUnsafe(known->second))
                return {QString(), *macro};
        }
        result.Command += known->second;
        at += macro->size();
    }
    return result;
}

void SetMacroSource(const QString &macro, std::function<QString()> source)
{
    Sources()[macro] = std::move(source);
}

QString MacroValue(const QString &macro)
{
    const auto source = Sources().find(macro);
    return source != Sources().end() && source->second ? source->second() : QString();
}
