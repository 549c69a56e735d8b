// The user tool bar's ini section.
#include "editor/UserToolbarFile.h"

#include "core/TIniFile.h"

QList<TUserButtonDef> ReadToolbarSection(const TIniFile &ini, const QString &section)
{
    QList<TUserButtonDef> buttons;
    const int count = ini.ReadInteger(section, QStringLiteral("count"), 0);
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        buttons.append({ini.ReadString(section, QStringLiteral("caption") + n, QString()),
                        ini.ReadInteger(section, QStringLiteral("image") + n, -1),
                        ini.ReadString(section, QStringLiteral("function") + n, QString())});
    }
    return buttons;
}

void WriteToolbarSection(TIniFile &ini, const QString &section, const QList<TUserButtonDef> &buttons)
{
    ini.EraseSection(section);
    ini.WriteInteger(section, QStringLiteral("count"), buttons.size());
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const QString n = QString::number(i + 1);
        ini.WriteString(section, QStringLiteral("caption") + n, buttons[i].Caption);
        ini.WriteInteger(section, QStringLiteral("image") + n, buttons[i].Image);
        ini.WriteString(section, QStringLiteral("function") + n, buttons[i].Command);
    }
}
