// The list of remembered layouts and its form in layout files.
#include "docking/TDockRestoreLayouts.h"

#include "docking/TXmlConfig.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Holds the remembered layouts and stores them as a Count key with one element per layout, named
// Item followed by its number from 1. Loading clears the list, visits only the item elements that
// actually exist within the count, and keeps the layouts that still have names. Adding with
// replace and RemoveByControlName keep each control name in at most one layout, deleting the
// layouts this leaves without names.
const QString CountKey = QStringLiteral("Count");
const QString ItemPrefix = QStringLiteral("Item");

// The item numbers from 1 to count that have an element, ascending. An item
// without one would load without names and be dropped, so only these need
// loading, however large the count.
std::vector<qsizetype> PresentItems(const TXmlConfig &config, qsizetype count)
{
    std::vector<qsizetype> numbers;
    for (const QString &name : config.ElementNames(QString())) {
        if (!name.startsWith(ItemPrefix))
            continue;
        const QString digits = name.mid(ItemPrefix.size());
        bool ok = false;
        const qsizetype number = digits.toLongLong(&ok);
        // The round trip through QString::number accepts only plain numbers: with a count of 5,
        // Item3 is kept, while Item03, Item+3 and Item9 are dropped.
        if (ok && number >= 1 && number <= count && QString::number(number) == digits)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    // Sorting and then removing duplicates leaves each item number once, in ascending order.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

} // namespace

TDockRestoreLayout *TDockRestoreLayouts::Items(qsizetype index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("TDockRestoreLayouts.Items: index out of range");
    return FItems[static_cast<std::size_t>(index)].get();
}

void TDockRestoreLayouts::Clear()
{
    FItems.clear();
}

void TDockRestoreLayouts::Delete(qsizetype index)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("TDockRestoreLayouts.Delete: index out of range");
    FItems.erase(FItems.begin() + index);
}

void TDockRestoreLayouts::Add(std::unique_ptr<TDockRestoreLayout> layout, bool replace)
{
    if (!layout)
        return;
    if (replace) {
        // The new layout is not in the list yet, so only older layouts lose these names.
        for (const QString &name : std::as_const(layout->ControlNames()))
            RemoveByControlName(name);
    }
    FItems.push_back(std::move(layout));
}

void TDockRestoreLayouts::RemoveByControlName(const QString &name)
{
    // Walks backwards, so that deleting index i does not shift any entry not yet visited.
    for (qsizetype i = Count() - 1; i >= 0; --i) {
        TDockRestoreLayout *layout = FItems[static_cast<std::size_t>(i)].get();
        layout->RemoveControlName(name);
        if (layout->ControlNames().isEmpty())
            Delete(i);
    }
}

void TDockRestoreLayouts::LoadFromConfig(TXmlConfig &config)
{
    Clear();
    // A failing item leaves the layouts loaded before it in the list.
    for (const qsizetype i : PresentItems(config, config.GetInteger(CountKey, 0))) {
        auto layout = std::make_unique<TDockRestoreLayout>();
        {
            // The scope points the config at this item's element and restores the path when it
            // ends, also when loading throws.
            TXmlConfig::TPathScope scope(config, DockItemPath(i));
            layout->LoadFromConfig(config);
        }
        if (!layout->ControlNames().isEmpty())
            FItems.push_back(std::move(layout));
    }
}

void TDockRestoreLayouts::SaveToConfig(TXmlConfig &config) const
{
    // Items are written with numbers 1 to Count, so loaded layouts are renumbered: Item2 and
    // Item5, once loaded, are saved as Item1 and Item2.
    config.SetInteger(CountKey, static_cast<std::int32_t>(Count()), 0);
    for (qsizetype i = 0; i < Count(); ++i) {
        TXmlConfig::TPathScope scope(config, DockItemPath(i + 1));
        FItems[static_cast<std::size_t>(i)]->SaveToConfig(config);
    }
}
