// The shared column sort.
#include "workspace/ListViewSort.h"

#include "core/FileUtilities.h"

#include <algorithm>
#include <numeric>
#include <vector>

// This starts false, so the first sort's flip makes it ascending.
bool ListSortAscending = false;

namespace {

qint64 NumericKey(const QString &text, bool floating)
{
    bool ok = false;
    if (floating) {
        // With floating, "2.6" keys as 3, and text that does not convert keys as 0, tying with
        // numbers that round to 0.
        const double value = text.trimmed().toDouble(&ok);
        return ok ? qRound64(value) : 0;
    }
    const qint64 value = text.trimmed().toLongLong(&ok);
    // Text that is not an integer keys as -1, so it sorts just before 0 in ascending order.
    return ok ? value : -1;
}

} // namespace

QList<int> SortListViewByColumn(const QList<QStringList> &rows, int column, bool numeric, bool floating)
{
    ListSortAscending = !ListSortAscending;
    QList<int> order;
    order.reserve(rows.size());
    if (numeric) {
        std::vector<TKeyValuePair> pairs;
        pairs.reserve(rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            pairs.emplace_back(NumericKey(rows.at(i).value(column), floating), i);
        SortPairsByKey(pairs);
        for (const TKeyValuePair &pair : pairs)
            order.append(static_cast<int>(pair.second));
    } else {
        order.resize(rows.size());
        std::iota(order.begin(), order.end(), 0);
        // The stable sort keeps rows with equal text in their original order; an empty or missing
        // value sorts first.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return QString::compare(rows.at(a).value(column), rows.at(b).value(column), Qt::CaseInsensitive) < 0;
        });
    }
    // Descending order is the ascending order reversed, so ties come out reversed as well.
    if (!ListSortAscending)
        std::reverse(order.begin(), order.end());
    return order;
}
