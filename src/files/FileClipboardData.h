// The bytes of the private file clipboard format shared by every running
// instance: the mode letter ("c" copy, "x" cut) followed at once by the first
// path, one further path per line, CR LF after every line. Only data of
// exactly this form is accepted; anything else on the clipboard counts as
// empty, so another program cannot steer a paste with relative paths or a
// mode of its own.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

inline const QString FileClipboardFormat = QStringLiteral("Application/kelmora");

struct TFileClipboardList {
    bool Copy = true;  // false: a cut, the sources go once copied
    QStringList Paths;
};

// Nothing for an empty list.
QByteArray EncodeFileClipboard(const TFileClipboardList &list);
// Nothing for data that is not a non-empty list in the format above with
// absolute paths free of control characters.
std::optional<TFileClipboardList> DecodeFileClipboard(const QByteArray &data);
