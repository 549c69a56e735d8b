// The viewer panel with a recorder in place of Octave: the requests it
// sends, tabs built from paired replies, malformed or unpaired replies that
// change nothing, closing tabs, the format menu and refused edits.
#include "WorkspaceTestSupport.h"

#include "core/TWorkspaceNotifier.h"
#include "docking/TmyExtendedNotebook.h"
#include "core/kelmorastrings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"
#include "workspace/TViewerGridModel.h"
#include "workspace/Tvariableviewerform.h"
#include "workspace/ViewerFormats.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>

namespace {

// Fixture: the viewer's request registry is emptied so numbering starts at 1, and every action the
// form creates is kept by name, owned by the form.
class ViewerPanelTest : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        ViewerRequests().Clear();
        form = std::make_unique<Tvariableviewerform>();
        form->UseActions([this](const QString &name) {
            auto *action = new QAction(name, form.get());
            actions.insert(name, action);
            return action;
        });
    }

    void TearDown() override
    {
        // The form is destroyed before the registry is cleared again, so its requests end with it.
        form.reset();
        ViewerRequests().Clear();
        WorkspaceTest::TearDown();
    }

    // The reply file of the request with that number, as Octave writes it.
    QString Reply(const char *keyword, int id, const QByteArray &content)
    {
        // Writes "<keyword><id>.reply" into the temporary directory, the name the viewer pairs
        // with request id.
        return WriteFile(dir, QStringLiteral("%1%2.reply").arg(QLatin1String(keyword)).arg(id), content);
    }

    Tvarviewdata *Tab(const QString &name) const
    {
        // The pointer returned points into ViewerTabs and holds only until tabs are added or
        // removed; it is null when no tab has the name.
        for (Tvarviewdata &tab : form->ViewerTabs) {
            if (tab.Name == name)
                return &tab;
        }
        return nullptr;
    }

    QStringList Captions() const
    {
        QStringList captions;
        for (const Tvarviewdata &tab : form->ViewerTabs)
            captions << tab.Name;
        return captions;
    }

    RecordingOctave octave;
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<Tvariableviewerform> form;
    QHash<QString, QAction *> actions;
};

TEST_F(ViewerPanelTest, RequestsByClass)
{
    form->OpenVariableInViewer("A", "double", false);
    form->OpenVariableInViewer("I", "int32", false);
    form->OpenVariableInViewer("f", "function_handle", false);
    form->OpenVariableInViewer("a;b", "double", false);
    // The class chooses the format: doubles use '1.4f' and integers 'd'. A function handle sends
    // nothing and takes no number, and a name that is not an identifier gets a message naming it.
    EXPECT_EQ(octave.Writes, QStringList({"Kelmora_DataView(A,'1.4f',1);", "Kelmora_DataView(I,'d',2);"}));
    EXPECT_EQ(form->ViewerFormat, QStringLiteral("1.4f"));
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_TRUE(dialogs.Log[0].Text.contains("a;b"));
}

TEST_F(ViewerPanelTest, QuickOpensKeepTheirOwnNamesAndTabs)
{
    form->OpenVariableInViewer("a", "double", false);
    form->OpenVariableInViewer("b", "double", false);
    // Data replies start with "rows columns count", then one "row column value" line per entry:
    // here a 1x2 page.
    const QString first = Reply("Kelmora_DataView", 1, "1 2 2\n1 1 1\n1 2 2\n");
    form->OnDataView(first);
    form->OnDataView(Reply("Kelmora_DataView", 2, "1 1 1\n1 1 9\n"));
    EXPECT_EQ(Captions(), QStringList({"a", "b"}));
    EXPECT_EQ(Tab("a")->Model->columnCount(), 2);
    EXPECT_EQ(Tab("b")->Model->data(Tab("b")->Model->index(0, 0), Qt::DisplayRole), QStringLiteral("9"));
    // Each reply file is deleted once read, and the tab built last becomes the current one.
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(form->ViewerNotebook->currentWidget(), Tab("b")->Sheet);

    // Refreshing a's tab refills it and leaves b's alone.
    form->ViewerNotebook->setCurrentWidget(Tab("a")->Sheet);
    octave.Writes.clear();
    form->RefreshViewerTab();
    // Only the current tab, a, is requested, as number 3.
    EXPECT_EQ(octave.Writes, QStringList({"Kelmora_DataView(a,'1.4f',3);"}));
    const TViewerPage *bPage = Tab("b")->Model->Page();
    form->OnDataView(Reply("Kelmora_DataView", 3, "1 2 2\n1 1 5\n1 2 6\n"));
    EXPECT_EQ(Captions(), QStringList({"a", "b"}));
    EXPECT_EQ(Tab("a")->Model->data(Tab("a")->Model->index(0, 1), Qt::DisplayRole), QStringLiteral("6"));
    // b's page object is the same one as before, so the refill replaced only a's page.
    EXPECT_EQ(Tab("b")->Model->Page(), bPage);
}

TEST_F(ViewerPanelTest, ScalarsAndShortTextsOpenByTheClassTheReplyNames)
{
    form->OpenVariableInViewer("c", "cell", false);
    // Cell replies give "row column text\tclass" per element; the class named there, not the
    // container's, decides how the element opens.
    form->OnCellView(Reply("Kelmora_CellView", 1, "1 4 4\n1 1 1\tdouble\n1 2 x\tchar\n1 3 7\tint8\n"
                                                  "1 4 [1x1 function_handle]\tfunction_handle\n"));
    form->OpenVariableInViewer("st", "struct", false);
    form->OnStView(Reply("Kelmora_StView", 2, "2 1\n1\n1 a: 1\tdouble\n2 s: [3x3 double sparse]\tdouble sparse\n"));
    // Copies are taken because the pointers Tab returns may not survive changes to ViewerTabs
    // while elements are opened.
    const Tvarviewdata cells = *Tab("c");
    const Tvarviewdata fields = *Tab("st");
    octave.Writes.clear();
    for (int col = 0; col < 4; ++col)
        form->OpenCellElement(cells, cells.Model->index(0, col));
    form->OpenStructField(fields, fields.Model->index(0, 0));
    form->OpenStructField(fields, fields.Model->index(1, 0));
    // A function handle has no page: nothing is sent for it.
    EXPECT_EQ(octave.Writes, QStringList({"Kelmora_DataView(c{1,1},'1.4f',3);", "Kelmora_ChView(c{1,2},4);",
                                          "Kelmora_DataView(c{1,3},'d',5);", "Kelmora_DataView(st.a,'1.4f',6);",
                                          "Kelmora_DataView(st.s,'1.4f',7);"}));
    EXPECT_TRUE(ViewerRequests().Take(7)->ListMode);
}

TEST_F(ViewerPanelTest, BadRepliesChangeNothingAndAreDeleted)
{
    form->OpenVariableInViewer("a", "double", false);
    form->OnDataView(Reply("Kelmora_DataView", 1, "1 1 1\n1 1 1\n"));
    const TViewerPage *page = Tab("a")->Model->Page();
    struct Case {
        const char *Name;
        QByteArray Content;
        // Requested cases first send a refresh, so their reply has a request to pair with.
        bool Requested;  // a refresh was sent for this reply
    };
    // Row 2 lies outside a 1-row page, the count of 4 has one entry after it, id 99 was never
    // asked for, and 65 MiB of text exceeds the 64 MiB cap.
    const Case cases[] = {
        {"row outside", "1 1 1\n2 1 5\n", true},
        {"truncated", "2 2 4\n1 1 5\n", true},
        {"no request", "1 1 1\n1 1 5\n", false},
        // Only binary pages may be larger than the cap of text replies.
        {"text beyond 64 MiB", "1 1 1\n1 1 5" + QByteArray(65 * 1024 * 1024, ' ') + '\n', true},
    };
    int id = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Requested)
            form->RefreshViewerTab();
        QSignalSpy reported(&WorkspaceNotifier(), &TWorkspaceNotifier::ReplyFileError);
        // id rises only with each refresh sent, giving 2, 3 and 4, so each reply's number matches
        // its request.
        const QString file = Reply("Kelmora_DataView", c.Requested ? ++id : 99, c.Content);
        form->OnDataView(file);
        EXPECT_EQ(reported.count(), 1);
        if (c.Requested) {
            EXPECT_TRUE(form->varviewStatus->currentMessage().startsWith("a could not be shown: "))
                << form->varviewStatus->currentMessage().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(file));
        // The failed reply leaves the earlier page in place and adds no tab.
        EXPECT_EQ(Tab("a")->Model->Page(), page);
        EXPECT_EQ(form->ViewerTabs.size(), 1);
    }
    // A reply whose file is gone has Octave print the numbered error.
    form->RefreshViewerTab();
    octave.Writes.clear();
    // Refresh number 5 was sent but its reply file was never written.
    form->OnDataView(dir.filePath("Kelmora_DataView5.reply"));
    EXPECT_EQ(octave.Writes, QStringList({"disp(\"Errorcode : #22 , File not exist\");"}));
}

TEST_F(ViewerPanelTest, ClosingATabPicksItsNeighbour)
{
    int id = 0;
    for (const char *name : {"a", "b", "c"}) {
        form->OpenVariableInViewer(name, "char", false);
        form->OnChView(Reply("Kelmora_ChView", ++id, "1 1 1\n1 x\n"));
    }
    bool handled = false;
    // Closing the last tab, c, reports it handled and makes its neighbour b the requested name.
    form->CloseViewerTab(2, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(Captions(), QStringList({"a", "b"}));
    EXPECT_EQ(form->RequestedName, QStringLiteral("b"));
    QSignalSpy focus(form.get(), &Tvariableviewerform::FocusConsoleRequested);
    // Each close by its button asks for focus to return to the console; once no tab is left the
    // requested name is empty.
    form->ViewerTabCloseClicked(Tab("a")->Sheet);
    form->ViewerTabCloseClicked(Tab("b")->Sheet);
    EXPECT_TRUE(form->ViewerTabs.isEmpty());
    EXPECT_TRUE(form->RequestedName.isEmpty());
    EXPECT_EQ(focus.count(), 2);
}

TEST_F(ViewerPanelTest, ATabClosesByAClickOnItsCloseGlyph)
{
    int id = 0;
    for (const char *name : {"a", "b"}) {
        form->OpenVariableInViewer(name, "char", false);
        form->OnChView(Reply("Kelmora_ChView", ++id, "1 1 1\n1 x\n"));
    }
    form->resize(600, 300);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The glyph is drawn on the active tab, b's, where the click goes.
    TmyExtendedNotebook *notebook = form->ViewerNotebook;
    // Waits until the close glyph lies inside the current tab's rectangle, so the click lands on
    // b's glyph.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return notebook->tabBar()->tabRect(notebook->currentIndex()).contains(notebook->CloseGlyphRect()); }));
    QTest::mouseClick(notebook->tabBar(), Qt::LeftButton, {}, notebook->CloseGlyphRect().center());
    // The close is not synchronous, so the test waits for the tab count to drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->ViewerTabs.size() == 1; }));
    EXPECT_EQ(Captions(), QStringList({"a"}));
    EXPECT_EQ(form->PageCount(), 1);
}

TEST_F(ViewerPanelTest, APageOfPartOfTheVariableSaysSoAboveItsGrid)
{
    form->OpenVariableInViewer("t", "double", false);
    // A binary page header: 6000 rows in all, 2 columns, 5000 rows sent, real values shown as
    // %1.4f; then 5000 x 2 doubles of 8 bytes each, 80000 zero bytes.
    QByteArray reply("6000 2 5000 2 real %1.4f\n");
    reply.append(QByteArray(5000 * 2 * 8, '\0'));
    form->OnDataView(Reply("Kelmora_DataView", 1, reply));
    const Tvarviewdata *tab = Tab("t");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->Model->rowCount(), 5000);
    EXPECT_EQ(tab->Note->text(), QStringLiteral("This page shows the first 5000 of 6000 rows only."));
    EXPECT_FALSE(tab->Note->isHidden());
    // The whole variable on the next reply: the note goes.
    form->RefreshViewerTab();
    form->OnDataView(Reply("Kelmora_DataView", 2, "1 1 1\n1 1 5\n"));
    // The refresh refills the same tab, so tab still points at it and its note is now hidden.
    EXPECT_TRUE(tab->Note->isHidden());
}

TEST_F(ViewerPanelTest, FormatMenuTicksOneEntryAndRefreshes)
{
    form->OpenVariableInViewer("x", "double", false);
    form->OnDataView(Reply("Kelmora_DataView", 1, "1 1 1\n1 1 1\n"));
    octave.Writes.clear();
    // Each format name maps to its own action, and only the last one chosen stays ticked.
    form->SetViewerFormat("short e");
    form->SetViewerFormat("short E");
    EXPECT_FALSE(actions["VLF_shorte"]->isChecked());
    EXPECT_TRUE(actions["VLF_shortE_"]->isChecked());
    // The change refreshes the page with the new format as request 3.
    EXPECT_EQ(octave.Writes.last(), QStringLiteral("Kelmora_DataView(x,'1.4E',3);"));

    // A blank user format changes nothing and ticks nothing.
    dialogs.Inputs = {QStringLiteral("   ")};
    octave.Writes.clear();
    form->SetViewerFormat("user");
    // A blank user format keeps '1.4E', sends nothing and leaves every action unticked.
    EXPECT_EQ(form->ViewerFormat, QStringLiteral("1.4E"));
    EXPECT_TRUE(octave.Writes.isEmpty());
    for (QAction *action : std::as_const(actions))
        EXPECT_FALSE(action->isChecked()) << action->text().toStdString();

    // The user format is trimmed before use and sent as request 4.
    dialogs.Inputs = {QStringLiteral(" 8.3f ")};
    form->SetViewerFormat("user");
    EXPECT_TRUE(actions["VLF_user"]->isChecked());
    EXPECT_EQ(octave.Writes.last(), QStringLiteral("Kelmora_DataView(x,'8.3f',4);"));
}

TEST_F(ViewerPanelTest, EditsOfPagesThatCannotShowThemAreRefused)
{
    // A sparse page, shown as a list, and a character page; the sparse grid's column headers
    // cannot be dragged.
    form->OpenVariableInViewer("S", "double", true);
    form->OnDataView(Reply("Kelmora_DataView", 1, "3 3 2\n1 1 5\n3 2 6\n"));
    form->OpenVariableInViewer("s", "char", false);
    form->OnChView(Reply("Kelmora_ChView", 2, "1 2 1\n1 hi\n"));
    EXPECT_FALSE(Tab("S")->Grid->horizontalHeader()->sectionsMovable());
    octave.Writes.clear();

    // The character page is current, being built last, and refuses the paste.
    form->PasteIntoViewer();
    form->ViewerNotebook->setCurrentWidget(Tab("S")->Sheet);
    // A selection is left, top, right, bottom: here columns 1 to 3 of row 1, on the sparse page,
    // where deleting rows is refused.
    form->SetSelection(*Tab("S"), {1, 1, 3, 1});
    form->DeleteViewerRows();
    ASSERT_EQ(dialogs.Log.size(), 2u);
    EXPECT_EQ(dialogs.Log[0].Text, rscannotpaste);
    EXPECT_EQ(dialogs.Log[1].Text, rsViewerListNotEditable);
    EXPECT_TRUE(octave.Writes.isEmpty());
}

TEST_F(ViewerPanelTest, PastingWhatIsNotRealNumbersIsRefusedBeforeAnythingIsSent)
{
    const struct {
        const char *Name;
        const char *Class;
        const char *Reply;
        const char *Clipboard;
        // Refusal is the message the paste must raise.
        QString Refusal;
    } cases[] = {
        // Copied from a complex page, the values would load as 1 and 2.
        {"Z", "double", "1 2 2\n1 1 1.0000+2.0000i\n1 2 3.5000-4.0000i\n", "1.0000+2.0000i\t3.5000-4.0000i",
         rsViewerPasteNotNumbers},
        // A 64-bit integer copied from its page would be loaded as a double.
        {"I", "int64", "1 2 2\n1 1 9007199254740993\n1 2 1\n", "9007199254740993\t1", rsViewerPasteBeyondDouble},
    };
    // Each case opens one page, so its reply number rises by one.
    int request = 0;
    for (const auto &c : cases) {
        form->OpenVariableInViewer(c.Name, c.Class, false);
        form->OnDataView(Reply("Kelmora_DataView", ++request, c.Reply));
        form->SetSelection(*Tab(c.Name), {1, 1, 2, 1});
        octave.Writes.clear();
        dialogs.Log.clear();
        // Both clipboards hold values that would not load back as they are shown, so the paste is
        // refused before any command is written.
        QApplication::clipboard()->setText(QString::fromLatin1(c.Clipboard));
        form->PasteIntoViewer();
        ASSERT_EQ(dialogs.Log.size(), 1u) << c.Name;
        EXPECT_EQ(dialogs.Log[0].Text, c.Refusal);
        EXPECT_TRUE(octave.Writes.isEmpty()) << c.Name;
    }
}

TEST_F(ViewerPanelTest, HeaderClickThenDeleteRemovesThoseRows)
{
    form->OpenVariableInViewer("A", "double", false);
    // A 3x2 page of entries 1 to 6, filled down the columns.
    form->OnDataView(Reply("Kelmora_DataView", 1, "3 2 6\n1 1 1\n2 1 2\n3 1 3\n1 2 4\n2 2 5\n3 2 6\n"));
    Tvarviewdata &tab = *Tab("A");
    // false picks the row header; with Shift held, rows 2 to 3 are selected across both columns.
    form->ViewerGridHeaderClick(tab, false, 2);
    form->ShiftHeld = true;
    form->ViewerGridHeaderClick(tab, false, 3);
    EXPECT_EQ(form->Selection(tab), (TViewerSelection{1, 2, 2, 3}));
    EXPECT_TRUE(form->ViewerSelectionIsRange());
    octave.Writes.clear();
    form->DeleteViewerColumns();
    // The selected row range is removed, then the page is requested again as number 2.
    EXPECT_EQ(octave.Writes, QStringList({"A(2:3,:)=[];", "Kelmora_DataView(A,'1.4f',2);"}));
}

// Clicks with the mouse, as the user does: on the middle of a cell, or of a
// header's section.
class ViewerMouseTest : public ViewerPanelTest {
protected:
    // Opens a page of the variable from the reply and shows the panel; the
    // requests that follow are numbered from 2.
    Tvarviewdata &Show(const char *name, const QByteArray &reply)
    {
        // Cleared so the open is request 1 and the requests that follow count from 2.
        ViewerRequests().Clear();
        form->OpenVariableInViewer(QString::fromLatin1(name), "double", false);
        form->OnDataView(Reply("Kelmora_DataView", 1, reply));
        form->resize(700, 400);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *Tab(QString::fromLatin1(name));
    }

    // Row and column are 1-based and map to model index (row-1, column-1), clicked at the cell's
    // centre.
    static void ClickCell(const Tvarviewdata &tab, int row, int column)
    {
        const QRect cell = tab.Grid->visualRect(tab.Model->index(row - 1, column - 1));
        QTest::mouseClick(tab.Grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Clicks the centre of section index (1-based) in the column header when column is set, else
    // in the row header.
    static void ClickHeader(const Tvarviewdata &tab, bool column, int index, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView *header = column ? tab.Grid->horizontalHeader() : tab.Grid->verticalHeader();
        const int along = header->sectionViewportPosition(index - 1) + header->sectionSize(index - 1) / 2;
        const QPoint at = column ? QPoint(along, header->height() / 2) : QPoint(header->width() / 2, along);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
    }
};

TEST_F(ViewerMouseTest, ShiftClickOnAHeaderAddsTheLineNextToTheSelection)
{
    // 3 rows, 4 columns
    const Tvarviewdata &tab = Show("A", "3 4 12\n1 1 1\n2 1 2\n3 1 3\n1 2 4\n2 2 5\n3 2 6\n"
                                          "1 3 7\n2 3 8\n3 3 9\n1 4 10\n2 4 11\n3 4 12\n");
    struct Click {
        bool Column;
        int Index;
        Qt::KeyboardModifiers Modifiers;
        TViewerSelection Selected;
    };
    // Shift with a line next to the selection widens it; otherwise the clicked line is selected
    // alone. Column 4 is not next to columns 1 to 2, so it replaces them, and row clicks then take
    // all four columns.
    const Click clicks[] = {
        {true, 1, {}, {1, 1, 1, 3}},
        {true, 2, Qt::ShiftModifier, {1, 1, 2, 3}},
        {true, 3, Qt::ShiftModifier, {1, 1, 3, 3}},
        {true, 2, {}, {2, 1, 2, 3}},
        {true, 1, Qt::ShiftModifier, {1, 1, 2, 3}},
        // Not next to the selection: the clicked column alone.
        {true, 4, Qt::ShiftModifier, {4, 1, 4, 3}},
        {false, 2, {}, {1, 2, 4, 2}},
        {false, 3, Qt::ShiftModifier, {1, 2, 4, 3}},
        {false, 1, Qt::ShiftModifier, {1, 1, 4, 3}},
    };
    for (const Click &click : clicks) {
        SCOPED_TRACE((click.Column ? "column " : "row ") + std::to_string(click.Index)
                     + (click.Modifiers ? " with Shift" : ""));
        ClickHeader(tab, click.Column, click.Index, click.Modifiers);
        EXPECT_EQ(form->Selection(tab), click.Selected);
    }
    // Columns 2 to 3 are selected, so Delete removes them and asks again for the page as number 2.
    ClickHeader(tab, true, 2);
    ClickHeader(tab, true, 3, Qt::ShiftModifier);
    octave.Writes.clear();
    QTest::keyClick(tab.Grid, Qt::Key_Delete);
    EXPECT_EQ(octave.Writes, QStringList({"A(:,2:3)=[];", "Kelmora_DataView(A,'1.4f',2);"}));
}

TEST_F(ViewerMouseTest, DeleteOnOneCellOfAVectorRemovesNothingButItsHeaderPicksTheLine)
{
    struct Case {
        const char *Name;
        QByteArray Reply;
        bool Column;  // the vector's elements are columns
    };
    const Case cases[] = {
        {"rv", "1 3 3\n1 1 10\n1 2 20\n1 3 30\n", true},
        {"cv", "3 1 3\n1 1 10\n2 1 20\n3 1 30\n", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const Tvarviewdata &tab = Show(c.Name, c.Reply);
        // The second element is at (1,2) in the row vector and at (2,1) in the column vector.
        const int row = c.Column ? 1 : 2;
        const int column = c.Column ? 2 : 1;
        octave.Writes.clear();
        ClickCell(tab, row, column);
        // Delete on a single cell of a vector removes nothing.
        QTest::keyClick(tab.Grid, Qt::Key_Delete);
        EXPECT_TRUE(octave.Writes.isEmpty()) << octave.Writes.join(u' ').toStdString();

        // The element's header picks the whole line, one cell though it is.
        ClickHeader(tab, c.Column, 2);
        QTest::keyClick(tab.Grid, Qt::Key_Delete);
        const QString removal = c.Column ? QStringLiteral("%1(:,2:2)=[];") : QStringLiteral("%1(2:2,:)=[];");
        ASSERT_FALSE(octave.Writes.isEmpty());
        EXPECT_EQ(octave.Writes.first(), removal.arg(QString::fromLatin1(c.Name)));

        // A click on the same cell afterwards picks the cell again.
        octave.Writes.clear();
        // Clicking the cell again selects just the cell, so Delete again sends nothing.
        ClickCell(tab, row, column);
        QTest::keyClick(tab.Grid, Qt::Key_Delete);
        EXPECT_TRUE(octave.Writes.isEmpty()) << octave.Writes.join(u' ').toStdString();
    }
}

} // namespace
