// Printing the viewer's grid: the grid laid out as a table whose texts stay
// texts, printed to a PDF file through the print dialog, and a print that
// cannot be written reported instead of taken for done.
#include "workspace/ViewerPrint.h"

#include "ExportTestSupport.h"
#include "dialogs/Printing.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

QTextTable *FirstTable(QTextDocument &document)
{
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    }
    return nullptr;
}

QString CellText(QTextTable *table, int row, int col)
{
    const QTextTableCell cell = table->cellAt(row, col);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

TEST(ViewerPrint, GridBecomesATableOfItsTexts)
{
    QTextDocument document;
    document.setHtml(GridTableHtml(TTestGrid::Table({{"", "1", "2"}, {"1", "<b>x</b>", "a & b"}, {"2", "3"}})));
    QTextTable *table = FirstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(CellText(table, 0, 2), "2");
    EXPECT_EQ(CellText(table, 1, 1), "<b>x</b>");
    EXPECT_EQ(CellText(table, 1, 2), "a & b");
    EXPECT_EQ(CellText(table, 2, 2), "");
}

TEST(ViewerPrint, DocumentGoesToTheChosenFileOrIsReported)
{
    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    QTextDocument document;
    document.setHtml(GridTableHtml(MixedGrid()));

    const QString printed = folder.filePath("grid.pdf");
    dialogs.PrintFiles = {printed};
    EXPECT_TRUE(PrintDocument(document, "A"));
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, "A");
    QFile pdf(printed);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    EXPECT_FALSE(PrintDocument(document, "A"));
    EXPECT_EQ(dialogs.Log.size(), 2u) << "a cancelled print says nothing more";

    dialogs.PrintFiles = {folder.filePath("missing/grid.pdf")};
    EXPECT_FALSE(PrintDocument(document, "A"));
    ASSERT_EQ(dialogs.Log.size(), 4u);
    EXPECT_EQ(dialogs.Log[3].Kind, "message");
    EXPECT_EQ(dialogs.Log[3].Type, TMsgDlgType::Error);

    // OK in a print dialog that lists no printer (none installed) chose
    // nowhere to print: saying so beats printing nothing in silence.
    dialogs.PrintFiles = {QString()};
    EXPECT_FALSE(PrintDocument(document, "A"));
    ASSERT_EQ(dialogs.Log.size(), 6u);
    EXPECT_EQ(dialogs.Log[5].Kind, "message");
    EXPECT_EQ(dialogs.Log[5].Type, TMsgDlgType::Error);
}

} // namespace
