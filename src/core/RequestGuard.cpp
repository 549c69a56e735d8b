// The step each request takes out of the user's folder and past the user's
// variables, and the look for the few files that could stand in for it.
#include "core/RequestGuard.h"

#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"
#include "core/kelmorastrings.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// The one built-in the step calls before it has left the folder.
const QLatin1String BuiltinName("builtin");

QString EntryName = QStringLiteral("Kelmora_enter");

QString RandomWord()
{
    static const QLatin1String letters("abcdefghijklmnopqrstuvwxyz0123456789");
    QString word;
    for (int i = 0; i < 16; ++i)
        word += QLatin1Char(letters.at(QRandomGenerator::system()->bounded(letters.size())));
    return word;
}

QString &CurrentRefreshMark()
{
    static QString mark = NewRefreshPromptMark();
    return mark;
}

QString &CurrentMainPromptMark()
{
    static QString mark = NewMainPromptMark();
    return mark;
}

// Requests the program builds from texts of its own rather than from the
// command catalogue: their code, with the user's names left out.
const QStringList &OtherRequestTexts()
{
    static const QStringList texts = {
        QStringLiteral("Kelmora_SaveVars('','',{});"),
        QStringLiteral("if(isempty(Kelmora_SaveVars('','',''))),disp('');end;clear('');"),
        QStringLiteral("Kelmora_pkguninstall('');"),
        QStringLiteral("Kelmora_userfolder('');"),
        QStringLiteral("Kelmora_which('','');"),
        QStringLiteral("warning('','','');"),
        QStringLiteral("addpath(['',pathsep,'']);"),
        QStringLiteral("clc;"),
        // The step asks Octave for the names of the user's variables.
        QStringLiteral("who"),
    };
    return texts;
}

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// A quote after a value is Octave's transpose, anywhere else it opens a text.
bool QuoteOpensText(const QString &code, qsizetype at)
{
    qsizetype before = at - 1;
    while (before >= 0 && code.at(before) == u' ')
        --before;
    if (before < 0)
        return true;
    const QChar c = code.at(before);
    return !(IsWordChar(c) || c == u')' || c == u']' || c == u'}' || c == u'\'' || c == u'.');
}

// The end of the text that opens at code[at] with quote.
qsizetype EndOfText(const QString &code, qsizetype at, QChar quote)
{
    qsizetype i = at + 1;
    while (i < code.size()) {
        const QChar c = code.at(i);
        if (quote == u'"' && c == u'\\') {
            i += 2;
            continue;
        }
        if (c == quote) {
            if (i + 1 < code.size() && code.at(i + 1) == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// The names the code calls or reads: identifiers outside texts, comments,
// numbers, field names, keywords and the templates' "%s" and "%d" places.
QStringList Identifiers(const QString &code)
{
    QStringList names;
    qsizetype i = 0;
    while (i < code.size()) {
        const QChar c = code.at(i);
        if (c == u'%' && i + 1 < code.size() && (code.at(i + 1) == u's' || code.at(i + 1) == u'd')) {
            i += 2;
        } else if (c == u'%' || c == u'#') {
            while (i < code.size() && code.at(i) != u'\n')
                ++i;
        } else if (c == u'"' || (c == u'\'' && QuoteOpensText(code, i))) {
            i = EndOfText(code, i, c);
        } else if (c.isDigit()) {
            while (i < code.size() && (IsWordChar(code.at(i)) || code.at(i) == u'.'))
                ++i;
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < code.size() && IsWordChar(code.at(i)))
                ++i;
            const QString word = code.mid(start, i - start);
            const bool field = start > 0 && code.at(start - 1) == u'.';
            if (!field && !IsOctaveKeyword(word) && !names.contains(word))
                names << word;
        } else {
            ++i;
        }
    }
    return names;
}

QString QuotedWord(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

const QStringList &RequestStepNames()
{
    static const QStringList names = {BuiltinName};
    return names;
}

QString NewRequestEntryName()
{
    return QStringLiteral("Kelmora_enter_") + RandomWord();
}

QString NewRefreshPromptMark()
{
    return QStringLiteral("\x1b]kelmora-refresh;") + RandomWord() + u'\x07';
}

QString NewMainPromptMark()
{
    return QStringLiteral("\x1b]kelmora-prompt;") + RandomWord() + u'\x07';
}

void SetMainPromptMark(const QString &mark)
{
    CurrentMainPromptMark() = mark;
}

QString MainPromptMark()
{
    return CurrentMainPromptMark();
}

QString MainPromptEndMark()
{
    QString mark = CurrentMainPromptMark();
    return mark.replace(QStringLiteral("]kelmora-prompt;"), QStringLiteral("]kelmora-prompt-end;"));
}

QString MarkedPrompt(const QString &prompt)
{
    qsizetype backslashes = 0;
    while (backslashes < prompt.size() && prompt.at(prompt.size() - 1 - backslashes) == u'\\')
        ++backslashes;
    return OctalEscaped(MainPromptMark()) + prompt + (backslashes % 2 ? QStringLiteral("\\") : QString()) +
           OctalEscaped(MainPromptEndMark());
}

QString OctalEscaped(const QString &mark)
{
    QString escaped;
    for (const QChar c : mark)
        escaped += c.unicode() < 0x20 ? QStringLiteral("\\%1").arg(c.unicode(), 3, 8, QLatin1Char('0')) : QString(c);
    return escaped;
}

void SetRefreshPromptMark(const QString &mark)
{
    CurrentRefreshMark() = mark;
}

QString RefreshPromptMark()
{
    return CurrentRefreshMark();
}

void SetRequestEntryName(const QString &name)
{
    EntryName = name;
}

QString RequestEntryName()
{
    return EntryName;
}

const QStringList &RequestTemplateNames()
{
    static const QStringList names = [] {
        QStringList all;
        for (const QString &text : RequestCodeTexts() + OtherRequestTexts()) {
            for (const QString &name : Identifiers(text)) {
                if (!all.contains(name))
                    all << name;
            }
        }
        std::sort(all.begin(), all.end());
        return all;
    }();
    return names;
}

namespace {

const QChar MarkQuote = u'`';

// `kind:name` (see Kelmora_bindings.m for the kinds)
QString Mark(QChar kind, const QString &name = {})
{
    return QString(MarkQuote) + kind + u':' + name + MarkQuote;
}

// A request line's code, with each marked variable by a name of the request's
// own, and its marks as the words of Kelmora_bindings.
struct TMarkedCode {
    QString Code;
    QStringList Bindings;
};

TMarkedCode ReadMarks(const QString &line)
{
    TMarkedCode result;
    QStringList names;       // the variables read or set, in order
    QList<QChar> kinds;      // r, w or m for each
    QList<std::pair<qsizetype, qsizetype>> places;  // where each alias goes
    int aliases = 0;
    const auto alias = [](int n) { return QStringLiteral("Kelmora_v%1").arg(n); };
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line.at(i);
        if (c == u'"' || (c == u'\'' && QuoteOpensText(line, i))) {
            const qsizetype end = EndOfText(line, i, c);
            result.Code += line.mid(i, end - i);
            i = end;
            continue;
        }
        const qsizetype close = c == MarkQuote ? line.indexOf(MarkQuote, i + 1) : -1;
        if (close < i + 3 || line.at(i + 2) != u':') {
            result.Code += c;
            ++i;
            continue;
        }
        const QChar kind = line.at(i + 1);
        const QString name = line.mid(i + 3, close - i - 3);
        i = close + 1;
        if (kind == u'r' || kind == u'w' || kind == u'm') {
            qsizetype k = names.indexOf(name);
            if (k < 0) {
                k = names.size();
                names << name;
                kinds << kind;
            } else if (kinds[k] != kind) {
                kinds[k] = u'm';
            }
            result.Code += alias(static_cast<int>(k) + 1);
        } else if (kind == u'l' || kind == u's') {
            const QString own = QStringLiteral("Kelmora_l%1").arg(++aliases);
            result.Bindings << QString(kind) + u':' + own + u':';
            result.Code += kind == u's' ? own + u'=' : own;
        } else {
            result.Bindings << QString(kind) + QStringLiteral("::") + name;
        }
    }
    QStringList variables;
    for (qsizetype k = 0; k < names.size(); ++k)
        variables << QString(kinds[k]) + u':' + alias(static_cast<int>(k) + 1) + u':' + names[k];
    result.Bindings = variables + result.Bindings;
    return result;
}

// The variable a reference like s.f{2} or a(3) starts with.
qsizetype RootLength(const QString &reference)
{
    qsizetype n = 0;
    while (n < reference.size() && IsWordChar(reference.at(n)))
        ++n;
    return n;
}

} // namespace

QString WorkspaceName(const QString &reference, TWorkspaceUse use)
{
    static const QChar kinds[] = {u'r', u'w', u'm', u'c'};
    const qsizetype root = RootLength(reference);
    return Mark(kinds[static_cast<int>(use)], reference.left(root)) + reference.mid(root);
}

QString WorkspaceClearAll()
{
    return Mark(u'a');
}

QString WorkspaceClearVariables()
{
    return Mark(u'v');
}

QString WorkspaceListing()
{
    return Mark(u'l');
}

QString WorkspaceSpread()
{
    return Mark(u's');
}

QString PromptCalls(const QString &name)
{
    return Mark(u'p', name);
}

QString RefreshRequest()
{
    return QString(GetCommandTemplate(0)).replace(QStringLiteral("(whos,"), u'(' + WorkspaceListing() + u',');
}

QString PlainRequest(const QString &request)
{
    QString plain;
    qsizetype i = 0;
    while (i < request.size()) {
        const qsizetype open = request.indexOf(MarkQuote, i);
        const qsizetype close = open < 0 ? -1 : request.indexOf(MarkQuote, open + 1);
        if (close < open + 3) {
            plain += request.mid(i);
            break;
        }
        plain += request.mid(i, open - i);
        const QChar kind = request.at(open + 1);
        const QString name = request.mid(open + 3, close - open - 3);
        if (kind == u'c')
            plain += QStringLiteral("clear -v ") + name + u';';
        else if (kind == u'a')
            plain += QStringLiteral("clear all");
        else if (kind == u'v')
            plain += QStringLiteral("clear -v");
        else if (kind == u'l')
            plain += QStringLiteral("whos");
        else if (kind != u's' && kind != u'p')
            plain += name;
        i = close + 1;
    }
    return plain;
}

QString RequestStatement(const QString &request)
{
    QStringList statements;
    for (QString line : request.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // A statement ended by ";" prints nothing: a printed result would
        // call Octave's display back in the user's folder.
        if (!line.endsWith(u';') && !line.endsWith(u','))
            line += u';';
        const TMarkedCode marked = ReadMarks(line);
        // Command syntax: a variable of the entry's name would stop the line
        // with an error instead of being called. An empty word would vanish.
        QString statement = EntryName + u' ' + QuotedWord(marked.Code);
        if (!marked.Bindings.isEmpty())
            statement += u' ' + QuotedWord(marked.Bindings.join(u' '));
        statements << statement + u';';
    }
    return statements.join(u'\n');
}

QString RequestWhichOkCondition()
{
    return EntryName;
}

namespace {

// What Octave loads as a function from a folder: scripts, compiled functions
// of every platform's naming, and protected scripts.
const QStringList &FunctionFileSuffixes()
{
    static const QStringList suffixes = {
        QStringLiteral(".m"),         QStringLiteral(".oct"),      QStringLiteral(".mex"),
        QStringLiteral(".mexa64"),    QStringLiteral(".mexw64"),   QStringLiteral(".mexw32"),
        QStringLiteral(".mexmaci64"), QStringLiteral(".mexmaca64"), QStringLiteral(".p"),
    };
    return suffixes;
}

} // namespace

QStringList FilesShadowingRequests(const QString &folder)
{
    QStringList found;
    if (folder.isEmpty())
        return found;
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    // Asking for each name (not reading the folder) keeps the cost fixed, and
    // takes the system's own rule on the case of letters.
    for (const QString &name : RequestStepNames()) {
        const QString classFolder = u'@' + name;
        if (QFileInfo::exists(base + classFolder))
            found << classFolder;
        for (const QString &suffix : FunctionFileSuffixes()) {
            for (const QString &file : {name + suffix, QStringLiteral("@char/") + name + suffix}) {
                if (QFileInfo::exists(base + file))
                    found << file;
            }
        }
    }
    return found;
}

bool TRequestGuard::Allows(const QStringList &folders, QString *note, bool retell)
{
    for (const QString &folder : folders) {
        const QStringList files = FilesShadowingRequests(folder);
        if (files.isEmpty())
            continue;
        if ((retell || heldIn_ != folder) && note)
            *note = rsRequestsHeld.arg(folder, files.join(QStringLiteral(", ")));
        heldIn_ = folder;
        return false;
    }
    heldIn_.clear();
    return true;
}
