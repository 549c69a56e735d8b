// Macro expansion of command buttons.
#include "editor/TUserMacros.h"

#include "core/OctaveQuoting.h"
#include "core/kelmorastrings.h"
#include "editor/TDocumentText.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace {

std::map<QString, std::function<QString()>> &Sources()
{
    static std::map<QString, std::function<QString()>> sources;
    return sources;
}

bool HasControlCharacter(const QString &value)
{
    return std::any_of(value.begin(), value.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control;
    });
}

// What a macro's value is made of, which decides what may stand bare.
enum class TMacroKind { Variables, Variable, Paths, Path, Text };

TMacroKind KindOf(const QString &macro)
{
    static const std::map<QString, TMacroKind> kinds = {
        {QStringLiteral("$selectedvar"), TMacroKind::Variables},
        {QStringLiteral("$variables"), TMacroKind::Variables},
        {QStringLiteral("$viewedvariable"), TMacroKind::Variable},
        {QStringLiteral("$selecteddirfiles"), TMacroKind::Paths},
        {QStringLiteral("$files"), TMacroKind::Paths},
        {QStringLiteral("$activescriptfull"), TMacroKind::Path},
        {QStringLiteral("$activescript"), TMacroKind::Path},
    };
    const auto found = kinds.find(macro);
    return found == kinds.end() ? TMacroKind::Text : found->second;
}

// Whether the value may stand bare: the lists are joined by commas, so each
// piece between them must be plain (a name holding a comma is no plain name
// either way). Selected text is code the user chose to run, but a quote in
// it could close a string of the command around it.
bool IsPlainValue(TMacroKind kind, const QString &value)
{
    const auto all = [&value](const std::function<bool(const QString &)> &plain) {
        if (value.isEmpty())
            return true;
        const QStringList pieces = value.split(u',');
        return std::all_of(pieces.begin(), pieces.end(), plain);
    };
    switch (kind) {
    case TMacroKind::Variables:
        return all(IsOctaveIdentifier);
    case TMacroKind::Variable:
        return value.isEmpty() || IsOctaveVariableReference(value);
    case TMacroKind::Paths:
        return all(IsPlainPath);
    case TMacroKind::Path:
        return value.isEmpty() || IsPlainPath(value);
    case TMacroKind::Text:
        return !value.contains(u'\'') && !value.contains(u'"');
    }
    return false;
}

// Where the scan of the command stands: in code, inside a single-quoted
// string, a double-quoted string or a comment.
enum class TPlace { Code, Single, Double, Comment };

bool Transposable(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u')' || c == u']' || c == u'}' || c == u'.' || c == u'\'';
}

} // namespace

const QStringList &UserMacros()
{
    static const QStringList macros{
        "$selectedvar", "$variables", "$selecteddirfiles", "$files", "$activescriptfull", "$activescript",
        "$selectedhistorytext", "$selectedscripttext", "$selectedconsoletext", "$viewedvariable"};
    return macros;
}

bool IsPlainPath(const QString &path)
{
    static const QRegularExpression plain(QStringLiteral("^([A-Za-z]:)?[\\p{L}\\p{N}_.+~@/-]+\\z"));
    return plain.match(path).hasMatch();
}

// At each "$" the longest macro that matches is taken, so "$activescriptfull"
// is never read as "$activescript" followed by "full". The scan follows
// Octave's strings and comments to know where each macro stands. A quote
// right after a name, a closing bracket, a dot or a quote transposes; after
// a blank that follows one of those, Octave decides by context (a matrix, a
// command word such as "which 'x'", a variable): from there on the scan no
// longer knows where strings are, and every later macro must be plain.
TMacroExpansion ExpandMacros(const QString &command, const std::function<QString(const QString &macro)> &value)
{
    QStringList bySize = UserMacros();
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    std::map<QString, QString> values;
    TMacroExpansion result;
    TPlace place = TPlace::Code;
    bool uncertain = false;
    QChar previous;  // the last character of the expanded command
    QChar solid;     // the last one that is not a blank
    const auto add = [&](const QString &text) {
        result.Command += text;
        for (const QChar c : text) {
            previous = c;
            if (c != u' ' && c != u'\t')
                solid = c;
        }
    };
    for (qsizetype at = 0; at < command.size();) {
        const QChar c = command.at(at);
        const auto macro = c != u'$'
            ? bySize.cend()
            : std::find_if(bySize.cbegin(), bySize.cend(), [&](const QString &name) {
                  return QStringView(command).mid(at, name.size()).compare(name, Qt::CaseInsensitive) == 0;
              });
        if (macro != bySize.cend()) {
            auto known = values.find(*macro);
            if (known == values.end())
                known = values.emplace(*macro, value(*macro)).first;
            const QString &text = known->second;
            if (HasControlCharacter(text))
                return {QString(), *macro, rsUnsafeMacroValue.arg(*macro)};
            // Octave would be sent another character in the byte's place.
            if (const auto stray = TDocumentText::FirstStrayByte(text)) {
                const QString byte = QString::number(*stray, 16).toUpper();
                return {QString(), *macro, rsMacroValueNotUtf8.arg(*macro, byte)};
            }
            if (place == TPlace::Single && !uncertain)
                add(QString(text).replace(u'\'', QStringLiteral("''")));
            else if (IsPlainValue(KindOf(*macro), text))
                add(text);
            else
                return {QString(), *macro, rsMacroValueNotPlain.arg(*macro, text)};
            at += macro->size();
            continue;
        }
        qsizetype length = 1;
        switch (place) {
        case TPlace::Code:
            if (c == u'\'') {
                if (Transposable(previous))
                    break;
                if (Transposable(solid))
                    uncertain = true;
                else
                    place = TPlace::Single;
            } else if (c == u'"') {
                place = TPlace::Double;
            } else if (c == u'%' || c == u'#') {
                place = TPlace::Comment;
            }
            break;
        case TPlace::Single:
            // A doubled quote stays inside the string.
            if (c == u'\'' && command.mid(at, 2) == QStringLiteral("''"))
                length = 2;
            else if (c == u'\'')
                place = TPlace::Code;
            break;
        case TPlace::Double:
            if (c == u'\\')
                length = 2;
            else if (c == u'"')
                place = TPlace::Code;
            break;
        case TPlace::Comment:
            if (c == u'\n')
                place = TPlace::Code;
            break;
        }
        add(command.mid(at, length));
        at += length;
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
