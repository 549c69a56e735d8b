// The rows of the folder browser, without any window: one row per entry of
// the shown folder with its name, size text and type, the decision whether a
// dump's folder needs a refill, the change test behind that decision, and
// the column sorts. The browser's model shows these rows.
#pragma once

#include "files/FolderStamp.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct TFolderRow {
    QString Name;
    QString SizeText;  // empty for folders
    QString Type;      // the extension with its dot, or "Folder"
    qint64 Bytes = 0;
    bool IsFolder = false;
};

// "1023 bytes", "1 kB", "2 MB": whole units, rounded down.
QString SizeText(qint64 bytes);

class TFolderListing {
public:
    // False only when compareFirst is set and the folder is the one shown,
    // with the same entries.
    bool NeedsRefill(const QString &folder, bool compareFirst) const;
    // Rebuilds the rows from the folder, sorted by name.
    void Refill(const QString &folder);
    // The shown folder's entries differ (by name) from the rows.
    bool FolderContentChanged() const;


    const QString &Root() const { return root_; }
    // The folder shown before the last change of folder; on the first fill
    // the folder of that fill.
    const QString &PreviousFolder() const { return previous_; }
    const QList<TFolderRow> &Rows() const { return rows_; }
    QString PathOf(int row) const;

    // Columns 0 and 2 sort by text without regard to case, a second click
    // on the same column reversing the order; column 1 sorts by the byte
    // count, its own direction flipping at every click (descending first).
    void SortByColumn(int column);

private:
    QString root_;
    QString previous_;
    QList<TFolderRow> rows_;
    QSet<QByteArray> names_;  // encoded, as the file system gives them
    // Taken when the names were last found current; the change test moves
    // it forward.
    mutable TFolderStamp listed_;
    bool textAscending_ = true;
    bool sizeAscending_ = false;
    int textColumn_ = 0;
};

// Two folder texts name the same folder: exact text, a trailing separator
// added to each when missing.
bool SameFolderText(const QString &a, const QString &b);
