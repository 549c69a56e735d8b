// Quoting for Octave string literals and the identifier check.
#include "core/OctaveQuoting.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

std::optional<QString> OctaveQuote(const QString &text)
{
    // Only characters below 0x20 and DEL are refused; anything above 0x7F passes unchanged.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return std::nullopt;
    }
    QString quoted = text;
    // "it's" becomes "it''s", which a single-quoted Octave string reads back as one quote.
    quoted.replace(u'\'', QStringLiteral("''"));
    return quoted;
}

bool HoldsPathSeparator(const QString &folder)
{
    // QDir::listSeparator() gives ':' on Unix-like systems and ';' on Windows.
    return folder.contains(QDir::listSeparator());
}

bool IsOctaveKeyword(const QString &word)
{
    // Built once, on the first call; the lookup is exact and case-sensitive, so "End" is not
    // reserved.
    static const QSet<QString> reserved = {
        QStringLiteral("__FILE__"), QStringLiteral("__LINE__"), QStringLiteral("break"),
        QStringLiteral("case"), QStringLiteral("catch"), QStringLiteral("classdef"),
        QStringLiteral("continue"), QStringLiteral("do"), QStringLiteral("else"),
        QStringLiteral("elseif"), QStringLiteral("end"), QStringLiteral("end_try_catch"),
        QStringLiteral("end_unwind_protect"), QStringLiteral("endclassdef"),
        QStringLiteral("endenumeration"), QStringLiteral("endevents"), QStringLiteral("endfor"),
        QStringLiteral("endfunction"), QStringLiteral("endif"), QStringLiteral("endmethods"),
        QStringLiteral("endparfor"), QStringLiteral("endproperties"), QStringLiteral("endspmd"),
        QStringLiteral("endswitch"), QStringLiteral("endwhile"), QStringLiteral("enumeration"),
        QStringLiteral("events"), QStringLiteral("for"), QStringLiteral("function"),
        QStringLiteral("global"), QStringLiteral("if"), QStringLiteral("methods"),
        QStringLiteral("otherwise"), QStringLiteral("parfor"), QStringLiteral("persistent"),
        QStringLiteral("properties"), QStringLiteral("return"), QStringLiteral("spmd"),
        QStringLiteral("switch"), QStringLiteral("try"), QStringLiteral("until"),
        QStringLiteral("unwind_protect"), QStringLiteral("unwind_protect_cleanup"),
        QStringLiteral("while"),
    };
    return reserved.contains(word);
}

bool IsOctaveIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    // Only ASCII counts, so a name holding a letter such as "é" is refused.
    const auto isLetter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    };
    // "x1" passes this test; "1x" and "_" followed by a space do not.
    if (!isLetter(name.front()))
        return false;
    for (const QChar c : name) {
        if (!isLetter(c) && !(c >= u'0' && c <= u'9'))
            return false;
    }
    // The keyword test comes last, so "end" passes the character tests and is then refused.
    return !IsOctaveKeyword(name);
}

bool IsOctaveVariableReference(const QString &name)
{
    // Group 1 is the root name; after it come any of {r,c}, (n) and .field. Each number starts
    // with 1 to 9 and has at most ten digits, with no blanks allowed. \z ends the match at the
    // very end, so a final line feed fails. "s.a{2,3}(1)" matches; "a(0)" and "a{1}" do not.
    static const QRegularExpression pattern(QStringLiteral(
        "^([A-Za-z_][A-Za-z0-9_]*)(\\{[1-9][0-9]{0,9},[1-9][0-9]{0,9}\\}|\\([1-9][0-9]{0,9}\\)|\\.[A-Za-z_][A-Za-z0-9_]*)*\\z"));
    const QRegularExpressionMatch match = pattern.match(name);
    // Only the root is checked for reserved words, so "end.x" is refused.
    return match.hasMatch() && IsOctaveIdentifier(match.captured(1));
}
