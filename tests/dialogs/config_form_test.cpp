// The configuration view: the grid shows the reply's rows and a click on a
// title sorts by that column.
#include "dialogs/Tconfigform.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Clicks the middle of the column's title section in the header's viewport, so the header gets a
// real left click rather than a direct sort call. For example, a section starting at 0 that is 100
// pixels wide, on a header 30 pixels high, is clicked at (50, 15).
void ClickTitle(Tconfigform &form, int column)
{
    QHeaderView *titles = form.Grid()->horizontalHeader();
    const QPoint at(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2, titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, at);
}

// The properties are not in sorted order, so sorting by the first column must reorder them and the
// EXPECT_NE after the first click can hold.
const QList<TConfigurationRow> Reply{
    {"version", "7.3.0"}, {"api_version", "api-v57"}, {"build.cc", "gcc"}, {"ENABLE_64", "true"}};

TEST(ConfigFormTest, ShowsTheRowsInReplyOrder)
{
    Tconfigform form;
    form.Fill(Reply);
    EXPECT_EQ(form.Rows(), Reply);
    EXPECT_EQ(form.Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Properties"));
    EXPECT_EQ(form.Grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
}

TEST(ConfigFormTest, AReplyWithoutPropertiesLeavesOnlyTheTitles)
{
    Tconfigform form;
    form.Fill(Reply);
    // A second Fill with an empty reply must drop the first reply's rows, not keep or append to
    // them.
    form.Fill({});
    EXPECT_EQ(form.Grid()->rowCount(), 0);
}

TEST(ConfigFormTest, ClickingATitleSortsByThatColumnAndARefillKeepsReplyOrder)
{
    Tconfigform form;
    // Shown so the header has real geometry and can take the mouse click.
    form.show();
    form.Fill(Reply);
    ClickTitle(form, 0);
    QStringList properties;
    for (const TConfigurationRow &row : form.Rows())
        properties << row.Property;
    QStringList sorted = properties;
    sorted.sort();
    EXPECT_EQ(properties, sorted);
    EXPECT_NE(form.Rows(), Reply);

    ClickTitle(form, 1);
    QStringList values;
    for (const TConfigurationRow &row : form.Rows())
        values << row.Value;
    QStringList sortedValues = values;
    sortedValues.sort();
    EXPECT_EQ(values, sortedValues);

    // Refilling must drop the sort set by the clicks and show the reply's own order again.
    form.Fill(Reply);
    EXPECT_EQ(form.Rows(), Reply);
}

}  // namespace
