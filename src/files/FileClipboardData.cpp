// The file clipboard format.
#include "files/FileClipboardData.h"

#include <QDir>
#include <QRegularExpression>

QByteArray EncodeFileClipboard(const TFileClipboardList &list)
{
    QByteArray data;
    if (list.Paths.isEmpty())
        return data;
    // The mode letter has no line of its own: the first path starts at the very next byte.
    data.append(list.Copy ? 'c' : 'x');
    for (const QString &path : list.Paths) {
        QString cleaned = path;
        // Trailing separators are trimmed, but a lone "/" is kept, so the root folder is still
        // encoded as "/".
        while (cleaned.size() > 1 && (cleaned.endsWith(u'/') || cleaned.endsWith(QDir::separator())))
            cleaned.chop(1);
        data.append(cleaned.toUtf8()).append("\r\n");
    }
    return data;
}

std::optional<TFileClipboardList> DecodeFileClipboard(const QByteArray &data)
{
    // At least two bytes are needed: the mode letter and one path character.
    if (data.size() < 2 || (data.at(0) != 'c' && data.at(0) != 'x'))
        return std::nullopt;
    TFileClipboardList list;
    list.Copy = data.at(0) == 'c';
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QString text = QString::fromUtf8(data.mid(1));
    // Any line ending is accepted on reading, though only CR LF is written; SkipEmptyParts drops
    // the empty piece after the final CR LF.
    for (const QString &line : text.split(lineEnd, Qt::SkipEmptyParts)) {
        for (const QChar c : line) {
            if (c.category() == QChar::Other_Control)
                return std::nullopt;
        }
        // One relative path rejects the whole data, not just that line.
        if (!QDir::isAbsolutePath(line))
            return std::nullopt;
        list.Paths.append(line);
    }
    // A mode letter followed only by line breaks counts as an empty clipboard.
    if (list.Paths.isEmpty())
        return std::nullopt;
    return list;
}
