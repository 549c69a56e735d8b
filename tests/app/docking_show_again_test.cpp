// Panels of the shipped layout closed by their headers' close buttons and
// shown again by their keys, in any number and any order: after each step
// every shown panel is whole and overlaps no other panel of its window, and
// once all are shown again each is back on its old rectangle.
#include "DockingProgramFixture.h"

#include "docking/TDockCloseButton.h"
#include "docking/TDockMaster.h"

#include <QAction>
#include <QTest>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Maps each panel's object name to the name of the main window action that shows it again. Being a
// std::map, it is walked in key order, so every loop over it, and every name list built from it,
// meets the panels alphabetically.
const std::map<std::string, const char *> ShowActions = {
    {"consoleform", "Action_showconsole"},        {"scriptsform", "Action_ShowScripts"},
    {"historyform", "Action_ShowHistory"},        {"variablelistform", "Action_ShowVariableList"},
    {"directoryviewerform", "Action_Showdirectoryfiles"},
};

// One run of the main test: the panels closed by their headers, in this order, then shown again by
// their actions in the order of Show. Every order used here lists the same names in both.
struct TOrder {
    std::vector<std::string> Close;
    std::vector<std::string> Show;
};

// Builds the text for the test's trace, e.g. "closed historyform consoleform, shown consoleform
// historyform", so a failing run names its order.
std::string Describe(const TOrder &order)
{
    std::ostringstream text;
    text << "closed";
    for (const std::string &name : order.Close)
        text << ' ' << name;
    text << ", shown";
    for (const std::string &name : order.Show)
        text << ' ' << name;
    return text.str();
}

// The same orders on every machine: the engine's numbers are fixed by the
// standard, and the shuffle is our own.
template <typename T>
void Shuffle(std::vector<T> &items, std::mt19937 &random)
{
    // Walks from the back and swaps each slot with one drawn from those at or before it. For five
    // items the index runs 5, 4, 3, 2, giving four swaps and leaving the first item to whatever
    // the swaps placed there.
    for (std::size_t index = items.size(); index > 1; --index)
        std::swap(items[index - 1], items[random() % index]);
}

// Returns count orders drawn from one engine seeded with 60, so the same list comes out on each
// run.
std::vector<TOrder> DrawnOrders(std::size_t count)
{
    std::mt19937 random(60);
    std::vector<std::string> names;
    // The names come from ShowActions in key order, which gives every draw the same starting list.
    for (const auto &[name, action] : ShowActions)
        names.push_back(name);
    std::vector<TOrder> orders;
    // The number closed cycles with the index: 0 gives 3, 1 gives 4, 2 gives 5, 3 gives 3 again.
    for (std::size_t index = 0; index < count; ++index) {
        // Three, four and five panels in turn.
        const std::size_t closed = 3 + index % 3;
        // Each draw shuffles a fresh copy of the sorted names; only the engine's advancing state
        // makes the draws differ.
        std::vector<std::string> drawn = names;
        Shuffle(drawn, random);
        // Keeps the first `closed` names of the shuffled list as the panels to close.
        drawn.resize(closed);
        // Show starts as a copy of Close and is shuffled on its own, so the same panels come back
        // in another order.
        TOrder order{drawn, drawn};
        Shuffle(order.Show, random);
        orders.push_back(order);
    }
    return orders;
}

// The shipped layout's panels with the left column and the console beside
// the scripts each in a group of its own; the second group starts at the
// splitter right of the first, not at its parent's origin.
const char *const NestedLayout = R"(<?xml version="1.0" encoding="UTF-8"?>
<CONFIG>
  <MainConfig>
    <Nodes ChildCount="1">
      <Item1 Name="DockSite1" Type="Layout" ChildCount="5">
        <Bounds Left="240" Top="101" Width="1440" Height="860">
          <WorkArea>
            <Rect Right="1920" Bottom="1040"/>
          </WorkArea>
        </Bounds>
        <Item1 Name="DockSite2" Type="Layout" ChildCount="3">
          <Bounds Width="300" Height="660"/>
          <Anchors Right="DockSplitter1" Bottom="DockSplitter4"/>
          <Item1 Name="variablelistform" Type="Control">
            <Bounds Width="300" Height="430"/>
            <Anchors Bottom="DockSplitter2"/>
            <Header Position="left"/>
          </Item1>
          <Item2 Name="DockSplitter2" Type="SplitterHorizontal">
            <Bounds Top="430" Width="300" Height="2"/>
          </Item2>
          <Item3 Name="directoryviewerform" Type="Control">
            <Bounds Top="432" Width="300" Height="228"/>
            <Anchors Top="DockSplitter2"/>
            <Header Position="left"/>
          </Item3>
        </Item1>
        <Item2 Name="DockSplitter1" Type="SplitterVertical">
          <Bounds Left="300" Width="2" Height="660"/>
          <Anchors Bottom="DockSplitter4"/>
        </Item2>
        <Item3 Name="DockSite3" Type="Layout" ChildCount="3">
          <Bounds Left="302" Width="1138" Height="660"/>
          <Anchors Left="DockSplitter1" Bottom="DockSplitter4"/>
          <Item1 Name="consoleform" Type="Control">
            <Bounds Width="698" Height="660"/>
            <Anchors Right="DockSplitter3"/>
            <Header Position="left"/>
          </Item1>
          <Item2 Name="DockSplitter3" Type="SplitterVertical">
            <Bounds Left="698" Width="2" Height="660"/>
          </Item2>
          <Item3 Name="scriptsform" Type="Control">
            <Bounds Left="700" Width="438" Height="660"/>
            <Anchors Left="DockSplitter3"/>
            <Header Position="left"/>
          </Item3>
        </Item3>
        <Item4 Name="DockSplitter4" Type="SplitterHorizontal">
          <Bounds Top="660" Width="1440" Height="2"/>
        </Item4>
        <Item5 Name="historyform" Type="Control">
          <Bounds Top="662" Width="1440" Height="198"/>
          <Anchors Top="DockSplitter4"/>
          <Header Position="left"/>
        </Item5>
      </Item1>
    </Nodes>
  </MainConfig>
</CONFIG>)";

// Formats a rectangle as "x,y wxh", e.g. "240,101 1440x860", for failure messages.
std::string Text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

class DockShowAgainTest : public DockingProgramTest {
protected:
    // Every shown panel's rectangle on the screen.
    static std::map<std::string, QRect> Places()
    {
        // A panel counts as shown when the window holding it is visible. Its place is its top-left
        // corner mapped to the screen, plus its size.
        std::map<std::string, QRect> shown;
        for (const auto &[name, action] : ShowActions) {
            const QWidget *panel = Forms().Find(QString::fromStdString(name));
            if (panel->window()->isVisible())
                shown[name] = QRect(panel->mapToGlobal(QPoint(0, 0)), panel->size());
        }
        return shown;
    }

    // Each shown panel lies whole in its site, at least its smallest size,
    // and no two sites of one window overlap.
    static void ExpectWholeAndApart()
    {
        std::vector<const QWidget *> panels;
        for (const auto &[name, place] : Places()) {
            const QWidget *panel = Forms().Find(QString::fromStdString(name));
            EXPECT_TRUE(panel->isVisible()) << name;
            // geometry() is in the parent's coordinates, so this fails when any part of the panel
            // reaches past its parent's rectangle.
            EXPECT_TRUE(panel->parentWidget()->rect().contains(panel->geometry())) << name << " at " << Text(place);
            EXPECT_GE(panel->width(), panel->minimumWidth()) << name << " at " << Text(place);
            EXPECT_GE(panel->height(), panel->minimumHeight()) << name << " at " << Text(place);
            panels.push_back(panel);
        }
        // Overlap is judged between the anchor sites that GetAnchorSite returns, not the panels.
        // Both are mapped to screen coordinates so sites under different parents compare in one
        // frame.
        const auto siteOnScreen = [](const QWidget *panel) {
            const QWidget *site = DockMaster->GetAnchorSite(const_cast<QWidget *>(panel));
            return QRect(site->mapToGlobal(QPoint(0, 0)), site->size());
        };
        for (std::size_t one = 0; one < panels.size(); ++one) {
            for (std::size_t other = one + 1; other < panels.size(); ++other) {
                // Only panels in the same window are compared; panels in different windows may
                // share screen area without conflict.
                if (panels[one]->window() != panels[other]->window())
                    continue;
                const QRect a = siteOnScreen(panels[one]);
                const QRect b = siteOnScreen(panels[other]);
                EXPECT_FALSE(a.intersects(b)) << panels[one]->objectName().toStdString() << " at " << Text(a)
                                              << " overlaps " << panels[other]->objectName().toStdString()
                                              << " at " << Text(b);
            }
        }
    }

    // Clicks the close button on the header of the panel's anchor site. It waits up to 60 seconds
    // for the panel to hide, then settles pending layouts so the next checks see the final
    // arrangement. Its ASSERT only leaves this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void CloseByHeader(const std::string &name)
    {
        QWidget *panel = Panel(name.c_str());
        QTest::mouseClick(DockMaster->GetAnchorSite(panel)->Header()->CloseButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([panel] { return !panel->isVisible(); }, 60000));
        DockMaster->SimplifyPendingLayouts();
    }

    // A first start with the shipped layout, or the layout given in its
    // place, each panel at least so large.
    void StartWithShippedLayout(const char *layout = nullptr)
    {
        // Restarts the fixture on an emptied directory, so every order begins from a first start
        // and not from a layout an earlier run saved.
        TearDown();
        QDir(dir.path()).removeRecursively();
        SetUp();
        RegisterPanels();
        ShipDefaultLayout();
        if (layout) {
            // With a layout given, the shipped file is overwritten, and Truncate drops any longer
            // old content.
            QFile file(ShippedLayout());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(layout);
        }
        StartUp();
        // With each panel at least 100 by 100, the minimum-size checks in ExpectWholeAndApart fail
        // whenever a panel is squeezed below that.
        for (const auto &[name, action] : ShowActions)
            Panel(name.c_str())->setMinimumSize(100, 100);
    }

    static bool Near(const QRect &a, const QRect &b)
    {
        // Each edge may drift by up to 3 pixels: a left edge of 240 matches 243 but not 244.
        constexpr int few = 3;
        return std::abs(a.left() - b.left()) <= few && std::abs(a.top() - b.top()) <= few
               && std::abs(a.right() - b.right()) <= few && std::abs(a.bottom() - b.bottom()) <= few;
    }
};

TEST_F(DockShowAgainTest, PanelsClosedAndShownAgainInAnyNumberAndOrderComeBackWholeApartAndInPlace)
{
    // A fixed order closing all five panels comes first, then 24 drawn orders. Each of the 25 runs
    // under both layouts, making 50 restarts.
    std::vector<TOrder> orders = {
        {{"scriptsform", "consoleform", "historyform", "directoryviewerform", "variablelistform"},
         {"historyform", "consoleform", "directoryviewerform", "scriptsform", "variablelistform"}},
    };
    for (const TOrder &order : DrawnOrders(24))
        orders.push_back(order);
    // A null layout leaves the file exactly as ShipDefaultLayout wrote it.
    for (const auto &[layoutName, layout] : {std::pair{"shipped layout", (const char *)nullptr},
                                             std::pair{"nested groups", NestedLayout}})
    for (const TOrder &order : orders) {
        SCOPED_TRACE(Describe(order));
        SCOPED_TRACE(layoutName);
        ASSERT_NO_FATAL_FAILURE(StartWithShippedLayout(layout));
        const std::map<std::string, QRect> before = Places();
        // All five panels must be shown at start, or the comparison at the end would skip some.
        ASSERT_EQ(before.size(), ShowActions.size());
        for (const std::string &name : order.Close) {
            ASSERT_NO_FATAL_FAILURE(CloseByHeader(name));
            ExpectWholeAndApart();
        }
        for (const std::string &name : order.Show) {
            SCOPED_TRACE("shown " + name);
            MainIDE->Action(QString::fromLatin1(ShowActions.at(name)))->trigger();
            DockMaster->SimplifyPendingLayouts();
            ASSERT_TRUE(Panel(name.c_str())->isVisible());
            ExpectWholeAndApart();
        }
        const std::map<std::string, QRect> after = Places();
        ASSERT_EQ(after.size(), before.size());
        // The console's window is the reference: every panel must end up back in that window, not
        // in a window of its own.
        const QWidget *window = Panel("consoleform")->window();
        for (const auto &[name, was] : before) {
            EXPECT_EQ(Panel(name.c_str())->window(), window) << name;
            EXPECT_TRUE(Near(after.at(name), was)) << name << " at " << Text(after.at(name)) << ", was at "
                                                   << Text(was);
        }
    }
}

TEST_F(DockShowAgainTest, APanelShownAgainAfterTheWindowWasResizedTakesItsPlaceScaledToTheWindow)
{
    // Each panel closed, the window made smaller, the panel shown again:
    // its site lies where its old one lay in the window, scaled as the
    // window was, also inside a group that does not start at its parent's
    // origin.
    for (const auto &[layoutName, layout] : {std::pair{"shipped layout", (const char *)nullptr},
                                             std::pair{"nested groups", NestedLayout}})
    for (const auto &[name, action] : ShowActions) {
        SCOPED_TRACE(name);
        SCOPED_TRACE(layoutName);
        ASSERT_NO_FATAL_FAILURE(StartWithShippedLayout(layout));
        // Minimum sizes are dropped so the panels do not hold the window or the sites at a size,
        // which keeps the expected scaling exact.
        for (const auto &[panel, unused] : ShowActions)
            Panel(panel.c_str())->setMinimumSize(0, 0);
        QWidget *window = Panel(name.c_str())->window();
        // The site is measured in its window's coordinates, so the scaling is relative to the
        // window and not to the screen.
        const auto siteInWindow = [&] {
            const QWidget *site = DockMaster->GetAnchorSite(Panel(name.c_str()));
            return QRect(site->mapTo(site->window(), QPoint(0, 0)), site->size());
        };
        const QRect was = siteInWindow();
        const QSize then = window->size();
        ASSERT_NO_FATAL_FAILURE(CloseByHeader(name));
        // Integer division: a 1440 by 860 window becomes 1080 by 688.
        window->resize(then.width() * 3 / 4, then.height() * 4 / 5);
        const QSize now = window->size();
        // Guards against a resize the window refused, which would make the scaling check vacuous.
        ASSERT_NE(now, then);
        MainIDE->Action(QString::fromLatin1(action))->trigger();
        DockMaster->SimplifyPendingLayouts();
        ASSERT_EQ(Panel(name.c_str())->window(), window);
        EXPECT_EQ(window->size(), now);
        const auto x = [&](int value) { return value * now.width() / then.width(); };
        const auto y = [&](int value) { return value * now.height() / then.height(); };
        // The edges are scaled, not the size: right()+1 is the exclusive edge. With widths of 1440
        // then 1080, a site spanning 302 through 1439 maps to 226 through 1079.
        const QRect scaled(QPoint(x(was.left()), y(was.top())),
                           QPoint(x(was.right() + 1) - 1, y(was.bottom() + 1) - 1));
        EXPECT_TRUE(Near(siteInWindow(), scaled)) << Text(siteInWindow()) << ", expected " << Text(scaled);
        ExpectWholeAndApart();
    }
}

} // namespace
