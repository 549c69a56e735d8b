// The notebook's close glyph, tints and tab drags. A tab drag is run by the
// source notebook, which follows the mouse with its tab bar and asks the
// notebook under the mouse (possibly itself) to accept and take the drop.
#include "docking/TmyExtendedNotebook.h"

#include "docking/TmyNotebookTabBar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <tuple>

namespace {

// Room after an active caption for the glyph drawn over its end.
const QString GlyphPadding = QStringLiteral("     ");

// A grey diagonal cross on a white ground.
QImage MakeCloseGlyph()
{
    // The glyph is drawn once, in the constructor, and painted unscaled at the glyph rectangle's
    // top left.
    QImage glyph(12, 12, QImage::Format_RGB888);
    glyph.fill(Qt::white);
    QPainter painter(&glyph);
    painter.setPen(QPen(QColor(128, 128, 128), 2));
    painter.drawLine(2, 2, 9, 9);
    painter.drawLine(2, 9, 9, 2);
    return glyph;
}

// Tab rectangles in the bounds the glyph and marker geometry is written in:
// right and bottom lie just outside the rectangle.
int RightOf(const QRect &rect)
{
    // This differs from QRect::right(), which is x + width - 1: a tab at x 10 of width 50 gives 60
    // here.
    return rect.x() + rect.width();
}

int BottomOf(const QRect &rect)
{
    return rect.y() + rect.height();
}

enum class TMarkerSide { Bottom, Top, Right, Left };

// A filled arrow inside the rectangle, pointing at the given side.
QPolygon DropMarker(const QRect &rect, TMarkerSide side)
{
    const int left = rect.x();
    const int top = rect.y();
    const int right = RightOf(rect);
    const int bottom = BottomOf(rect);
    // s is half the smaller side less the margins: a tab 80 by 20 gives min(38, 8) = 8, so the
    // arrow is 16 wide and 8 deep.
    const int s = std::min((std::abs(right - left) - 4) / 2, (std::abs(bottom - top) - 4) / 2);
    const int mx = (left + right) / 2;
    const int my = (top + bottom) / 2;
    switch (side) {
    case TMarkerSide::Bottom:
        return QPolygon({{mx - s, bottom - 2 - s}, {mx + s, bottom - 2 - s}, {mx, bottom - 2}});
    case TMarkerSide::Top:
        return QPolygon({{mx - s, top + 2 + s}, {mx + s, top + 2 + s}, {mx, top + 2}});
    case TMarkerSide::Right:
        return QPolygon({{right - 2 - s, my - s}, {right - 2 - s, my + s}, {right - 2, my}});
    case TMarkerSide::Left:
        return QPolygon({{left + 2 + s, my - s}, {left + 2 + s, my + s}, {left + 2, my}});
    }
    return {};
}

} // namespace

TmyExtendedNotebook::TmyExtendedNotebook(QWidget *parent)
    : QTabWidget(parent), Bar(new TmyNotebookTabBar(*this))
{
    // The bar is created in the initializer list and installed before the tint setters run,
    // because they repaint through Bar.
    setTabBar(Bar);
    SetTabColor(255);
    SetTabAlpha(150);
    CloseGlyph = MakeCloseGlyph();
}

TmyExtendedNotebook::~TmyExtendedNotebook()
{
    // A notebook destroyed mid-drag still removes the override cursor it pushed.
    if (DragRunning)
        QGuiApplication::restoreOverrideCursor();
}

void TmyExtendedNotebook::SetOptions(TNotebookOptions options)
{
    NotebookOptions = options;
    Bar->update();
}

WinColor TmyExtendedNotebook::GetTabColor() const
{
    return WinRGB(TintPixel.red(), TintPixel.green(), TintPixel.blue());
}

void TmyExtendedNotebook::SetTabColor(WinColor color)
{
    const auto bits = static_cast<quint32>(color);
    // The lowest byte of the value is red, the next green and the third blue; for example,
    // 0x00FF8000 gives red 0, green 128 and blue 255, and the current alpha is kept.
    TintPixel.setRgb(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF, TintPixel.alpha());
    Bar->update();
}

void TmyExtendedNotebook::SetTabAlpha(int alpha)
{
    TintAlpha = alpha;
    // Only the low byte reaches the colour, while TintAlpha keeps the value as given: 300 reads
    // back as 300 but tints at 44.
    TintPixel.setAlpha(alpha & 0xFF);
    Bar->update();
}

void TmyExtendedNotebook::BeginTabDrag(int index)
{
    if (index < 0 || index >= count())
        throw std::out_of_range("Bad index");
    DraggedTab = index;
    // A second call while this notebook's drag runs only changes the dragged tab and emits
    // TabStartDrag again; the target and cursor stay as they are.
    if (!DragRunning) {
        DragRunning = true;
        DragTarget = nullptr;
        DragAccepted = false;
        // Because this starts at the cursor, a release at the same point without a move skips
        // DragMoveTo in FinishDrag, so no target has accepted and nothing is dropped.
        LastDragPoint = QCursor::pos();
        QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
        // Escape cancels the drag wherever the keyboard focus is.
        qApp->installEventFilter(this);
    }
    emit TabStartDrag();
}

int TmyExtendedNotebook::DropTabIndexAt(QPoint point) const
{
    const int index = Bar->tabAt(point);
    if (index >= 0 || count() == 0)
        return index;
    const QRect last = Bar->tabRect(count() - 1);
    // The point must lie right of the last tab's left edge and within its height, and the last
    // tab's right edge must lie beyond 1.
    if (RightOf(last) > 1 && point.x() > last.x() && point.y() >= last.y() && point.y() <= BottomOf(last))
        return count() - 1;
    return -1;
}

QRect TmyExtendedNotebook::CloseGlyphRectFor(const QRect &tabRect)
{
    // The rectangle sits at the tab's right end: a tab at (0,0) of 100 by 24 gives corners (85,4)
    // and (94,19), which is 10 by 16 pixels inclusive.
    return QRect(QPoint(RightOf(tabRect) - 15, tabRect.y() + 4), QPoint(RightOf(tabRect) - 6, BottomOf(tabRect) - 5));
}

void TmyExtendedNotebook::PadActiveCaption()
{
    if (!(NotebookOptions & nboShowCloseButtons) || currentIndex() < 0)
        return;
    const QString caption = tabText(currentIndex());
    // The padding is added only once: a caption that already ends in it is left alone, and trimmed
    // drops other surrounding whitespace first.
    if (!caption.endsWith(GlyphPadding))
        setTabText(currentIndex(), caption.trimmed() + GlyphPadding);
}

void TmyExtendedNotebook::PaintTabBar(QPainter &painter)
{
    if ((NotebookOptions & nboShowCloseButtons) && currentIndex() >= 0) {
        // GlyphRect is refreshed on each paint, so the hit tests in the mouse handlers follow the
        // active tab's current rectangle.
        GlyphRect = CloseGlyphRectFor(Bar->tabRect(currentIndex()));
        // GlyphState 2 is the pressed state and is drawn one pixel down and to the right.
        const QPoint offset = GlyphState == 2 ? QPoint(1, 1) : QPoint(0, 0);
        painter.drawImage(GlyphRect.topLeft() + offset, CloseGlyph);
    } else {
        // No glyph shown, so nothing to hit.
        GlyphRect = QRect();
    }
    // The tint is filled after the glyph, so on a "*" tab the glyph is tinted too; the markers
    // come last and lie on top.
    for (int i = 0; i < count(); ++i) {
        if (tabText(i).startsWith(QLatin1Char('*')))
            painter.fillRect(Bar->tabRect(i), TintPixel);
    }
    DrawDropMarkers(painter);
}

void TmyExtendedNotebook::DrawDropMarkers(QPainter &painter) const
{
    if (HoverTab < 0)
        return;
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(ink);
    painter.setBrush(ink);
    // A marker goes on the neighbour only when a tab exists on that side of the gap.
    const bool hasNext = HoverTab < count() - 1;
    const bool hasPrevious = HoverTab > 0;
    if (VerticalTabs()) {
        if (DropAfter) {
            painter.drawPolygon(DropMarker(HoverRect, TMarkerSide::Bottom));
            if (hasNext)
                painter.drawPolygon(DropMarker(NeighbourRect, TMarkerSide::Top));
        } else {
            painter.drawPolygon(DropMarker(HoverRect, TMarkerSide::Top));
            if (hasPrevious)
                painter.drawPolygon(DropMarker(NeighbourRect, TMarkerSide::Bottom));
        }
    } else if (DropAfter) {
        painter.drawPolygon(DropMarker(HoverRect, TMarkerSide::Right));
        if (hasNext)
            painter.drawPolygon(DropMarker(NeighbourRect, TMarkerSide::Left));
    } else {
        painter.drawPolygon(DropMarker(HoverRect, TMarkerSide::Left));
        if (hasPrevious)
            painter.drawPolygon(DropMarker(NeighbourRect, TMarkerSide::Right));
    }
}

void TmyExtendedNotebook::TabMouseDown(QPoint point, Qt::MouseButton button)
{
    ResetTabDrag();
    DropHandled = false;
    if (GlyphRect.contains(point)) {
        GlyphState = 2;
        Bar->update();
    }
    if (DragMode == TDragMode::Automatic && button == Qt::LeftButton) {
        MouseIsDown = true;
        // A pressed tab already recorded is kept; TabMouseUp and EndDrag reset it to -1.
        if (PressedTab < 0)
            PressedTab = Bar->tabAt(point);
        DragStart = point;
        DragTrigger = QApplication::startDragDistance();
    }
}

void TmyExtendedNotebook::TabMouseMove(QPoint point)
{
    if (!MouseIsDown || PressedTab < 0 || PressedTab >= count())
        return;
    // Either axis alone reaching the platform's drag distance starts the drag: with a distance of
    // 10, a move of (10, 0) starts it and (7, 7) does not.
    if (std::abs(DragStart.x() - point.x()) >= DragTrigger || std::abs(DragStart.y() - point.y()) >= DragTrigger) {
        MouseIsDown = false;
        BeginTabDrag(PressedTab);
    }
}

void TmyExtendedNotebook::TabMouseUp(QPoint point)
{
    ResetTabDrag();
    // Closing needs both the press and the release on the glyph, because GlyphState is 2 only
    // after a press inside GlyphRect.
    const bool close = GlyphRect.contains(point) && GlyphState == 2 && currentWidget();
    PressedTab = -1;
    GlyphState = 0;
    Bar->update();
    if (close)
        emit CloseTabClicked(currentWidget());
}

TmyExtendedNotebook *TmyExtendedNotebook::NotebookAt(QPoint globalPoint)
{
    // Only the tab row counts: a drag over a page's contents is over that
    // control, not over the notebook.
    QWidget *hit = QApplication::widgetAt(globalPoint);
    for (QWidget *widget = hit; widget; widget = widget->parentWidget()) {
        if (auto *bar = qobject_cast<TmyNotebookTabBar *>(widget))
            return &bar->Notebook();
        if (auto *notebook = qobject_cast<TmyExtendedNotebook *>(widget))
            return widget == hit ? notebook : nullptr;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

void TmyExtendedNotebook::DragMoveTo(QPoint globalPoint, bool copyDrag)
{
    LastDragPoint = globalPoint;
    TmyExtendedNotebook *target = NotebookAt(globalPoint);
    TDragState state = TDragState::Move;
    // On a change of target the old one gets Leave and the new one gets Enter; staying over the
    // same one sends Move.
    if (target != DragTarget) {
        if (DragTarget)
            DragTarget->DragOver(this, DragTarget->Bar->mapFromGlobal(globalPoint), TDragState::Leave, copyDrag);
        DragTarget = target;
        state = TDragState::Enter;
    }
    // Acceptance is asked afresh at every move, so DragAccepted reflects the latest position.
    DragAccepted = target && target->DragOver(this, target->Bar->mapFromGlobal(globalPoint), state, copyDrag);
    QGuiApplication::changeOverrideCursor(DragAccepted ? target->DragCursor : Qt::ForbiddenCursor);
}

void TmyExtendedNotebook::FinishDrag(QPoint globalPoint, bool copyDrag)
{
    // The drop lands where the button came up.
    if (globalPoint != LastDragPoint)
        DragMoveTo(globalPoint, copyDrag);
    // DragTarget is a QPointer, so a target destroyed during the drag reads as null and gets no
    // drop.
    TmyExtendedNotebook *target = DragAccepted ? DragTarget.data() : nullptr;
    if (target)
        target->DragDrop(this, target->Bar->mapFromGlobal(globalPoint), copyDrag);
    EndDrag(target, globalPoint);
}

void TmyExtendedNotebook::CancelDrag()
{
    // The target is told that the drag left, at the last known point, before this notebook clears
    // its own markers.
    if (DragTarget)
        DragTarget->DragOver(this, DragTarget->Bar->mapFromGlobal(LastDragPoint), TDragState::Leave, false);
    DragCanceled();
    EndDrag(nullptr, LastDragPoint);
}

bool TmyExtendedNotebook::eventFilter(QObject *watched, QEvent *event)
{
    // This acts only while a drag runs, and the Escape press is consumed so no widget acts on it.
    if (DragRunning && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        CancelDrag();
        return true;
    }
    return QTabWidget::eventFilter(watched, event);
}

void TmyExtendedNotebook::EndDrag(TmyExtendedNotebook *target, QPoint globalPoint)
{
    // All drag state is cleared before TabEndDrag is emitted, so its handlers see no drag running.
    DragRunning = false;
    DragTarget = nullptr;
    DragAccepted = false;
    qApp->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
    ResetTabDrag();
    PressedTab = -1;
    GlyphState = 0;
    Bar->update();
    emit TabEndDrag(target, Bar->mapFromGlobal(globalPoint));
}

bool TmyExtendedNotebook::DragOver(TmyExtendedNotebook *source, QPoint point, TDragState state, bool copyDrag)
{
    const bool ownDrag = source == this;
    int i = DropTabIndexAt(point);
    // The default answer accepts only in Automatic accept mode, only for this notebook's own drag
    // and only over a tab other than the dragged one; TabDragOver handlers may change it.
    bool accept = DragAcceptMode == TDragMode::Automatic && ownDrag && i >= 0 && i != source->DraggedTab;
    emit TabDragOver(source, point, state, &accept);

    const bool leaving = state == TDragState::Leave;
    // Leaving, or being over no tab, clears the markers; with no tab the result is returned at
    // once and TabDragOverEx is not emitted.
    if (leaving || i < 0) {
        if (HoverTab >= 0) {
            RepaintMarkers();
            HoverTab = -1;
        }
        if (i < 0)
            return accept;
    }
    DragCursor = copyDrag ? Qt::DragCopyCursor : Qt::DragMoveCursor;

    const int oldHover = HoverTab;
    const bool oldAfter = DropAfter;
    const QRect oldHoverRect = HoverRect;
    const QRect oldNeighbourRect = NeighbourRect;
    HoverTab = i;
    std::tie(HoverRect, DropAfter) = HoverSideOf(i, point);
    // The gaps on either side of the dragged tab would not move it.
    if (ownDrag && source->DraggedTab - 1 == i)
        DropAfter = false;
    if (ownDrag && source->DraggedTab + 1 == i)
        DropAfter = true;

    // Old and new rectangles are repainted only when the tab or the side really changes.
    const bool changed = HoverTab != oldHover || DropAfter != oldAfter;
    if (changed) {
        Bar->update(oldHoverRect);
        Bar->update(oldNeighbourRect);
        Bar->update(HoverRect);
        Bar->update(NeighbourRect);
    }
    // From here on i is a gap index: after tab 2 it becomes 3. Without a neighbour on that side
    // NeighbourRect keeps its old value, and DrawDropMarkers then skips it.
    if (DropAfter) {
        ++i;
        if (i < count())
            NeighbourRect = Bar->tabRect(i);
    } else if (i > 0) {
        NeighbourRect = Bar->tabRect(i - 1);
    }
    if (changed)
        Bar->update(NeighbourRect);

    // For its own drag, removing the dragged tab shifts later gaps down by one: dragging tab 1 to
    // gap 3 reports new index 2.
    if (ownDrag && source->DraggedTab < i)
        --i;
    emit TabDragOverEx(source, source->DraggedTab, i, copyDrag, &accept);
    if (!accept || leaving) {
        RepaintMarkers();
        HoverTab = -1;
    }
    return accept;
}

void TmyExtendedNotebook::DragDrop(TmyExtendedNotebook *source, QPoint point, bool copyDrag)
{
    const bool ownDrag = source == this;
    emit TabDragDrop(source, point);
    if (HoverTab >= 0)
        RepaintMarkers();
    HoverTab = -1;
    DragCursor = Qt::DragMoveCursor;

    int i = DropTabIndexAt(point);
    // The same side rules as in DragOver apply, worked out again from the drop point because the
    // hover state was just cleared.
    bool after = HoverSideOf(i, point).second;
    if (ownDrag && source->DraggedTab == i + 1)
        after = false;
    if (ownDrag && source->DraggedTab + 1 == i)
        after = true;
    if (after)
        ++i;
    const int dropIndex = i;
    if (ownDrag && source->DraggedTab < i)
        --i;

    // The Ex drop signal is raised only when something is connected to it, and only after an Ex
    // over-check, with proceed starting as true, allows it.
    if (isSignalConnected(QMetaMethod::fromSignal(&TmyExtendedNotebook::TabDragDropEx))) {
        bool proceed = true;
        emit TabDragOverEx(source, source->DraggedTab, i, copyDrag, &proceed);
        if (proceed)
            emit TabDragDropEx(source, source->DraggedTab, i, copyDrag, &DropHandled);
    }
    // With five tabs, dragging tab 0 and dropping right of tab 2 gives dropIndex 3 and i 2, so tab
    // 0 moves to position 2.
    if (!DropHandled && DragAcceptMode == TDragMode::Automatic && ownDrag && dropIndex >= 0
        && dropIndex != DraggedTab) {
        Bar->moveTab(DraggedTab, i);
        DropHandled = true;
    }
}

void TmyExtendedNotebook::DragCanceled()
{
    if (HoverTab >= 0)
        RepaintMarkers();
    HoverTab = -1;
    DragCursor = Qt::DragMoveCursor;
}

void TmyExtendedNotebook::ResetTabDrag()
{
    MouseIsDown = false;
    DragCursor = Qt::DragMoveCursor;
    HoverTab = -1;
    HoverRect = QRect();
    NeighbourRect = QRect();
}

std::pair<QRect, bool> TmyExtendedNotebook::HoverSideOf(int index, QPoint point) const
{
    // No tab has no after-half: a drop beside every tab is not placed at 0.
    if (index < 0 || index >= count())
        return {QRect(), false};
    const QRect rect = Bar->tabRect(index);
    if (VerticalTabs())
        return {rect, (rect.y() + BottomOf(rect)) / 2 < point.y()};
    return {rect, (rect.x() + RightOf(rect)) / 2 < point.x()};
}

bool TmyExtendedNotebook::VerticalTabs() const
{
    return tabPosition() == QTabWidget::West || tabPosition() == QTabWidget::East;
}

void TmyExtendedNotebook::RepaintMarkers()
{
    Bar->update(HoverRect);
    Bar->update(NeighbourRect);
}
