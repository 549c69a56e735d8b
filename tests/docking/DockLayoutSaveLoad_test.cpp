// Whole arrangements through layout files: save, change, load gives every
// panel its place back and the same file again; a file that cannot be used
// changes nothing.
#include "DockLayoutTestSupport.h"

#include "docking/EDockLayoutError.h"
#include "docking/TXmlConfig.h"

#include <QTest>

namespace {

using DockLayoutSaveLoadTest = DockLayoutFileTest;

// Builds a console with history docked below it and the variable list beside them. It saves that
// arrangement, floats two panels away, and loads the file again. It then expects each panel's
// window and site rectangles back, and a second save that matches the first byte for byte.
TEST_F(DockLayoutSaveLoadTest, SaveChangeLoadGivesTheSamePlacesAndTheSameFile)
{
    TDockHostSite *window = DockThreeInARow();
    // An off-origin window position means a load that ignores the saved window bounds shows up in
    // the Window comparison below.
    window->move(20, 30);
    // A second row below the console, for a nested layout.
    master->ShowControl(QStringLiteral("historyform"));
    SiteOf("historyform")->Undock();
    // History is first undocked and then docked against the console's bottom edge, which nests a
    // second split inside the row.
    SiteOf("consoleform")->ExecuteDock(SiteOf("historyform"), SiteOf("consoleform"), TDockAlign::Bottom);
    // Pending simplification runs after each structural change, so the places recorded next belong
    // to the settled tree.
    master->SimplifyPendingLayouts();
    window->show();
    const char *names[] = {"consoleform", "historyform", "variablelistform"};
    std::map<std::string, TPlace> before;
    for (const char *name : names)
        before[name] = PlaceOf(name);
    const QByteArray saved = Save(QStringLiteral("one.xml"));
    // The arrangement must save as a real split. Streaming the text makes a failure print the
    // whole file.
    EXPECT_TRUE(saved.contains("DockSplitter")) << saved.constData();

    master->ManualFloat(Panel("historyform"));
    master->ManualFloat(Panel("variablelistform"));
    master->SimplifyPendingLayouts();
    // This proves that floating took effect, so the equalities after the load can only come from
    // the file.
    ASSERT_NE(Panel("historyform")->window(), Panel("consoleform")->window());

    Load(QStringLiteral("one.xml"));
    // Until the first idle moment the sites keep the bounds the layout gave.
    EXPECT_TRUE(master->Restoring());
    // While restoring, the history site reports exactly the site rectangle that was recorded
    // before saving.
    EXPECT_EQ(SiteOf("historyform")->DockRestoreBounds, before["historyform"].Site);
    // The event loop runs for up to 60000 ms until restoring ends. ASSERT stops the test there
    // rather than checking a half-restored layout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !master->Restoring(); }, 60000));
    EXPECT_TRUE(SiteOf("historyform")->DockRestoreBounds.isNull());
    for (const char *name : names) {
        EXPECT_EQ(Panel(name)->window(), Panel("consoleform")->window()) << name;
        const TPlace place = PlaceOf(name);
        EXPECT_EQ(place.Window, before[name].Window) << name;
        EXPECT_EQ(place.Site, before[name].Site) << name;
    }
    // Byte equality also pins the names and order written to the file, not only the geometry.
    EXPECT_EQ(Save(QStringLiteral("two.xml")), saved);
}

TEST_F(DockLayoutSaveLoadTest, SidesPagesAndAFloatingSiteComeBackFromTheirFile)
{
    auto browser = std::make_unique<QWidget>();
    browser->setObjectName(QStringLiteral("filebrowserform"));
    browser->setWindowTitle(QStringLiteral("filebrowser"));
    // On the screen: a window partly beyond it comes back onto it.
    browser->setGeometry(520, 400, 250, 180);
    panels["filebrowserform"] = std::move(browser);
    // Console with the variable list as its tab, history beside them, the
    // file browser floating on its own.
    for (const char *name : {"consoleform", "historyform", "variablelistform", "filebrowserform"})
        master->ShowControl(QString::fromLatin1(name));
    TDockHostSite *console = SiteOf("consoleform");
    console->setGeometry(40, 40, 500, 300);
    console->ExecuteDock(SiteOf("historyform"), console, TDockAlign::Right);
    master->SimplifyPendingLayouts();
    // Docking with Client alignment into the console puts the variable list on a page beside it,
    // which the Pages assert below confirms.
    SiteOf("consoleform")->ExecuteDock(SiteOf("variablelistform"), SiteOf("consoleform"), TDockAlign::Client);
    master->SimplifyPendingLayouts();
    // Four parentWidget steps up from the console site must reach a Pages site. Otherwise the
    // saved file would not exercise pages.
    ASSERT_EQ(qobject_cast<TDockHostSite *>(SiteOf("consoleform")->parentWidget()->parentWidget()->parentWidget()
                                                ->parentWidget())
                  ->SiteType(),
              TDockHostSite::TSiteType::Pages);
    const char *names[] = {"consoleform", "historyform", "variablelistform", "filebrowserform"};
    std::map<std::string, TPlace> before;
    for (const char *name : names)
        before[name] = PlaceOf(name);
    const QByteArray saved = Save(QStringLiteral("one.xml"));
    EXPECT_TRUE(saved.contains("Pages")) << saved.constData();

    for (const char *name : {"historyform", "variablelistform"})
        master->ManualFloat(Panel(name));
    master->SimplifyPendingLayouts();
    // The floating file browser is moved too, so all four panels differ from the saved places
    // before loading.
    SiteOf("filebrowserform")->move(10, 10);

    Load(QStringLiteral("one.xml"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !master->Restoring(); }, 60000));
    EXPECT_EQ(Panel("variablelistform")->window(), Panel("consoleform")->window());
    EXPECT_EQ(Panel("historyform")->window(), Panel("consoleform")->window());
    // The file browser must come back as its own floating window, not merged with the console.
    EXPECT_NE(Panel("filebrowserform")->window(), Panel("consoleform")->window());
    for (const char *name : names) {
        const TPlace place = PlaceOf(name);
        EXPECT_EQ(place.Window, before[name].Window) << name;
        EXPECT_EQ(place.Site, before[name].Site) << name;
    }
    EXPECT_EQ(Save(QStringLiteral("two.xml")), saved);
}

TEST_F(DockLayoutSaveLoadTest, AFileThatCannotBeUsedLeavesTheArrangementAsItWas)
{
    TDockHostSite *window = DockThreeInARow();
    Save(QStringLiteral("good.xml"));
    QFile good(dir.filePath(QStringLiteral("good.xml")));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    // The bad file starts as a copy of a valid save, so the only fault is the single edit below.
    QByteArray text = good.readAll();
    // A splitter name that no sibling has: the tree checks refuse it.
    const qsizetype anchor = text.indexOf("Right=\"DockSplitter");
    // Without this guard, an anchor of -1 would insert at offset 6 and corrupt the wrong place.
    ASSERT_GE(anchor, 0) << text.constData();
    // Offset 7 is the length of Right=", so the insertion lands just before the splitter name. For
    // an anchor at 100, text goes in at 107 and the value reads MissingDockSplitter.
    text.insert(anchor + 7, "Missing");
    QFile bad(dir.filePath(QStringLiteral("bad.xml")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(text);
    bad.close();
    // The list's in-window rectangle is recorded before the failed load so the load can be shown
    // to move nothing.
    const QRect list = InWindow("variablelistform");
    TXmlConfig config;
    config.LoadFromFile(dir.filePath(QStringLiteral("bad.xml")));
    // LoadLayoutFromConfig is called directly rather than through Load, so EXPECT_THROW catches
    // the error and no SimplifyPendingLayouts runs after it.
    EXPECT_THROW(master->LoadLayoutFromConfig(config, true), EDockLayoutError);
    for (const char *name : {"consoleform", "historyform", "variablelistform"})
        EXPECT_EQ(Panel(name)->window(), window) << name;
    EXPECT_EQ(InWindow("variablelistform"), list);
}

TEST_F(DockLayoutSaveLoadTest, PanelsTheLayoutDoesNotNameAreHiddenAndMissingOnesAreSkipped)
{
    master->ShowControl(QStringLiteral("consoleform"));
    master->ShowControl(QStringLiteral("historyform"));
    SiteOf("consoleform")->ExecuteDock(SiteOf("historyform"), SiteOf("consoleform"), TDockAlign::Right);
    Save(QStringLiteral("pair.xml"));
    // The variable list is shown only after the save, so pair.xml does not name it.
    master->ShowControl(QStringLiteral("variablelistform"));
    // A panel that no longer exists: its place goes to its neighbour.
    panels.erase("historyform");
    Load(QStringLiteral("pair.xml"));
    EXPECT_FALSE(Panel("variablelistform")->isVisible());
    // Guarded before the next lines dereference the console's site and window.
    ASSERT_NE(SiteOf("consoleform"), nullptr);
    EXPECT_TRUE(Panel("consoleform")->isVisible());
    // The console's site now spans its whole window: the place history held was given to it.
    EXPECT_EQ(InWindow("consoleform").size(), Panel("consoleform")->window()->size());
}

} // namespace
