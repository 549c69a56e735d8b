// Custom dock sites: a window of the tests' own that chooses the dock
// manager takes one panel at any of its edges by a header drag, grows by it
// and its bound splitter while its own content keeps its place, refuses
// further drops while it holds one, and gives the room and its size limits
// back when the panel leaves. Its arrangement goes through a layout file.
#include "DockLayoutTestSupport.h"

#include "docking/TDockHeader.h"
#include "docking/TDockManager.h"
#include "docking/TDockPageControl.h"

#include <QTest>
#include <QVBoxLayout>

namespace {

// A window with content of its own under a layout, limited in size, that
// chooses the dock manager.
class TCustomForm : public QWidget
{
public:
    TCustomForm()
    {
        setObjectName(QStringLiteral("customform"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        Content = new QWidget;
        Content->setMinimumSize(100, 80);
        layout->addWidget(Content);
        setMaximumSize(500, 400);
        Manager = new TDockManager(this);
        setGeometry(250, 200, 300, 200);
    }

    QWidget *Content;
    TDockManager *Manager;
};

class DockCustomSiteTest : public DockLayoutFileTest {
protected:
    void SetUp() override
    {
        DockLayoutFileTest::SetUp();
        form = std::make_unique<TCustomForm>();
        master->OnCreateControl = [this](const QString &name, bool) -> QWidget * {
            if (name == form->objectName())
                return form.get();
            auto found = panels.find(name.toStdString());
            return found == panels.end() ? nullptr : found->second.get();
        };
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void TearDown() override
    {
        DockLayoutFileTest::TearDown();
        form.reset();
    }

    // The console in a window of its own, 120 by 90, away from the form.
    TDockHostSite *FloatingConsole()
    {
        master->ShowControl(QStringLiteral("consoleform"));
        TDockHostSite *site = SiteOf("consoleform");
        site->setGeometry(20, 20, 120, 90);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(site));
        return site;
    }

    // Drags the site by its header to the screen point.
    void DragHeaderTo(TDockHostSite *site, QPoint global)
    {
        TDockHeader *header = site->Header();
        const QPoint start(5, header->height() / 2);
        QTest::mousePress(header, Qt::LeftButton, {}, start);
        QTest::mouseMove(header, start + QPoint(10, 0));
        ASSERT_TRUE(master->DragOperation().IsDragging());
        const QPoint target = header->mapFromGlobal(global);
        QTest::mouseMove(header, target);
        QTest::mouseRelease(header, Qt::LeftButton, {}, target);
        master->SimplifyPendingLayouts();
    }

    // A point just inside the form's edge, halfway along it.
    QPoint InsideEdge(TDockAlign align) const
    {
        const QRect r(form->mapToGlobal(QPoint(0, 0)), form->size());
        switch (align) {
        case TDockAlign::Left:
            return QPoint(r.left() + 2, r.center().y());
        case TDockAlign::Right:
            return QPoint(r.right() - 2, r.center().y());
        case TDockAlign::Top:
            return QPoint(r.center().x(), r.top() + 2);
        default:
            return QPoint(r.center().x(), r.bottom() - 2);
        }
    }

    // Where a drag would land, asked of the drag operation itself.
    TDockDragOperation::TTarget TargetAt(TDockHostSite *dragged, QPoint global)
    {
        master->DragOperation().Start(dragged, dragged->mapToGlobal(QPoint(0, 0)));
        const TDockDragOperation::TTarget target = master->DragOperation().FindTarget(global);
        master->DragOperation().Cancel();
        return target;
    }

    QRect OnScreen(const QWidget *widget) const { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

    void Settle()
    {
        QCoreApplication::processEvents();
        form->layout()->activate();
    }

    std::unique_ptr<TCustomForm> form;
};

TEST_F(DockCustomSiteTest, APanelAtEachEdgeGrowsTheWindowAndLeavingGivesEverythingBack)
{
    const int bar = master->SplitterWidth();
    const struct {
        TDockAlign Align;
        QRect Grown;     // the form, grown by the panel and its bar
        QRect Child;     // the panel's site in the form
        QRect Splitter;  // its bound splitter in the form
        TDockAlign Away; // an edge of the form away from the panel
    } cases[] = {
        {TDockAlign::Left, QRect(250 - 120 - bar, 200, 300 + 120 + bar, 200), QRect(0, 0, 120, 200),
         QRect(120, 0, bar, 200), TDockAlign::Right},
        {TDockAlign::Right, QRect(250, 200, 300 + 120 + bar, 200), QRect(300 + bar, 0, 120, 200),
         QRect(300, 0, bar, 200), TDockAlign::Left},
        {TDockAlign::Top, QRect(250, 200 - 90 - bar, 300, 200 + 90 + bar), QRect(0, 0, 300, 90),
         QRect(0, 90, 300, bar), TDockAlign::Bottom},
        {TDockAlign::Bottom, QRect(250, 200, 300, 200 + 90 + bar), QRect(0, 200 + bar, 300, 90),
         QRect(0, 200, 300, bar), TDockAlign::Top},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(DockEnumName(c.Align).toStdString());
        TDockHostSite *console = FloatingConsole();
        const QRect content = OnScreen(form->Content);
        const TDockDragOperation::TTarget offer = TargetAt(console, InsideEdge(c.Align));
        EXPECT_EQ(offer.Manager, form->Manager);
        EXPECT_EQ(offer.Site, nullptr);
        EXPECT_EQ(offer.Align, c.Align);

        DragHeaderTo(console, InsideEdge(c.Align));
        Settle();
        ASSERT_EQ(console->parentWidget(), form.get());
        EXPECT_EQ(form->geometry(), c.Grown);
        EXPECT_EQ(console->geometry(), c.Child);
        ASSERT_NE(console->BoundSplitter(), nullptr);
        EXPECT_EQ(console->BoundSplitter()->parentWidget(), form.get());
        EXPECT_EQ(console->BoundSplitter()->geometry(), c.Splitter);
        EXPECT_EQ(OnScreen(form->Content), content);
        // Growing is allowed along the docking direction only.
        const bool sideways = c.Align == TDockAlign::Left || c.Align == TDockAlign::Right;
        EXPECT_EQ(form->maximumSize(), sideways ? QSize(QWIDGETSIZE_MAX, 400) : QSize(500, QWIDGETSIZE_MAX));
        EXPECT_TRUE(form->Manager->StoredConstraintsValid());
        // One panel at a time: the form takes no further drop.
        EXPECT_FALSE(form->Manager->AcceptsDrops());
        master->ShowControl(QStringLiteral("historyform"));
        SiteOf("historyform")->setGeometry(20, 500, 120, 90);
        EXPECT_EQ(TargetAt(SiteOf("historyform"), InsideEdge(c.Away)).Manager, nullptr);

        master->ManualFloat(Panel("consoleform"));
        master->SimplifyPendingLayouts();
        Settle();
        EXPECT_EQ(form->geometry(), QRect(250, 200, 300, 200));
        EXPECT_EQ(form->maximumSize(), QSize(500, 400));
        EXPECT_EQ(form->minimumSize(), QSize(100, 80));
        EXPECT_FALSE(form->Manager->StoredConstraintsValid());
        EXPECT_EQ(form->contentsMargins(), QMargins());
        EXPECT_EQ(OnScreen(form->Content), content);
        EXPECT_TRUE(form->Manager->AcceptsDrops());
        EXPECT_EQ(TargetAt(SiteOf("historyform"), InsideEdge(c.Away)).Manager, form->Manager);
        EXPECT_EQ(form->findChildren<TDockSplitter *>().size(), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(DockCustomSiteTest, TheBoundSplitterMovesThePanelsEdgeAndTheContentFollows)
{
    TDockHostSite *console = FloatingConsole();
    DragHeaderTo(console, InsideEdge(TDockAlign::Left));
    Settle();
    TDockSplitter *bar = console->BoundSplitter();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    const QPoint grab(bar->width() / 2, 50);
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    QTest::mouseMove(bar, grab + QPoint(30, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grab + QPoint(30, 0));
    Settle();
    EXPECT_EQ(bar->x(), 150);
    EXPECT_EQ(console->geometry(), QRect(0, 0, 150, form->height()));
    EXPECT_EQ(form->Content->x(), 150 + bar->width());
    EXPECT_EQ(form->Content->width(), form->width() - 150 - bar->width());
}

TEST_F(DockCustomSiteTest, AResizedWindowKeepsThePanelOrGivesItTheChangeByItsPolicy)
{
    for (const TDockManager::TResizePolicy policy :
         {TDockManager::TResizePolicy::None, TDockManager::TResizePolicy::Child}) {
        form->Manager->ResizePolicy = policy;
        TDockHostSite *console = FloatingConsole();
        DragHeaderTo(console, InsideEdge(TDockAlign::Left));
        Settle();
        ASSERT_EQ(console->width(), 120);
        form->resize(form->width() + 50, form->height());
        Settle();
        const int expected = policy == TDockManager::TResizePolicy::Child ? 170 : 120;
        EXPECT_EQ(console->width(), expected);
        EXPECT_EQ(console->BoundSplitter()->x(), expected);
        EXPECT_EQ(form->Content->x(), expected + console->BoundSplitter()->width());
        TearDown();
        SetUp();
    }
}

TEST_F(DockCustomSiteTest, TheMastersRulesKnowCustomSites)
{
    TDockHostSite *console = FloatingConsole();
    EXPECT_TRUE(master->IsCustomSite(form.get()));
    EXPECT_TRUE(master->IsSite(form.get()));
    EXPECT_EQ(master->GetSite(form.get()), form.get());
    // A floating host site counts as a custom site too; one inside another
    // site and a panel do not.
    EXPECT_TRUE(master->IsCustomSite(console));
    EXPECT_FALSE(master->IsCustomSite(Panel("consoleform")));
    QString refusal;
    try {
        master->MakeDockable(form.get());
    } catch (const EDockMasterError &error) {
        refusal = error.Message();
    }
    EXPECT_EQ(refusal, QStringLiteral("TDockMaster.MakeDockable control is already a docksite"));
    DragHeaderTo(console, InsideEdge(TDockAlign::Top));
    EXPECT_FALSE(master->IsCustomSite(console));
    // Docked directly in a window that grows by what is docked beyond it,
    // the site takes drops from just beyond its border too.
    const int margin = master->DockOutsideMargin();
    EXPECT_EQ(console->DropZone(), OnScreen(console).adjusted(-margin, -margin, margin, margin));
    EXPECT_EQ(form->Manager->GetChildSite(), console);
    EXPECT_EQ(master->GetSite(Panel("consoleform")), console);
    // The layout remembered when the panel closes is the form's.
    const std::unique_ptr<TDockRestoreLayout> remembered = master->CreateRestoreLayout(console);
    EXPECT_EQ(remembered->LayoutTree().Root()->NodeType(), TDockLayoutNodeType::CustomSite);
    EXPECT_TRUE(remembered->HasControlName(QStringLiteral("consoleform")));
}

TEST_F(DockCustomSiteTest, TheFormAndItsPanelComeBackFromALayoutFile)
{
    TDockHostSite *console = FloatingConsole();
    DragHeaderTo(console, InsideEdge(TDockAlign::Left));
    Settle();
    // The panel made wider by its bar before saving.
    console->BoundSplitter()->SetDockGeometry(console->BoundSplitter()->geometry().translated(20, 0));
    form->Manager->FollowBoundSplitter();
    Settle();
    const QRect grown = form->geometry();
    const QRect child = console->geometry();
    const QRect content = OnScreen(form->Content);
    const QByteArray saved = Save(QStringLiteral("custom.xml"));
    EXPECT_TRUE(saved.contains("Type=\"CustomSite\"")) << saved.constData();
    EXPECT_TRUE(saved.contains("SplitterPos=\"140\"")) << saved.constData();

    master->ManualFloat(Panel("consoleform"));
    master->SimplifyPendingLayouts();
    Settle();
    ASSERT_NE(Panel("consoleform")->window(), form.get());
    Load(QStringLiteral("custom.xml"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !master->Restoring(); }, 60000));
    Settle();
    ASSERT_EQ(Panel("consoleform")->window(), form.get());
    EXPECT_EQ(form->geometry(), grown);
    EXPECT_EQ(SiteOf("consoleform")->geometry(), child);
    EXPECT_EQ(OnScreen(form->Content), content);
    EXPECT_FALSE(form->Manager->AcceptsDrops());
    EXPECT_EQ(Save(QStringLiteral("again.xml")), saved);

    // The bound splitter's position in the file decides the panel's width.
    QByteArray wider = saved;
    wider.replace("SplitterPos=\"140\"", "SplitterPos=\"160\"");
    WriteFile(QStringLiteral("wider.xml"), wider);
    Load(QStringLiteral("wider.xml"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !master->Restoring(); }, 60000));
    Settle();
    EXPECT_EQ(SiteOf("consoleform")->geometry(), QRect(0, 0, 160, form->height()));
    EXPECT_EQ(SiteOf("consoleform")->BoundSplitter()->x(), 160);
    Load(QStringLiteral("custom.xml"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !master->Restoring(); }, 60000));
    Settle();

    // Leaving again, the panel takes what it now holds with it, and the
    // form's limits come back.
    master->ManualFloat(Panel("consoleform"));
    master->SimplifyPendingLayouts();
    Settle();
    EXPECT_EQ(form->geometry(), grown.adjusted(140 + master->SplitterWidth(), 0, 0, 0));
    EXPECT_EQ(OnScreen(form->Content), content);
    EXPECT_EQ(form->maximumSize(), QSize(500, 400));
}

TEST_F(DockCustomSiteTest, ALayoutInTheFormShrinksItWhenItsSecondPanelLeaves)
{
    TDockHostSite *console = FloatingConsole();
    DragHeaderTo(console, InsideEdge(TDockAlign::Left));
    Settle();
    const QRect content = OnScreen(form->Content);
    const QRect alone = form->geometry();
    // The history beside the console inside the form: the form grows by it.
    master->ShowControl(QStringLiteral("historyform"));
    SiteOf("historyform")->resize(100, 90);
    console->ExecuteDock(SiteOf("historyform"), nullptr, TDockAlign::Left);
    master->SimplifyPendingLayouts();
    Settle();
    auto *child = form->Manager->GetChildSite();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->SiteType(), TDockHostSite::TSiteType::Layout);
    const int bar = master->SplitterWidth();
    EXPECT_EQ(form->geometry(), alone.adjusted(-(100 + bar), 0, 0, 0));
    EXPECT_EQ(OnScreen(form->Content), content);
    EXPECT_EQ(OnScreen(SiteOf("consoleform")).left(), OnScreen(form->Content).left() - bar - 120);

    // It leaves: the form shrinks back to the one panel.
    master->ManualFloat(Panel("historyform"));
    master->SimplifyPendingLayouts();
    Settle();
    EXPECT_EQ(form->geometry(), alone);
    EXPECT_EQ(OnScreen(form->Content), content);
}

} // namespace
