// The variable viewer in the whole program against the real octave-cli:
// variables open on the page of their class, cell elements open as tabs of
// their own, and edits made in the viewer change the variable in Octave and
// come back into the tab.
#include "ProgramOctaveFixture.h"

#include "workspace/TViewerGridModel.h"
#include "workspace/Tvariablelistform.h"
#include "workspace/Tvariableviewerform.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>

namespace {

class ViewerOctaveTest : public ProgramOctaveTest {
protected:
    static const Tvarviewdata *Tab(const QString &name)
    {
        for (const Tvarviewdata &tab : variableviewerform->ViewerTabs) {
            if (tab.Name == name)
                return &tab;
        }
        return nullptr;
    }

    // Opens the variable by a double click in the variable list and waits
    // for its tab.
    static const Tvarviewdata *Open(const QString &name)
    {
        variablelistform->SelectNames({name});
        variablelistform->varlistDblClick();
        return WaitForPage(name, nullptr);
    }

    // Waits until the tab of that name shows a page other than `old`.
    static const Tvarviewdata *WaitForPage(const QString &name, const TViewerPage *old)
    {
        const bool shown = QTest::qWaitFor(
            [&] {
                const Tvarviewdata *tab = Tab(name);
                return tab && tab->Model->Page() && tab->Model->Page() != old;
            },
            OctaveTimeoutMs);
        return shown ? Tab(name) : nullptr;
    }

    static QStringList Row(const Tvarviewdata &tab, int row)
    {
        QStringList cells;
        for (int col = 0; col < tab.Model->columnCount(); ++col)
            cells << tab.Model->data(tab.Model->index(row, col), Qt::DisplayRole).toString();
        return cells;
    }

    // Octave's answer to a yes-or-no question about its workspace, printed
    // as "CHECKn=1" or "CHECKn=0" once the commands before it have run.
    bool OctaveSays(const QString &condition)
    {
        const QString marker = QStringLiteral("CHECK%1=").arg(++checks_);
        SendToOctave(QStringLiteral("printf('%1%d\\n', %2)").arg(marker, condition));
        const QRegularExpression answer(QRegularExpression::escape(marker) + QStringLiteral("[01]"));
        if (!QTest::qWaitFor([&] { return answer.match(consoleform->Console()->text()).hasMatch(); },
                             OctaveTimeoutMs)) {
            ADD_FAILURE() << consoleform->Console()->text().right(800).toStdString();
            return false;
        }
        return consoleform->Console()->text().contains(marker + u'1');
    }

private:
    int checks_ = 0;
};

TEST_F(ViewerOctaveTest, VariablesOpenOnThePageOfTheirClass)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("A=magic(4); B=int8([1 -2]); L=[true false]; s='hi'; c={1,'a';[1 2 3],{}};"));
    ASSERT_TRUE(Run("st=struct('a',{[1 2],[3 4 5]}); S=sparse([1 3],[2 2],[5 6],4,4);"));
    ASSERT_TRUE(Run("sn=struct('n',{1,2},'t','x'); W=[int64(2)^53+1, intmin('int64')]; U=intmax('uint64');"));
    MainIDE->Action("VLF_long")->trigger();

    const Tvarviewdata *a = Open("A");
    ASSERT_NE(a, nullptr) << consoleform->Console()->text().toStdString();
    EXPECT_EQ(a->Kind, vkFloat);
    EXPECT_EQ(a->Model->rowCount(), 4);
    EXPECT_EQ(a->Model->columnCount(), 4);
    EXPECT_EQ(Row(*a, 0), QStringList({"16.000000000000000", "2.000000000000000", "3.000000000000000",
                                       "13.000000000000000"}));
    EXPECT_TRUE(variableviewerform->isVisible());

    struct Expected {
        const char *Name;
        int Kind;
        QStringList FirstRow;
    };
    const Expected pages[] = {
        {"B", vkInteger, {"1", "-2"}},
        {"L", vkLogical, {"True", "False"}},
        {"s", vkChar, {"hi"}},
        {"c", vkCell, {"1.000000000000000", "a"}},
        // Every element's column shows the field's text: one that holds for
        // all elements.
        {"st", vkStruct, {"[double]", "[double]"}},
        {"sn", vkStruct, {"[1x1 double]", "[1x1 double]"}},
        {"W", vkInteger, {"9007199254740993", "-9223372036854775808"}},
        {"U", vkInteger, {"18446744073709551615"}},
        {"S", vkFloat, {"1", "2", "5.000000000000000"}},
    };
    for (const Expected &page : pages) {
        SCOPED_TRACE(page.Name);
        const Tvarviewdata *tab = Open(page.Name);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->Kind, page.Kind);
        EXPECT_EQ(Row(*tab, 0), page.FirstRow);
    }
    const Tvarviewdata *sparse = Tab("S");
    EXPECT_TRUE(sparse->ListMode);
    EXPECT_EQ(Row(*sparse, 1), QStringList({"3", "2", "6.000000000000000"}));
    EXPECT_EQ(sparse->Model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Value"));

    // The cell element [1 2 3] opens as a tab of its own.
    const Tvarviewdata *cells = Tab("c");
    emit cells->Grid->doubleClicked(cells->Model->index(1, 0));
    const Tvarviewdata *element = WaitForPage("c{2,1}", nullptr);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(Row(*element, 0), QStringList({"1.000000000000000", "2.000000000000000", "3.000000000000000"}));

    // The second element of the structure array: its field a.
    const Tvarviewdata *structure = Tab("st");
    EXPECT_EQ(structure->Model->columnCount(), 2);
    emit structure->Grid->doubleClicked(structure->Model->index(0, 1));
    const Tvarviewdata *field = WaitForPage("st(2).a", nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Row(*field, 0), QStringList({"3.000000000000000", "4.000000000000000", "5.000000000000000"}));

    // Every reply file was read and deleted.
    for (const QString &file : QDir(Session->CallbackFolder()).entryList(QDir::Files))
        EXPECT_FALSE(file.endsWith(".reply")) << file.toStdString();
}

TEST_F(ViewerOctaveTest, PastingAndDeletingChangeTheVariableInOctave)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("A=magic(4);"));
    const Tvarviewdata *a = Open("A");
    ASSERT_NE(a, nullptr);

    // A 2x2 block pasted at row 4, column 4 enlarges A to 5x5.
    QApplication::clipboard()->setText(QStringLiteral("7 8\n9 10"));
    variableviewerform->SetSelection(*a, {4, 4, 4, 4});
    const TViewerPage *before = a->Model->Page();
    variableviewerform->PasteIntoViewer();
    a = WaitForPage("A", before);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Model->rowCount(), 5);
    EXPECT_EQ(Row(*a, 4), QStringList({"0.0000", "0.0000", "0.0000", "9.0000", "10.0000"}));
    EXPECT_TRUE(OctaveSays("isequal(A(4:5,4:5),[7 8;9 10]) && isequal(size(A),[5 5])"));

    // Column 2 selected by its header, then deleted.
    emit a->Grid->horizontalHeader()->sectionClicked(1);
    before = a->Model->Page();
    MainIDE->Timer1Timer();
    ASSERT_TRUE(MainIDE->Action("VV_deleteColumn")->isEnabled());
    MainIDE->Action("VV_deleteColumn")->trigger();
    a = WaitForPage("A", before);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Model->columnCount(), 4);
    EXPECT_EQ(Row(*a, 0), QStringList({"16.0000", "3.0000", "13.0000", "0.0000"}));
    EXPECT_TRUE(OctaveSays("isequal(A(1,:),[16 3 13 0])"));

    // Dragging column 1 onto column 3 exchanges them in Octave.
    before = a->Model->Page();
    a->Grid->horizontalHeader()->moveSection(0, 2);
    a = WaitForPage("A", before);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Row(*a, 0), QStringList({"13.0000", "3.0000", "16.0000", "0.0000"}));
    EXPECT_EQ(a->Grid->horizontalHeader()->visualIndex(0), 0);
}

TEST_F(ViewerOctaveTest, AVariableExportedToMatLoadsBackEqual)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("A=magic(4);"));
    ASSERT_NE(Open("A"), nullptr);

    // A quote in the name reaches Octave doubled.
    const QString file = dir.filePath(QStringLiteral("it's A.mat"));
    dialogs.Inputs = {dir.filePath(QStringLiteral("it's A"))};
    ASSERT_TRUE(dumps.SendAndWait([] { MainIDE->Action(QStringLiteral("VV_exportMAT"))->trigger(); }, Ready));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(consoleform->Console()->text().contains(QStringLiteral("A saved to %1 as tmp_var_name1").arg(file)));
    // The temporary copy was cleared again.
    EXPECT_EQ(Variable(QStringLiteral("tmp_var_name1")), nullptr);
    EXPECT_TRUE(OctaveSays(QStringLiteral("isequal(getfield(load('%1'), 'tmp_var_name1'), A)")
                               .arg(QString(file).replace(u'\'', QStringLiteral("''")))));
}

} // namespace
