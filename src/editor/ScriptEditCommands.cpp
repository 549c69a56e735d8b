// The line commands on text. Each builds its result in one pass over the
// lines: inserting into or removing from one string once per line would cost
// the square of the text, minutes on a script of 100,000 lines.
#include "editor/ScriptEditCommands.h"

#include <algorithm>

namespace {

// True when a line ends at the character: a line feed, or a carriage return
// not followed by one ("\r\n", "\n" and a lone "\r" end lines).
bool EndsLine(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    return c == u'\n' || (c == u'\r' && (i + 1 == text.size() || text.at(i + 1) != u'\n'));
}

TLineSelection PrefixLines(const TLineSelection &lines, QChar prefix)
{
    const QString &text = lines.Text;
    TLineSelection result;
    result.Text.reserve(text.size() + text.size() / 8 + 1);
    result.Text += prefix;
    int lineEnds = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        result.Text += text.at(i);
        if (EndsLine(text, i)) {
            result.Text += prefix;
            ++lineEnds;
        }
    }
    result.Start = lines.Start + 1;
    result.End = lines.End + lineEnds;
    return result;
}

int Clamp(int offset, const QString &text)
{
    return std::clamp(offset, 0, int(text.size()));
}

} // namespace

TLineSelection IndentLines(const TLineSelection &lines)
{
    return PrefixLines(lines, u' ');
}

TLineSelection CommentLines(const TLineSelection &lines)
{
    return PrefixLines(lines, u'%');
}

TLineSelection UnindentLines(const TLineSelection &lines)
{
    const QString &text = lines.Text;
    TLineSelection result;
    result.Text.reserve(text.size());
    int removedAfterBreaks = 0;
    bool lineStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool dropped = lineStart && text.at(i) == u' ';
        if (dropped && i > 0)
            ++removedAfterBreaks;
        if (!dropped)
            result.Text += text.at(i);
        lineStart = EndsLine(text, i);
    }
    result.Start = Clamp(lines.Start, result.Text);
    result.End = Clamp(lines.End - removedAfterBreaks, result.Text);
    return result;
}

TLineSelection UncommentLines(const TLineSelection &lines)
{
    TLineSelection result = lines;
    QString &text = result.Text;
    bool inPrefix = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inPrefix && (c == u'%' || c == u'#'))
            text[i] = u' ';
        else if (c != u' ')
            inPrefix = false;
        if (EndsLine(lines.Text, i))
            inPrefix = true;
    }
    return result;
}

QString ChangeCase(const QString &text, bool lower)
{
    QString result = text;
    for (QChar &c : result) {
        if (lower && c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
        else if (!lower && c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return result;
}
