// The user tool bar's section of local.ini: count, then caption, image and
// function of each button in bar order. Reading and writing go through the
// ordered ini file, so the other sections stay as they are.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TIniFile;

struct TUserButtonDef {
    QString Caption;
    int Image = -1;  // index in the user icons, -1 none
    QString Command;
    bool operator==(const TUserButtonDef &) const = default;
};

// More buttons than a tool bar could show on any screen; those beyond are
// left out and noted in cut.
constexpr int MaxUserButtons = 500;

QList<TUserButtonDef> ReadToolbarSection(const TIniFile &ini, const QString &section, QStringList *cut = nullptr);
// Erases the section and writes the buttons.
void WriteToolbarSection(TIniFile &ini, const QString &section, const QList<TUserButtonDef> &buttons);
