// The search-path reply.
#include "packages/PathListReply.h"

#include <QDir>

QString NormalizedFolder(const QString &folder)
{
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    while (clean.size() > 1 && clean.endsWith(u'/') && !clean.endsWith(QStringLiteral(":/")))
        clean.chop(1);
    return clean;
}

bool SameFolder(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty() && NormalizedFolder(a) == NormalizedFolder(b);
}

qsizetype IndexOfFolder(const QStringList &folders, const QString &folder)
{
    for (qsizetype i = 0; i < folders.size(); ++i) {
        if (SameFolder(folders[i], folder))
            return i;
    }
    return -1;
}

QStringList ParsePathList(const QByteArray &content, const QStringList &hidden)
{
    const qsizetype end = content.indexOf('\n');
    QByteArray line = end < 0 ? content : content.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    QStringList entries = QString::fromUtf8(line).split(u';');
    entries.removeLast();
    QStringList folders;
    for (const QString &entry : entries) {
        if (entry == u"." || entry.isEmpty() || IndexOfFolder(hidden, entry) >= 0)
            continue;
        folders << entry;
    }
    return folders;
}
