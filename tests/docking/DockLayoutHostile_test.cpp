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
    // The window, console and child-count text go into the file as given. The splitter and the
    // history panel stay fixed, so the content is 200 + 2 + 198 = 400 wide and 300 high. The
    // default ChildCount of "3" matches the three items inside DockSite1.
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

// Each case runs twice: once alone and once with a main window across the top of the work area.
TEST_F(DockLayoutHostileTest, AWindowPlacedOffTheScreenOrTooSmallComesBackUsableOnTheWorkArea)
{
    // The geometry is built from the primary screen's work area, so the offsets in the cases mean
    // the same on any screen origin.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The cases that keep their place reach 50 + 400 = 450 across and 160 + 300 = 460 down from
    // the area's corner. The area needs that much room plus a frame and the strip's 100 rows.
    ASSERT_GT(screen.width(), 500);
    ASSERT_GT(screen.height(), 600);
    // The offsets are relative to the work area's top left and the size text is passed unchanged.
    // On an area starting at (0, 24), bounds(50, 160, ...) gives Left="50" Top="184".
    const auto bounds = [&](int left, int top, const char *size) {
        return "Left=\"" + QByteArray::number(screen.left() + left) + "\" Top=\""
               + QByteArray::number(screen.top() + top) + "\" " + size;
    };
    // Where the window should stand, given the area it may take less the
    // window's frame: the work area, or what the main window's strip
    // across its top leaves.
    const struct {
        // Names the case in the failure trace.
        const char *Name;
        // The window's Bounds attributes as written into the file.
        QByteArray Window;
        // Maps the area the window may use, with its frame already removed, to the client geometry
        // the load must give.
        std::function<QRect(const QRect &)> Expected;
    } cases[] = {
        // Without a size of its own, the window takes its content's.
        {"zero size", bounds(50, 160, "Width=\"0\" Height=\"0\""),
         [&](const QRect &) { return QRect(screen.left() + 50, screen.top() + 160, 400, 300); }},
        {"negative size", bounds(50, 160, "Width=\"-400\" Height=\"-300\""),
         [&](const QRect &) { return QRect(screen.left() + 50, screen.top() + 160, 400, 300); }},
        {"far beyond the right and bottom", bounds(5000, 4000, "Width=\"400\" Height=\"300\""),
         [](const QRect &area) {
             // The window is pulled back until its right and bottom edges meet the area's, keeping
             // its 400x300. On an area 1920 wide from x = 0, the left edge becomes 1520.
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
             // The top stays as written unless it falls above the usable area. With the strip, the
             // area begins below it, so the window moves down to area.top().
             return QRect(screen.left() + 30, std::max(screen.top() + 20, area.top()), 400, 300);
         }},
    };
    // The strip must stay unshown and unregistered in the first pass, so both kinds of placement
    // are covered by the same cases.
    for (const bool withStrip : {false, true}) {
        for (const auto &c : cases) {
            // Labels each failure with the case name and, in the second pass, the strip.
            SCOPED_TRACE(std::string(c.Name) + (withStrip ? ", below the strip" : ""));
            // The program's main window as a strip across the top of the
            // work area, a window of its own.
            QWidget strip;
            // The strip spans the full work-area width and is 100 high. It only becomes visible
            // and the master's main form when withStrip is set.
            strip.setGeometry(screen.left(), screen.top(), screen.width(), 100);
            if (withStrip) {
                strip.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
                // Once the master knows the main form, the restored window is expected to keep
                // clear of it.
                master->SetMainForm(&strip);
            }
            // Without the strip the whole work area is free. With it, the free area starts on the
            // row after the strip's frame, so its title bar counts too.
            QRect free = screen;
            if (withStrip)
                free.setTop(strip.frameGeometry().bottom() + 1);
            WriteFile(QStringLiteral("hostile.xml"), PairFile(c.Window));
            Load(QStringLiteral("hostile.xml"));
            // The console and the history lie in one Layout node, so they must come back in one
            // top-level window.
            QWidget *window = Panel("consoleform")->window();
            EXPECT_EQ(window, Panel("historyform")->window());
            EXPECT_TRUE(window->isVisible());
            // geometry() is the client rectangle, but the frame must fit too. The expected place
            // is therefore computed on the free area shrunk by the frame margins. With margins (1,
            // 30, 1, 1) on 0,0 1920x1040, "far above and left" expects the client at (1, 30).
            const QMargins frame = window->windowHandle()->frameMargins();
            EXPECT_EQ(window->geometry(), c.Expected(free.marginsRemoved(frame)));
            // The window's whole frame, not just its client area, must lie on the work area.
            EXPECT_TRUE(screen.contains(window->frameGeometry()));
            if (withStrip) {
                // The frame's top edge must lie strictly below the strip's bottom edge.
                EXPECT_GT(window->frameGeometry().top(), strip.frameGeometry().bottom());
            }
            // Both panels keep room inside.
            EXPECT_GT(SiteOf("consoleform")->width(), 0);
            // A width above zero means the splitter was not pushed to either edge of the window.
            EXPECT_GT(SiteOf("historyform")->width(), 0);
            // Resetting the fixture gives each case a fresh master and fresh panels, so nothing
            // placed by one case carries into the next.
            TearDown();
            SetUp();
        }
    }
}

// Broken numbers in the window, a panel or the splitter must still end in a window on the screen
// where both panels are visible and at least 20x20.
TEST_F(DockLayoutHostileTest, PanelSizesOfNoUseComeBackUsable)
{
    // A usable window, so that the cases breaking a panel or the splitter test only that part.
    const QByteArray window = "Left=\"40\" Top=\"160\" Width=\"400\" Height=\"300\"";
    // One case per broken value.
    const struct {
        const char *Name;
        // Window Bounds text passed to PairFile.
        QByteArray Window;
        // Console Bounds text passed to PairFile.
        QByteArray Console;
        // The splitter's position, when not the one stored.
        QByteArray Splitter = {};
    } cases[] = {
        {"a window of no number", "Left=\"40\" Top=\"160\" Width=\"NaN\" Height=\"NaN\"", "Width=\"200\" Height=\"300\""},
        {"a window of two billion", "Left=\"40\" Top=\"160\" Width=\"2000000000\" Height=\"2000000000\"",
         "Width=\"200\" Height=\"300\""},
        {"a window of 2e9", "Left=\"40\" Top=\"160\" Width=\"2e9\" Height=\"2e9\"", "Width=\"200\" Height=\"300\""},
        {"a panel of no size", window, "Width=\"0\" Height=\"0\""},
        {"a panel of negative size", window, "Width=\"-500\" Height=\"-300\""},
        {"a panel of no number", window, "Width=\"NaN\" Height=\"NaN\""},
        {"a panel of two billion", window, "Width=\"2000000000\" Height=\"2000000000\""},
        {"a panel far off", window, "Left=\"-2000000000\" Top=\"2000000000\" Width=\"200\" Height=\"300\""},
        {"a splitter far beyond the window", window, "Width=\"200\" Height=\"300\"", "Left=\"2000000000\""},
        {"a splitter far before the window", window, "Width=\"200\" Height=\"300\"", "Left=\"-2000000000\""},
        {"a splitter of no number", window, "Width=\"200\" Height=\"300\"", "Left=\"NaN\""},
    };
    // The work area the shown window's frame must stay within.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case builds its file afresh from PairFile.
        QByteArray file = PairFile(c.Window, c.Console);
        // The pattern Left="200" Width="2" appears only in the splitter's Bounds, because the
        // history's is Left="202" Width="198". The replacement therefore changes only the
        // splitter's position.
        if (!c.Splitter.isEmpty())
            file.replace("Left=\"200\" Width=\"2\"", c.Splitter + " Width=\"2\"");
        WriteFile(QStringLiteral("hostile.xml"), file);
        Load(QStringLiteral("hostile.xml"));
        // Placed as the file says until the restore settles.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !master->Restoring(); }, 60000));
        QWidget *shown = Panel("consoleform")->window();
        EXPECT_EQ(shown, Panel("historyform")->window());
        // The window's whole frame must be on the work area.
        EXPECT_TRUE(screen.contains(shown->frameGeometry()));
        for (const char *name : {"consoleform", "historyform"}) {
            // The site's rectangle in the window's coordinates, found by mapping its origin up to
            // the window.
            const QRect place = QRect(SiteOf(name)->mapTo(shown, QPoint(0, 0)), SiteOf(name)->size());
            EXPECT_TRUE(Panel(name)->isVisible()) << name;
            // No panel may stick out of the window, whatever the file said about its place.
            EXPECT_TRUE(shown->rect().contains(place)) << name;
            // 20 pixels in each direction is the smallest size accepted as usable.
            EXPECT_GE(place.width(), 20) << name;
            EXPECT_GE(place.height(), 20) << name;
        }
        // Resets the fixture so the next case loads into a fresh arrangement.
        TearDown();
        SetUp();
    }
}

// Each refusal must raise one of the two error types with an exact message, and must leave the
// saved arrangement byte for byte as it was.
TEST_F(DockLayoutHostileTest, NumbersThatDoNotFitAndFilesNamingNoPanelAreRefusedWithTheReason)
{
    // In the two range cases, the message names the attribute by its path, down to Item1/Item1 for
    // the console inside the site. One is twenty digits; the other is -2147483649, one below the
    // smallest int.
    const struct {
        const char *Name;
        QByteArray File;
        // Expected message text, compared in full.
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
        {"only panels the program has not",
         "<?xml version=\"1.0\"?>\n<CONFIG><MainConfig><Nodes ChildCount=\"5\">"
         "<Item1 Name=\"a\" Type=\"Control\"/><Item2 Name=\"b\" Type=\"Control\"/>"
         "<Item3 Name=\"c\" Type=\"Control\"/><Item4 Name=\"d\" Type=\"Control\"/>"
         "<Item5 Name=\"e\" Type=\"Control\"/></Nodes></MainConfig></CONFIG>\n",
         "The layout names no panel of this program (\"a\", \"b\", \"c\", ...): loading it would close every panel"},
    };
    // A visible panel before the load makes the "would close every panel" refusals visible: had
    // the load gone ahead, it would be gone.
    master->ShowControl(QStringLiteral("variablelistform"));
    // The bytes every failed load must leave the saved arrangement equal to.
    const QByteArray before = Save(QStringLiteral("before.xml"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(QStringLiteral("hostile.xml"), c.File);
        QString reason;
        // Either the file read or the layout load may refuse. The message is taken from whichever
        // error comes. If none is thrown, reason stays empty and the comparison fails.
        try {
            TXmlConfig config;
            config.LoadFromFile(dir.filePath(QStringLiteral("hostile.xml")));
            // The second argument is the same work-area scale flag that the scale test passes.
            master->LoadLayoutFromConfig(config, true);
        } catch (const EDockLayoutError &error) {
            reason = error.Message();
        } catch (const EXmlConfigError &error) {
            reason = error.Message();
        }
        EXPECT_EQ(reason, c.Reason);
        // Pending layout work is flushed, so any half-applied change would show in the checks
        // below.
        master->SimplifyPendingLayouts();
        EXPECT_TRUE(Panel("variablelistform")->isVisible());
        EXPECT_FALSE(Panel("consoleform")->isVisible());
        // Equal saved bytes mean no site, splitter or remembered layout changed.
        EXPECT_EQ(Save(QStringLiteral("after.xml")), before);
    }
}

} // namespace
