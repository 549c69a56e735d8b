// The extended notebook: caption padding and the close glyph's hit area, the
// tint of "*" tabs, and tabs reordered by dragging them with the mouse.
#include "docking/TmyExtendedNotebook.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using TNotebook = TmyExtendedNotebook;

// A window holding a notebook with the pages P0, P1, P2.
class NotebookTest : public ::testing::Test {
protected:
    // Builds a fresh window with one notebook for each test. It is shown and exposed before any
    // tab rectangles or mouse events are used.
    void SetUp() override
    {
        Window = std::make_unique<QWidget>();
        auto *layout = new QHBoxLayout(Window.get());
        Notebook = AddNotebook(layout, {"P0", "P1", "P2"});
        Window->resize(700, 300);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }

    // Each page's object name equals its caption, so Order can identify pages even after captions
    // are padded.
    static TNotebook *AddNotebook(QHBoxLayout *layout, const QStringList &pages)
    {
        auto *notebook = new TNotebook;
        for (const QString &name : pages) {
            auto *page = new QWidget;
            page->setObjectName(name);
            notebook->addTab(page, name);
        }
        layout->addWidget(notebook);
        return notebook;
    }

    QTabBar *Bar() const { return Notebook->tabBar(); }

    // repaint paints synchronously; padding of captions is expected to appear only after a paint.
    void Paint() const { Bar()->repaint(); }

    // Defaults to the fixture's notebook and reads object names, never the possibly padded
    // captions.
    QStringList Order(const TNotebook *notebook = nullptr) const
    {
        if (!notebook)
            notebook = Notebook;
        QStringList names;
        for (int i = 0; i < notebook->count(); ++i)
            names << notebook->widget(i)->objectName();
        return names;
    }

    void Press(QPoint point) const { QTest::mousePress(Bar(), Qt::LeftButton, {}, point); }
    void Release(QPoint point, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::mouseRelease(Bar(), Qt::LeftButton, modifiers, point);
    }

    // Presses on a tab and moves just far enough to start a drag.
    void StartDrag(int tab) const
    {
        // Starts at the tab's centre and moves exactly the platform's drag distance downward, just
        // enough to begin a drag.
        const QPoint start = Bar()->tabRect(tab).center();
        Press(start);
        QTest::mouseMove(Bar(), start + QPoint(0, QApplication::startDragDistance()));
    }

    void EnableDragging() const
    {
        // Both modes are set to Automatic, so drags start on their own and drops are accepted
        // without a handler.
        Notebook->SetTabDragMode(TNotebook::TDragMode::Automatic);
        Notebook->SetTabDragAcceptMode(TNotebook::TDragMode::Automatic);
    }

    // Points on a tab, in its before- and after-half.
    QPoint LeftHalf(int tab) const
    {
        // Three pixels inside the tab's left or right edge, at mid height, clearly within one
        // half.
        const QRect rect = Bar()->tabRect(tab);
        return {rect.left() + 3, rect.center().y()};
    }
    QPoint RightHalf(int tab) const
    {
        const QRect rect = Bar()->tabRect(tab);
        return {rect.right() - 3, rect.center().y()};
    }

    std::unique_ptr<QWidget> Window;
    TNotebook *Notebook = nullptr;
};

// The glyph is placed relative to the tab's inclusive edges. For the tab (100,2,80,20), whose
// right edge is 179 and bottom is 21, the glyph spans columns 165 to 174 and rows 6 to 17.
TEST(NotebookGeometry, CloseGlyphHitArea)
{
    // A tab from (100, 2) to (180, 22), its right and bottom edges outside.
    EXPECT_EQ(TNotebook::CloseGlyphRectFor(QRect(100, 2, 80, 20)), QRect(QPoint(165, 6), QPoint(174, 17)));
}

TEST(NotebookDefaults, TintAndDragModes)
{
    // Default tint colour is 255, alpha is 150, and both drag modes are Manual. No tab is hovered
    // or pressed, and close buttons are off.
    TNotebook notebook;
    EXPECT_EQ(notebook.GetTabColor(), 255);
    EXPECT_EQ(notebook.ModifiedTransparency(), 150);
    EXPECT_EQ(notebook.TabDragMode(), TNotebook::TDragMode::Manual);
    EXPECT_EQ(notebook.TabDragAcceptMode(), TNotebook::TDragMode::Manual);
    EXPECT_EQ(notebook.HoverTabIndex(), -1);
    EXPECT_EQ(notebook.PressedTabIndex(), -1);
    EXPECT_FALSE(notebook.Options() & TNotebook::nboShowCloseButtons);
}

TEST(NotebookDefaults, TintColourReadsBackItsColourBytes)
{
    TNotebook notebook;
    // Plain colour values are stored and returned unchanged.
    for (WinColor color : {0, 255, 0x123456, 0xFFFFFF, 0x00FF00}) {
        notebook.SetTabColor(color);
        EXPECT_EQ(notebook.GetTabColor(), color);
    }
    // A system colour keeps its low bytes, untranslated.
    notebook.SetTabColor(clBtnFace);
    // The system colour is returned by its low bytes.
    EXPECT_EQ(notebook.GetTabColor(), 0x0F);
    notebook.SetTabAlpha(300);
    // Alpha is stored as given, even above 255.
    EXPECT_EQ(notebook.ModifiedTransparency(), 300);
}

TEST_F(NotebookTest, PadsTheActiveCaption)
{
    struct TCase {
        QString Caption;
        QString Shown;
    };
    // The cases show the rule: leading and trailing spaces are trimmed and five spaces appended,
    // unless the caption already ends in at least five spaces. So "  " becomes five spaces, and
    // six trailing spaces are kept.
    const std::vector<TCase> cases = {
        {"ab", "ab     "},
        {" ab ", "ab     "},
        {"ab     ", "ab     "},
        {"ab      ", "ab      "},
        {"  ", "     "},
    };
    // Padding happens only when close buttons are shown, making room for the glyph.
    Notebook->SetOptions(TNotebook::nboShowCloseButtons);
    for (const TCase &c : cases) {
        Notebook->setTabText(0, c.Caption);
        Paint();
        EXPECT_EQ(Notebook->tabText(0), c.Shown) << c.Caption.toStdString();
    }
    // The inactive tab is left untouched.
    EXPECT_EQ(Notebook->tabText(1), "P1");

    // Another tab becoming active keeps the padding of the first.
    Notebook->setCurrentIndex(1);
    Paint();
    EXPECT_EQ(Notebook->tabText(0), "     ");
    EXPECT_EQ(Notebook->tabText(1), "P1     ");
}

TEST_F(NotebookTest, WithoutCloseButtonsNothingIsPaddedOrClosed)
{
    QSignalSpy closes(Notebook, &TNotebook::CloseTabClicked);
    Paint();
    EXPECT_EQ(Notebook->tabText(0), "P0");
    // Without close buttons there is no glyph rectangle, and a click where a glyph would be emits
    // nothing.
    EXPECT_TRUE(Notebook->CloseGlyphRect().isEmpty());
    const QRect glyph = TNotebook::CloseGlyphRectFor(Bar()->tabRect(0));
    Press(glyph.center());
    Release(glyph.center());
    EXPECT_EQ(closes.count(), 0);
}

TEST_F(NotebookTest, CloseGlyphClosesTheActivePage)
{
    QSignalSpy closes(Notebook, &TNotebook::CloseTabClicked);
    Notebook->SetOptions(TNotebook::nboShowCloseButtons);
    Notebook->setCurrentIndex(1);
    Paint();
    // The glyph belongs to the active tab, index 1 here.
    const QRect glyph = Notebook->CloseGlyphRect();
    EXPECT_EQ(glyph, TNotebook::CloseGlyphRectFor(Bar()->tabRect(1)));

    // The hit area includes all four edges.
    Press(glyph.bottomRight());
    EXPECT_EQ(Notebook->CloseGlyphState(), 2);
    // Releasing anywhere inside the glyph, here on the opposite corner, closes the page.
    // CloseTabClicked carries the active page's widget.
    Release(glyph.topLeft());
    EXPECT_EQ(Notebook->CloseGlyphState(), 0);
    ASSERT_EQ(closes.count(), 1);
    EXPECT_EQ(closes.at(0).at(0).value<QWidget *>(), Notebook->widget(1));

    // Just right of it nothing happens.
    Press(glyph.topRight() + QPoint(1, 0));
    EXPECT_EQ(Notebook->CloseGlyphState(), 0);
    Release(glyph.topRight() + QPoint(1, 0));
    EXPECT_EQ(closes.count(), 1);

    // Pressed inside and released outside: nothing closes, the glyph is normal.
    Press(glyph.center());
    Release(glyph.center() + QPoint(0, glyph.height()));
    EXPECT_EQ(closes.count(), 1);
    EXPECT_EQ(Notebook->CloseGlyphState(), 0);

    // Released inside without a press inside: nothing either.
    Press(Bar()->tabRect(1).topLeft() + QPoint(3, 3));
    Release(glyph.center());
    EXPECT_EQ(closes.count(), 1);
}

TEST_F(NotebookTest, GlyphIsDrawnOnTheActiveTab)
{
    Notebook->SetOptions(TNotebook::nboShowCloseButtons);
    Paint();
    const QRect glyph = Notebook->CloseGlyphRect();
    const QImage normal = Bar()->grab().toImage();
    // The glyph's corner pixel is white, and the pixel at (5, 5) inside it has red 128.
    EXPECT_EQ(normal.pixelColor(glyph.topLeft()), QColor(Qt::white));
    EXPECT_EQ(normal.pixelColor(glyph.topLeft() + QPoint(5, 5)).red(), 128);

    // While pressed it is drawn one pixel right and down.
    Press(glyph.center());
    const QImage pressed = Bar()->grab().toImage();
    // Pressed, the same pixel is found one step right and down, and the old corner area is plain
    // white.
    EXPECT_EQ(pressed.pixelColor(glyph.topLeft() + QPoint(6, 6)).red(), 128);
    EXPECT_EQ(pressed.pixelColor(glyph.topLeft() + QPoint(1, 1)), QColor(Qt::white));
    // Released outside the glyph so nothing closes.
    Release(glyph.center() + QPoint(0, 40));
}

TEST_F(NotebookTest, TintsTabsWhoseCaptionStartsWithAStar)
{
    // Only a caption that begins with "*" is tinted; "b*" and the plain "P2" are not.
    Notebook->setTabText(0, "*a");
    Notebook->setTabText(1, "b*");
    // Each render sets the alpha and grabs the bar, so the images differ only by tint.
    auto render = [this](int alpha) {
        Notebook->SetTabAlpha(alpha);
        return Bar()->grab().toImage();
    };
    const QImage plain = render(0);
    const QImage tinted = render(150);
    Notebook->SetTabColor(WinRGB(0, 0, 255));
    const QImage opaque = render(255);

    for (int tab = 0; tab < 3; ++tab) {
        const QRect rect = Bar()->tabRect(tab);
        const QPoint point(rect.left() + 3, rect.center().y());
        const QColor before = plain.pixelColor(point);
        const QColor after = tinted.pixelColor(point);
        if (tab == 0) {
            // Blended toward pure red at 150 of 255.
            EXPECT_NEAR(after.red(), (255 * 150 + before.red() * 105) / 255.0, 2);
            EXPECT_NEAR(after.green(), before.green() * 105 / 255.0, 2);
            EXPECT_NEAR(after.blue(), before.blue() * 105 / 255.0, 2);
            // At alpha 255 the tinted pixel is the tint colour alone.
            EXPECT_EQ(opaque.pixelColor(point), QColor(0, 0, 255));
        } else {
            EXPECT_EQ(after, before) << tab;
            EXPECT_EQ(opaque.pixelColor(point), before) << tab;
        }
    }
}

TEST_F(NotebookTest, BeginTabDragRefusesBadIndices)
{
    // -1 and the count, 3, are both out of range. Each throws "Bad index" and leaves no drag
    // running.
    for (int index : {-1, 3}) {
        try {
            Notebook->BeginTabDrag(index);
            ADD_FAILURE() << index;
        } catch (const std::out_of_range &error) {
            EXPECT_STREQ(error.what(), "Bad index");
        }
        EXPECT_FALSE(Notebook->TabDragRunning());
    }
}

TEST_F(NotebookTest, TabsDoNotMoveByDefault)
{
    // With the Manual default, pressing and moving starts no drag and moves no tab.
    QSignalSpy starts(Notebook, &TNotebook::TabStartDrag);
    StartDrag(0);
    QTest::mouseMove(Bar(), RightHalf(1));
    Release(RightHalf(1));
    EXPECT_EQ(starts.count(), 0);
    EXPECT_EQ(Order(), QStringList({"P0", "P1", "P2"}));
}

TEST_F(NotebookTest, DraggingReordersTabs)
{
    enum TWhere { Left, Right, Beyond };
    struct TCase {
        int From;
        int Onto;
        TWhere Where;
        QStringList Order;
    };
    // Left and Right choose a half of the target tab, and Beyond is 40 pixels past its right edge.
    // Next to the dragged tab either half drops on the far side, so 0 onto 1 gives P1 P0 P2 both
    // ways. Beyond the last tab drops after it.
    const std::vector<TCase> cases = {
        {0, 1, Left, {"P1", "P0", "P2"}},
        {0, 1, Right, {"P1", "P0", "P2"}},
        {2, 1, Left, {"P0", "P2", "P1"}},
        {2, 1, Right, {"P0", "P2", "P1"}},
        {0, 2, Left, {"P1", "P0", "P2"}},
        {0, 2, Right, {"P1", "P2", "P0"}},
        {2, 0, Left, {"P2", "P0", "P1"}},
        {1, 0, Right, {"P1", "P0", "P2"}},
        {0, 2, Beyond, {"P1", "P2", "P0"}},
    };
    EnableDragging();
    for (const TCase &c : cases) {
        // Each case starts from a fresh notebook: its pages are deleted, then it is removed from
        // the layout and deleted.
        while (Notebook->count() > 0)
            delete Notebook->widget(0);
        Window->layout()->removeWidget(Notebook);
        delete Notebook;
        Notebook = AddNotebook(static_cast<QHBoxLayout *>(Window->layout()), {"P0", "P1", "P2"});
        // The new notebook starts in Manual mode, so dragging is enabled again.
        EnableDragging();
        Notebook->show();
        // Lets the layout place the new notebook before its tab rectangles are read.
        QApplication::processEvents();

        // Spies are attached to the new notebook, so each case counts only its own signals.
        QSignalSpy overs(Notebook, &TNotebook::TabDragOverEx);
        QSignalSpy ends(Notebook, &TNotebook::TabEndDrag);
        const QPoint target = c.Where == Left ? LeftHalf(c.Onto)
            : c.Where == Right                ? RightHalf(c.Onto)
                                              : RightHalf(c.Onto) + QPoint(40, 0);
        const QString dragged = Order().at(c.From);
        StartDrag(c.From);
        EXPECT_TRUE(Notebook->TabDragRunning());
        QTest::mouseMove(Bar(), target);
        Release(target);

        EXPECT_FALSE(Notebook->TabDragRunning());
        EXPECT_EQ(Order(), c.Order) << c.From << " onto " << c.Onto << " " << c.Where;
        EXPECT_TRUE(Notebook->TabDropHandled());
        EXPECT_EQ(Notebook->DraggedTabIndex(), c.From);
        EXPECT_EQ(Notebook->HoverTabIndex(), -1);
        // The events name the dragged tab and the position it takes.
        ASSERT_FALSE(overs.isEmpty());
        // The last drag-over event carries the original index second and the index the tab will
        // take third. That index is the dragged page's place in the expected order.
        EXPECT_EQ(overs.last().at(1).toInt(), c.From);
        EXPECT_EQ(overs.last().at(2).toInt(), c.Order.indexOf(dragged));
        ASSERT_EQ(ends.count(), 1);
        // After a successful move, the end event names the notebook that took the drop.
        EXPECT_EQ(ends.at(0).at(0).value<TNotebook *>(), Notebook);
    }
}

TEST_F(NotebookTest, DroppingATabOnItselfMovesNothing)
{
    EnableDragging();
    QSignalSpy ends(Notebook, &TNotebook::TabEndDrag);
    StartDrag(1);
    QTest::mouseMove(Bar(), RightHalf(1));
    // Over the dragged tab itself no marker is shown. The release moves nothing, and the end event
    // carries null.
    EXPECT_EQ(Notebook->HoverTabIndex(), -1);
    Release(RightHalf(1));
    EXPECT_EQ(Order(), QStringList({"P0", "P1", "P2"}));
    EXPECT_FALSE(Notebook->TabDropHandled());
    ASSERT_EQ(ends.count(), 1);
    EXPECT_EQ(ends.at(0).at(0).value<TNotebook *>(), nullptr);
}

TEST_F(NotebookTest, MarkersShowTheDropGap)
{
    EnableDragging();
    StartDrag(0);
    // Next to the dragged tab only the gap on its far side is offered.
    QTest::mouseMove(Bar(), LeftHalf(1));
    EXPECT_EQ(Notebook->HoverTabIndex(), 1);
    EXPECT_TRUE(Notebook->DropAfterHover());
    EXPECT_EQ(Notebook->HoverTabRect(), Bar()->tabRect(1));
    EXPECT_EQ(Notebook->NeighbourTabRect(), Bar()->tabRect(2));

    // In the left half of tab 2 the drop goes before it, and the neighbour is tab 1.
    QTest::mouseMove(Bar(), LeftHalf(2));
    EXPECT_EQ(Notebook->HoverTabIndex(), 2);
    EXPECT_FALSE(Notebook->DropAfterHover());
    EXPECT_EQ(Notebook->NeighbourTabRect(), Bar()->tabRect(1));

    // Over a page's contents the markers vanish and a drop there moves nothing.
    const QPoint page = Bar()->mapFromGlobal(Notebook->widget(0)->mapToGlobal(QPoint(20, 20)));
    QTest::mouseMove(Bar(), page);
    EXPECT_EQ(Notebook->HoverTabIndex(), -1);
    Release(page);
    EXPECT_FALSE(Notebook->TabDragRunning());
    EXPECT_EQ(Order(), QStringList({"P0", "P1", "P2"}));
}

TEST_F(NotebookTest, AnAcceptedDropBesideEveryTabMovesNothing)
{
    EnableDragging();
    // Forcing acceptance everywhere makes the drop reach the notebook even off the tabs.
    QObject::connect(Notebook, &TNotebook::TabDragOver,
                     [](TNotebook *, QPoint, TNotebook::TDragState, bool *accept) { *accept = true; });
    QSignalSpy drops(Notebook, &TNotebook::TabDragDrop);
    // The notebook's own frame, below the tab row and outside the pages.
    const QPoint corner = Bar()->mapFromGlobal(Notebook->mapToGlobal(QPoint(Notebook->width() - 1, Notebook->height() - 1)));
    StartDrag(2);
    QTest::mouseMove(Bar(), corner);
    Release(corner);
    // The drop event fires once, but with no tab under the point nothing moves and the drop is not
    // counted as handled.
    EXPECT_EQ(drops.count(), 1);
    EXPECT_EQ(Order(), QStringList({"P0", "P1", "P2"}));
    EXPECT_FALSE(Notebook->TabDropHandled());
}

TEST_F(NotebookTest, EscapeCancelsADrag)
{
    EnableDragging();
    QSignalSpy ends(Notebook, &TNotebook::TabEndDrag);
    StartDrag(0);
    QTest::mouseMove(Bar(), RightHalf(2));
    EXPECT_EQ(Notebook->HoverTabIndex(), 2);
    // Escape ends the drag and clears the marker; the later release moves nothing and the end
    // event carries null.
    QTest::keyClick(Bar(), Qt::Key_Escape);
    EXPECT_FALSE(Notebook->TabDragRunning());
    EXPECT_EQ(Notebook->HoverTabIndex(), -1);
    Release(RightHalf(2));
    EXPECT_EQ(Order(), QStringList({"P0", "P1", "P2"}));
    ASSERT_EQ(ends.count(), 1);
    EXPECT_EQ(ends.at(0).at(0).value<TNotebook *>(), nullptr);
}

TEST_F(NotebookTest, ManualAcceptLeavesDropsToTheEvents)
{
    // Only the drag mode is Automatic. Accepting stays Manual, so the notebook relies on the
    // drag-over event to decide.
    Notebook->SetTabDragMode(TNotebook::TDragMode::Automatic);

    // Nobody accepts: no markers, no move.
    StartDrag(0);
    QTest::mouseMove(Bar(), RightHalf(1));
    EXPECT_EQ(Notebook->HoverTabIndex(), -1);
    Release(RightHalf(1));
    EXPECT_EQ(Order(), QStringList({"P0", "P1", "P2"}));

    // Accepted: markers show, but nothing moves the page.
    QObject::connect(Notebook, &TNotebook::TabDragOver,
                     [](TNotebook *, QPoint, TNotebook::TDragState, bool *accept) { *accept = true; });
    // An accepting handler makes markers appear, but in Manual accept mode the notebook itself
    // never moves the page.
    StartDrag(0);
    QTest::mouseMove(Bar(), RightHalf(1));
    EXPECT_EQ(Notebook->HoverTabIndex(), 1);
    Release(RightHalf(1));
    EXPECT_EQ(Order(), QStringList({"P0", "P1", "P2"}));
    EXPECT_FALSE(Notebook->TabDropHandled());

    // The drop event moves it, with Ctrl asking for a copy.
    QList<QVariantList> drops;
    // The extended drop event gets the old index, the new index and whether Ctrl asked for a copy.
    // Setting done marks the drop as handled after the handler moves the tab.
    QObject::connect(Notebook, &TNotebook::TabDragDropEx,
                     [&](TNotebook *source, int oldIndex, int newIndex, bool copyDrag, bool *done) {
                         drops.append({oldIndex, newIndex, copyDrag});
                         source->tabBar()->moveTab(oldIndex, newIndex);
                         *done = true;
                     });
    StartDrag(0);
    QTest::mouseMove(Bar(), RightHalf(1));
    Release(RightHalf(1), Qt::ControlModifier);
    ASSERT_EQ(drops.size(), 1);
    EXPECT_EQ(drops.at(0), QVariantList({0, 1, true}));
    EXPECT_EQ(Order(), QStringList({"P1", "P0", "P2"}));
    EXPECT_TRUE(Notebook->TabDropHandled());
}

TEST_F(NotebookTest, VerticalTabsUseTheUpperAndLowerHalves)
{
    // With tabs on the west side, the upper and lower halves of a tab stand for before and after.
    Notebook->setTabPosition(QTabWidget::West);
    EnableDragging();
    QApplication::processEvents();
    const QRect target = Bar()->tabRect(2);
    StartDrag(0);
    QTest::mouseMove(Bar(), QPoint(target.center().x(), target.bottom() - 2));
    EXPECT_TRUE(Notebook->DropAfterHover());
    QTest::mouseMove(Bar(), QPoint(target.center().x(), target.top() + 2));
    EXPECT_FALSE(Notebook->DropAfterHover());
    // Releasing before tab 2 puts P0 between P1 and P2.
    Release(QPoint(target.center().x(), target.top() + 2));
    EXPECT_EQ(Order(), QStringList({"P1", "P0", "P2"}));
}

TEST_F(NotebookTest, TabsCanBeDroppedOnAnotherNotebook)
{
    auto *other = AddNotebook(static_cast<QHBoxLayout *>(Window->layout()), {"Q0", "Q1"});
    other->show();
    QApplication::processEvents();
    EnableDragging();
    // The second notebook accepts automatically, but only its own tabs. The handler sees accept
    // false for a foreign source and opts in itself.
    other->SetTabDragAcceptMode(TNotebook::TDragMode::Automatic);

    QObject::connect(other, &TNotebook::TabDragOver,
                     [&](TNotebook *source, QPoint, TNotebook::TDragState, bool *accept) {
                         // Another notebook's tabs are not taken automatically.
                         EXPECT_FALSE(*accept);
                         *accept = source == Notebook;
                     });
    QList<QVariantList> drops;
    QObject::connect(other, &TNotebook::TabDragDropEx,
                     [&](TNotebook *, int oldIndex, int newIndex, bool, bool *) {
                         // The handler records the drop but does not set done, so neither notebook
                         // moves a page.
                         drops.append({oldIndex, newIndex});
                     });
    QSignalSpy ends(Notebook, &TNotebook::TabEndDrag);

    const QRect onto = other->tabBar()->tabRect(1);
    // Events are sent to the source bar, so the target on the other notebook's tab is expressed in
    // the source bar's coordinates.
    const QPoint target = Bar()->mapFromGlobal(other->tabBar()->mapToGlobal(QPoint(onto.right() - 3, onto.center().y())));
    StartDrag(2);
    QTest::mouseMove(Bar(), target);
    EXPECT_EQ(other->HoverTabIndex(), 1);
    Release(target);

    ASSERT_EQ(drops.size(), 1);
    // Dragged tab 2, dropped after tab 1 of a two-tab notebook, gets the new index 2 there.
    EXPECT_EQ(drops.at(0), QVariantList({2, 2}));
    EXPECT_EQ(Order(), QStringList({"P0", "P1", "P2"}));
    EXPECT_EQ(Order(other), QStringList({"Q0", "Q1"}));
    EXPECT_EQ(other->HoverTabIndex(), -1);
    ASSERT_EQ(ends.count(), 1);
    // The end event names the notebook that received the drop, even though no page moved.
    EXPECT_EQ(ends.at(0).at(0).value<TNotebook *>(), other);
}

} // namespace
