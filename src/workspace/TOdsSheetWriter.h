// An OpenDocument spreadsheet with one worksheet, written row by row into
// its package as the cells come: the mimetype, the manifest and content.xml,
// which is deflated in blocks so a large grid never sits whole in memory.
// Numbers are float cells; text keeps its spaces, tabs and line breaks.
#pragma once

#include "workspace/ExportFile.h"
#include "workspace/TZipPackage.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

class TOdsSheetWriter {
public:
    TOdsSheetWriter(QIODevice &out, const QString &sheetName, int columns);

    void AddEmptyRows(int count);
    // Between BeginRow and EndRow: the row's cells from column A on.
    void BeginRow();
    void AddEmptyCells(int count);
    // A number with the text it is shown as.
    void AddNumber(double value, QStringView shown);
    void AddText(QStringView text);
    void EndRow();

    // Ends the sheet and the package; the first error met on the way.
    TExportError Finish();

private:
    void PutPendingCells();
    void FlushContent(qsizetype atLeast);
    void Note(TExportError error);

    TZipPackage zip_;
    QByteArray xml_;
    int pendingEmpty_ = 0;
    bool rowHasCell_ = false;
    TExportError error_;
};
