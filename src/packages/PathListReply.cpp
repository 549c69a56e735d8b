// The search-path reply.
#include "packages/PathListReply.h"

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
