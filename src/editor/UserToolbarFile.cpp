// The user tool bar's ini section.
#include "editor/UserToolbarFile.h"

#include "core/SettingsStore.h"
#include "core/TIniFile.h"
#include "core/kelmorastrings.h"

#include <algorithm>
#include <limits>

// Reads and writes a user tool bar as numbered caption, image and function keys in one ini
// section. Reading ignores the count key and gathers every number that has any of the three keys,
// sorted and without duplicates, then keeps at most MaxUserButtons of them. Writing erases the
// section and numbers the buttons again from 1, so gaps left by the read are closed on the next
// write.
QList<TUserButtonDef> ReadToolbarSection(const TIniFile &ini, const QString &section, QStringList *cut)
{
    // The buttons numbered up to count that have a key in the file: a huge
    // count alone builds nothing.
    QList<int> numbers;
    for (const char *prefix : {"caption", "image", "function"})
        numbers += NumberedKeys(ini, section, QString::fromLatin1(prefix), std::numeric_limits<int>::max(), nullptr);
    std::sort(numbers.begin(), numbers.end());
    // A button with both caption3 and image3 adds 3 twice; after the sort, unique keeps a single
    // 3.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    if (numbers.size() > MaxUserButtons) {
        if (cut)
            *cut << rsSettingsListCut.arg(section).arg(numbers.size()).arg(MaxUserButtons);
        // The lowest numbers stay: keys 1, 2 and 9 with a limit of 2 keep buttons 1 and 2.
        numbers.resize(MaxUserButtons);
    }
    QList<TUserButtonDef> buttons;
    for (const int i : std::as_const(numbers)) {
        const QString n = QString::number(i);
        // A missing key reads as an empty caption or command, or as image -1.
        buttons.append({ini.ReadString(section, QStringLiteral("caption") + n, QString()),
                        ini.ReadInteger(section, QStringLiteral("image") + n, -1),
                        ini.ReadString(section, QStringLiteral("function") + n, QString())});
    }
    return buttons;
}

void WriteToolbarSection(TIniFile &ini, const QString &section, const QList<TUserButtonDef> &buttons)
{
    // Erasing first removes keys above the new count from a longer earlier list, which the reader
    // would otherwise bring back as buttons.
    ini.EraseSection(section);
    ini.WriteInteger(section, QStringLiteral("count"), buttons.size());
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        // List index 0 is written as caption1, image1 and function1.
        const QString n = QString::number(i + 1);
        ini.WriteString(section, QStringLiteral("caption") + n, buttons[i].Caption);
        ini.WriteInteger(section, QStringLiteral("image") + n, buttons[i].Image);
        ini.WriteString(section, QStringLiteral("function") + n, buttons[i].Command);
    }
}
