// Applying a layout file to the panels on the screen: sites and splitters
// that already hold the layout's panels are kept and moved, missing ones are
// made, a file that cannot be used changes nothing (remembered layouts
// included), and floating windows follow the work area they were saved on.
#include "DockLayoutTestSupport.h"

#include "docking/EDockLayoutError.h"
#include "docking/TDockHeader.h"
#include "docking/TDockLayoutTree.h"
#include "docking/TDockWorkAreaScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <functional>
#include <limits>

namespace {

// Fixture for loading files over the three panels shown by the arrangements below.
class DockLayoutRestoreTest : public DockLayoutFileTest {
public:
    // Places(), ShowWindows() and ShowAll() all run over these three names.
    static constexpr const char *Names[] = {"consoleform", "historyform", "variablelistform"};

    using DockSiteTest::DockThreeInARow;
    using DockSiteTest::Panel;
    using DockSiteTest::SiteOf;
    // Lets the free functions and lambdas below, which are not members, reach the fixture's
    // master.
    TDockMaster &Master() { return *master; }

protected:
    // Every shown site and splitter by name.
    std::map<std::string, QWidget *> Parts()
    {
        // The map is keyed by object name, so comparing two maps compares the widget pointers
        // under each name. A site made anew under an old name compares unequal.
        std::map<std::string, QWidget *> parts;
        // Hidden sites are skipped, so parts left hidden after a load do not count as shown.
        for (TDockHostSite *site : master->Sites()) {
            if (site->isVisible())
                parts[site->objectName().toStdString()] = site;
        }
        // Splitters are collected the same way as sites, visible ones only.
        for (TDockSplitter *splitter : master->Splitters()) {
            if (splitter->isVisible())
                parts[splitter->objectName().toStdString()] = splitter;
        }
        // Sites and splitters share one map, so their object names are assumed not to collide.
        return parts;
    }

    // The place of each of the three panels, compared as a whole map after each load.
    std::map<std::string, TPlace> Places()
    {
        std::map<std::string, TPlace> places;
        // One entry per name in Names.
        for (const char *name : Names)
            places[name] = PlaceOf(name);
        return places;
    }

    // Fails the test if the restore is still running after 60 seconds.
    void Settle() { ASSERT_TRUE(QTest::qWaitFor([&] { return !master->Restoring(); }, 60000)); }

    // Windows shown and placed by the window system, before their places
    // are taken as the reference.
    void ShowWindows()
    {
        // The panels' windows are shown only after any clamping, so the reference places are those
        // the window system actually gave.
        for (const char *name : Names) {
            // Windows stay on the screen: some window systems pull a window
            // that starts beyond its edge back onto it.
            QWidget *window = Panel(name)->window();
            // Clamps the window to at least (10, 10). A window at (-50, 300) is moved to (10, 300)
            // before it is shown.
            window->move(std::max(window->x(), 10), std::max(window->y(), 10));
            window->show();
            // Waits until the window is exposed, so its frame and position are final.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Panel(name)->window()));
        }
        // Lets the moves and resizes still queued land before the places are read.
        QCoreApplication::processEvents();
    }
};

// A named way of setting up the panels before a layout is saved.
struct TArrangement {
    const char *Name;
    // Builds the arrangement on the given fixture.
    std::function<void(DockLayoutRestoreTest &)> Arrange;
};

// Shows each of the three panels, each in its own floating site.
void ShowAll(DockLayoutRestoreTest &t)
{
    // Uses the master's ShowControl by panel name.
    for (const char *name : DockLayoutRestoreTest::Names)
        t.Master().ShowControl(QString::fromLatin1(name));
}

// Four arrangements: docked in a row, nested below, tabbed, and docked with one panel left
// floating.
const TArrangement Arrangements[] = {
    {"three in a row", [](DockLayoutRestoreTest &t) { t.DockThreeInARow(); }},
    {"history below the console of three",
     [](DockLayoutRestoreTest &t) {
         // Starts from three in a row, then moves the history out of it.
         t.DockThreeInARow();
         // Undock takes the history's site out of the row before it is docked again.
         t.SiteOf("historyform")->Undock();
         // The history's site goes below the console's.
         t.SiteOf("consoleform")->ExecuteDock(t.SiteOf("historyform"), t.SiteOf("consoleform"), TDockAlign::Bottom);
     }},
    {"console and variable list as tabs, history beside",
     [](DockLayoutRestoreTest &t) {
         // All three panels start floating.
         ShowAll(t);
         TDockHostSite *console = t.SiteOf("consoleform");
         // A known size, so the history docked to the right has a definite place.
         console->setGeometry(40, 40, 500, 300);
         // The history is docked on the right of the console's site.
         console->ExecuteDock(t.SiteOf("historyform"), console, TDockAlign::Right);
         // Pending layout work is flushed before the second dock, so it acts on the settled site
         // tree.
         t.Master().SimplifyPendingLayouts();
         // The console's site is looked up again after the flush, rather than reusing console, so
         // it names whichever site holds the console then.
         t.SiteOf("consoleform")
             ->ExecuteDock(t.SiteOf("variablelistform"), t.SiteOf("consoleform"), TDockAlign::Client);
     }},
    {"console over history, variable list floating",
     [](DockLayoutRestoreTest &t) {
         // Every panel starts floating.
         ShowAll(t);
         // The variable list is given a place and left floating beside the docked pair.
         t.SiteOf("variablelistform")->setGeometry(500, 300, 200, 150);
         TDockHostSite *console = t.SiteOf("consoleform");
         // Tall enough to split between the console and the history below it.
         console->setGeometry(60, 40, 400, 500);
         // The history is docked below the console.
         console->ExecuteDock(t.SiteOf("historyform"), console, TDockAlign::Bottom);
     }},
};

// Covers every arrangement: loading its own file back, and loading it after every panel was
// floated.
TEST_F(DockLayoutRestoreTest, EachLayoutComesBackOverItsOwnSitesAndAfterEveryPanelFloated)
{
    for (const TArrangement &arrangement : Arrangements) {
        SCOPED_TRACE(arrangement.Name);
        // Builds the arrangement on a fresh fixture.
        arrangement.Arrange(*this);
        // Flushes pending layout work so the saved file matches what is shown.
        master->SimplifyPendingLayouts();
        // Shows the windows before the places are taken as reference.
        ShowWindows();
        // Reference places, compared after each load.
        const std::map<std::string, TPlace> before = Places();
        // Reference bytes, compared with each later save.
        const QByteArray saved = Save(QStringLiteral("one.xml"));

        // The layout just saved maps onto the very sites and splitters that
        // show it: nothing is made anew, nothing moves.
        const std::map<std::string, QWidget *> parts = Parts();
        // Loads the file just saved over the arrangement it came from.
        Load(QStringLiteral("one.xml"));
        Settle();
        // The same widgets must be shown under the same names after the load.
        EXPECT_EQ(Parts(), parts);
        // Nothing moved.
        EXPECT_EQ(Places(), before);
        // The load leaves nothing the save would write differently.
        EXPECT_EQ(Save(QStringLiteral("two.xml")), saved);

        // Floats each panel, so the second load must build the arrangement again from separate
        // windows.
        for (const char *name : Names)
            master->ManualFloat(Panel(name));
        // Flushes the emptied sites and splitters before the load.
        master->SimplifyPendingLayouts();
        // Loads the same file over the floated panels.
        Load(QStringLiteral("one.xml"));
        Settle();
        // Here only places and bytes are compared, not parts, since the floated state's sites need
        // not be the ones reused.
        EXPECT_EQ(Places(), before);
        EXPECT_EQ(Save(QStringLiteral("three.xml")), saved);
        // The window holding the console must show no gaps.
        ExpectNoGaps(qobject_cast<TDockHostSite *>(Panel("consoleform")->window()));
        // Each arrangement starts from a fresh fixture.
        TearDown();
        SetUp();
    }
}

// After one panel leaves, the site and splitter still standing are reused, and the load makes the
// rest again under their saved names.
TEST_F(DockLayoutRestoreTest, WhatARearrangementLeftStandingIsReusedAndTheRestIsMadeUnderItsOldName)
{
    // The window holding the three docked panels.
    TDockHostSite *window = DockThreeInARow();
    ShowWindows();
    const std::map<std::string, TPlace> before = Places();
    // Saved while all three are docked.
    const QByteArray saved = Save(QStringLiteral("one.xml"));
    // Reference parts: every shown site and splitter by name.
    const std::map<std::string, QWidget *> parts = Parts();
    // Three panels in a row are separated by two splitters.
    ASSERT_EQ(window->ChildSplitters().size(), 2);

    // Floating the history leaves the window with one splitter after the flush.
    master->ManualFloat(Panel("historyform"));
    master->SimplifyPendingLayouts();
    // One splitter must be left after the history is floated.
    ASSERT_EQ(window->ChildSplitters().size(), 1);
    // Remembered so the load can be shown to reuse it.
    const TDockSplitter *kept = window->ChildSplitters().first();

    // Loads the three-in-a-row file again.
    Load(QStringLiteral("one.xml"));
    Settle();
    // The history must come back into the same window.
    EXPECT_EQ(Panel("historyform")->window(), window);
    ASSERT_EQ(window->ChildSplitters().size(), 2);
    // The surviving splitter is among the two, so only the other was made anew.
    EXPECT_TRUE(window->ChildSplitters().contains(kept));
    // Every saved name is shown again, though the widget under a name may be new.
    for (const auto &[name, part] : parts)
        EXPECT_EQ(Parts().count(name), 1u) << name;
    // The panels stand where they did before.
    EXPECT_EQ(Places(), before);
    // The saved file is unchanged.
    EXPECT_EQ(Save(QStringLiteral("two.xml")), saved);
}

// Both a broken main layout and a broken remembered layout must be refused before anything
// changes. The bad files are written as siblings of the good one.
TEST_F(DockLayoutRestoreTest, AFileThatCannotBeUsedKeepsTheLayoutAndTheRememberedLayouts)
{
    // The window holding the three docked panels.
    TDockHostSite *window = DockThreeInARow();
    // The window is shown before the history is closed.
    window->show();
    // One remembered layout, for the history closed a moment ago.
    SiteOf("historyform")->Header()->CloseButtonClick();
    // Flushes the close before the count is checked.
    master->SimplifyPendingLayouts();
    // Exactly one remembered layout exists.
    ASSERT_EQ(master->RestoreLayouts().Count(), 1);
    // The file every refused load must leave the save equal to.
    const QByteArray good = Save(QStringLiteral("good.xml"));
    // Where the remembered layouts begin in the file, so an edit can be aimed at them. The file
    // text is printed if the section is absent.
    const qsizetype restores = good.indexOf("<Restores");
    ASSERT_GE(restores, 0) << good.constData();

    // A named way of making a bad file.
    struct TCase {
        const char *Name;
        // Returns the bad file's bytes.
        std::function<QByteArray()> Make;
    };
    // Three ways to make a file that cannot be used.
    const TCase cases[] = {
        {"splitter unknown in the main layout",
         [&] {
             // The bad file starts from the good file's text.
             QByteArray text = good;
             // The first splitter reference found from the start of the file.
             const qsizetype at = text.indexOf("=\"DockSplitter");
             // Inserting after =" turns a name such as DockSplitter1 into MissingDockSplitter1,
             // which no shown splitter carries.
             text.insert(at + 2, "Missing");
             // Returns the edited text.
             return text;
         }},
        {"splitter unknown in a remembered layout",
         [&] {
             // The same edit, made on a fresh copy of the good text.
             QByteArray text = good;
             // The search starts at the <Restores offset, so the renamed splitter lands in the
             // remembered layout.
             const qsizetype at = text.indexOf("=\"DockSplitter", restores);
             // Same renaming as the main-layout case.
             text.insert(at + 2, "Missing");
             // Returns the edited text.
             return text;
         }},
        {"a panel in a custom dock site",
         [&] {
             // Builds the tree directly rather than editing the good file.
             TDockLayoutTree tree;
             // A single node under the tree's root.
             TDockLayoutTreeNode *node = tree.CreateChild(tree.Root());
             // The node is a custom dock site, named after a panel of this program.
             node->SetNodeType(TDockLayoutNodeType::CustomSite);
             // Named after the variable list, a panel this program has.
             node->SetName(QStringLiteral("variablelistform"));
             // Any on-screen bounds will do here.
             node->SetBoundsRect({10, 10, 300, 300});
             // The config the tree is saved into.
             TXmlConfig config;
             {
                 // The braces end the path scope before the file is written, so the tree's entries
                 // sit under MainConfig/.
                 TXmlConfig::TPathScope scope(config, QStringLiteral("MainConfig/"));
                 // The tree is written into the config.
                 tree.SaveToConfig(config);
             }
             // The file is written under custom.xml.
             config.SaveToFile(dir.filePath(QStringLiteral("custom.xml")));
             // The file is read back from disk.
             QFile file(dir.filePath(QStringLiteral("custom.xml")));
             // It must open for reading.
             EXPECT_TRUE(file.open(QIODevice::ReadOnly));
             // Its bytes are the bad file.
             return file.readAll();
         }},
    };
    // Reference parts before any bad load.
    const std::map<std::string, QWidget *> parts = Parts();
    // Reference place of the console before any bad load.
    const TPlace console = PlaceOf("consoleform");
    // Each bad file is tried in turn on the same arrangement, so a change left by one case would
    // also fail the next.
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        // The bad bytes for this case.
        const QByteArray bad = test.Make();
        // Guards against an edit that found nothing to change.
        ASSERT_NE(bad, good);
        // Written under bad.xml.
        WriteFile(QStringLiteral("bad.xml"), bad);
        // The bad file is read into a fresh config.
        TXmlConfig config;
        // Read from the bad.xml just written.
        config.LoadFromFile(dir.filePath(QStringLiteral("bad.xml")));
        // The config load must refuse with EDockLayoutError.
        EXPECT_THROW(master->LoadLayoutFromConfig(config, true), EDockLayoutError);
        // Flushes whatever the refused load left queued.
        master->SimplifyPendingLayouts();
        // No restore must be left running.
        EXPECT_FALSE(master->Restoring());
        // No site or splitter was made, hidden or replaced.
        EXPECT_EQ(Parts(), parts);
        // The console did not move.
        EXPECT_EQ(PlaceOf("consoleform"), console);
        // The history, closed before, stays closed.
        EXPECT_FALSE(Panel("historyform")->isVisible());
        // The remembered layout count stays at one.
        ASSERT_EQ(master->RestoreLayouts().Count(), 1);
        // The remembered layout must still be the history's.
        EXPECT_TRUE(master->RestoreLayouts().Items(0)->HasControlName(QStringLiteral("historyform")));
        // The saved file is unchanged.
        EXPECT_EQ(Save(QStringLiteral("again.xml")), good);
    }
}

// Each window's caption must list exactly the panels it holds, after loads that rearrange the same
// panels differently.
TEST_F(DockLayoutRestoreTest, CaptionsNameWhatEachWindowHoldsAfterEveryLoad)
{
    // All three docked in one window.
    DockThreeInARow();
    // Shows the windows.
    ShowWindows();
    // Three layouts are saved: all in a row, then history apart, then every panel alone.
    Save(QStringLiteral("row.xml"));
    // The history is floated for the second file.
    master->ManualFloat(Panel("historyform"));
    master->SimplifyPendingLayouts();
    // Saved with the history apart.
    Save(QStringLiteral("apart.xml"));
    // The console is floated next, so all three stand alone.
    master->ManualFloat(Panel("consoleform"));
    master->SimplifyPendingLayouts();
    // Saved with every panel apart.
    Save(QStringLiteral("alone.xml"));
    // A caption lists its parts in the order of the site's children, which
    // is not the order on the screen: compared as sets.
    const auto parts = [](const QString &caption) {
        // Splits the caption at each comma.
        QStringList list = caption.split(u',');
        // Sorts the names.
        list.sort();
        // Joins them back with commas.
        return list.join(u',');
    };
    // One sorted caption per panel, in the order of Names.
    const auto titles = [&] {
        // Collects one entry per panel.
        QStringList shown;
        // Walks the three panel names in order.
        for (const char *name : Names)
            shown << parts(Panel(name)->window()->windowTitle());
        // Returns the sorted captions.
        return shown;
    };
    // The loads run in turn, so each file is applied over a different previous arrangement.
    const struct {
        // The file loaded in this step.
        const char *File;
        // Sorted captions expected for the console, history and variable list.
        QStringList Titles;
    } loads[] = {
        {"row.xml", {"console,history,variablelist", "console,history,variablelist", "console,history,variablelist"}},
        {"apart.xml", {"console,variablelist", "history", "console,variablelist"}},
        {"row.xml", {"console,history,variablelist", "console,history,variablelist", "console,history,variablelist"}},
        {"alone.xml", {"console", "history", "variablelist"}},
        {"apart.xml", {"console,variablelist", "history", "console,variablelist"}},
    };
    // Loads each file in the list in turn.
    for (const auto &load : loads) {
        // Labels failures with the file name.
        SCOPED_TRACE(load.File);
        // Loads the file named in this step.
        Load(QString::fromLatin1(load.File));
        // Waits until the restore is over.
        Settle();
        // After apart.xml, the console and the variable list share a window captioned with both,
        // while the history stands alone.
        EXPECT_EQ(titles(), load.Titles);
        // Inner sites too: each caption is built from what the site holds.
        for (TDockHostSite *site : master->Sites()) {
            // Hidden sites are skipped.
            if (!site->isVisible())
                continue;
            // Titles of the site's children.
            QStringList inner;
            // Takes only the site's direct children, skipping its header, splitters and hidden
            // widgets, so each caption is compared with the titles of what the site itself holds.
            for (QObject *child : site->children()) {
                // Non-widget children give null and are skipped.
                auto *widget = qobject_cast<QWidget *>(child);
                if (widget && child != site->Header() && !qobject_cast<TDockSplitter *>(child) && !widget->isHidden())
                    inner << widget->windowTitle();
            }
            // Each caption must list the same titles as the widgets the site holds, in any order.
            EXPECT_EQ(parts(site->Caption()), parts(inner.join(u','))) << site->objectName().toStdString();
        }
    }
}

// A floating site's saved bounds are rescaled from the work area they were saved on to this one,
// unless scaling is turned off.
TEST_F(DockLayoutRestoreTest, AFloatingSiteIsScaledFromTheWorkAreaItWasSavedOn)
{
    // The primary screen's work area.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The area must exceed 400 in each direction.
    ASSERT_GT(area.width(), 400);
    // Same bound for the height.
    ASSERT_GT(area.height(), 400);
    // Saved on a work area half as wide, or half as high, as this one; the
    // other direction the same, so that a scale taken from the wrong
    // direction shows.
    const struct {
        // Labels the case.
        const char *Name;
        // The saved area's size.
        QSize SavedOn;
        // Scale expected in each direction when scaling is on.
        QSize Factor;
    } cases[] = {{"half as wide", QSize(area.width() / 2, area.height()), QSize(2, 1)},
                 {"half as high", QSize(area.width(), area.height() / 2), QSize(1, 2)}};
    // Each case runs once with scaling and once without.
    for (const auto &c : cases) {
        // With scale false the bounds must come back exactly as saved.
        for (bool scale : {true, false}) {
            // Labels the case.
            SCOPED_TRACE(c.Name);
            // Labels whether scaling is on.
            SCOPED_TRACE(scale);
            // A one-node layout tree built directly.
            TDockLayoutTree tree;
            // A single Control node under the root.
            TDockLayoutTreeNode *node = tree.CreateChild(tree.Root());
            // Control is the node type here.
            node->SetNodeType(TDockLayoutNodeType::Control);
            // Named after the console.
            node->SetName(QStringLiteral("consoleform"));
            // Bounds are given as left, top, right, bottom: (50, 20) to (250, 170) from the area's
            // corner, a 200x150 site.
            node->SetBoundsRect({area.left() + 50, area.top() + 20, area.left() + 250, area.top() + 170});
            // The saved work area, given the same way: from the area's corner to its corner plus
            // SavedOn.
            node->SetWorkAreaRect(
                {area.left(), area.top(), area.left() + c.SavedOn.width(), area.top() + c.SavedOn.height()});
            // The config the tree is saved into.
            TXmlConfig config;
            {
                // Saves under MainConfig/, as in the custom-site case.
                TXmlConfig::TPathScope scope(config, QStringLiteral("MainConfig/"));
                // The tree is written into the config.
                tree.SaveToConfig(config);
            }
            // Loads the layout, with scaling on or off.
            master->LoadLayoutFromConfig(config, scale);
            // A factor of 1 in each direction when scaling is off.
            const QSize factor = scale ? c.Factor : QSize(1, 1);
            // For "half as wide" with scaling, the site should stand at area.left() + 100,
            // area.top() + 20, 400x150.
            const QRect expected(area.left() + 50 * factor.width(), area.top() + 20 * factor.height(),
                                 200 * factor.width(), 150 * factor.height());
            // Until the restore settles, the restore bounds hold the target rectangle, and the
            // geometry equals it straight after the load.
            EXPECT_EQ(SiteOf("consoleform")->DockRestoreBounds, expected);
            // The site's geometry equals the target right after the load.
            EXPECT_EQ(SiteOf("consoleform")->geometry(), expected);
            // Waits until the restore is over.
            Settle();
            // Once the restore is over, the restore bounds are cleared.
            EXPECT_TRUE(SiteOf("consoleform")->DockRestoreBounds.isNull());
            // Fresh fixture for the next case.
            TearDown();
            SetUp();
        }
    }
}

// Each direction scales by its own extents; the areas differ in shape so
// that one direction's extent used for the other shows.
TEST(DockWorkAreaScale, EachDirectionFollowsItsOwnExtent)
{
    // One case per shape of source and target area.
    const struct {
        // Labels the case.
        const char *Name;
        // Source rectangle given as left, top, right, bottom. {0, 0, 1000, 400} is 1000x400, so
        // against a 1000x800 target, y = 100 maps to 200.
        TDockRect Source;
        // Target rectangle given by position and size.
        QRect Target;
        // Input point, scaled per axis.
        QPoint In;
        // Expected result of the mapping.
        QPoint Out;
    } cases[] = {
        {"twice as high, same width", {0, 0, 1000, 400}, QRect(0, 0, 1000, 800), {300, 100}, {300, 200}},
        {"twice as wide, same height", {0, 0, 500, 800}, QRect(0, 0, 1000, 800), {300, 100}, {600, 100}},
        {"moved and halved", {100, 50, 2100, 1050}, QRect(-500, 20, 1000, 500), {1100, 550}, {0, 270}},
        {"no source area", {0, 0, 0, 0}, QRect(0, 0, 1000, 800), {300, 100}, {300, 100}},
        {"inverted source area", {0, 0, -10, 400}, QRect(0, 0, 1000, 800), {300, 100}, {300, 100}},
        {"no target area", {0, 0, 1000, 400}, QRect(), {300, 100}, {300, 100}},
        {"beyond the int range", {0, 0, 1, 1}, QRect(0, 0, 1000, 800), {2000000000, -2000000000},
         {std::numeric_limits<int>::max() / 4, -(std::numeric_limits<int>::max() / 4)}},
    };
    // In "moved and halved", the source is 2000x1000 from (100, 50). x = 1100 gives (1100 - 100) /
    // 2 - 500 = 0, and y = 550 gives (550 - 50) / 2 + 20 = 270. An empty or inverted source, or an
    // empty target, leaves points as they are.
    for (const auto &c : cases) {
        // One scale per case, built from the source and target areas.
        const TDockWorkAreaScale scale{c.Source, c.Target};
        // A 1x1 source against a 1000x800 target would multiply ±2000000000 far past int. The
        // expected results are ±(INT_MAX / 4).
        EXPECT_EQ(QPoint(scale.X(c.In.x()), scale.Y(c.In.y())), c.Out) << c.Name;
    }
}

} // namespace
