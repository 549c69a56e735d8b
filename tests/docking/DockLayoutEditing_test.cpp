// Editing a layout in place: closing a site, merging a nested layout,
// undocking and enlarging a side each leave every layout site covered
// without gap or overlap; a closed panel shown again goes back where it was.
#include "DockLayoutTestSupport.h"
#include "DockTreeTestSupport.h"

#include "docking/TDockHeader.h"
#include "docking/TDockPage.h"
#include "docking/TDockPageControl.h"

#include <QTest>
#include <functional>

namespace {

// The fixture adds two further panels and builds windows from layout trees, either dragged
// together or loaded.
class DockLayoutEditingTest : public DockLayoutFileTest {
public:
    using DockSiteTest::DockThreeInARow;
    using DockSiteTest::InWindow;
    using DockSiteTest::Panel;
    using DockSiteTest::SiteOf;
    using DockSiteTest::master;

    // The base SetUp runs first so that master exists before the splitter width is set.
    void SetUp() override
    {
        DockLayoutFileTest::SetUp();
        // The layouts below have splitters two pixels thick; new ones match.
        master->SetSplitterWidth(2);
        // Each extra panel gets its object name and a title with the last four letters ("form")
        // chopped off. It is kept in panels so Panel() and ShowControl can find it.
        for (const char *name : {"filebrowserform", "scriptsform"}) {
            auto panel = std::make_unique<QWidget>();
            panel->setObjectName(QString::fromLatin1(name));
            panel->setWindowTitle(QString::fromLatin1(name).chopped(4));
            panels[name] = std::move(panel);
        }
    }

    // One window of 600 by 400 pixels laid out as the nodes say; every
    // splitter is two pixels thick.
    TDockHostSite *LoadWindow(const std::function<void(TDockLayoutTreeNode *)> &fill)
    {
        // The tree's only top node is a layout named Window with bounds {100, 100, 700, 500}, a
        // 600 by 400 window at (100, 100).
        TDockLayoutTree tree;
        TDockLayoutTreeNode *window = AddNode(tree.Root(), TDockLayoutNodeType::Layout, QStringLiteral("Window"));
        window->SetBoundsRect({100, 100, 700, 500});
        fill(window);
        TXmlConfig config;
        {
            TXmlConfig::TPathScope scope(config, QStringLiteral("MainConfig/"));
            // The path scope closes before loading, so the load reads the config from its top
            // again.
            tree.SaveToConfig(config);
        }
        master->LoadLayoutFromConfig(config, false);
        master->SimplifyPendingLayouts();
        // The load may finish asynchronously; the helper waits until master stops restoring before
        // reading the result.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !master->Restoring(); }));
        // The window is found through the console's panel, so every layout passed in must contain
        // consoleform. Null means the load made no site at all.
        return master->Sites().isEmpty() ? nullptr : qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
    }

    // Adds a node with Latin-1 name and anchors and sets its bounds in one call.
    static TDockLayoutTreeNode *Add(TDockLayoutTreeNode *parent, TDockLayoutNodeType type, const char *name,
                                    TDockRect bounds, const TTestAnchors &anchors = {})
    {
        TDockLayoutTreeNode *node = AddNode(parent, type, QString::fromLatin1(name), anchors);
        node->SetBoundsRect(bounds);
        return node;
    }

    // Three in a row, the history with the script and file browser panels
    // as further tabs.
    TDockHostSite *TabsOnHistory(int tabs)
    {
        TDockHostSite *window = DockThreeInARow();
        for (const char *name : {"scriptsform", "filebrowserform"}) {
            // tabs counts the extra tabs before it is decremented. With 1 only the scripts panel
            // joins; with 2 the file browser joins too.
            if (tabs-- == 0)
                break;
            master->ShowControl(QString::fromLatin1(name));
            // Docking with TDockAlign::Client onto the history's own site stacks the new panel as
            // a further tab on it.
            SiteOf("historyform")->ExecuteDock(SiteOf(name), SiteOf("historyform"), TDockAlign::Client);
            master->SimplifyPendingLayouts();
        }
        return window;
    }

    // Console in the middle of four sites turning round it like the blades
    // of a pinwheel; the left and right splitters are the closer pair.
    TDockHostSite *LoadPinwheel()
    {
        // The gap between L (x 250) and R (x 400) is 150 wide, narrower than the 200 between T (y
        // 100) and Bo (y 300). Closing the console therefore merges L and R.
        return LoadWindow([](TDockLayoutTreeNode *w) {
            using T = TDockLayoutNodeType;
            Add(w, T::SplitterHorizontal, "T", {0, 100, 400, 102}, {.Right = "R"});
            Add(w, T::SplitterVertical, "R", {400, 0, 402, 300}, {.Bottom = "Bo"});
            Add(w, T::SplitterHorizontal, "Bo", {252, 300, 600, 302}, {.Left = "L"});
            Add(w, T::SplitterVertical, "L", {250, 102, 252, 400}, {.Top = "T"});
            Add(w, T::Control, "historyform", {0, 0, 400, 100}, {.Right = "R", .Bottom = "T"});
            Add(w, T::Control, "variablelistform", {402, 0, 600, 300}, {.Left = "R", .Bottom = "Bo"});
            Add(w, T::Control, "filebrowserform", {252, 302, 600, 400}, {.Top = "Bo", .Left = "L"});
            Add(w, T::Control, "scriptsform", {0, 102, 250, 400}, {.Top = "T", .Right = "L"});
            Add(w, T::Control, "consoleform", {252, 102, 400, 300},
                {.Top = "T", .Left = "L", .Right = "R", .Bottom = "Bo"});
        });
    }

    // Console top left beside the history, the variable list below both.
    TDockHostSite *LoadOverARow()
    {
        return LoadWindow([](TDockLayoutTreeNode *w) {
            using T = TDockLayoutNodeType;
            Add(w, T::Control, "consoleform", {0, 0, 300, 200}, {.Right = "V", .Bottom = "H"});
            // V ends at H, so the history and console stand above H and the variable list spans
            // the whole width below it.
            Add(w, T::SplitterVertical, "V", {300, 0, 302, 200}, {.Bottom = "H"});
            Add(w, T::Control, "historyform", {302, 0, 600, 200}, {.Left = "V", .Bottom = "H"});
            Add(w, T::SplitterHorizontal, "H", {0, 200, 600, 202});
            Add(w, T::Control, "variablelistform", {0, 202, 600, 400}, {.Top = "H"});
        });
    }

    // Console and variable list as tabs, the console's selected; the
    // history right of them.
    TDockHostSite *LoadTabsBesideHistory()
    {
        // The tabs sit left of V and the history right of it.
        TDockHostSite *window = LoadWindow([](TDockLayoutTreeNode *w) {
            using T = TDockLayoutNodeType;
            TDockLayoutTreeNode *tabs = Add(w, T::Pages, "Tabs", {0, 0, 300, 400}, {.Right = "V"});
            Add(tabs, T::Control, "consoleform", {0, 0, 300, 380});
            Add(tabs, T::Control, "variablelistform", {0, 0, 300, 380});
            Add(w, T::SplitterVertical, "V", {300, 0, 302, 400});
            Add(w, T::Control, "historyform", {302, 0, 600, 400}, {.Left = "V"});
        });
        // The console's site sits on a page, and its page control is made to show that page.
        auto *page = qobject_cast<TDockPage *>(SiteOf("consoleform")->parentWidget());
        page->PageControl()->setCurrentWidget(page);
        return window;
    }

    // A layout nested at the window's left: the variable list left of the
    // console over the history. The scripts panel is right of it.
    TDockHostSite *LoadNestedAtTheLeft()
    {
        return LoadWindow([](TDockLayoutTreeNode *w) {
            using T = TDockLayoutNodeType;
            // The nested layout's own splitters N and H stay inside it; V belongs to the window. H
            // ends at N on its left.
            TDockLayoutTreeNode *nested = Add(w, T::Layout, "Nested", {0, 0, 400, 400}, {.Right = "V"});
            Add(nested, T::Control, "variablelistform", {0, 0, 150, 400}, {.Right = "N"});
            Add(nested, T::SplitterVertical, "N", {150, 0, 152, 400});
            Add(nested, T::Control, "consoleform", {152, 0, 400, 200}, {.Left = "N", .Bottom = "H"});
            Add(nested, T::SplitterHorizontal, "H", {152, 200, 400, 202}, {.Left = "N"});
            Add(nested, T::Control, "historyform", {152, 202, 400, 400}, {.Top = "H", .Left = "N"});
            Add(w, T::SplitterVertical, "V", {400, 0, 402, 400});
            Add(w, T::Control, "scriptsform", {402, 0, 600, 400}, {.Left = "V"});
        });
    }

    // The console over the history, a layout of their own at the window's
    // left; the scripts panel is right of it.
    TDockHostSite *LoadPairNestedAtTheLeft()
    {
        return LoadWindow([](TDockLayoutTreeNode *w) {
            using T = TDockLayoutNodeType;
            // Here the nested layout holds only the console over the history, split by H.
            TDockLayoutTreeNode *nested = Add(w, T::Layout, "Nested", {0, 0, 400, 400}, {.Right = "V"});
            Add(nested, T::Control, "consoleform", {0, 0, 400, 200}, {.Bottom = "H"});
            Add(nested, T::SplitterHorizontal, "H", {0, 200, 400, 202});
            Add(nested, T::Control, "historyform", {0, 202, 400, 400}, {.Top = "H"});
            Add(w, T::SplitterVertical, "V", {400, 0, 402, 400});
            Add(w, T::Control, "scriptsform", {402, 0, 600, 400}, {.Left = "V"});
        });
    }

    // Console right of a splitter that runs the whole height, between a
    // splitter above and one below it; left of it a row splitter lies
    // along the console.
    TDockHostSite *LoadBesideARow()
    {
        return LoadWindow([](TDockLayoutTreeNode *w) {
            using T = TDockLayoutNodeType;
            // S runs the whole height. Up and Down end at S on its left, and Row ends at S on its
            // right, level with the console between them.
            Add(w, T::SplitterVertical, "S", {200, 0, 202, 400});
            Add(w, T::SplitterHorizontal, "Up", {202, 100, 600, 102}, {.Left = "S"});
            Add(w, T::SplitterHorizontal, "Down", {202, 300, 600, 302}, {.Left = "S"});
            Add(w, T::SplitterHorizontal, "Row", {0, 200, 200, 202}, {.Right = "S"});
            Add(w, T::Control, "historyform", {202, 0, 600, 100}, {.Left = "S", .Bottom = "Up"});
            Add(w, T::Control, "consoleform", {202, 102, 600, 300}, {.Top = "Up", .Left = "S", .Bottom = "Down"});
            Add(w, T::Control, "variablelistform", {202, 302, 600, 400}, {.Top = "Down", .Left = "S"});
            Add(w, T::Control, "filebrowserform", {0, 0, 200, 200}, {.Right = "S", .Bottom = "Row"});
            Add(w, T::Control, "scriptsform", {0, 202, 200, 400}, {.Top = "Row", .Right = "S"});
        });
    }
};

// Each case arranges a window, checks it has no gaps, edits it, settles pending layouts, then
// checks again and compares positions.
TEST_F(DockLayoutEditingTest, EachEditLeavesTheLayoutWithoutGapsAndTheSiteWhereItShouldBe)
{
    struct TCase {
        const char *Name;
        std::function<TDockHostSite *(DockLayoutEditingTest &)> Arrange;
        std::function<void(DockLayoutEditingTest &)> Edit;
        std::function<void(DockLayoutEditingTest &, TDockHostSite *)> Check;
    };
    const TCase cases[] = {
        {"the middle of three closed",
         [](DockLayoutEditingTest &t) { return t.DockThreeInARow(); },
         [](DockLayoutEditingTest &t) { t.SiteOf("consoleform")->CloseSite(); },
         [](DockLayoutEditingTest &t, TDockHostSite *window) {
             EXPECT_EQ(window->ChildSplitters().size(), 1);
             // right() is inclusive, so width() - 1 means the history reaches the window's right
             // edge after the console closes.
             EXPECT_EQ(t.InWindow("historyform").right(), window->width() - 1);
         }},
        {"the centre of a pinwheel closed",
         [](DockLayoutEditingTest &t) { return t.LoadPinwheel(); },
         [](DockLayoutEditingTest &t) { t.SiteOf("consoleform")->CloseSite(); },
         [](DockLayoutEditingTest &t, TDockHostSite *window) {
             // Left and right were closer: they meet in their middle.
             ASSERT_EQ(window->ChildSplitters().size(), 3);
             // The merged splitter sits midway between L (250) and R (400), at x 325 to 327. The
             // left sites are 325 wide and the right ones 600 - 327 = 273.
             EXPECT_EQ(t.InWindow("historyform"), QRect(0, 0, 325, 100));
             EXPECT_EQ(t.InWindow("scriptsform"), QRect(0, 102, 325, 298));
             EXPECT_EQ(t.InWindow("variablelistform"), QRect(327, 0, 273, 300));
             EXPECT_EQ(t.InWindow("filebrowserform"), QRect(327, 302, 273, 98));
         }},
        {"a nested layout merged",
         [](DockLayoutEditingTest &t) {
             // The console, 300 by 400 at (100, 100), gets the history below it. That pair becomes
             // a layout of its own, and the variable list is docked to the right of its window,
             // making the pair a nested layout.
             t.master->ShowControl(QStringLiteral("consoleform"));
             t.master->ShowControl(QStringLiteral("historyform"));
             t.master->ShowControl(QStringLiteral("variablelistform"));
             TDockHostSite *console = t.SiteOf("consoleform");
             console->setGeometry(100, 100, 300, 400);
             console->ExecuteDock(t.SiteOf("historyform"), console, TDockAlign::Bottom);
             t.master->SimplifyPendingLayouts();
             TDockHostSite *list = t.SiteOf("variablelistform");
             list->setGeometry(400, 100, 200, 400);
             list->ExecuteDock(t.Panel("consoleform")->window(), list, TDockAlign::Right);
             t.master->SimplifyPendingLayouts();
             return qobject_cast<TDockHostSite *>(t.Panel("consoleform")->window());
         },
         [](DockLayoutEditingTest &t) {
             // The console's parent widget is the nested pair's site, which is merged into its
             // parent.
             auto *nested = qobject_cast<TDockHostSite *>(t.SiteOf("consoleform")->parentWidget());
             ASSERT_TRUE(nested->CanMerge());
             nested->Merge();
         },
         [](DockLayoutEditingTest &t, TDockHostSite *window) {
             EXPECT_EQ(t.SiteOf("consoleform")->parentWidget(), window);
             EXPECT_EQ(t.SiteOf("historyform")->parentWidget(), window);
             // After merging, console and history sit directly in the window, with two splitters
             // between the three sites.
             EXPECT_EQ(window->ChildSplitters().size(), 2);
         }},
        {"a site undocked",
         [](DockLayoutEditingTest &t) { return t.DockThreeInARow(); },
         [](DockLayoutEditingTest &t) { t.SiteOf("historyform")->Undock(); },
         [](DockLayoutEditingTest &t, TDockHostSite *window) {
             // The undocked history has no parent widget, and the console takes over its space up
             // to the right edge.
             EXPECT_EQ(t.SiteOf("historyform")->parentWidget(), nullptr);
             EXPECT_EQ(t.InWindow("consoleform").right(), window->width() - 1);
         }},
        {"the console enlarged downwards by moving two splitters",
         [](DockLayoutEditingTest &t) { return t.LoadOverARow(); },
         [](DockLayoutEditingTest &t) {
             // Passing true only checks whether a side could grow, without changing anything. Top
             // touches the window border and cannot grow; Bottom really grows.
             EXPECT_FALSE(t.SiteOf("consoleform")->EnlargeSide(TDockAnchorSide::Top, true));
             EXPECT_TRUE(t.SiteOf("consoleform")->EnlargeSide(TDockAnchorSide::Bottom, false));
         },
         [](DockLayoutEditingTest &t, TDockHostSite *) {
             // V now runs to the bottom and H starts at V. The console fills the left column of
             // 300 by 400, and the other two share the 298 pixels right of V.
             EXPECT_EQ(t.InWindow("consoleform"), QRect(0, 0, 300, 400));
             EXPECT_EQ(t.InWindow("historyform"), QRect(302, 0, 298, 200));
             EXPECT_EQ(t.InWindow("variablelistform"), QRect(302, 202, 298, 198));
         }},
        {"the console enlarged to the left by turning a splitter",
         [](DockLayoutEditingTest &t) { return t.LoadBesideARow(); },
         [](DockLayoutEditingTest &t) { EXPECT_TRUE(t.SiteOf("consoleform")->EnlargeSide(TDockAnchorSide::Left, false)); },
         [](DockLayoutEditingTest &t, TDockHostSite *) {
             // Row goes and Up and Down run to the left border. The console spans the full width
             // between them, and S remains only above Up and below Down.
             EXPECT_EQ(t.InWindow("consoleform"), QRect(0, 102, 600, 198));
             EXPECT_EQ(t.InWindow("filebrowserform"), QRect(0, 0, 200, 100));
             EXPECT_EQ(t.InWindow("scriptsform"), QRect(0, 302, 200, 98));
             EXPECT_EQ(t.InWindow("historyform"), QRect(202, 0, 398, 100));
             EXPECT_EQ(t.InWindow("variablelistform"), QRect(202, 302, 398, 98));
         }},
    };
    // Each case begins with a fresh fixture: TearDown and SetUp run by hand after it.
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        TDockHostSite *window = test.Arrange(*this);
        ASSERT_NE(window, nullptr);
        ExpectNoGaps(window);
        test.Edit(*this);
        master->SimplifyPendingLayouts();
        // The window is looked up again through the variable list, which every case keeps docked,
        // because an edit can change which window holds it.
        window = qobject_cast<TDockHostSite *>(Panel("variablelistform")->window());
        ExpectNoGaps(window);
        test.Check(*this, window);
        TearDown();
        SetUp();
    }
}

// EnlargeSide with true must only report whether a side could grow; no widget may move.
TEST_F(DockLayoutEditingTest, CheckingWhetherASideCanBeEnlargedChangesNothing)
{
    struct TCase {
        const char *Name;
        std::function<TDockHostSite *(DockLayoutEditingTest &)> Arrange;
        // Top, left, right, bottom.
        std::array<bool, 4> Possible;
    };
    // Possible is indexed by the side's enum value, which follows the order top, left, right,
    // bottom.
    const TCase cases[] = {
        {"over a row", [](DockLayoutEditingTest &t) { return t.LoadOverARow(); }, {false, false, false, true}},
        {"beside a row", [](DockLayoutEditingTest &t) { return t.LoadBesideARow(); }, {false, true, false, false}},
        {"centre of a pinwheel", [](DockLayoutEditingTest &t) { return t.LoadPinwheel(); }, {true, true, true, true}},
        {"alone", [](DockLayoutEditingTest &t) {
             // A lone console is its own window, and none of its sides has a neighbour to give
             // way.
             t.master->ShowControl(QStringLiteral("consoleform"));
             return t.SiteOf("consoleform");
         }, {false, false, false, false}},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        TDockHostSite *window = test.Arrange(*this);
        ASSERT_NE(window, nullptr);
        // Geometries are taken for every widget below the window before any check runs.
        std::map<QObject *, QRect> before;
        for (QWidget *widget : window->findChildren<QWidget *>())
            before[widget] = widget->geometry();
        for (TDockAnchorSide side : DockAnchorSides)
            EXPECT_EQ(SiteOf("consoleform")->EnlargeSide(side, true), test.Possible[static_cast<int>(side)])
                << DockEnumName(side).toStdString();
        // Aligning the controls applies anything the checks might have left pending, so a hidden
        // change would show up in the comparison.
        window->AlignControls(false);
        for (QWidget *widget : window->findChildren<QWidget *>())
            EXPECT_EQ(widget->geometry(), before[widget]) << widget->objectName().toStdString();
        TearDown();
        SetUp();
    }
}

TEST_F(DockLayoutEditingTest, AClosedPanelShownAgainGoesBackWhereItWas)
{
    struct TCase {
        const char *Name;
        std::function<TDockHostSite *(DockLayoutEditingTest &)> Arrange;
        const char *Closed;
    };
    const TCase cases[] = {
        {"the middle of three", [](DockLayoutEditingTest &t) { return t.DockThreeInARow(); }, "consoleform"},
        {"the left of three", [](DockLayoutEditingTest &t) { return t.DockThreeInARow(); }, "variablelistform"},
        {"below a row", [](DockLayoutEditingTest &t) { return t.LoadOverARow(); }, "variablelistform"},
        {"the first of three tabs", [](DockLayoutEditingTest &t) { return t.TabsOnHistory(2); }, "historyform"},
        {"the second of three tabs", [](DockLayoutEditingTest &t) { return t.TabsOnHistory(2); }, "scriptsform"},
        {"one of two tabs", [](DockLayoutEditingTest &t) { return t.TabsOnHistory(1); }, "historyform"},
        {"beside tabs whose other tab is selected",
         [](DockLayoutEditingTest &t) { return t.LoadTabsBesideHistory(); }, "historyform"},
        {"the outer left of a layout nested at the window's left",
         [](DockLayoutEditingTest &t) { return t.LoadNestedAtTheLeft(); }, "variablelistform"},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        TDockHostSite *window = test.Arrange(*this);
        ASSERT_NE(window, nullptr);
        window->show();
        const QRect frame = window->geometry();
        const QRect place = InWindow(test.Closed);
        auto *page = qobject_cast<TDockPage *>(SiteOf(test.Closed)->parentWidget());
        // -1 stands for a site not on a tab. Otherwise the tab index is noted so the reopened
        // panel can be checked for the same position.
        const int tab = page ? page->PageControl()->IndexOfPage(page) : -1;

        // Closing uses the header's close button, as a user would.
        SiteOf(test.Closed)->Header()->CloseButtonClick();
        master->SimplifyPendingLayouts();
        EXPECT_FALSE(Panel(test.Closed)->isVisible());
        // The close is remembered as exactly one restore layout, naming only the closed panel.
        ASSERT_EQ(master->RestoreLayouts().Count(), 1);
        // The panels still shown are not the closed site's to remember.
        EXPECT_EQ(master->RestoreLayouts().Items(0)->ControlNames(), QStringList{QString::fromLatin1(test.Closed)});
        ExpectNoGaps(window);

        // ShowControl must hand back the same panel widget, placed back into the same window.
        ASSERT_EQ(master->ShowControl(QString::fromLatin1(test.Closed)), Panel(test.Closed));
        master->SimplifyPendingLayouts();
        EXPECT_TRUE(Panel(test.Closed)->isVisible());
        EXPECT_EQ(Panel(test.Closed)->window(), window);
        // The panel must return to its old place within the window, and the window's frame must
        // keep its size.
        EXPECT_EQ(InWindow(test.Closed), place);
        EXPECT_EQ(window->geometry(), frame);
        auto *back = qobject_cast<TDockPage *>(SiteOf(test.Closed)->parentWidget());
        EXPECT_EQ(back ? back->PageControl()->IndexOfPage(back) : -1, tab);
        // The remembered layout is used up for this panel.
        for (qsizetype index = 0; index < master->RestoreLayouts().Count(); ++index)
            EXPECT_FALSE(master->RestoreLayouts().Items(index)->HasControlName(QString::fromLatin1(test.Closed)));
        // The window must again be covered without gaps once the panel is back.
        ExpectNoGaps(window);
        TearDown();
        SetUp();
    }
}

TEST_F(DockLayoutEditingTest, APanelWhoseNeighboursAreAllClosedComesBackFloatingWhereItWas)
{
    // The console is closed first, while its neighbours are still docked, so its place is
    // remembered as a restore layout.
    TDockHostSite *window = DockThreeInARow();
    window->show();
    SiteOf("consoleform")->Header()->CloseButtonClick();
    master->SimplifyPendingLayouts();
    // The closed console's site geometry is read once the pending layouts have settled.
    const QRect onScreen = SiteOf("consoleform")->geometry();
    for (const char *name : {"historyform", "variablelistform"}) {
        // Its neighbours are closed with CloseSite, so only the console's restore layout remains.
        SiteOf(name)->CloseSite();
        master->SimplifyPendingLayouts();
    }
    master->ShowControl(QStringLiteral("consoleform"));
    EXPECT_TRUE(Panel("consoleform")->isVisible());
    // No neighbour is left to dock beside, so the console comes back as a floating window.
    EXPECT_EQ(SiteOf("consoleform")->parentWidget(), nullptr);
    // Narrower than a window may be, it grows to the smallest window size.
    ASSERT_LT(onScreen.width(), TDockMaster::MinimumWindowSize.width());
    // It keeps the top-left position it had, while its size is expanded to at least
    // TDockMaster::MinimumWindowSize.
    EXPECT_EQ(SiteOf("consoleform")->geometry(),
              QRect(onScreen.topLeft(), onScreen.size().expandedTo(TDockMaster::MinimumWindowSize)));
    // Closing the two neighbours adds no restore layout, and showing the console does not use up
    // the one it has.
    EXPECT_EQ(master->RestoreLayouts().Count(), 1);
}

} // namespace

// Every layout is tried with every target, every side and both drop kinds. Each combination
// reloads the window from scratch.
TEST_F(DockLayoutEditingTest, ASiteMovedWithinItsOwnLayoutLandsWhereItsPlanShows)
{
    // The moved site leaves its place to its neighbours before it docks:
    // beside every other site, at every side, inside it or at the layout's
    // outer side, and at the outer sides of the window itself, it lands
    // where the plan for the layout it leaves behind puts it. A window
    // whose layout stays a layout keeps its extent across the docking
    // direction.
    const struct {
        const char *Name;
        std::function<TDockHostSite *(DockLayoutEditingTest &)> Load;
        const char *Moved;
        // KeepsLayout is false only where the move leaves a single site, so the window may change
        // and its extent is not compared.
        bool KeepsLayout = true;
    } layouts[] = {
        {"the centre of a pinwheel", [](DockLayoutEditingTest &t) { return t.LoadPinwheel(); }, "consoleform"},
        {"a blade of a pinwheel", [](DockLayoutEditingTest &t) { return t.LoadPinwheel(); }, "scriptsform"},
        {"the history beside the console over a row", [](DockLayoutEditingTest &t) { return t.LoadOverARow(); },
         "historyform"},
        {"the row below two", [](DockLayoutEditingTest &t) { return t.LoadOverARow(); }, "variablelistform"},
        {"the console between two splitters beside a row", [](DockLayoutEditingTest &t) { return t.LoadBesideARow(); },
         "consoleform"},
        {"the history from a layout nested at the window's left",
         [](DockLayoutEditingTest &t) { return t.LoadNestedAtTheLeft(); }, "historyform"},
        {"the history from a pair nested at the window's left",
         [](DockLayoutEditingTest &t) { return t.LoadPairNestedAtTheLeft(); }, "historyform"},
        {"the last of three in a row", [](DockLayoutEditingTest &t) { return t.DockThreeInARow(); }, "historyform"},
        {"one of two in a window",
         [](DockLayoutEditingTest &t) {
             return t.LoadWindow([](TDockLayoutTreeNode *w) {
                 using T = TDockLayoutNodeType;
                 Add(w, T::Control, "consoleform", {0, 0, 400, 400}, {.Right = "V"});
                 Add(w, T::SplitterVertical, "V", {400, 0, 402, 400});
                 Add(w, T::Control, "historyform", {402, 0, 600, 400}, {.Left = "V"});
             });
         },
         "historyform", false},
    };
    // nullptr stands for the window itself as the drop target.
    const char *const targets[] = {nullptr, "consoleform", "historyform", "variablelistform", "scriptsform",
                                   "filebrowserform"};
    for (const auto &layout : layouts) {
        SCOPED_TRACE(layout.Name);
        for (const char *target : targets) {
            SCOPED_TRACE(target ? target : "the window");
            for (const TDockAlign align : {TDockAlign::Left, TDockAlign::Right, TDockAlign::Top, TDockAlign::Bottom}) {
                SCOPED_TRACE(DockEnumName(align).toStdString());
                for (const bool inside : {false, true}) {
                    SCOPED_TRACE(inside ? "inside" : "at the outer side");
                    TDockHostSite *window = layout.Load(*this);
                    ASSERT_NE(window, nullptr);
                    // The scripts and file browser panels exist in every run, but not every layout
                    // holds them. A target outside this window is skipped.
                    const bool shown = !target || Panel(target)->window() == window;
                    // A site the leaving frees takes no drop.
                    if (target == layout.Moved || !shown
                        || master->AutoFreedIfControlIsRemoved(target ? SiteOf(target) : window, SiteOf(layout.Moved))) {
                        TearDown();
                        SetUp();
                        continue;
                    }
                    TDockHostSite *moved = SiteOf(layout.Moved);
                    TDockHostSite *onto = target ? SiteOf(target) : window;
                    ASSERT_EQ(moved->window(), window);
                    // Dropping inside uses the target itself; a null drop widget means its outer
                    // side.
                    QWidget *dropOn = inside ? onto : nullptr;
                    // The place is planned before docking, so it describes the layout as the moved
                    // site's leaving reshapes it. The result is compared in global coordinates.
                    const QRect planned = onto->DockedPlace(moved->size(), dropOn, align, moved);
                    const auto across = [align](const QWidget *w) {
                        // For left and right docking the window's height must stay the same; for
                        // top and bottom, its width.
                        return IsHorizontalAlign(align) ? w->height() : w->width();
                    };
                    const int acrossBefore = across(window);
                    ASSERT_TRUE(onto->ExecuteDock(moved, dropOn, align));
                    master->SimplifyPendingLayouts();
                    // The moved site must land exactly where DockedPlace said it would.
                    EXPECT_EQ(QRect(moved->mapToGlobal(QPoint(0, 0)), moved->size()), planned);
                    if (layout.KeepsLayout) {
                        ASSERT_EQ(moved->window(), window);
                        EXPECT_EQ(across(window), acrossBefore);
                    }
                    // The check for gaps runs on whichever window ends up holding the moved site.
                    ExpectNoGaps(qobject_cast<TDockHostSite *>(moved->window()));
                    TearDown();
                    SetUp();
                }
            }
        }
    }
}
