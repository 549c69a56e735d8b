// The variable list: which rows each view shows and with which picture, the
// shared column sort, and the panel keeping its selection by name.
#include "WorkspaceTestSupport.h"

#include "workspace/TVariableListModel.h"
#include "workspace/Tvariablelistform.h"
#include "workspace/VariableListRows.h"

#include <QComboBox>
#include <QTableView>
#include <QTest>

namespace {

// value() yields an empty string for rows shorter than the column asked for.
QStringList Column(const QList<TVariableRow> &rows, int column)
{
    QStringList texts;
    for (const TVariableRow &row : rows)
        texts << row.Texts.value(column);
    return texts;
}

QList<TVariable> Sample()
{
    // Going by the tests below, the fifth argument marks a global (G, h) and the sixth a sparse
    // variable (S).
    return {Var("A", "double", "4x4", 128), Var("S", "double", "100x100", 56, 0, 1), Var("G", "double", "1x1", 8, 1),
            Var("f", "function_handle", "1x1", 0), Var("h", "function_handle", "1x1", 0, 1),
            Var("n", "int16", "1x3", 6)};
}

TEST(VariableRows, EachViewShowsItsRecords)
{
    const QList<TVariable> vars = Sample();
    // The local view keeps the non-global variables that are not function handles, in workspace
    // order: A, S, n.
    const QList<TVariableRow> local = FillVariableRows(vars, vlLocal);
    EXPECT_EQ(Column(local, 0), (QStringList{"A", "S", "n"}));
    EXPECT_EQ(local.at(0).Texts, (QStringList{"A", "4x4", "128", "double"}));
    EXPECT_EQ(local.at(1).Texts.at(3), "double (sparse)");
    EXPECT_EQ(local.at(1).Image, viSparse);
    EXPECT_EQ(local.at(2).Image, viInteger);
    EXPECT_EQ(Column(FillVariableRows(vars, vlGlobal), 0), (QStringList{"G"}));
    const QList<TVariableRow> functions = FillVariableRows(vars, vlFunctions);
    // The functions view gives name, scope, class and an empty fourth column, with the same
    // picture for local and global handles.
    EXPECT_EQ(functions.at(0).Texts, (QStringList{"f", "Local", "function_handle", ""}));
    EXPECT_EQ(functions.at(1).Texts.at(1), "Global");
    EXPECT_EQ(functions.at(1).Image, viOther);
}

TEST(VariableRows, ImageByClassText)
{
    // The picture is chosen by exact class text: "Double" matches nothing, "int" counts as an
    // integer, and a "(sparse)" suffix wins over the class before it.
    const std::pair<const char *, int> cases[] = {
        {"double", viFloat}, {"single", viFloat},  {"uint64", viInteger}, {"int", viInteger},
        {"logical", viLogical}, {"char", viChar},  {"struct", viStruct},  {"cell", viCell},
        {"logical (sparse)", viSparse}, {"function_handle", viOther}, {"", viOther}, {"Double", viOther},
    };
    for (const auto &[text, image] : cases)
        EXPECT_EQ(VariableImageIndex(QString::fromLatin1(text)), image) << text;
}

TEST(VariableRows, FunctionsViewKeepsTheFourthCaption)
{
    const QStringList local = VariableColumnCaptions(vlLocal, {});
    EXPECT_EQ(local, (QStringList{"Name", "Size", "Bytes", "Class"}));
    // The functions view builds its captions from the ones passed in, keeping the fourth caption
    // "Class".
    EXPECT_EQ(VariableColumnCaptions(vlFunctions, local), (QStringList{"Name", "Bytes", "Class", "Class"}));
}

// Fixture for sorts that read and flip the shared ListSortAscending flag.
class SortTest : public WorkspaceTest {};

TEST_F(SortTest, OrdersByColumn)
{
    const QList<QStringList> rows{
        {"beta", "2x1", "1200", "double"},
        {"Alpha", "10x1", "900", "char"},
        {"gamma", "1x1", "x", "Cell"},
        {"delta", "3x3", "15.5", "cell"},
    };
    struct Case {
        int column;
        bool numeric;
        QList<int> ascending;
    };
    // Each case's list holds the row indexes in ascending order.
    const Case cases[] = {
        {0, false, {1, 0, 3, 2}},   // names without regard to case
        {1, false, {1, 2, 0, 3}},   // size as text: 10x1 before 2x1
        {2, true, {2, 3, 1, 0}},    // bytes as numbers: "x" and "15.5" count as -1
        {3, false, {2, 3, 1, 0}},   // equal keys without case keep their order
    };
    for (const Case &c : cases) {
        // Starts descending, so the sort flips to ascending, as the check after it confirms.
        ListSortAscending = false;
        QList<int> order = SortListViewByColumn(rows, c.column, c.numeric);
        EXPECT_TRUE(ListSortAscending);
        // Rows 2 and 3 both have key -1 here, so only the last two places are fixed.
        if (c.numeric)  // equal numeric keys have no defined order
            EXPECT_EQ(order.mid(2), c.ascending.mid(2)) << c.column;
        else
            EXPECT_EQ(order, c.ascending) << c.column;
    }
}

TEST_F(SortTest, EverySortReversesTheSense)
{
    const QList<QStringList> rows{{"b", "", "1"}, {"a", "", "3"}, {"c", "", "2"}};
    // The first sort ascends (a, b, c gives rows 1, 0, 2) and the second descends (2, 0, 1).
    EXPECT_EQ(SortListViewByColumn(rows, 0, false), (QList<int>{1, 0, 2}));
    EXPECT_EQ(SortListViewByColumn(rows, 0, false), (QList<int>{2, 0, 1}));
    // The third flips back to ascending, by number: 1, 2, 3 gives rows 0, 2, 1.
    EXPECT_EQ(SortListViewByColumn(rows, 2, true), (QList<int>{0, 2, 1}));
    // A column past every row still yields one index per row.
    EXPECT_EQ(SortListViewByColumn(rows, 5, false, true).size(), 3);
}

TEST_F(SortTest, FloatingKeysRound)
{
    ListSortAscending = false;
    const QList<QStringList> rows{{"2.6"}, {"x"}, {"1.2"}};
    // Ascending: "x" counts as -1 and comes first, then 1.2, then 2.6, giving rows 1, 2, 0.
    EXPECT_EQ(SortListViewByColumn(rows, 0, true, true), (QList<int>{1, 2, 0}));
}

class VariableListFormTest : public WorkspaceTest {
protected:
    Tvariablelistform form;

    // Replaces the workspace and tells the form, as a refresh from Octave would.
    void Dump(const QList<TVariable> &vars)
    {
        WorkspaceVariables = vars;
        form.WorkspaceChanged();
    }
};

TEST_F(VariableListFormTest, EmptyWorkspaceDisablesTheModeBox)
{
    // An empty workspace disables the view selector; three local rows enable it again.
    Dump({});
    EXPECT_EQ(form.ItemCount(), 0);
    EXPECT_FALSE(form.vartypeshow->isEnabled());
    Dump(Sample());
    EXPECT_TRUE(form.vartypeshow->isEnabled());
    EXPECT_EQ(form.ItemCount(), 3);
    form.vartypeshowChange(vlGlobal);
    EXPECT_EQ(form.ItemCount(), 1);
    Dump(Sample());
    // The global view chosen before stays chosen after the refresh.
    EXPECT_EQ(form.ItemCount(), 1) << "the view stays across refreshes";
}

TEST_F(VariableListFormTest, SelectionFollowsTheNameThroughSortAndRefresh)
{
    Dump(Sample());
    form.varlistColumnClick(0);  // ascending
    // Names are compared without case, so ascending is A, n, S and the second click reverses it.
    form.varlistColumnClick(0);  // descending: S, n, A
    ASSERT_EQ(form.Model()->Caption(0), "S");
    form.varlist->selectRow(0);
    // The release commits the row's selection to the workspace record of S, at index 1.
    QTest::mouseRelease(form.varlist->viewport(), Qt::LeftButton);
    ASSERT_EQ(WorkspaceVariables.at(1).selected, 1);
    // Re-sorting by bytes moves rows, yet the selection still follows S by name, and so it does
    // through a refresh.
    form.varlistColumnClick(2);
    EXPECT_EQ(form.SelectedNames(), QStringList{"S"});
    Dump(Sample());
    EXPECT_EQ(form.SelectedNames(), QStringList{"S"});
    EXPECT_EQ(WorkspaceVariables.at(1).selected, 1);
    EXPECT_EQ(WorkspaceVariables.at(0).selected, 0);
}

TEST_F(VariableListFormTest, DoubleClickOpensOnlyVariables)
{
    Dump(Sample());
    QList<QStringList> opened;
    QObject::connect(&form, &Tvariablelistform::OpenVariableInViewer,
                     [&](const QString &name, const QString &cls, bool sparse) {
                         opened << QStringList{name, cls, sparse ? "1" : "0"};
                     });
    form.SelectNames({"S"});
    // S opens with its class and sparse flag; in the functions view, the double click on f emits
    // nothing.
    form.varlistDblClick();
    form.vartypeshowChange(vlFunctions);
    form.SelectNames({"f"});
    form.varlistDblClick();
    EXPECT_EQ(opened, (QList<QStringList>{{"S", "double", "1"}}));
}

TEST_F(VariableListFormTest, PlotsTheFirstSelectedRow)
{
    RecordingOctave octave;
    Dump(Sample());
    // With nothing selected nothing is plotted.
    form.PlotSelected("stairs");
    EXPECT_TRUE(octave.Writes.isEmpty());
    form.SelectNames({"A", "S"});
    form.PlotSelected("stairs");
    form.PlotSelected("Bar");
    // Only the first selected row, A, is plotted; "stairs" gets an index vector and "Bar" is sent
    // in lower case.
    EXPECT_EQ(octave.Writes, (QStringList{"stairs(1:length(A),A);", "bar(A);"}));
    EXPECT_TRUE(RefreshAtPrompt);
}

TEST_F(VariableListFormTest, KeypadZoomStaysWithinBounds)
{
    Dump(Sample());
    QFont font = form.varlist->font();
    font.setPointSize(20);
    form.varlist->setFont(font);
    // Ctrl with keypad * leaves 20 points as they are and gives the view selector the same size;
    // Ctrl with keypad minus takes one point off.
    QTest::keyClick(form.varlist, Qt::Key_Asterisk, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(form.varlist->font().pointSize(), 20);
    EXPECT_EQ(form.vartypeshow->font().pointSize(), 20);
    QTest::keyClick(form.varlist, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(form.varlist->font().pointSize(), 19);
}

} // namespace
