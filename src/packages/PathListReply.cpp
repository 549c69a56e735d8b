// The search-path reply.
#include "packages/PathListReply.h"

#include "core/ReplyLines.h"

QStringList ParsePathList(const QByteArray &content, const QStringList &hidden)
{
    QStringList folders;
    // Rejected lines are skipped, not treated as an end, so an empty line in the middle does not
    // cut off the folders after it.
    for (TReplyLines lines(content); !lines.AtEnd();) {
        const QString entry = lines.NextLine();
        if (entry == u"." || entry.isEmpty() || IndexOfFolder(hidden, entry) >= 0)
            continue;
        folders << entry;
    }
    return folders;
}
