// The line commands on text.
#include "editor/ScriptEditCommands.h"

#include <QList>

#include <algorithm>

namespace {

// Where each line of the text starts: 0 and the position after every line
// end ("\r\n", "\n" or a lone "\r").
QList<int> LineStarts(const QString &text)
{
    QList<int> starts{0};
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        if (text[i] == u'\n' || text[i] == u'\r')
            starts.append(i + 1);
    }
    return starts;
}

TLineSelection PrefixLines(const TLineSelection &lines, QChar prefix)
{
    const QList<int> starts = LineStarts(lines.Text);
    TLineSelection result = lines;
    for (auto start = starts.crbegin(); start != starts.crend(); ++start)
        result.Text.insert(*start, prefix);
    result.Start = lines.Start + 1;
    result.End = lines.End + int(starts.size()) - 1;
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
    const QList<int> starts = LineStarts(lines.Text);
    TLineSelection result = lines;
    int removedAfterBreaks = 0;
    for (auto start = starts.crbegin(); start != starts.crend(); ++start) {
        if (*start < result.Text.size() && result.Text[*start] == u' ') {
            result.Text.remove(*start, 1);
            if (*start > 0)
                ++removedAfterBreaks;
        }
    }
    result.Start = Clamp(lines.Start, result.Text);
    result.End = Clamp(lines.End - removedAfterBreaks, result.Text);
    return result;
}

TLineSelection UncommentLines(const TLineSelection &lines)
{
    TLineSelection result = lines;
    for (const int start : LineStarts(lines.Text)) {
        for (int i = start; i < result.Text.size(); ++i) {
            const QChar c = result.Text[i];
            if (c == u'%' || c == u'#')
                result.Text[i] = u' ';
            else if (c != u' ')
                break;
        }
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
