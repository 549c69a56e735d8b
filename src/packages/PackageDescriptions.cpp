// The package-descriptions reply.
#include "packages/PackageDescriptions.h"

#include "core/ReplyLines.h"

#include <limits>

QList<T_packagefunction_main> PackageDescriptions;
QString SelectedPackageName;

namespace {

// A count read from its own line; the file itself bounds how much is read,
// so a huge count only fails at the end of the file.
int NextCount(TReplyLines &lines, bool firstLine = false)
{
    // Only the first count is read with NextIntegers(1); each later count is read with
    // NextInteger. Both give a 64-bit value, so a count past int's range is caught below instead
    // of wrapping.
    const qint64 count = firstLine ? lines.NextIntegers(1).first() : lines.NextInteger();
    // For example, a count of 3000000000 is above 2147483647 and raises, and so does -1. A count
    // of 0 is allowed and just skips its loop.
    if (count < 0 || count > std::numeric_limits<int>::max())
        throw EReplyFileError(
            QStringLiteral("line %1: the count %2 is out of range").arg(lines.LineNumber()).arg(count).toStdString());
    return int(count);
}

} // namespace

QList<T_packagefunction_main> ParsePackageDescriptions(const QByteArray &content)
{
    TReplyLines lines(content);
    QList<T_packagefunction_main> packages;
    const int packageCount = NextCount(lines, true);
    for (int p = 0; p < packageCount; ++p) {
        T_packagefunction_main package;
        package.name = lines.NextLine();
        package.version = lines.NextLine();
        package.description = lines.NextLine();
        // The category count follows the three text lines of its package; a package with 0
        // categories goes straight on to the next package's name.
        const int categoryCount = NextCount(lines);
        for (int c = 0; c < categoryCount; ++c) {
            T_packagefunctions category;
            category.category = lines.NextLine();
            const int functionCount = NextCount(lines);
            // Each function name is one line, read in reply order. A file that ends inside this
            // loop fails in NextLine, not here.
            for (int f = 0; f < functionCount; ++f)
                category.functions << lines.NextLine();
            package.categories << category;
        }
        packages << package;
    }
    // A file with more lines than the counts account for is refused, so a count that is too low
    // cannot go unnoticed. The number given is the first line that was not read.
    if (!lines.AtEnd())
        throw EReplyFileError(
            QStringLiteral("line %1: text after the last package").arg(lines.LineNumber() + 1).toStdString());
    return packages;
}
