// Layout files with absurd geometry or numbers: a window they place comes
// back large enough to use and on the screen's work area, below the main
// window's strip, keeping its size where it fits; numbers that do not fit
// their place, counts beyond the items present and files naming no panel
// are refused with the reason, and the arrangement stays as it was.
#include "DockLayoutTestSupport.h"

#include "docking/EDockLayoutError.h"
#include "docking/EXmlConfigError.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>

namespace {

using DockLayoutHostileTest = DockLayoutFileTest;

// One window holding console and history side by side.
QByteArray PairFile(const QByteArray &window, const QByteArray &console = "Width=\"200\" Height=\"300\"",
                    const QByteArray &childCount = "3")
{
    return "<?xml version=\"1.0\"?>\n<CONFIG><MainConfig><Nodes ChildCount=\"1\">"
           "<Item1 Name=\"DockSite1\" Type=\"Layout\" ChildCount=\""
           + childCount + "\"><Bounds " + window
           + "/>"
             "<Item1 Name=\"consoleform\" Type=\"Control\"><Bounds "
           + console
           + "/><Anchors Right=\"DockSplitter1\"/></Item1>"
             "<Item2 Name=\"DockSplitter1\" Type=\"SplitterVertical\"><Bounds Left=\"200\" Width=\"2\" "
             "Height=\"300\"/></Item2>"
             "<Item3 Name=\"historyform\" Type=\"Control\"><Bounds Left=\"202\" Width=\"198\" Height=\"300\"/>"
             "<Anchors Left=\"DockSplitter1\"/></Item3>"
             "</Item1></Nodes></MainConfig></CONFIG>\n";
}

TEST_F(DockLayoutHostileTest, AWindowPlacedOffTheScreenOrTooSmallComesBackUsableOnTheWorkArea)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GT(screen.width(), 500);
    ASSERT_GT(screen.height(), 600);
    const auto bounds = [&](int left, int top, const char *size) {
        return "Left=\"" + QByteArray::number(screen.left() + left) + "\" Top=\""
               + QByteArray::number(screen.top() + top) + "\" " + size;
    };
    // Where the window should stand, given the area it may take less the
    // window's frame: the work area, or what the main window's strip
    // across its top leaves.
    const struct {
        const char *Name;
        QByteArray Window;
        std::function<QRect(const QRect &)> Expected;
    } cases[] = {
        {"zero size", bounds(50, 160, "Width=\"0\" Height=\"0\""),
         [&](const QRect &) { return QRect(screen.left() + 50, screen.top() + 160, 160, 120); }},
        {"negative size", bounds(50, 160, "Width=\"-400\" Height=\"-300\""),
         [&](const QRect &) { return QRect(screen.left() + 50, screen.top() + 160, 160, 120); }},
        {"far beyond the right and bottom", bounds(5000, 4000, "Width=\"400\" Height=\"300\""),
         [](const QRect &area) {
             return QRect(area.left() + area.width() - 400, area.top() + area.height() - 300, 400, 300);
         }},
        {"far above and left", bounds(-9000, -7000, "Width=\"400\" Height=\"300\""),
         [](const QRect &area) { return QRect(area.topLeft(), QSize(400, 300)); }},
        {"larger than the screen, off to the top left",
         "Left=\"-29491\" Top=\"-29492\" Width=\"32767\" Height=\"32767\"", [](const QRect &area) { return area; }},
        {"fits where it is", bounds(30, 140, "Width=\"400\" Height=\"300\""),
         [&](const QRect &) { return QRect(screen.left() + 30, screen.top() + 140, 400, 300); }},
        {"at the top of the screen", bounds(30, 20, "Width=\"400\" Height=\"300\""),
         [&](const QRect &area) {
             return QRect(screen.left() + 30, std::max(screen.top() + 20, area.top()), 400, 300);
         }},
    };
    for (const bool withStrip : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (withStrip ? ", below the strip" : ""));
            // The program's main window as a strip across the top of the
            // work area, a window of its own.
            QWidget strip;
            strip.setGeometry(screen.left(), screen.top(), screen.width(), 100);
            if (withStrip) {
                strip.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
                master->SetMainForm(&strip);
            }
            QRect free = screen;
            if (withStrip)
                free.setTop(strip.frameGeometry().bottom() + 1);
            WriteFile(QStringLiteral("hostile.xml"), PairFile(c.Window));
            Load(QStringLiteral("hostile.xml"));
            QWidget *window = Panel("consoleform")->window();
            EXPECT_EQ(window, Panel("historyform")->window());
            EXPECT_TRUE(window->isVisible());
            const QMargins frame = window->windowHandle()->frameMargins();
            EXPECT_EQ(window->geometry(), c.Expected(free.marginsRemoved(frame)));
            EXPECT_TRUE(screen.contains(window->frameGeometry()));
            if (withStrip) {
                EXPECT_GT(window->frameGeometry().top(), strip.frameGeometry().bottom());
            }
            // Both panels keep room inside.
            EXPECT_GT(SiteOf("consoleform")->width(), 0);
            EXPECT_GT(SiteOf("historyform")->width(), 0);
            TearDown();
            SetUp();
        }
    }
}

TEST_F(DockLayoutHostileTest, NumbersThatDoNotFitAndFilesNamingNoPanelAreRefusedWithTheReason)
{
    const struct {
        const char *Name;
        QByteArray File;
        QString Reason;
    } cases[] = {
        {"a width of twenty digits", PairFile("Left=\"10\" Top=\"10\" Width=\"99999999999999999999\" Height=\"300\""),
         "Layout file refused: MainConfig/Nodes/Item1/Bounds/Width=\"99999999999999999999\" does not fit a whole "
         "number from -2147483648 to 2147483647"},
        {"a panel's top just past the range",
         PairFile("Left=\"10\" Top=\"10\" Width=\"400\" Height=\"300\"", "Top=\"-2147483649\" Width=\"200\""),
         "Layout file refused: MainConfig/Nodes/Item1/Item1/Bounds/Top=\"-2147483649\" does not fit a whole number "
         "from -2147483648 to 2147483647"},
        {"a child count far beyond the items",
         PairFile("Left=\"10\" Top=\"10\" Width=\"400\" Height=\"300\"", "Width=\"200\" Height=\"300\"",
                  "2147483647"),
         "Layout file refused: Node=\"DockSite1\" has ChildCount=\"2147483647\", items found: 3"},
        {"a negative child count",
         PairFile("Left=\"10\" Top=\"10\" Width=\"400\" Height=\"300\"", "Width=\"200\" Height=\"300\"", "-1"),
         "Layout file refused: Node=\"DockSite1\" has ChildCount=\"-1\", items found: 0"},
        {"an empty configuration", "<?xml version=\"1.0\"?>\n<CONFIG/>\n",
         "The layout names no panel: loading it would close every panel"},
    };
    master->ShowControl(QStringLiteral("variablelistform"));
    const QByteArray before = Save(QStringLiteral("before.xml"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(QStringLiteral("hostile.xml"), c.File);
        QString reason;
        try {
            TXmlConfig config;
            config.LoadFromFile(dir.filePath(QStringLiteral("hostile.xml")));
            master->LoadLayoutFromConfig(config, true);
        } catch (const EDockLayoutError &error) {
            reason = error.Message();
        } catch (const EXmlConfigError &error) {
            reason = error.Message();
        }
        EXPECT_EQ(reason, c.Reason);
        master->SimplifyPendingLayouts();
        EXPECT_TRUE(Panel("variablelistform")->isVisible());
        EXPECT_FALSE(Panel("consoleform")->isVisible());
        EXPECT_EQ(Save(QStringLiteral("after.xml")), before);
    }
}

} // namespace
