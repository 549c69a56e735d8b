// The viewer's number formats: the entries of its "Format" menu with the
// format text each one hands to Octave.
#pragma once

#include <QList>
#include <QString>
#include <optional>

struct TViewerFormatEntry {
    const char *Action;  // the main window's action
    const char *Name;    // the name SetViewerFormat is called with
    const char *Format;  // the format text; "user" asks for it
};

// The entries in menu order ("Bit", which selects nothing, is not one).
const QList<TViewerFormatEntry> &ViewerFormatEntries();
// The format text of a fixed entry; nothing for "user" and unknown names.
std::optional<QString> ViewerFormatOf(const QString &name);

// The format of the viewer at start.
QString DefaultViewerFormat();
