// Every command of the main window as one table: name, category, caption,
// short cut and the glyph of its icon; and the ribbon pages with the actions
// their tool bars show. The main window builds its action list from these.
#pragma once

#include <QString>
#include <QStringList>
#include <span>
#include <vector>

struct TActionDef {
    const char *Name;
    const char *Category;
    const char *Caption;
    const char *Shortcut;       // portable text ("Ctrl+F1"), empty for none
    const char *Glyph;          // drawn on the icon
    const char *ButtonCaption = nullptr;  // a ribbon button's caption where it differs
};

std::span<const TActionDef> ActionTable();
const TActionDef *FindActionDef(const QString &name);

// Actions whose effect is "nothing": they carry caption and enabling only.
bool IsInertAction(const QString &name);

struct TRibbonPage {
    const char *Name;      // "Tab_file"
    const char *Caption;   // "File"
    QStringList Actions;
};

// The twelve pages, in the page control's order.
const std::vector<TRibbonPage> &RibbonPages();
