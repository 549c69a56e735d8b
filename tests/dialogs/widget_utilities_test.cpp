// Widget helpers: zoom bounds, grid copy and button captions.
#include "dialogs/WidgetUtilities.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

TEST(WidgetUtilities, ZoomStaysWithinBounds)
{
    // The zoom is bounded at 24 and 6: a step up from 24 and a step down from 6 keep the size, 10
    // up one gives 11, and 40 with a zero step is pulled down to 24.
    EXPECT_EQ(ZoomedFontSize(24, 1), 24);
    EXPECT_EQ(ZoomedFontSize(6, -1), 6);
    EXPECT_EQ(ZoomedFontSize(10, 1), 11);
    EXPECT_EQ(ZoomedFontSize(40, 0), 24);
}

TEST(WidgetUtilities, CopyAndCutGridSelection)
{
    QTableWidget grid(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid.setItem(r, c, new QTableWidgetItem(QString(QChar('a' + r * 3 + c))));
    grid.setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 2), true);
    CopyGridSelection(&grid, false);
    // Cells are joined by a tab and rows by CR LF, with no line ending after the last row.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("e\tf\r\nh\ti"));
    // With true the selection is also cut: its cells become empty, while cells outside it keep
    // their text.
    CopyGridSelection(&grid, true);
    EXPECT_EQ(grid.item(1, 1)->text(), QString());
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("a"));
}

TEST(WidgetUtilities, DialogButtonCaptions)
{
    QWidget form;
    auto *ok = new QPushButton("x", &form);
    ok->setObjectName("okbtn");
    auto *other = new QPushButton("keep", &form);
    other->setObjectName("okbtn2");
    // Only the button named exactly okbtn gets the caption; okbtn2 keeps its text, so the name is
    // not matched by prefix.
    LocalizeDialogButtons();
    EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
    EXPECT_EQ(other->text(), QStringLiteral("keep"));
}

} // namespace
