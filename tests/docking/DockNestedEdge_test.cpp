// A layout nested directly in a floating window, at the window's border: a
// panel docked at the layout's outer side there grows the window while the
// other panels keep their place on the screen, and when the panel leaves
// again, floated or closed, the window gives that room back.
#include "DockLayoutTestSupport.h"

#include <QTest>

namespace {

class DockNestedEdgeTest : public DockSiteTest {
protected:
    void SetUp() override
    {
        DockSiteTest::SetUp();
        auto panel = std::make_unique<QWidget>();
        panel->setObjectName(QStringLiteral("scriptsform"));
        panel->setWindowTitle(QStringLiteral("scripts"));
        panels["scriptsform"] = std::move(panel);
        for (const char *name : {"consoleform", "historyform", "variablelistform", "scriptsform"})
            master->ShowControl(QString::fromLatin1(name));
    }

    // Console over history, a layout of their own at the left of a window
    // whose right holds the variable list, with room on the screen around
    // it; the scripts panel floats, 110 by 90.
    TDockHostSite *NestPair()
    {
        TDockHostSite *console = SiteOf("consoleform");
        console->ExecuteDock(SiteOf("historyform"), console, TDockAlign::Bottom);
        auto *pair = qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
        TDockHostSite *list = SiteOf("variablelistform");
        list->setGeometry(150, 150, 500, 400);
        list->ExecuteDock(pair, list, TDockAlign::Left);
        master->SimplifyPendingLayouts();
        SiteOf("scriptsform")->setGeometry(20, 20, 110, 90);
        auto *window = qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
        EXPECT_EQ(pair->parentWidget(), window);
        EXPECT_EQ(pair->SiteType(), TDockHostSite::TSiteType::Layout);
        return window;
    }

    // The panels' rectangles on the screen.
    std::vector<QRect> OnScreen(std::initializer_list<const char *> names)
    {
        std::vector<QRect> places;
        for (const char *name : names)
            places.emplace_back(Panel(name)->mapToGlobal(QPoint(0, 0)), Panel(name)->size());
        return places;
    }
};

TEST_F(DockNestedEdgeTest, APanelAtTheLayoutsOuterSideGrowsTheWindowAndLeavingGivesTheRoomBack)
{
    const int bar = master->SplitterWidth();
    const struct {
        const char *Name;
        TDockAlign Align;
        QMargins Grown; // how far each side of the window moves out
        bool Close;     // the panel closes instead of floating
    } cases[] = {
        {"left, floated", TDockAlign::Left, QMargins(110 + bar, 0, 0, 0), false},
        {"left, closed", TDockAlign::Left, QMargins(110 + bar, 0, 0, 0), true},
        {"top, floated", TDockAlign::Top, QMargins(0, 90 + bar, 0, 0), false},
        {"bottom, closed", TDockAlign::Bottom, QMargins(0, 0, 0, 90 + bar), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TDockHostSite *window = NestPair();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        auto *pair = qobject_cast<TDockHostSite *>(SiteOf("consoleform")->parentWidget());
        ASSERT_NE(pair, nullptr);
        const QRect frame = window->geometry();
        const std::vector<QRect> pairBefore = OnScreen({"consoleform", "historyform"});
        const QRect listBefore = OnScreen({"variablelistform"}).front();

        ASSERT_TRUE(pair->ExecuteDock(SiteOf("scriptsform"), nullptr, c.Align));
        master->SimplifyPendingLayouts();
        ASSERT_EQ(Panel("scriptsform")->window(), window);
        EXPECT_EQ(window->geometry(), frame.marginsAdded(c.Grown));
        EXPECT_EQ(OnScreen({"consoleform", "historyform"}), pairBefore);
        // Beside the nested layout, the variable list keeps its place too,
        // and takes the window's new height.
        if (c.Align == TDockAlign::Left)
            EXPECT_EQ(OnScreen({"variablelistform"}).front(), listBefore);
        else
            EXPECT_EQ(OnScreen({"variablelistform"}).front(), listBefore.marginsAdded(c.Grown));
        EXPECT_EQ(window->findChildren<TDockSplitter *>().size(), 3);
        ExpectNoGaps(window);

        if (c.Close)
            SiteOf("scriptsform")->CloseSite();
        else
            master->ManualFloat(Panel("scriptsform"));
        master->SimplifyPendingLayouts();
        ASSERT_NE(Panel("scriptsform")->window(), window);
        EXPECT_EQ(window->geometry(), frame);
        EXPECT_EQ(OnScreen({"consoleform", "historyform"}), pairBefore);
        EXPECT_EQ(OnScreen({"variablelistform"}).front(), listBefore);
        EXPECT_EQ(window->findChildren<TDockSplitter *>().size(), 2);
        ExpectNoGaps(window);
        TearDown();
        SetUp();
    }
}

} // namespace
