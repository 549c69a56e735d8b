// Loading a layout again after its panels were rearranged: whatever was
// closed, floated or moved, each panel of the shipped layout gets back the
// place the file gives it, and the same file saves again; loading two
// layouts in turn, any number of times, gives each its own arrangement.
#include "DockLayoutTestSupport.h"

#include "docking/TDockHeader.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <functional>

namespace {

const char *const ShippedPanels[] = {"variablelistform", "directoryviewerform", "consoleform", "scriptsform",
                                     "historyform"};

class DockLayoutReloadTest : public DockLayoutFileTest {
public:
    using DockSiteTest::Panel;
    using DockSiteTest::SiteOf;
    TDockMaster &Master() { return *master; }

protected:
    void SetUp() override
    {
        DockLayoutFileTest::SetUp();
        for (const char *name : {"scriptsform", "directoryviewerform"}) {
            auto panel = std::make_unique<QWidget>();
            panel->setObjectName(QString::fromLatin1(name));
            panel->setWindowTitle(QString::fromLatin1(name).chopped(4));
            panel->setGeometry(100, 100, 300, 200);
            panels[name] = std::move(panel);
        }
        const QString shipped = dir.filePath(QStringLiteral("default.xml"));
        if (!QFile::exists(shipped)) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/src/app/layouts/default.xml"), shipped));
        }
    }

    std::map<std::string, TPlace> Places()
    {
        std::map<std::string, TPlace> places;
        for (const char *name : ShippedPanels)
            places[name] = PlaceOf(name);
        return places;
    }

    // Loaded, and the first idle moment after the load is over.
    void LoadAndSettle(const QString &name)
    {
        Load(name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !master->Restoring(); }, 60000));
    }

    // The windows the window system shows, by their bounds: the floating
    // sites, and nothing inside them, which would stand as a window of its
    // own over the others.
    static QStringList ShownWindows()
    {
        QStringList shown;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (widget->isVisible() && widget->internalWinId())
                shown << RectText(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
        }
        shown.sort();
        return shown;
    }

    static QString RectText(const QRect &r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
};

struct TRearrangement {
    const char *Name;
    // Rearranges the named panel; the other is the panel after it in the file.
    std::function<void(DockLayoutReloadTest &, const char *panel, const char *other)> Apply;
};

const TRearrangement Rearrangements[] = {
    {"closed by its header", [](DockLayoutReloadTest &t, const char *panel,
                                const char *) { t.SiteOf(panel)->Header()->CloseButtonClick(); }},
    {"floated", [](DockLayoutReloadTest &t, const char *panel, const char *) { t.Master().ManualFloat(t.Panel(panel)); }},
    {"moved below another panel",
     [](DockLayoutReloadTest &t, const char *panel, const char *other) {
         t.SiteOf(other)->ExecuteDock(t.SiteOf(panel), t.SiteOf(other), TDockAlign::Bottom);
     }},
    {"moved onto another panel's tabs",
     [](DockLayoutReloadTest &t, const char *panel, const char *other) {
         t.SiteOf(other)->ExecuteDock(t.SiteOf(panel), t.SiteOf(other), TDockAlign::Client);
     }},
    {"moved to the window's outer left side",
     [](DockLayoutReloadTest &t, const char *panel, const char *) {
         auto *window = qobject_cast<TDockHostSite *>(t.Panel(panel)->window());
         window->ExecuteDock(t.SiteOf(panel), nullptr, TDockAlign::Left);
     }},
};

TEST_F(DockLayoutReloadTest, EveryPanelOfTheShippedLayoutGetsItsPlaceBackWhateverWasDoneToIt)
{
    for (const TRearrangement &rearrangement : Rearrangements) {
        for (std::size_t index = 0; index < std::size(ShippedPanels); ++index) {
            const char *panel = ShippedPanels[index];
            const char *other = ShippedPanels[(index + 1) % std::size(ShippedPanels)];
            SCOPED_TRACE(std::string(panel) + " " + rearrangement.Name);
            LoadAndSettle(QStringLiteral("default.xml"));
            // The window is moved, not made anew.
            const QPointer<QWidget> window = Panel("consoleform")->window();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            const std::map<std::string, TPlace> before = Places();
            const std::string saved = Save(QStringLiteral("before.xml")).toStdString();

            rearrangement.Apply(*this, panel, other);
            master->SimplifyPendingLayouts();
            LoadAndSettle(QStringLiteral("default.xml"));

            for (const char *name : ShippedPanels)
                EXPECT_EQ(Panel(name)->window(), window) << name;
            EXPECT_EQ(Places(), before);
            EXPECT_EQ(Save(QStringLiteral("after.xml")).toStdString(), saved);
            ExpectNoGaps(qobject_cast<TDockHostSite *>(window));
            EXPECT_EQ(ShownWindows(), QStringList{RectText(window->geometry())});
            TearDown();
            SetUp();
        }
    }
}

TEST_F(DockLayoutReloadTest, TwoLayoutsLoadedInTurnGiveEachTheSameArrangementEveryTime)
{
    // Each panel in a window of its own, in a cascade.
    int step = 0;
    for (const char *name : ShippedPanels) {
        Panel(name)->setGeometry(40 + 30 * step, 60 + 30 * step, 320, 220);
        ++step;
        master->ShowControl(QString::fromLatin1(name));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Panel(name)->window()));
    }
    const std::string floating = Save(QStringLiteral("floating.xml")).toStdString();
    const QStringList floatingWindows = ShownWindows();
    ASSERT_EQ(floatingWindows.size(), qsizetype(std::size(ShippedPanels)));
    std::string docked;
    QStringList dockedWindows;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        LoadAndSettle(QStringLiteral("floating.xml"));
        EXPECT_EQ(Save(QStringLiteral("again.xml")).toStdString(), floating);
        EXPECT_EQ(ShownWindows(), floatingWindows);
        LoadAndSettle(QStringLiteral("default.xml"));
        if (round == 0) {
            docked = Save(QStringLiteral("docked.xml")).toStdString();
            dockedWindows = ShownWindows();
            ASSERT_EQ(dockedWindows.size(), 1);
        }
        EXPECT_EQ(Save(QStringLiteral("again.xml")).toStdString(), docked);
        EXPECT_EQ(ShownWindows(), dockedWindows);
        ExpectNoGaps(qobject_cast<TDockHostSite *>(Panel("consoleform")->window()));
        if (HasFailure())
            break;
    }
}

} // namespace
