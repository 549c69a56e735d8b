// Telling the user about a refused name.
#include "core/NameRefusal.h"

#include "core/TDialogService.h"
#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"

namespace {

// Line feed, carriage return and tab become \n, \r and \t; other characters below 0x20 and DEL
// become \x and two hex digits, e.g. 0x1B gives "\x1b"; all else is kept.
QString Visible(const QString &name)
{
    QString shown;
    for (const QChar c : name) {
        if (c == u'\n')
            shown += QStringLiteral("\\n");
        else if (c == u'\r')
            shown += QStringLiteral("\\r");
        else if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            shown += c;
    }
    return shown;
}

} // namespace

void RefuseName(const QString &name)
{
    // The log gets the name as it is; only the warning box shows the escaped form.
    if (Session)
        Session->LogText(rsNameNotSent + u' ' + name);
    Dialogs().MessageDlg(rsWarning, rsNameRefused + QStringLiteral("\n") + Visible(name), TMsgDlgType::Warning, mbOK);
}
