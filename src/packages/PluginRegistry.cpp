// The plug-in registry.
#include "packages/PluginRegistry.h"

#include "core/TIniFile.h"
#include "packages/PluginStrings.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// This section holds the count of item sections.
const QString PluginsSection = QStringLiteral("Plugins");
const QString CountKey = QStringLiteral("count");
const QString ItemPrefix = QStringLiteral("plugin_item");
const QString ButtonsSuffix = QStringLiteral("_buttons");

// The number of a registry section name: "plugin_item3" and, with buttons,
// "plugin_item3_buttons" give 3; other names, and numbers written with a
// leading zero, give -1.
qint64 ItemNumber(const QString &section, bool buttons)
{
    // Allowing at most 15 digits means toLongLong cannot overflow qint64. Names match in any
    // letter case.
    static const QRegularExpression itemName(QStringLiteral("^plugin_item(\\d{1,15})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression buttonsName(QStringLiteral("^plugin_item(\\d{1,15})_buttons$"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = (buttons ? buttonsName : itemName).match(section);
    if (!match.hasMatch())
        return -1;
    const qint64 number = match.captured(1).toLongLong();
    // The round trip rejects leading zeros: "03" reads as 3, prints as "3" and differs, giving -1.
    // "0" itself passes.
    return QString::number(number) == match.captured(1) ? number : -1;
}

// The item numbers below count whose sections the file holds, ascending.
// Found from the sections themselves, so that a huge count costs nothing.
QList<qint64> ItemNumbers(const TIniFile &ini, qint64 count)
{
    QList<qint64> numbers;
    // Matching ignores case, so two section names can give one number; sorting and unique keep
    // each number once. A count of zero or below yields an empty list.
    for (const QString &section : ini.ReadSections()) {
        const qint64 number = ItemNumber(section, false);
        if (number >= 0 && number < count)
            numbers.append(number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

QString Key(const char *prefix, int number)
{
    return QString::fromLatin1(prefix) + QString::number(number);
}

} // namespace

int PluginButtonCount(const TIniFile &ini, const QString &section, QStringList *problems)
{
    // A missing key reads as 0. A negative count clamps to 0 silently; only a count above the
    // maximum is reported, e.g. 5000 is logged and read as 1000.
    const qint64 count = ini.ReadInt64(section, CountKey, 0);
    if (count > MaxPluginButtons && problems)
        *problems << rsRegistryCountClamped.arg(section).arg(count).arg(MaxPluginButtons);
    return static_cast<int>(std::clamp<qint64>(count, 0, MaxPluginButtons));
}

TPluginRegistry LoadPluginsFromIni(const TIniFile &ini)
{
    TPluginRegistry registry;
    // A count larger than the sections present costs nothing, since only existing sections are
    // walked.
    const qint64 count = ini.ReadInt64(PluginsSection, CountKey, 0);
    QList<qint64> numbers = ItemNumbers(ini, count);
    // The lowest-numbered MaxPlugins items are kept.
    if (numbers.size() > MaxPlugins) {
        registry.Problems << rsRegistryPluginsCut.arg(numbers.size()).arg(MaxPlugins);
        numbers.resize(MaxPlugins);
    }
    // Buttons left for the rest of the registry. Each plug-in reads at most budget buttons, so
    // this never drops below zero.
    int budget = MaxPluginButtonsTotal;
    bool cut = false;
    for (const qint64 number : std::as_const(numbers)) {
        const QString section = ItemPrefix + QString::number(number);
        // This is asked without the problems list so the clamp message is not logged twice, and
        // the cut flag logs the total cut only once. Example: sections of 1000, 900 and 300
        // buttons leave 100 for the third, which is reported and reads 100; later plug-ins read
        // none.
        if (!cut && PluginButtonCount(ini, section + ButtonsSuffix) > budget) {
            registry.Problems << rsRegistryButtonsTotalCut.arg(MaxPluginButtonsTotal).arg(section + ButtonsSuffix);
            cut = true;
        }
        // Passing problems here logs a per-section clamp above MaxPluginButtons.
        registry.Plugins.append(LoadPluginFromIni(ini, section, &registry.Problems, budget));
        // The budget drops by what was actually read, which may be less than the section's count.
        budget -= static_cast<int>(registry.Plugins.last().buttons.size());
    }
    return registry;
}

TPluginInfo LoadPluginFromIni(const TIniFile &ini, const QString &section, QStringList *problems, int budget)
{
    TPluginInfo plugin;
    // An absent key reads as empty.
    const auto text = [&](const char *key) { return ini.ReadString(section, QString::fromLatin1(key), QString()); };
    plugin.name = text("name");
    plugin.path = text("path");
    plugin.scriptspath = text("scriptspath");
    // An absent "enabled" key means disabled.
    plugin.enabled = ini.ReadBool(section, QStringLiteral("enabled"), false);
    plugin.author = text("author");
    plugin.version = text("version");
    plugin.web = text("web");
    plugin.license = text("license");
    plugin.depenson = text("depenson");
    plugin.description = text("description");
    const QString buttons = section + ButtonsSuffix;
    // A budget of zero or below reads no buttons.
    const int n = std::min(PluginButtonCount(ini, buttons, problems), budget);
    for (int j = 0; j < n; ++j) {
        // The image is read as stored, the full path written at install.
        plugin.buttons.append({ini.ReadString(buttons, Key("caption_", j), QString()),
                               ini.ReadString(buttons, Key("image_", j), QString()),
                               ini.ReadString(buttons, Key("function_", j), QString())});
    }
    return plugin;
}

void SavePluginsToIni(TIniFile &ini, const QList<TPluginInfo> &plugins)
{
    // Only sections numbered below the old count are erased, item and buttons sections alike;
    // higher-numbered leftovers stay in the file.
    const qint64 old = ini.ReadInt64(PluginsSection, CountKey, 0);
    for (const QString &section : ini.ReadSections()) {
        const qint64 item = ItemNumber(section, false);
        const qint64 buttons = ItemNumber(section, true);
        if ((item >= 0 && item < old) || (buttons >= 0 && buttons < old))
            ini.EraseSection(section);
    }
    // Erasing the whole [Plugins] section also drops any other keys it held.
    ini.EraseSection(PluginsSection);
    // This is the same number the loop below writes, so the count and the items numbered
    // 0..count-1 agree.
    const auto kept = std::count_if(plugins.begin(), plugins.end(), [](const TPluginInfo &p) { return !p.removed; });
    ini.WriteInteger(PluginsSection, CountKey, kept);
    int k = 0;
    for (const TPluginInfo &plugin : plugins) {
        if (plugin.removed)
            continue;
        // k counts only written plug-ins, so removed ones leave no gaps: with three plug-ins and
        // the middle one removed, the third becomes plugin_item1.
        SavePluginToIni(ini, plugin, ItemPrefix + QString::number(k));
        ++k;
    }
}

void SavePluginToIni(TIniFile &ini, const TPluginInfo &plugin, const QString &section)
{
    const auto write = [&](const char *key, const QString &value) {
        ini.WriteString(section, QString::fromLatin1(key), value);
    };
    write("name", plugin.name);
    write("path", plugin.path);
    write("scriptspath", plugin.scriptspath);
    ini.WriteBool(section, QStringLiteral("enabled"), plugin.enabled);
    write("author", plugin.author);
    write("version", plugin.version);
    write("web", plugin.web);
    write("license", plugin.license);
    write("depenson", plugin.depenson);
    write("description", plugin.description);
    const QString buttons = section + ButtonsSuffix;
    // The count is the list size, so a later load reads these buttons back, up to
    // MaxPluginButtons.
    ini.WriteInteger(buttons, CountKey, plugin.buttons.size());
    for (int j = 0; j < plugin.buttons.size(); ++j) {
        ini.WriteString(buttons, Key("caption_", j), plugin.buttons[j].caption);
        ini.WriteString(buttons, Key("image_", j), plugin.buttons[j].image);
        ini.WriteString(buttons, Key("function_", j), plugin.buttons[j].function);
    }
}

void AppendPluginToIni(TIniFile &ini, const TPluginInfo &plugin)
{
    // A negative stored count is treated as 0. Example: a count of 3 writes plugin_item3 and
    // raises the count to 4.
    const qint64 count = std::max<qint64>(ini.ReadInt64(PluginsSection, CountKey, 0), 0);
    ini.WriteInteger(PluginsSection, CountKey, count + 1);
    SavePluginToIni(ini, plugin, ItemPrefix + QString::number(count));
}
