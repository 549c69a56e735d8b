// The installed-packages reply.
#include "packages/PackageListReply.h"

#include "core/ReplyLines.h"

QString PackageFlagText(const QString &field)
{
    if (field == u"1")
        return QStringLiteral("Yes");
    if (field == u"0")
        return QStringLiteral("No");
    if (field == u"-1")
        return QStringLiteral("Undefined");
    return field;
}

QList<TInstalledPackage> ParsePackageList(const QByteArray &content)
{
    TReplyLines lines(content);
    // This count is only checked after the loop; the records themselves decide how much is read.
    const qint64 count = lines.NextIntegers(1).first();
    QList<TInstalledPackage> packages;
    // Records are read until the end of the file, a whole record at a time. A file that stops
    // partway through a record therefore fails inside the field loop.
    while (!lines.AtEnd()) {
        TInstalledPackage fields;
        for (int field = 1; field <= PackageFieldCount; ++field) {
            const QString text = lines.NextLine();
            // The 15th and 16th lines of each record are the two flag fields; only these are
            // turned into "Yes", "No" or "Undefined".
            fields << (field >= 15 ? PackageFlagText(text) : text);
        }
        packages << fields;
    }
    // A negative count counts as zero. A count of -1 with no records passes, while a count of 2
    // with 3 records raises.
    if (packages.size() != qMax<qint64>(count, 0))
        throw EReplyFileError(QStringLiteral("the reply announces %1 packages but holds %2")
                                  .arg(count)
                                  .arg(packages.size())
                                  .toStdString());
    return packages;
}
