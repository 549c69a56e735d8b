// Host sites with real widgets: docking on each side, splitters placed by
// the layout engine, moving and scaling them, closing sites, and the
// master's rules for sites and panels.
#include "DockSiteTestSupport.h"

#include "docking/EDockLayoutError.h"
#include "docking/TDockCloseButton.h"
#include "docking/TDockHeader.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// Docks history right of console, then docks the variable list against the window's outer left
// edge (a null target with Left). The window is expected to grow leftward by exactly the new site
// plus one bar, so console and history keep their screen positions. For example, a 300-wide site
// and a 4-pixel bar would move a left edge at 350 to 46, with the right edge unchanged.
TEST_F(DockSiteTest, DockingAtTheOuterLeftGrowsTheWindowAndKeepsTheOthersInPlace)
{
    master->ShowControl(QStringLiteral("consoleform"));
    master->ShowControl(QStringLiteral("historyform"));
    master->ShowControl(QStringLiteral("variablelistform"));
    TDockHostSite *console = SiteOf("consoleform");
    console->ExecuteDock(SiteOf("historyform"), console, TDockAlign::Right);
    QWidget *window = Panel("consoleform")->window();
    // With room on the screen to its left.
    window->setGeometry(350, 100, 400, 200);
    // Captured before the dock so the expected geometry can be derived from the old frame.
    const QRect frame = window->geometry();
    // Screen positions are compared rather than positions in the window, because the window's own
    // origin moves when it grows leftward.
    const QPoint consoleOnScreen = SiteOf("consoleform")->mapToGlobal(QPoint(0, 0));
    const QPoint historyOnScreen = SiteOf("historyform")->mapToGlobal(QPoint(0, 0));
    // Read while the variable list still floats alone. The expectations below then require its
    // width to survive docking unchanged.
    const int newWidth = SiteOf("variablelistform")->width();
    qobject_cast<TDockHostSite *>(window)->ExecuteDock(SiteOf("variablelistform"), nullptr, TDockAlign::Left);
    // One new site and one new splitter bar are added to the width. Nothing is added to the
    // height.
    const int grown = newWidth + master->SplitterWidth();
    // adjusted(-grown, 0, 0, 0) moves only the left edge, so top, right and bottom must all stay
    // where they were.
    EXPECT_EQ(window->geometry(), frame.adjusted(-grown, 0, 0, 0));
    EXPECT_EQ(SiteOf("consoleform")->mapToGlobal(QPoint(0, 0)), consoleOnScreen);
    EXPECT_EQ(SiteOf("historyform")->mapToGlobal(QPoint(0, 0)), historyOnScreen);
    // The new site must start at the window's left edge and span its full height, which shows it
    // was docked against the whole edge rather than beside one site.
    EXPECT_EQ(InWindow("variablelistform"), QRect(0, 0, newWidth, window->height()));
}

// Runs once per width, with the option set before the window is built so that every splitter
// created afterwards takes it.
TEST_F(DockSiteTest, SplittersAreAsThickAsTheOptionSays)
{
    for (const int width : {1, 4}) {
        master->SetSplitterWidth(width);
        TDockHostSite *window = DockThreeInARow();
        // Checks each splitter of the window, not just the first.
        for (const TDockSplitter *splitter : window->ChildSplitters())
            EXPECT_EQ(splitter->width(), width) << width;
        // The bars and the sites still cover the window without gaps.
        EXPECT_EQ(InWindow("consoleform").left(), InWindow("variablelistform").right() + 1 + width);
        // Resets the master and rebuilds the panels so the next width starts from floating panels.
        // SetUp clears everything itself, and the fixture's own TearDown still runs once after the
        // body.
        TearDown();
        SetUp();
    }
}

// The titles come from SetUp, which drops the last four characters of each name, so "consoleform"
// becomes "console".
TEST_F(DockSiteTest, CaptionsFollowThePanelsTitles)
{
    TDockHostSite *window = DockThreeInARow();
    // The sites' captions in the order the sites joined the window.
    EXPECT_EQ(window->Caption(), QStringLiteral("console,history,variablelist"));
    // Turned off before the header's caption is read; the next expectations need the header to
    // carry the panel's title.
    master->SetHideHeaderCaptionFloatingControl(false);
    // Only the panel's title is changed. Both the site's header and the window's joined caption
    // are expected to follow without any further call.
    Panel("consoleform")->setWindowTitle(QStringLiteral("Command Window"));
    EXPECT_EQ(SiteOf("consoleform")->Header()->Caption(), QStringLiteral("Command Window"));
    EXPECT_EQ(window->Caption(), QStringLiteral("Command Window,history,variablelist"));
    // With header captions switched off, the header's caption must be empty even though the panel
    // still has a title.
    master->SetShowHeaderCaption(false);
    EXPECT_TRUE(SiteOf("consoleform")->Header()->Caption().isEmpty());
}

// Checks the exact pixel layout that DockThreeInARow produces: three full-height sites left to
// right, each pair separated by exactly one vertical bar.
TEST_F(DockSiteTest, HistoryRightOfConsoleAndVariableListLeftShareOneWindow)
{
    TDockHostSite *window = DockThreeInARow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->SiteType(), TDockHostSite::TSiteType::Layout);
    EXPECT_EQ(Panel("historyform")->window(), window);
    EXPECT_EQ(Panel("variablelistform")->window(), window);
    // Three sites side by side need exactly two bars.
    const QList<TDockSplitter *> splitters = window->ChildSplitters();
    ASSERT_EQ(splitters.size(), 2);
    const QRect list = InWindow("variablelistform");
    const QRect console = InWindow("consoleform");
    const QRect history = InWindow("historyform");
    // Left to right with a bar between each pair and nothing else.
    EXPECT_EQ(list.left(), 0);
    EXPECT_LT(list.right(), console.left());
    EXPECT_LT(console.right(), history.left());
    // QRect::right() is inclusive, so the last site must end on the window's last pixel column.
    EXPECT_EQ(history.right(), window->width() - 1);
    for (const QRect &site : {list, console, history}) {
        EXPECT_EQ(site.top(), 0);
        EXPECT_EQ(site.height(), window->height());
    }
    QList<int> bars;
    for (TDockSplitter *splitter : splitters) {
        EXPECT_TRUE(splitter->IsVertical());
        EXPECT_EQ(splitter->height(), window->height());
        bars << splitter->x();
    }
    // ChildSplitters gives no guaranteed order, so the bars are sorted by x before being matched
    // to the gaps.
    std::sort(bars.begin(), bars.end());
    // Each bar begins one pixel past its left neighbour's inclusive right edge, and the next site
    // begins SplitterWidth pixels later. With a list ending at 299 and a 4-pixel bar, the bar
    // spans 300 to 303 and the console starts at 304.
    EXPECT_EQ(bars[0], list.right() + 1);
    EXPECT_EQ(console.left(), bars[0] + master->SplitterWidth());
    EXPECT_EQ(bars[1], console.right() + 1);
    EXPECT_EQ(history.left(), bars[1] + master->SplitterWidth());
    // Docking at the outer left grew the window by the new site and a bar.
    EXPECT_EQ(list.width(), 300);
    EXPECT_EQ(window->SiteType(), TDockHostSite::TSiteType::Layout);
}

// Each case docks history on one side of the console. NewFirst says whether history ends up before
// the console, and Vertical says whether the sites are compared left to right or top to bottom.
TEST_F(DockSiteTest, DockingOnEachSideOfAOneControlSitePutsTheNewSiteThere)
{
    struct TCase {
        TDockAlign Align;
        bool NewFirst;
        bool Vertical;
    };
    const TCase cases[] = {{TDockAlign::Left, true, true},
                           {TDockAlign::Right, false, true},
                           {TDockAlign::Top, true, false},
                           {TDockAlign::Bottom, false, false}};
    for (const TCase &c : cases) {
        // Calling SetUp again per case is harmless because it first resets the master and clears
        // the panels.
        SetUp();
        master->ShowControl(QStringLiteral("consoleform"));
        master->ShowControl(QStringLiteral("historyform"));
        TDockHostSite *console = SiteOf("consoleform");
        // ExecuteDock reports success as a bool; the side's name labels any failure.
        ASSERT_TRUE(console->ExecuteDock(SiteOf("historyform"), console, c.Align)) << DockEnumName(c.Align).toStdString();
        // Pending layout simplification is run before measuring, so the positions reflect the
        // final layout.
        master->SimplifyPendingLayouts();
        const QRect first = c.NewFirst ? InWindow("historyform") : InWindow("consoleform");
        const QRect second = c.NewFirst ? InWindow("consoleform") : InWindow("historyform");
        if (c.Vertical)
            EXPECT_LT(first.right(), second.left()) << DockEnumName(c.Align).toStdString();
        else
            EXPECT_LT(first.bottom(), second.top()) << DockEnumName(c.Align).toStdString();
        // Docked inside: the window keeps its size, split in halves.
        EXPECT_EQ(Panel("consoleform")->window()->size(), QSize(300, 200)) << DockEnumName(c.Align).toStdString();
        // Leaves the master gone before the next SetUp. The fixture's final TearDown resetting an
        // empty pointer does nothing.
        TearDown();
    }
}

TEST_F(DockSiteTest, MovingASplitterResizesBothNeighbours)
{
    TDockHostSite *window = DockThreeInARow();
    // The window must be shown and exposed so that synthesized mouse events reach the splitter.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QRect list = InWindow("variablelistform");
    const QRect console = InWindow("consoleform");
    // Picks the bar by its x: it must start one pixel past the list's inclusive right edge.
    TDockSplitter *bar = nullptr;
    for (TDockSplitter *splitter : window->ChildSplitters()) {
        if (splitter->x() == list.right() + 1)
            bar = splitter;
    }
    ASSERT_NE(bar, nullptr);
    // One pixel inside the bar at half its height, so the press lands on the bar itself.
    const QPoint grip(1, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar, grip + QPoint(40, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(40, 0));
    // Dragging 40 pixels right moves only the shared boundary. With 300-wide sites the list
    // becomes 340 and the console 260, while the console's right edge stays put.
    EXPECT_EQ(InWindow("variablelistform").width(), list.width() + 40);
    EXPECT_EQ(InWindow("consoleform").width(), console.width() - 40);
    EXPECT_EQ(InWindow("consoleform").right(), console.right());
}

// With scaling on, doubling the window width must double each bar's x; with scaling off, bars keep
// their x and the extra width goes elsewhere.
TEST_F(DockSiteTest, ResizingTheWindowKeepsSplitterProportionsOnlyWithScaleOnResize)
{
    for (bool scale : {true, false}) {
        SetUp();
        // Set before the window is built, so the new layout uses it from the start.
        master->SetScaleOnResize(scale);
        TDockHostSite *window = DockThreeInARow();
        window->show();
        const int width = window->width();
        QList<int> before;
        for (TDockSplitter *splitter : window->ChildSplitters())
            before << splitter->x();
        window->resize(width * 2, window->height());
        QList<int> after;
        for (TDockSplitter *splitter : window->ChildSplitters())
            after << splitter->x();
        // Compares bars by index, relying on ChildSplitters returning them in the same order
        // before and after the resize. A bar at 300 is expected at 600 with scaling and at 300
        // without.
        for (int index = 0; index < before.size(); ++index)
            EXPECT_EQ(after[index], scale ? before[index] * 2 : before[index]) << scale;
        TearDown();
    }
}

TEST_F(DockSiteTest, ClosingTheMiddleOfThreeLetsTheNeighboursMeet)
{
    TDockHostSite *window = DockThreeInARow();
    // Saved before closing so that reopening can be checked against the same screen rectangle.
    const QRect consoleOnScreen(SiteOf("consoleform")->mapToGlobal(QPoint(0, 0)), SiteOf("consoleform")->size());
    SiteOf("consoleform")->Header()->CloseButtonClick();
    // Simplifying merges the empty gap, so one bar is left between the list and history.
    master->SimplifyPendingLayouts();
    const QList<TDockSplitter *> splitters = window->ChildSplitters();
    ASSERT_EQ(splitters.size(), 1);
    const QRect list = InWindow("variablelistform");
    const QRect history = InWindow("historyform");
    EXPECT_EQ(splitters[0]->x(), list.right() + 1);
    EXPECT_EQ(history.left(), splitters[0]->x() + splitters[0]->width());
    EXPECT_EQ(history.right(), window->width() - 1);
    // The closed panel is kept, hidden, in its own site for showing again,
    // and the layout around it is remembered for putting it back.
    EXPECT_FALSE(Panel("consoleform")->isVisibleTo(window));
    // Closing records exactly one remembered layout, and it names the closed control.
    ASSERT_EQ(master->RestoreLayouts().Count(), 1);
    EXPECT_TRUE(master->RestoreLayouts().Items(0)->HasControlName(QStringLiteral("consoleform")));
    // Showing the panel again by name returns it, puts it back in the same window and gives its
    // site the same screen rectangle as before closing.
    EXPECT_EQ(master->ShowControl(QStringLiteral("consoleform")), Panel("consoleform"));
    EXPECT_TRUE(Panel("consoleform")->isVisible());
    EXPECT_EQ(Panel("consoleform")->window(), window);
    EXPECT_EQ(QRect(SiteOf("consoleform")->mapToGlobal(QPoint(0, 0)), SiteOf("consoleform")->size()), consoleOnScreen);
}

TEST_F(DockSiteTest, ClosingOneOfTwoLeavesAOneControlSiteWithItsHeader)
{
    master->ShowControl(QStringLiteral("consoleform"));
    master->ShowControl(QStringLiteral("historyform"));
    TDockHostSite *console = SiteOf("consoleform");
    console->ExecuteDock(SiteOf("historyform"), console, TDockAlign::Bottom);
    QWidget *window = Panel("consoleform")->window();
    // Closing history leaves a layout window holding only the console; the pending simplification
    // collapses it.
    SiteOf("historyform")->CloseSite();
    // The spy is created before queueing so an emission during the wait cannot be missed.
    QSignalSpy simplified(master.get(), &TDockMaster::PendingLayoutsSimplified);
    ASSERT_TRUE(master->QueueSimplify());
    // QSignalSpy::wait runs the event loop until the signal arrives or its timeout passes, which
    // lets the queued simplification run.
    ASSERT_TRUE(simplified.wait());
    auto *site = qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
    ASSERT_NE(site, nullptr);
    // After simplification the console's window is a one-control site again, with its header
    // visible.
    EXPECT_EQ(site->SiteType(), TDockHostSite::TSiteType::OneControl);
    EXPECT_EQ(site->GetOneControl(), Panel("consoleform"));
    EXPECT_TRUE(site->Header()->isVisibleTo(site));
    // The old window is accepted if it is the surviving site itself or is no longer visible.
    EXPECT_TRUE(window == site || window == nullptr || !window->isVisible());
}

TEST_F(DockSiteTest, DeletingSitesOrTheMasterNeverDeletesThePanels)
{
    TDockHostSite *window = DockThreeInARow();
    // Deleting the host window directly must hand each panel back with no parent and hidden, not
    // destroy it. The fixture's TearDown also checks that every panel still exists.
    delete window;
    for (const char *name : {"consoleform", "historyform", "variablelistform"}) {
        EXPECT_EQ(Panel(name)->parentWidget(), nullptr) << name;
        EXPECT_TRUE(Panel(name)->isHidden()) << name;
    }
    DockThreeInARow();
    // Queues work for the master (a closed site and a pending simplification), then destroys the
    // master before that work can run.
    SiteOf("consoleform")->CloseSite();
    master->NeedSimplify(SiteOf("historyform"));
    master.reset();
    // Nothing the master queued may run once it is gone.
    QCoreApplication::processEvents();
    for (const char *name : {"consoleform", "historyform", "variablelistform"})
        EXPECT_EQ(Panel(name)->parentWidget(), nullptr) << name;
}

TEST_F(DockSiteTest, MasterRulesForSitesAndControls)
{
    QWidget *console = master->ShowControl(QStringLiteral("consoleform"));
    ASSERT_EQ(console, Panel("consoleform"));
    TDockHostSite *site = SiteOf("consoleform");
    // Sites are numbered per master in creation order: the first is DockSite1, and CreateSite
    // below yields DockSite2.
    EXPECT_EQ(site->objectName(), QStringLiteral("DockSite1"));
    EXPECT_EQ(master->GetSite(console), site);
    // Made dockable again: shown, never wrapped twice.
    master->MakeDockable(console);
    EXPECT_EQ(SiteOf("consoleform"), site);
    // OnCreateControl returns null for an unknown name, so ShowControl gives null and no control
    // is added.
    EXPECT_EQ(master->ShowControl(QStringLiteral("nosuchform")), nullptr);
    EXPECT_EQ(master->ControlCount(), 1);
    EXPECT_EQ(master->CreateSite()->objectName(), QStringLiteral("DockSite2"));

    QWidget nameless;
    // A widget with an empty object name cannot be made dockable.
    EXPECT_THROW(master->MakeDockable(&nameless), EDockMasterError);
    // A widget that already has a parent is refused. The message names the widget as name:class
    // and its parent in the same form, where the parent's name is empty.
    QWidget holder;
    QWidget inner(&holder);
    inner.setObjectName(QStringLiteral("inner"));
    try {
        master->MakeDockable(&inner);
        ADD_FAILURE() << "a control inside another widget is refused";
    } catch (const EDockMasterError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("TDockMaster.MakeDockable Not supported: inner:QWidget has parent :QWidget"));
    }

    QWidget *history = Panel("historyform");
    // With these three flags, the history site is created with its header hidden.
    master->MakeDockable(history, true, true, false);
    EXPECT_FALSE(SiteOf("historyform")->Header()->isVisibleTo(SiteOf("historyform")));
}

TEST_F(DockSiteTest, APanelNoOnePlacedFloatsInTheMiddleBelowTheStripAndAPlacedOneStays)
{
    // The available geometry excludes areas the system reserves, such as a taskbar.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget strip;
    // A full-width strip 100 pixels tall at the top of the screen plays the main form.
    strip.setGeometry(screen.left(), screen.top(), screen.width(), 100);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    master->SetMainForm(&strip);
    QRect below = screen;
    // frameGeometry includes the window decorations, so the free area starts on the first row
    // below the strip's frame.
    below.setTop(strip.frameGeometry().bottom() + 1);

    QWidget viewer;
    viewer.setObjectName(QStringLiteral("variableviewerform"));
    viewer.resize(400, 300);
    // This panel has no position of its own, so MakeDockable wraps it in a new window centred in
    // the free area below the strip.
    master->MakeDockable(&viewer);
    QWidget *window = viewer.window();
    ASSERT_NE(window, &viewer);
    // Centring uses integer division. For a free area of (0,130,1920,950) and a 420x320 window,
    // the window lands at (750, 445).
    EXPECT_EQ(window->pos(), QPoint(below.left() + (below.width() - window->width()) / 2,
                                    below.top() + (below.height() - window->height()) / 2));
    EXPECT_GT(window->frameGeometry().top(), strip.frameGeometry().bottom());

    master->MakeDockable(Panel("historyform"));
    // History already has the position (100, 100) from SetUp, so its site is expected to keep it
    // instead of being centred.
    EXPECT_EQ(SiteOf("historyform")->pos(), QPoint(100, 100));
    // Cleared before the strip is destroyed at the end of the scope.
    master->SetMainForm(nullptr);
}

TEST_F(DockSiteTest, OptionLimits)
{
    // The two header thresholds are kept apart. Setting left to 50 drags top to 49, and setting
    // top to 200 pushes left to 201.
    master->SetHeaderAlignLeft(50);
    EXPECT_EQ(master->HeaderAlignTop(), 49);
    master->SetHeaderAlignTop(200);
    EXPECT_EQ(master->HeaderAlignLeft(), 201);
    DockThreeInARow();
    const int width = master->SplitterWidth();
    // A width of 0 is ignored, and every splitter keeps the old width.
    master->SetSplitterWidth(0);
    for (TDockSplitter *splitter : master->Splitters())
        EXPECT_EQ(splitter->width(), width);
    // A valid width is applied at once to the splitters that already exist.
    master->SetSplitterWidth(6);
    for (TDockSplitter *splitter : master->Splitters())
        EXPECT_EQ(splitter->width(), 6);
    // Ending an update that was never begun throws.
    EXPECT_THROW(master->EndUpdate(), EDockMasterError);
}

TEST_F(DockSiteTest, HeaderHintShowsTheCaptionAsText)
{
    panels["consoleform"]->setWindowTitle(QStringLiteral("<b>Console</b> & more"));
    master->ShowControl(QStringLiteral("consoleform"));
    TDockHeader *header = SiteOf("consoleform")->Header();
    // The hint keeps the caption exactly as the title has it, markup and ampersand included.
    EXPECT_EQ(header->HintText(), QStringLiteral("Use the mouse to drag and dock window \"<b>Console</b> & more\""));
    // PlainToolTip escapes the text, so a tooltip shows the tags as literal characters instead of
    // rendering them.
    const QString shown = TDockHeader::PlainToolTip(header->HintText());
    EXPECT_FALSE(shown.contains(QStringLiteral("<b>")));
    EXPECT_TRUE(shown.contains(QStringLiteral("&lt;b&gt;Console&lt;/b&gt; &amp; more")));
}

TEST_F(DockSiteTest, HeaderMovesToTheLeftOfAWideSiteAndBackOnTopOfATallOne)
{
    master->ShowControl(QStringLiteral("consoleform"));
    TDockHostSite *site = SiteOf("consoleform");
    // A wide, short site puts its header on the left.
    site->resize(400, 100);
    EXPECT_EQ(site->Header()->Align(), TDockAlign::Left);
    // 300x250 is between the thresholds, so the header keeps its previous side instead of
    // flipping.
    site->resize(300, 250);
    EXPECT_EQ(site->Header()->Align(), TDockAlign::Left) << "between the thresholds it stays";
    site->resize(100, 400);
    EXPECT_EQ(site->Header()->Align(), TDockAlign::Top);
    // An explicit Right position overrides the automatic choice by shape.
    site->Header()->SetHeaderPosition(TDockHeaderPosition::Right);
    EXPECT_EQ(site->Header()->Align(), TDockAlign::Right);
    // The header begins on the first column past the panel's inclusive right edge.
    EXPECT_EQ(Panel("consoleform")->geometry().right() + 1, site->Header()->x());
}

TEST_F(DockSiteTest, HeaderDragDocksOntoTheSideOfAnotherSite)
{
    master->ShowControl(QStringLiteral("consoleform"));
    master->ShowControl(QStringLiteral("historyform"));
    TDockHostSite *console = SiteOf("consoleform");
    TDockHostSite *history = SiteOf("historyform");
    // Two floating windows side by side, so the drag has to cross from one window to the other.
    console->setGeometry(50, 50, 300, 200);
    history->setGeometry(450, 50, 300, 200);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(history));
    TDockHeader *header = history->Header();
    const QPoint start(5, header->height() / 2);
    // Near the right edge inside the console's window.
    const QPoint target = header->mapFromGlobal(console->mapToGlobal(QPoint(290, 100)));
    QTest::mousePress(header, Qt::LeftButton, {}, start);
    // A 10-pixel move is expected to start the master's drag operation.
    QTest::mouseMove(header, start + QPoint(10, 0));
    ASSERT_TRUE(master->DragOperation().IsDragging());
    QTest::mouseMove(header, target);
    QTest::mouseRelease(header, Qt::LeftButton, {}, target);
    EXPECT_FALSE(master->DragOperation().IsDragging());
    // The drop joins both panels in one window, with history to the right of the console.
    EXPECT_EQ(Panel("historyform")->window(), Panel("consoleform")->window());
    EXPECT_LT(InWindow("consoleform").right(), InWindow("historyform").left());
}

TEST_F(DockSiteTest, HeaderPopupMenuOffersWhatAppliesToTheSite)
{
    TDockHostSite *window = DockThreeInARow();
    // The master has a single popup menu, which each BuildDockPopupMenu call refills.
    QMenu *menu = master->GetPopupMenu();
    TDockHeader *nested = SiteOf("consoleform")->Header();
    master->BuildDockPopupMenu(nested);
    // For a site nested in a layout, the menu holds lock, undock, header position with a submenu
    // of five choices, and close, in this order.
    EXPECT_EQ(MenuItemNames(*menu),
              (QStringList{"ChangeLockMenuItem", "UndockMenuItem", "HeaderPosMenuItem",
                           "[HeaderPosAutoMenuItem HeaderPosakTopMenuItem HeaderPosakLeftMenuItem "
                           "HeaderPosakRightMenuItem HeaderPosakBottomMenuItem]",
                           "CloseMenuItem"}));
    // Choosing a header position from the menu sets that site's header alignment.
    menu->findChild<QAction *>(QStringLiteral("HeaderPosakLeftMenuItem"))->trigger();
    EXPECT_EQ(nested->Align(), TDockAlign::Left);
    // The lock item toggles the master's dragging switch off.
    menu->findChild<QAction *>(QStringLiteral("ChangeLockMenuItem"))->trigger();
    EXPECT_FALSE(master->AllowDragging());

    // A floating site cannot be undocked; the site of the main window
    // cannot be closed, and the options appear once there is a dialog.
    master->ShowControl(QStringLiteral("consoleform"));
    // Undocking leaves the console floating in its own site, so undock no longer applies to it.
    SiteOf("consoleform")->Undock();
    master->SimplifyPendingLayouts();
    // Making the console's window the main form means its site may not be closed.
    master->SetMainForm(Panel("consoleform"));
    SiteOf("consoleform")->UpdateDockCaption();
    // Any options handler makes the options item appear.
    master->OnShowOptions = [] {};
    master->BuildDockPopupMenu(SiteOf("consoleform")->Header());
    const QStringList names = MenuItemNames(*menu);
    EXPECT_FALSE(names.contains(QStringLiteral("UndockMenuItem")));
    EXPECT_FALSE(names.contains(QStringLiteral("CloseMenuItem")));
    EXPECT_TRUE(names.contains(QStringLiteral("OptionsMenuItem")));
    // The lock item's check mark reflects that dragging was switched off earlier.
    EXPECT_TRUE(menu->findChild<QAction *>(QStringLiteral("ChangeLockMenuItem"))->isChecked());
    // The header's close button is hidden, just as the close menu item is missing.
    EXPECT_FALSE(SiteOf("consoleform")->Header()->CloseButton()->isVisibleTo(SiteOf("consoleform")));
    EXPECT_NE(window, nullptr);
}

} // namespace
