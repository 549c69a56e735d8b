// The Workbook stream of an XLS file (BIFF8, Excel 97-2003) with one
// worksheet of number and text cells: the globals (fonts, formats, the
// shared string table), then the sheet. WriteCompoundFile puts it into its
// container. Cells are added in order: by row, then by column.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

class TBiff8Workbook {
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxCols = 256;
    static constexpr int MaxTextLength = 32767;

    explicit TBiff8Workbook(QString sheetName);

    // Row and column from 0, within the limits; text of at most MaxTextLength.
    void AddNumber(int row, int col, double value);
    void AddText(int row, int col, const QString &text);

    QByteArray Stream() const;

private:
    void NoteCell(int row, int col);
    QByteArray Globals(quint32 sheetOffset) const;
    QByteArray SharedStrings(qint64 globalsOffset) const;
    QByteArray Sheet() const;

    QString sheetName_;
    QByteArray cells_;  // the sheet's cell records
    QStringList strings_;
    QHash<QString, quint32> stringIndex_;
    quint32 stringUses_ = 0;
    int firstRow_ = -1, lastRow_ = -1, firstCol_ = -1, lastCol_ = -1;
};
