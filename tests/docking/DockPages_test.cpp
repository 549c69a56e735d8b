// Pages sites with real widgets: a drop in the middle of a site makes tabs,
// tabs dragged out float, tabs dragged onto the tab row move, the dock
// pop-up menu moves and closes pages, and a site of one page goes back to
// a plain site.
#include "DockSiteTestSupport.h"

#include "docking/TDockHeader.h"
#include "docking/TDockManager.h"
#include "docking/TDockPage.h"
#include "docking/TDockPageControl.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

namespace {

// The tests use master, SiteOf and Panel from the DockSiteTest base, and build every arrangement
// through the master's docking calls or through real mouse drags.
class DockPagesTest : public DockSiteTest {
protected:
    // Console at the left, the variable list floating at the right.
    void ShowTwoApart()
    {
        master->ShowControl(QStringLiteral("consoleform"));
        master->ShowControl(QStringLiteral("variablelistform"));
        // Both windows get fixed places apart from each other, so that screen points computed from
        // one site cannot fall on the other.
        SiteOf("consoleform")->setGeometry(50, 50, 400, 300);
        SiteOf("variablelistform")->setGeometry(600, 50, 300, 200);
        // The drags below map points to the screen, so both windows must be exposed first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(SiteOf("variablelistform")));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(SiteOf("consoleform")));
    }

    // Presses on the widget at `start`, passes the drag threshold, moves to
    // the screen point and releases there.
    void DragTo(QWidget *widget, QPoint start, QPoint global)
    {
        // The target is mapped before the press, because every event goes to the same widget, even
        // when the drop point lies outside it.
        const QPoint target = widget->mapFromGlobal(global);
        QTest::mousePress(widget, Qt::LeftButton, {}, start);
        QTest::mouseMove(widget, start + QPoint(10, 0));
        // This assert ends only the helper, not the test; it shows that a failed drag failed at
        // its start rather than at the drop.
        ASSERT_TRUE(master->DragOperation().IsDragging());
        QTest::mouseMove(widget, target);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, target);
        // The drag must be over after the release, whether or not the drop docked anything.
        EXPECT_FALSE(master->DragOperation().IsDragging());
    }

    void DragHeaderTo(TDockHostSite *site, QPoint global)
    {
        // The header is the handle for moving a whole site; the press lands 5 pixels in from its
        // left edge, at half its height.
        DragTo(site->Header(), QPoint(5, site->Header()->height() / 2), global);
    }

    void DragTabTo(TDockPageControl *pages, int index, QPoint global)
    {
        // The centre of the tab's rectangle, in tab bar coordinates.
        DragTo(pages->tabBar(), pages->tabBar()->tabRect(index).center(), global);
    }

    QPoint CentreOf(QWidget *widget) { return widget->mapToGlobal(widget->rect().center()); }

    // Console, variable list and history as tabs of one site, in that order.
    TDockHostSite *ThreeTabs()
    {
        master->ShowControl(QStringLiteral("consoleform"));
        master->ShowControl(QStringLiteral("variablelistform"));
        master->ShowControl(QStringLiteral("historyform"));
        TDockHostSite *console = SiteOf("consoleform");
        console->setGeometry(50, 50, 500, 400);
        // Docking at Client onto the console's own site turns it into a pages site. The site is
        // then found again through the panel's window, because the window that holds the panel may
        // no longer be the site named console.
        console->ExecuteDock(SiteOf("variablelistform"), console, TDockAlign::Client);
        auto *site = qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
        // A null drop target with Client adds history as the third tab of the pages site.
        site->ExecuteDock(SiteOf("historyform"), nullptr, TDockAlign::Client);
        // The layout simplification queued by the docks is run now, so the tests see the final
        // structure.
        master->SimplifyPendingLayouts();
        return site;
    }

    QStringList TabTexts(const TDockPageControl *pages)
    {
        // Tabs carry the panel titles, for example "console" for consoleform.
        QStringList texts;
        for (int index = 0; index < pages->count(); ++index)
            texts << pages->tabText(index);
        return texts;
    }
};

TEST_F(DockPagesTest, VariableListDroppedInTheMiddleOfConsolesSiteBecomesItsTab)
{
    ShowTwoApart();
    TDockHostSite *console = SiteOf("consoleform");
    // The centre of the console's site is its middle, where a drop makes tabs instead of docking
    // at an edge.
    DragHeaderTo(SiteOf("variablelistform"), CentreOf(console));
    auto *site = qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(Panel("variablelistform")->window(), site);
    EXPECT_EQ(site->SiteType(), TDockHostSite::TSiteType::Pages);
    TDockPageControl *pages = site->Pages();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(TabTexts(pages), (QStringList{QStringLiteral("console"), QStringLiteral("variablelist")}));
    // The tab that was dropped becomes the selected one.
    EXPECT_EQ(pages->GetActiveSite(), SiteOf("variablelistform"));
    // The tab names the panel; the pages site's header names them all.
    EXPECT_FALSE(SiteOf("variablelistform")->Header()->isVisibleTo(SiteOf("variablelistform")));
    EXPECT_TRUE(site->Header()->isVisibleTo(site));
    // The pages site's caption joins the tab texts in tab order, separated by commas.
    EXPECT_EQ(site->Caption(), QStringLiteral("console,variablelist"));
}

TEST_F(DockPagesTest, ATabDraggedOutFloatsAndTheLastTabBecomesAPlainSiteAgain)
{
    ShowTwoApart();
    TDockHostSite *console = SiteOf("consoleform");
    console->ExecuteDock(SiteOf("variablelistform"), console, TDockAlign::Client);
    auto *site = qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(site));
    // This point lies 200 pixels right of and 100 pixels below the site's far corner, away from
    // any site, so the drop there floats the tab.
    const QPoint away = site->mapToGlobal(QPoint(site->width() + 200, site->height() + 100));
    DragTabTo(site->Pages(), 1, away);
    TDockHostSite *list = SiteOf("variablelistform");
    // A floating site has no parent widget.
    EXPECT_EQ(list->parentWidget(), nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->Header()->isVisibleTo(list));
    auto *left = qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
    ASSERT_NE(left, nullptr);
    // Once only one tab is left, the pages site becomes a site holding one control, and its page
    // control goes.
    EXPECT_EQ(left->SiteType(), TDockHostSite::TSiteType::OneControl);
    EXPECT_EQ(left->Pages(), nullptr);
    EXPECT_EQ(left->GetOneControl(), Panel("consoleform"));
    EXPECT_TRUE(left->Header()->isVisibleTo(left));
}

TEST_F(DockPagesTest, ATabDroppedOnATabOfItsRowMovesInFrontOfIt)
{
    TDockHostSite *site = ThreeTabs();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(site));
    TDockPageControl *pages = site->Pages();
    ASSERT_EQ(TabTexts(pages),
              (QStringList{QStringLiteral("console"), QStringLiteral("variablelist"), QStringLiteral("history")}));
    const QRect first = pages->tabBar()->tabRect(0);
    // The drop lands 3 pixels inside the first tab, so history moves from index 2 to index 0.
    DragTabTo(pages, 2, pages->tabBar()->mapToGlobal(first.topLeft() + QPoint(3, first.height() / 2)));
    EXPECT_EQ(site->Pages(), pages);
    EXPECT_EQ(TabTexts(pages),
              (QStringList{QStringLiteral("history"), QStringLiteral("console"), QStringLiteral("variablelist")}));
    EXPECT_EQ(site->Caption(), QStringLiteral("history,console,variablelist"));
    // The moved tab stays selected at its new index.
    EXPECT_EQ(pages->currentIndex(), 0);
    // Beyond the last tab the dragged tab goes last.
    const QRect last = pages->tabBar()->tabRect(2);
    // The drop lands 20 pixels past the right edge of the last tab.
    DragTabTo(pages, 0, pages->tabBar()->mapToGlobal(last.topRight() + QPoint(20, last.height() / 2)));
    EXPECT_EQ(TabTexts(pages),
              (QStringList{QStringLiteral("console"), QStringLiteral("variablelist"), QStringLiteral("history")}));
    EXPECT_EQ(site->Caption(), QStringLiteral("console,variablelist,history"));
}

TEST_F(DockPagesTest, DropDecisionOverAPagesSite)
{
    TDockHostSite *site = ThreeTabs();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(site));
    TDockPageControl *pages = site->Pages();
    TDockManager *manager = site->DockManager();
    TDockDragOperation::TTarget target;
    const QRect second = pages->tabBar()->tabRect(1);
    // Over the middle of a tab, the target is a Client drop onto that tab's own page.
    ASSERT_TRUE(manager->GetDockEdge(pages->tabBar()->mapToGlobal(second.center()), target));
    EXPECT_EQ(target.Align, TDockAlign::Client);
    EXPECT_EQ(target.DropOn, pages->DockPages(1));
    // The preview is the front half of that tab.
    const QRect preview = manager->PositionDockRect(QSize(100, 100), target);
    // The preview starts at the tab's left edge on the screen.
    EXPECT_EQ(preview.left(), pages->tabBar()->mapToGlobal(second.topLeft()).x());
    EXPECT_LT(preview.width(), second.width());
    // 50 pixels below the site's centre lies inside the page area, so the target there is the page
    // control itself.
    ASSERT_TRUE(manager->GetDockEdge(CentreOf(site) + QPoint(0, 50), target));
    EXPECT_EQ(target.DropOn, pages);
    // On the tab row where no tab is (here in front of the first one, the
    // row moved in by the style), the page goes last.
    pages->setStyleSheet(QStringLiteral("QTabWidget::tab-bar { left: 30px; }"));
    // Processing events lets the style sheet relayout the tab bar before its tab rectangles are
    // read.
    QCoreApplication::processEvents();
    const QRect first = pages->tabBar()->tabRect(0);
    const QPoint gap = pages->tabBar()->mapToGlobal(QPoint(first.left() - 10, first.center().y()));
    // These two asserts check the setup: the row really moved in, and the chosen point lies on the
    // row but on no tab.
    ASSERT_GT(pages->tabBar()->x(), 20);
    ASSERT_LT(pages->tabBar()->tabAt(pages->tabBar()->mapFromGlobal(gap)), 0);
    ASSERT_TRUE(manager->GetDockEdge(gap, target));
    EXPECT_EQ(target.Align, TDockAlign::Client);
    EXPECT_EQ(target.DropOn, pages);
    // With DockableSites cleared, even the centre of the site is no target.
    manager->DockableSites = 0;
    EXPECT_FALSE(manager->GetDockEdge(CentreOf(site), target));
}

TEST_F(DockPagesTest, TabMenuOffersTheMovesThatApply)
{
    TDockHostSite *site = ThreeTabs();
    TDockPageControl *pages = site->Pages();
    // The tab positions are a submenu, which MenuItemNames writes as its items' names in brackets.
    const QString positions = QStringLiteral(
        "[TabPosTopMenuItem TabPosBottomMenuItem TabPosLeftMenuItem TabPosRightMenuItem]");
    struct TCase {
        int Selected;
        QStringList Moves;
    };
    // The first tab offers only moves to the right, the last only moves to the left, and the
    // middle tab one step either way.
    const TCase cases[] = {
        {0, {QStringLiteral("MoveRightMenuItem"), QStringLiteral("MoveRightMostMenuItem")}},
        {1, {QStringLiteral("MoveLeftMenuItem"), QStringLiteral("MoveRightMenuItem")}},
        {2, {QStringLiteral("MoveLeftMenuItem"), QStringLiteral("MoveLeftMostMenuItem")}},
    };
    for (const TCase &c : cases) {
        pages->setCurrentIndex(c.Selected);
        // The menu is rebuilt for each selection, because the moves it offers depend on the
        // selected tab.
        master->BuildDockPopupMenu(pages);
        const QStringList expected = QStringList{QStringLiteral("ChangeLockMenuItem")} + c.Moves
                                     + QStringList{QStringLiteral("TabPositionMenuItem"), positions,
                                                   QStringLiteral("CloseMenuItem")};
        EXPECT_EQ(MenuItemNames(*master->GetPopupMenu()), expected) << c.Selected;
    }
    pages->setCurrentIndex(2);
    master->BuildDockPopupMenu(pages);
    // MoveLeftMost takes the selected tab from index 2 to index 0, and it stays selected.
    master->GetPopupMenu()->findChild<QAction *>(QStringLiteral("MoveLeftMostMenuItem"))->trigger();
    EXPECT_EQ(TabTexts(pages),
              (QStringList{QStringLiteral("history"), QStringLiteral("console"), QStringLiteral("variablelist")}));
    EXPECT_EQ(site->Caption(), QStringLiteral("history,console,variablelist"));
    EXPECT_EQ(pages->currentIndex(), 0);
    // The tab row moves to the left edge; pages and selection stay.
    master->BuildDockPopupMenu(pages);
    master->GetPopupMenu()->findChild<QAction *>(QStringLiteral("TabPosLeftMenuItem"))->trigger();
    EXPECT_EQ(pages->DockTabPosition(), TDockTabPosition::Left);
    EXPECT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->currentIndex(), 0);
    master->BuildDockPopupMenu(pages);
    // The item for the current tab position is checked.
    EXPECT_TRUE(master->GetPopupMenu()->findChild<QAction *>(QStringLiteral("TabPosLeftMenuItem"))->isChecked());
}

TEST_F(DockPagesTest, ClosingTheSelectedOfTwoTabsLeavesAPlainSiteWithItsHeader)
{
    master->ShowControl(QStringLiteral("consoleform"));
    master->ShowControl(QStringLiteral("historyform"));
    TDockHostSite *console = SiteOf("consoleform");
    console->ExecuteDock(SiteOf("historyform"), console, TDockAlign::Client);
    auto *site = qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
    TDockPageControl *pages = site->Pages();
    // The tab docked last is the selected one, so CloseMenuItem below closes history.
    ASSERT_EQ(pages->GetActiveSite(), SiteOf("historyform"));
    master->BuildDockPopupMenu(pages);
    master->GetPopupMenu()->findChild<QAction *>(QStringLiteral("CloseMenuItem"))->trigger();
    // Closing the page leaves one remembered layout.
    EXPECT_EQ(master->RestoreLayouts().Count(), 1);
    EXPECT_FALSE(Panel("historyform")->isVisible());
    auto *left = qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->SiteType(), TDockHostSite::TSiteType::OneControl);
    EXPECT_EQ(left->GetOneControl(), Panel("consoleform"));
    EXPECT_TRUE(left->Header()->isVisibleTo(left));
}

TEST_F(DockPagesTest, ClosingTabsByTheirSitesHeaderRemembersTheirPanelsOnly)
{
    // Console and variable list as tabs, the history beside them.
    master->ShowControl(QStringLiteral("consoleform"));
    master->ShowControl(QStringLiteral("variablelistform"));
    master->ShowControl(QStringLiteral("historyform"));
    TDockHostSite *console = SiteOf("consoleform");
    console->setGeometry(50, 50, 600, 300);
    console->ExecuteDock(SiteOf("historyform"), console, TDockAlign::Right);
    master->SimplifyPendingLayouts();
    SiteOf("consoleform")->ExecuteDock(SiteOf("variablelistform"), SiteOf("consoleform"), TDockAlign::Client);
    master->SimplifyPendingLayouts();
    // Four parent steps lead from the console's site up to the pages site in the nesting these
    // docks produce; any other nesting breaks this line.
    auto *pagesSite = qobject_cast<TDockHostSite *>(SiteOf("consoleform")->parentWidget()->parentWidget()
                                                        ->parentWidget()->parentWidget());
    ASSERT_NE(pagesSite, nullptr);
    ASSERT_EQ(pagesSite->SiteType(), TDockHostSite::TSiteType::Pages);

    // The close button of the pages site's header hides both tabs' panels but not the history
    // docked beside them.
    pagesSite->Header()->CloseButtonClick();
    master->SimplifyPendingLayouts();
    EXPECT_FALSE(Panel("consoleform")->isVisible());
    EXPECT_FALSE(Panel("variablelistform")->isVisible());
    EXPECT_TRUE(Panel("historyform")->isVisible());
    ASSERT_EQ(master->RestoreLayouts().Count(), 1);
    // The remembered layout names only the two closed panels, in tab order; neither the history
    // nor any site appears in it.
    EXPECT_EQ(master->RestoreLayouts().Items(0)->ControlNames(),
              (QStringList{QStringLiteral("consoleform"), QStringLiteral("variablelistform")}));
}

TEST_F(DockPagesTest, ShowingAPanelOnAHiddenTabBringsItsTabForwardOnlyWhenAskedTo)
{
    TDockHostSite *site = ThreeTabs();
    TDockPageControl *pages = site->Pages();
    const struct {
        const char *Panel;
        bool BringToFront;
        const char *Active;
    } cases[] = {
        {"consoleform", true, "consoleform"},
        {"variablelistform", false, "consoleform"},
        {"variablelistform", true, "variablelistform"},
        {"historyform", true, "historyform"},
    };
    for (const auto &c : cases) {
        // With BringToFront false, showing a panel on a hidden tab leaves the selected tab as it
        // was.
        master->ShowControl(QString::fromLatin1(c.Panel), c.BringToFront);
        EXPECT_EQ(pages->GetActiveSite(), SiteOf(c.Active)) << c.Panel << " " << c.BringToFront;
        // Only the selected tab's page shows: none lies over it.
        for (int index = 0; index < pages->count(); ++index)
            EXPECT_EQ(pages->widget(index)->isVisible(), index == pages->currentIndex()) << c.Panel << " " << index;
    }
}

TEST_F(DockPagesTest, DeletingAPagesSiteOrAPageNeverDeletesThePanels)
{
    TDockHostSite *site = ThreeTabs();
    // Deleting one page widget still leaves its panel alive.
    delete site->Pages()->DockPages(1);
    EXPECT_NE(Panel("variablelistform"), nullptr);
    // Deleting the whole site only hides the console panel, which must still exist for this check.
    delete site;
    // The fixture checks every panel outlives the sites.
    EXPECT_FALSE(Panel("consoleform")->isVisible());
}

} // namespace
