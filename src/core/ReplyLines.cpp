// Line-by-line reading of reply files.
#include "core/ReplyLines.h"

#include "core/CallbackFolder.h"
#include "core/FileUtilities.h"

#include <QFile>
#include <limits>

TReplyLines::TReplyLines(const QByteArray &content)
{
    // "a\nb\n" splits into a, b and an empty last entry that is dropped; empty content leaves no
    // lines, so AtEnd holds at once.
    lines_ = content.split('\n');
    // A final line end closes the last line; it does not open another one.
    if (!lines_.isEmpty() && lines_.last().isEmpty())
        lines_.removeLast();
    // One CR is cut from each line, so "a\r\r" keeps one CR.
    for (QByteArray &line : lines_) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
}

void TReplyLines::Fail(const QString &what) const
{
    // next_ counts the lines taken so far, so the message names the line read last, counting from
    // 1.
    throw EReplyFileError(QStringLiteral("line %1: %2").arg(next_).arg(what).toStdString());
}

QString TReplyLines::NextLine()
{
    if (AtEnd()) {
        ++next_;
        Fail(QStringLiteral("the file ends inside a block"));
    }
    return QString::fromUtf8(lines_[next_++]);
}

qint64 TReplyLines::NextInteger()
{
    const QString line = NextLine();
    bool ok = false;
    const qint64 value = line.trimmed().toLongLong(&ok);
    // The message quotes at most 80 characters of the untrimmed line.
    if (!ok)
        Fail(QStringLiteral("a number was expected, found \"%1\"").arg(line.left(80)));
    return value;
}

int TReplyLines::NextInt32()
{
    const qint64 value = NextInteger();
    // A value that is a valid integer but outside int, e.g. 3000000000, still fails here.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        Fail(QStringLiteral("the number %1 is out of range").arg(value));
    return int(value);
}

QList<qint64> TReplyLines::NextIntegers(int count)
{
    const QString line = NextLine();
    // simplified() turns runs of tabs and spaces into single spaces. For count 2, "5 7 9" gives
    // [5, 7], while "5" fails because the missing word leaves ok false.
    const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
    QList<qint64> values;
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const qint64 value = i < words.size() ? words[i].toLongLong(&ok) : 0;
        if (!ok)
            Fail(QStringLiteral("%1 numbers were expected, found \"%2\"").arg(count).arg(line.left(80)));
        values.append(value);
    }
    return values;
}

std::optional<QByteArray> ReadReplyFile(const QString &name, qint64 maxBytes)
{
    if (!CanOpenFile(name))
        return std::nullopt;
    QFile file(name);
    // The size is checked after opening, and a file of exactly maxBytes is still read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return std::nullopt;
    return file.readAll();
}
