// The variable viewer in the whole program against the real octave-cli:
// variables open on the page of their class, cell elements open as tabs of
// their own, and edits made in the viewer change the variable in Octave and
// come back into the tab, and the tab-separated export read back by Python.
#include "ProgramOctaveFixture.h"
#include "ViewerTabWait.h"

#include "app/DockForms.h"
#include "core/kelmorastrings.h"
#include "dialogs/TQtDialogService.h"
#include "docking/TmyExtendedNotebook.h"
#include "workspace/TViewerGridModel.h"
#include "workspace/ViewerFormats.h"
#include "workspace/Tvariablelistform.h"
#include "workspace/Tvariableviewerform.h"
#include "support/PythonReaders.h"
#include "support/WhenModalShown.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QRegularExpression>
#include <QTableView>

namespace {

// Fixture for the viewer tests: its helpers open a variable by double click, read a tab's grid row
// by row or column by column, and ask Octave questions whose answers come back through the console
// or through a file. checks_ numbers both the CHECK markers and the text files, so no answer to an
// earlier question can be taken for the current one.
class ViewerOctaveTest : public ProgramOctaveTest {
protected:
    // Opens the variable by a double click in the variable list and waits
    // for its tab.
    static const Tvarviewdata *Open(const QString &name)
    {
        // Selecting first makes the double click act on this variable's row of the list.
        variablelistform->SelectNames({name});
        variablelistform->varlistDblClick();
        return WaitForViewerPage(name, nullptr);
    }

    // One row of the grid as its display texts, left to right; row 0 of magic(4) in the long
    // format gives the texts of 16, 2, 3 and 13.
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
        // Numbered anew on each call, so the first question looks for "CHECK1=", the second for
        // "CHECK2=", and so on.
        const QString marker = QStringLiteral("CHECK%1=").arg(++checks_);
        // Sent without waiting for the prompt: the wait below is on the marker itself, which
        // Octave prints only once the commands sent before it have run.
        SendToOctave(QStringLiteral("printf('%1%d\\n', %2)").arg(marker, condition));
        // The echoed command shows the marker followed by %d, not by a digit, so only Octave's
        // printed answer matches.
        const QRegularExpression answer(QRegularExpression::escape(marker) + QStringLiteral("[01]"));
        if (!QTest::qWaitFor([&] { return answer.match(consoleform->Console()->text()).hasMatch(); },
                             OctaveTimeoutMs)) {
            // Reports the console's tail as a failure and answers false, so the caller's EXPECT
            // fails as well.
            ADD_FAILURE() << consoleform->Console()->text().right(800).toStdString();
            return false;
        }
        // The marker belongs to this call alone, so the marker followed by 1 anywhere in the
        // console means the condition held.
        return consoleform->Console()->text().contains(marker + u'1');
    }

    // The texts Octave gives the values of M, column by column, as the file
    // it wrote them to holds them.
    QStringList OctaveTexts(const QString &expression)
    {
        // A file of its own for each call, in the test's temporary folder, numbered by the same
        // counter as the CHECK markers.
        const QString file = dir.filePath(QStringLiteral("texts%1.txt").arg(++checks_));
        // The expression must give a cell of strings: fprintf writes each element on a line of its
        // own, and clearing kt and kf leaves no extra variables in the user's list. A failed run
        // gives an empty list.
        if (!Run(QStringLiteral("kt=%1; kf=fopen('%2','w'); fprintf(kf,'%s\\n',kt{:}); fclose(kf); clear kt kf")
                     .arg(expression, file)))
            return {};
        QFile texts(file);
        if (!texts.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(texts.readAll()).split(u'\n');
        // Each line, the last one too, ends in a newline, so the split leaves one empty piece at
        // the end: three texts give four pieces, of which three are kept.
        lines.removeLast();
        return lines;
    }

    // The grid's cells column by column.
    static QStringList Cells(const Tvarviewdata &tab)
    {
        // Column by column, the order in which Octave's (:) lists a matrix, so the result compares
        // directly with OctaveTexts of an expression ending in (:); a grid [1 2;3 4] gives 1, 3,
        // 2, 4.
        QStringList cells;
        for (int col = 0; col < tab.Model->columnCount(); ++col) {
            for (int row = 0; row < tab.Model->rowCount(); ++row)
                cells << tab.Model->data(tab.Model->index(row, col), Qt::DisplayRole).toString();
        }
        return cells;
    }

private:
    // Starts at zero in each test, since googletest builds a new fixture object for every test.
    int checks_ = 0;
};

TEST_F(ViewerOctaveTest, VariablesOpenOnThePageOfTheirClass)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("A=magic(4); B=int8([1 -2]); L=[true false]; s='hi'; c={1,'a';[1 2 3],{}};"));
    ASSERT_TRUE(Run("st=struct('a',{[1 2],[3 4 5]}); S=sparse([1 3],[2 2],[5 6],4,4);"));
    ASSERT_TRUE(Run("sn=struct('n',{1,2},'t','x'); W=[int64(2)^53+1, intmin('int64')]; U=intmax('uint64');"));
    // Triggered before any tab opens; the expected texts below then carry fifteen decimals, where
    // the later tests show four.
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
    // For each variable, the kind of page it opens on and the texts of its first row.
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
    // SCOPED_TRACE names the variable in any failure of this round.
    for (const Expected &page : pages) {
        SCOPED_TRACE(page.Name);
        const Tvarviewdata *tab = Open(page.Name);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->Kind, page.Kind);
        EXPECT_EQ(Row(*tab, 0), page.FirstRow);
    }
    // A sparse matrix opens as a list, one row per nonzero: sparse([1 3],[2 2],[5 6],4,4) holds 5
    // at (1,2) and 6 at (3,2), the second being row 1 here, with Value as the third column's
    // header.
    const Tvarviewdata *sparse = ViewerTab("S");
    EXPECT_TRUE(sparse->ListMode);
    EXPECT_EQ(Row(*sparse, 1), QStringList({"3", "2", "6.000000000000000"}));
    EXPECT_EQ(sparse->Model->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Value"));

    // The cell element [1 2 3] opens as a tab of its own.
    const Tvarviewdata *cells = ViewerTab("c");
    // Grid row 1, column 0 is the element c{2,1}, [1 2 3]; its tab is named with Octave's
    // one-based index.
    emit cells->Grid->doubleClicked(cells->Model->index(1, 0));
    const Tvarviewdata *element = WaitForViewerPage("c{2,1}", nullptr);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(Row(*element, 0), QStringList({"1.000000000000000", "2.000000000000000", "3.000000000000000"}));

    // The second element of the structure array: its field a.
    const Tvarviewdata *structure = ViewerTab("st");
    EXPECT_EQ(structure->Model->columnCount(), 2);
    // Column 1 of st's grid is its second element, so the tab opened is st(2).a.
    emit structure->Grid->doubleClicked(structure->Model->index(0, 1));
    const Tvarviewdata *field = WaitForViewerPage("st(2).a", nullptr);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Row(*field, 0), QStringList({"3.000000000000000", "4.000000000000000", "5.000000000000000"}));

    // Every reply file was read and deleted.
    for (const QString &file : QDir(Session->CallbackFolder()).entryList(QDir::Files))
        EXPECT_FALSE(file.endsWith(".reply")) << file.toStdString();
}

TEST_F(ViewerOctaveTest, LargeMatricesOpenWithTheirValuesAndAPageCapSaysSo)
{
    ASSERT_TRUE(Start());
    // A has 9e6 elements in 3000 rows; T has 6000 rows, above the 5000-row cap the note reports.
    ASSERT_TRUE(Run("A=reshape(1:9e6,3000,3000); T=[(1:6000).' -(1:6000).'];"));
    const Tvarviewdata *a = Open("A");
    ASSERT_NE(a, nullptr) << consoleform->Console()->text().right(600).toStdString();
    EXPECT_EQ(a->Model->rowCount(), 3000);
    EXPECT_EQ(a->Model->columnCount(), 3000);
    EXPECT_EQ(a->Model->data(a->Model->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("1.0000"));
    // A is filled column by column, so A(2,3) is 2 + 2*3000 = 6002 and A(3000,3000) is 9e6.
    EXPECT_EQ(a->Model->data(a->Model->index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("6002.0000"));
    EXPECT_EQ(a->Model->data(a->Model->index(2999, 2999), Qt::DisplayRole).toString(), QStringLiteral("9000000.0000"));
    // 3000 rows are within the cap, so no note is shown for A.
    EXPECT_TRUE(a->Note->isHidden());

    const Tvarviewdata *t = Open("T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Model->rowCount(), 5000);
    // Row 4999 is the 5000th and last row shown: 5000 and -5000.
    EXPECT_EQ(Row(*t, 4999), QStringList({"5000.0000", "-5000.0000"}));
    EXPECT_EQ(t->Note->text(), QStringLiteral("This page shows the first 5000 of 6000 rows only."));
    EXPECT_FALSE(t->Note->isHidden());
}

// Every format, over matrices of mixed scales, NaN, Inf, negative zero and
// complex values, gives each value the text Octave gives that value alone
// (with sprintf, or rats for "Rational"), whatever the interpreter's display
// settings: it runs with --braindead, which turns fixed_point_format on.
TEST_F(ViewerOctaveTest, EveryFormatGivesEachValueOctavesOwnText)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("M1=[1.5 -2 3;4 5e6 pi]; M2=[NaN Inf -Inf;-0 0 1e-10;1e300 -1e-300 NA]; "
                    "M3=[1+2i -0.5-1e6i;NaN+1i 3];"));
    for (const char *matrix : {"M1", "M2", "M3"}) {
        const QString name = QString::fromLatin1(matrix);
        const Tvarviewdata *tab = Open(name);
        ASSERT_NE(tab, nullptr);
        for (const TViewerFormatEntry &entry : ViewerFormatEntries()) {
            // Entries with no format are skipped.
            if (!entry.Format)
                continue;
            SCOPED_TRACE(std::string(matrix) + " " + entry.Name);
            // Taken before the format changes, so the wait below ends on the page in the new
            // format rather than on the one already shown.
            const TViewerPage *before = tab->Model->Page();
            variableviewerform->SetViewerFormat(QString::fromLatin1(entry.Name));
            tab = WaitForViewerPage(name, before);
            ASSERT_NE(tab, nullptr) << consoleform->Console()->text().right(600).toStdString();
            const QString format = QString::fromLatin1(entry.Format);
            const QString spec = u'%' + format;
            // Octave's own text for one value: rats for the "r" format, sprintf with the format
            // otherwise. For the complex M3 the imaginary part gets a sign of its own, so a format
            // f gives sprintf('%f%+fi',real(v),imag(v)), and runs of blanks in rats of a complex
            // value are squeezed to one.
            const QString each =
                format == QLatin1String("r")
                    ? (name == QLatin1String("M3") ? QStringLiteral("regexprep(rats(complex(v)),' +',' ')")
                                                   : QStringLiteral("rats(v)"))
                    : (name == QLatin1String("M3")
                           ? QStringLiteral("sprintf('%1%+%2i',real(v),imag(v))").arg(spec, format)
                           : QStringLiteral("sprintf('%1',v)").arg(spec));
            // arrayfun gives one trimmed text per element, and (:) lists them column by column,
            // the order in which Cells reads the grid.
            const QStringList expected = OctaveTexts(
                QStringLiteral("arrayfun(@(v) strtrim(%1),%2,'UniformOutput',false)(:)").arg(each, name));
            EXPECT_EQ(Cells(*tab), expected);
        }
    }
}

TEST_F(ViewerOctaveTest, AViewerTabClosesByItsCloseGlyph)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("A=magic(3); B=1:4;"));
    ASSERT_NE(Open("A"), nullptr);
    ASSERT_NE(Open("B"), nullptr);
    // The dock must be shown and exposed for the tab bar's paint to place the glyph and for the
    // mouse click to reach it.
    ShowDockForm(QStringLiteral("variableviewerform"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(variableviewerform->window()));
    TmyExtendedNotebook *notebook = variableviewerform->ViewerNotebook;
    // The glyph is placed on B's tab, the active one, by its paint.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return notebook->tabBar()->tabRect(notebook->currentIndex()).contains(notebook->CloseGlyphRect()); },
        OctaveTimeoutMs));
    // Clicking the glyph's centre closes B, the current tab, and leaves A.
    QTest::mouseClick(notebook->tabBar(), Qt::LeftButton, {}, notebook->CloseGlyphRect().center());
    ASSERT_TRUE(QTest::qWaitFor([] { return variableviewerform->PageCount() == 1; }, OctaveTimeoutMs));
    EXPECT_EQ(ViewerTab("B"), nullptr);
    EXPECT_NE(ViewerTab("A"), nullptr);
}

TEST_F(ViewerOctaveTest, StructFieldsAndCellsHoldingAScalarOrShortTextOpen)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("st.a=1; st.b='x'; c={int8(7),'yo'};"));
    const Tvarviewdata *structure = Open("st");
    ASSERT_NE(structure, nullptr);
    // The fields are rows: row 0 is a and row 1 is b, and a holds 1.
    EXPECT_EQ(Row(*structure, 0), QStringList({"1"}));
    emit structure->Grid->doubleClicked(structure->Model->index(0, 0));
    const Tvarviewdata *a = WaitForViewerPage("st.a", nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Kind, vkFloat);
    EXPECT_EQ(Row(*a, 0), QStringList({"1.0000"}));
    structure = ViewerTab("st");
    emit structure->Grid->doubleClicked(structure->Model->index(1, 0));
    const Tvarviewdata *b = WaitForViewerPage("st.b", nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Kind, vkChar);
    EXPECT_EQ(Row(*b, 0), QStringList({"x"}));

    const Tvarviewdata *cells = Open("c");
    ASSERT_NE(cells, nullptr);
    emit cells->Grid->doubleClicked(cells->Model->index(0, 0));
    const Tvarviewdata *element = WaitForViewerPage("c{1,1}", nullptr);
    ASSERT_NE(element, nullptr);
    // int8(7) opens on the integer page as plain 7, without decimals.
    EXPECT_EQ(element->Kind, vkInteger);
    EXPECT_EQ(Row(*element, 0), QStringList({"7"}));
}

TEST_F(ViewerOctaveTest, QuickSaveSavesAllButAFunctionHandleAndNamesIt)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("a=1; fh=@sin; b='x'; c={1,@cos}; z=magic(3);"));
    // The name the quick save gives its first file in the work folder.
    const QString file = workFolder + QStringLiteral("VariableSnapshot1.mat");
    MainIDE->Action(QStringLiteral("Action_quickSAVEvariables"))->trigger();
    // The warning about the variables left out is the first dialog the save shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.Log.empty(); }, OctaveTimeoutMs))
        << consoleform->Console()->text().right(600).toStdString();
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Warning"));
    EXPECT_EQ(dialogs.Log[0].Text,
              QStringLiteral("Saved to %1 every variable but these, which the file's format cannot hold:\n"
                             "c: it holds a function handle\nfh: a function handle")
                  .arg(file));
    // A quote in the path is doubled for Octave's string literal; the loaded file's fields,
    // sorted, must be exactly a, b and z.
    EXPECT_TRUE(OctaveSays(QStringLiteral("isequal(sort(fieldnames(load('%1'))), {'a';'b';'z'})")
                               .arg(QString(file).replace(u'\'', QStringLiteral("''")))));
}

TEST_F(ViewerOctaveTest, SavingThroughTheDialogSavesWhatTheFormatHoldsAndNamesTheRest)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("a=1; fh=@sin; b='x'; c={1,@cos}; i8=int8(5); s.f=2; z=magic(3);"));
    struct Case {
        const char *Name;
        int Filter;           // chosen in the save dialog
        const char *File;
        const char *LeftOut;  // the message box's list; empty: no message box
        const char *Loaded;   // the variables the file gives back, an Octave cell; none: not read back
    };
    // Each case picks the save dialog's type by filter index: v7 leaves out only the function
    // handles, v4 also the cell, int8 and struct, ASCII also the cell and struct and is not read
    // back, and Octave binary holds everything, with no message.
    const Case cases[] = {
        {"MAT v7", 1, "v7.mat", "c: it holds a function handle\nfh: a function handle", "{'a';'b';'i8';'s';'z'}"},
        {"MAT v4", 3, "v4.mat",
         "c: a cell array\nfh: a function handle\ni8: an array of class int8\ns: a structure", "{'a';'b';'z'}"},
        {"ASCII", 6, "text.txt", "c: a cell array\nfh: a function handle\ns: a structure", nullptr},
        {"Octave binary", 7, "all.bin", "", "{'a';'b';'c';'fh';'i8';'s';'z'}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared so each case sees only its own dialogs.
        dialogs.Log.clear();
        const QString file = workFolder + QString::fromLatin1(c.File);
        const QString quoted = QString(file).replace(u'\'', QStringLiteral("''"));
        // The scripted dialog answers with this file name and this filter index.
        dialogs.Inputs = {file};
        dialogs.FilterIndexes = {c.Filter};
        MainIDE->Action(QStringLiteral("Action_SaveALLVariables"))->trigger();
        // The reply is handled before Octave goes on to the question.
        ASSERT_TRUE(OctaveSays(QStringLiteral("exist('%1','file') == 2").arg(quoted)));
        QStringList messages;
        // Only message boxes are gathered; joined with "\n--\n", two boxes would show as two
        // parts, and none gives an empty text.
        for (const ScriptedDialogs::Asked &asked : dialogs.Log) {
            if (asked.Kind == QStringLiteral("message"))
                messages << asked.Text;
        }
        // An empty LeftOut, tested by its first character, expects no message box at all.
        const QString expected = *c.LeftOut ? rsSaveLeftOut.arg(file, QString::fromLatin1(c.LeftOut)) : QString();
        EXPECT_EQ(messages.join(QStringLiteral("\n--\n")).toStdString(), expected.toStdString());
        if (c.Loaded) {
            EXPECT_TRUE(
                OctaveSays(QStringLiteral("isequal(sort(fieldnames(load('%1'))), %2)").arg(quoted, c.Loaded)));
        }
    }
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
    a = WaitForViewerPage("A", before);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Model->rowCount(), 5);
    // The fifth row is new: zeros up to column 3, then the pasted 9 and 10.
    EXPECT_EQ(Row(*a, 4), QStringList({"0.0000", "0.0000", "0.0000", "9.0000", "10.0000"}));
    EXPECT_TRUE(OctaveSays("isequal(A(4:5,4:5),[7 8;9 10]) && isequal(size(A),[5 5])"));

    // Column 2 selected by its header, then deleted.
    emit a->Grid->horizontalHeader()->sectionClicked(1);
    before = a->Model->Page();
    // Run at once rather than waiting for the timer, so the action's enabled state follows the
    // header selection before it is checked.
    MainIDE->Timer1Timer();
    ASSERT_TRUE(MainIDE->Action("VV_deleteColumn")->isEnabled());
    MainIDE->Action("VV_deleteColumn")->trigger();
    a = WaitForViewerPage("A", before);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Model->columnCount(), 4);
    // Row 1 of magic(4) is 16 2 3 13, plus the 0 the paste added; deleting column 2 leaves 16 3 13
    // 0.
    EXPECT_EQ(Row(*a, 0), QStringList({"16.0000", "3.0000", "13.0000", "0.0000"}));
    EXPECT_TRUE(OctaveSays("isequal(A(1,:),[16 3 13 0])"));

    // Dragging column 1 onto column 3 exchanges them in Octave.
    before = a->Model->Page();
    // Visual column 0 is dragged to position 2; afterwards the header shows the model's order
    // again, with the swap made in A itself: 13 3 16 0.
    a->Grid->horizontalHeader()->moveSection(0, 2);
    a = WaitForViewerPage("A", before);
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
    // Typed without an extension; the file written carries .mat.
    dialogs.Inputs = {dir.filePath(QStringLiteral("it's A"))};
    ASSERT_TRUE(dumps.SendAndWait([] { MainIDE->Action(QStringLiteral("VV_exportMAT"))->trigger(); }, Ready));
    EXPECT_TRUE(QFileInfo::exists(file));
    // The console reports the name under which A was stored in the file.
    EXPECT_TRUE(consoleform->Console()->text().contains(QStringLiteral("A saved to %1 as tmp_var_name1").arg(file)));
    // The temporary copy was cleared again.
    EXPECT_EQ(Variable(QStringLiteral("tmp_var_name1")), nullptr);
    EXPECT_TRUE(OctaveSays(QStringLiteral("isequal(getfield(load('%1'), 'tmp_var_name1'), A)")
                               .arg(QString(file).replace(u'\'', QStringLiteral("''")))));
}

// ['t' char(9) 'ab'] is one cell of the viewer and stays one field of its
// tab-separated export, as Python's csv module reads the file back.
TEST_F(ViewerOctaveTest, ATabInACellStaysOneFieldOfTheTabExport)
{
    ASSERT_TRUE(Start());
    // Both rows are four characters long, 't', tab, 'a', 'b' and 'x "y', as a char matrix needs.
    ASSERT_TRUE(Run("t=['t' char(9) 'ab'; 'x \"y'];"));
    const Tvarviewdata *tab = Open("t");
    ASSERT_NE(tab, nullptr) << consoleform->Console()->text().toStdString();
    // Each row of the char matrix is one cell, the tab and the quote included.
    const QStringList cells{QStringLiteral("t\tab"), QStringLiteral("x \"y")};
    ASSERT_EQ(Cells(*tab), cells);

    const QString file = dir.filePath(QStringLiteral("tabbed.txt"));
    dialogs.Inputs = {file};
    MainIDE->Action(QStringLiteral("VV_exportTAB"))->trigger();
    bool skipped = false;
    QString error;
    const std::optional<std::vector<QStringList>> rows = ReadTabWithPython(file, &skipped, &error);
    // Only a missing python3 skips the test; any other failure to read is reported through error.
    if (skipped)
        GTEST_SKIP() << "no python3 to read the file back";
    ASSERT_TRUE(rows) << error.toStdString();
    // Every line ends with a separator, after which the reader sees an empty field.
    EXPECT_EQ(*rows, (std::vector<QStringList>{{cells[0], QString()}, {cells[1], QString()}}));
}

TEST_F(ViewerOctaveTest, DeleteOnOneCellOfAVectorKeepsItAndOnTheCellsHeaderRemovesTheElement)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("rv=[10 20 30];"));
    const Tvarviewdata *tab = Open("rv");
    ASSERT_NE(tab, nullptr);
    ShowDockForm(QStringLiteral("variableviewerform"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(variableviewerform->window()));
    // Column 1 of the one-row vector holds 20; an empty rectangle would mean the cell is not laid
    // out.
    const QRect twenty = tab->Grid->visualRect(tab->Model->index(0, 1));
    ASSERT_FALSE(twenty.isEmpty());

    QTest::mouseClick(tab->Grid->viewport(), Qt::LeftButton, {}, twenty.center());
    // Delete on a single selected cell of a vector changes nothing, as Octave's answer below
    // checks.
    QTest::keyClick(tab->Grid, Qt::Key_Delete);
    // Anything the key had sent would run before the question.
    EXPECT_TRUE(OctaveSays("isequal(rv,[10 20 30])"));

    QHeaderView *header = tab->Grid->horizontalHeader();
    const TViewerPage *before = tab->Model->Page();
    // A click in the middle of column header 1 selects the whole column, whose Delete removes the
    // element 20 from rv.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2));
    QTest::keyClick(tab->Grid, Qt::Key_Delete);
    tab = WaitForViewerPage("rv", before);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(Row(*tab, 0), QStringList({"10.0000", "30.0000"}));
    EXPECT_TRUE(OctaveSays("isequal(rv,[10 30])"));
}

// The program's own dialogs for one test; the scripted ones again afterwards.
class ProgramDialogs {
public:
    // Installs the Qt dialog service for the test's lifetime and puts the scripted service back in
    // the destructor; the scripted service must outlive this object.
    explicit ProgramDialogs(TDialogService &scripted) : scripted_(scripted) { SetDialogService(&service_); }
    ~ProgramDialogs() { SetDialogService(&scripted_); }

private:
    TDialogService &scripted_;
    // A member, so the service lives as long as it stays installed and is destroyed only after the
    // destructor has put the scripted one back.
    TQtDialogService service_;
};

TEST_F(ViewerOctaveTest, TheSaveDialogAddsTheExtensionOfTheTypeChosen)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("A=magic(3);"));
    const ProgramDialogs programDialogs(dialogs);
    struct Case {
        const char *Type;
        const char *Typed;
        const char *Written;
        const char *Wrong;
    };
    // Per case: the file type chosen, the name typed, the file expected, and the name a doubled
    // extension would give, which must not exist.
    const Case cases[] = {
        {"Hdf5 Format(*.hdf5)", "hx", "hx.hdf5", "hx.mat.hdf5"},
        {"Ascii File(*.txt)", "x", "x.txt", "x.mat.txt"},
        {"Matlab File v7(*.mat)", "m", "m.mat", "m.mat.mat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Type);
        // Declared inside the loop, so each round hands WhenModalShown a context of its own that
        // ends with the round.
        QObject context;
        QString typeShown;
        WhenModalShown<QFileDialog>(context, [&](QFileDialog &dialog) {
            dialog.setDirectory(workFolder);
            auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            const int wanted = types->findText(QString::fromLatin1(c.Type));
            // Steps down one entry at a time until the wanted type is current; if the wanted entry
            // lies above the current one, the loop does nothing.
            while (types->currentIndex() < wanted)
                QTest::keyClick(types, Qt::Key_Down);
            // Read back so the test checks that the dialog itself shows the type chosen.
            typeShown = dialog.selectedNameFilter();
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            name->clear();
            QTest::keyClicks(name, QString::fromLatin1(c.Typed));
            // Return accepts the dialog with the typed name.
            QTest::keyClick(name, Qt::Key_Return);
        });
        MainIDE->Action(QStringLiteral("Action_SaveALLVariables"))->trigger();
        EXPECT_EQ(typeShown, QString::fromLatin1(c.Type));
        const QString written = workFolder + QString::fromLatin1(c.Written);
        EXPECT_TRUE(OctaveSays(QStringLiteral("exist('%1','file') == 2").arg(QString(written).replace(u'\'', "''"))));
        EXPECT_FALSE(QFileInfo::exists(workFolder + QString::fromLatin1(c.Wrong)));
    }
}

} // namespace
