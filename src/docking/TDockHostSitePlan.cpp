// Where a site docked beside a side lands: beside a sibling, or at the
// outer side of a layout, which grows the window on the screen's room. The
// drop follows this plan and its preview shows it, so the place shown is
// the place taken.
#include "docking/TDockHostSite.h"

#include "docking/DockScreenFit.h"
#include "docking/TDockHeader.h"
#include "docking/TDockMaster.h"
#include "docking/TDockSplitter.h"

#include <QScreen>
#include <algorithm>
#include <climits>

namespace {

// What a window may take of its screen: below the main window's strip,
// unless it holds the strip.
QRect ScreenRoom(const QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return {};
    const QRect available = screen->availableGeometry();
    const QWidget *main = DockMaster->MainForm();
    return main && main->window() == &window ? available : DockMaster->AreaBelowMainForm(available);
}

// The start of a span of that length kept within [from, from + room).
int KeptWithin(int start, int length, int from, int room)
{
    return std::clamp(start, from, from + room - length);
}

} // namespace

bool TDockHostSite::CanGrowWithParent(TDockAlign align) const
{
    // Only a site docked directly in a window grows that window, and only
    // at a side where it reaches the window's border.
    const QWidget *outer = parentWidget();
    if (!DockMaster->IsCustomSite(outer) || AnchorSide(SideOfAlign(align)))
        return false;
    switch (align) {
    case TDockAlign::Left:
        return x() <= 0;
    case TDockAlign::Right:
        return x() + width() >= outer->width();
    case TDockAlign::Top:
        return y() <= 0;
    case TDockAlign::Bottom:
        return y() + height() >= outer->height();
    default:
        return false;
    }
}

const QWidget *TDockHostSite::GrowingWindow(TDockAlign align) const
{
    if (!parentWidget())
        return this;
    return CanGrowWithParent(align) ? parentWidget() : nullptr;
}

QList<QWidget *> TDockHostSite::ChildrenOnBorder(TDockAnchorSide side, const TLeaving &leaving) const
{
    const bool vertical = side == TDockAnchorSide::Left || side == TDockAnchorSide::Right;
    QList<QWidget *> found;
    for (QWidget *widget : LaidOutChildren(leaving)) {
        if (leaving.AnchorOf(widget, side))
            continue;
        // A bar across the docking direction has no end on this border.
        if (auto *bar = qobject_cast<TDockSplitter *>(widget); bar && bar->IsVertical() == vertical)
            continue;
        found << widget;
    }
    return found;
}

TDockHostSite::TBesidePlan TDockHostSite::PlanBeside(const QRect &bounds, const QRect &sibling, const QSize &newSize,
                                                     TDockAlign align, bool inside, const QList<QRect> &onBorder) const
{
    TBesidePlan plan;
    const bool vertical = IsHorizontalAlign(align);
    const bool leading = align == TDockAlign::Left || align == TDockAlign::Top;
    const int thickness = DockMaster->SplitterWidth();
    const int newExtent = vertical ? newSize.width() : newSize.height();
    // Spans along the docking direction, turned into rectangles across it.
    const auto across = [vertical](int from, int length, const QRect &span) {
        return vertical ? QRect(from, span.top(), length, span.height())
                        : QRect(span.left(), from, span.width(), length);
    };
    if (inside && sibling.isValid()) {
        // The sibling gives up a part of itself on the docking side.
        const int extent = vertical ? sibling.width() : sibling.height();
        const int origin = vertical ? sibling.left() : sibling.top();
        const int n = std::max(1, std::min(newExtent, extent / 2));
        const int m = std::max(1, extent - n - thickness);
        const int position = leading ? origin + n : origin + m;
        plan.Splitter = across(position, thickness, sibling);
        const int from = leading ? origin : position + thickness;
        const int to = leading ? position : origin + extent;
        plan.NewSite = across(from, std::max(1, to - from), sibling);
        return plan;
    }
    // At the outer side: the window grows by the new site and its
    // splitter, as far as its screen has room; the window moves back
    // onto the screen where it grew beyond it. Without room, the new site
    // takes its place from the sites on that border, half of each at most.
    int n = newExtent;
    plan.Window = inside ? nullptr : GrowingWindow(align);
    if (plan.Window) {
        // This layout's window frame goes round the bounds it will have.
        const QRect own = geometry();
        const QRect outer = WindowFrameGeometry(this);
        const QRect frame = plan.Window != this ? WindowFrameGeometry(plan.Window)
                                                : bounds.adjusted(outer.left() - own.left(), outer.top() - own.top(),
                                                                  outer.right() - own.right(),
                                                                  outer.bottom() - own.bottom());
        const QRect room = ScreenRoom(*plan.Window);
        const int free = room.isEmpty() ? INT_MAX
                                        : (vertical ? room.width() - frame.width() : room.height() - frame.height());
        plan.Grow = std::min(newExtent + thickness, free);
        if (plan.Grow <= thickness) {
            plan.Window = nullptr;
            plan.Grow = 0;
        } else {
            n = plan.Grow - thickness;
            if (!room.isEmpty()) {
                const int start = (vertical ? frame.left() : frame.top()) - (leading ? plan.Grow : 0);
                const int length = (vertical ? frame.width() : frame.height()) + plan.Grow;
                const int kept = vertical ? KeptWithin(start, length, room.left(), room.width())
                                          : KeptWithin(start, length, room.top(), room.height());
                plan.Shift = vertical ? QPoint(kept - start, 0) : QPoint(0, kept - start);
            }
        }
    }
    if (!plan.Window) {
        for (const QRect &child : onBorder)
            n = std::min(n, (vertical ? child.width() : child.height()) / 2);
    }
    n = std::max(1, n);
    const int extent = (vertical ? bounds.width() : bounds.height()) + plan.Grow;
    const QRect whole(QPoint(0, 0), bounds.size());
    const int position = leading ? n : extent - n - thickness;
    plan.Splitter = across(position, thickness, whole);
    plan.NewSite = across(leading ? 0 : extent - n, n, whole);
    return plan;
}

QRect TDockHostSite::DockedPlace(const QSize &newSize, QWidget *dropOn, TDockAlign align,
                                const TDockHostSite *leaving) const
{
    if (!IsSideAlign(align) || !DockMaster)
        return {};
    // As ExecuteDock goes: a site beside this one in the layout around it,
    // a site of its own becoming a layout of two, or a layout taking one
    // more at its outer side.
    const bool inside = dropOn != nullptr;
    bool single = FSiteType == TSiteType::OneControl || FSiteType == TSiteType::Pages;
    const TDockAnchorSide side = SideOfAlign(align);
    auto *parentSite = qobject_cast<TDockHostSite *>(parentWidget());
    // This site's bounds as they stand when the drop docks.
    QRect bounds = geometry();
    if (leaving && leaving->parentWidget() == this && FSiteType == TSiteType::Layout && ChildSites().size() == 2
        && (parentSite || !parentWidget())) {
        // The leaving leaves this layout a site of the one that remains; a
        // window of its own shrinks to that one's place on the screen.
        single = true;
        for (const TDockHostSite *child : ChildSites()) {
            if (child != leaving && !parentSite)
                bounds = QRect(child->mapToGlobal(QPoint(0, 0)), child->size());
        }
    }
    const TDockHostSite *layout = single && parentSite ? parentSite : this;
    if (!single && FSiteType != TSiteType::Layout)
        return {};
    // A site leaving this layout for the drop hands its place to its
    // neighbours first; where that reshapes no more than the layout's
    // children, the plan goes by the children's places once it has left.
    TLeaving departure;
    QHash<const QWidget *, QRect> after;
    if (leaving && leaving->parentWidget() == layout && layout->FSiteType == TSiteType::Layout
        && layout->ChildSites().size() > 2 && !layout->OuterSideGivenBack(leaving)) {
        departure = layout->PlanLeaving(leaving);
        after = layout->BoundsAfter(departure);
    }
    const auto place = [&after](const QWidget *child) { return after.value(child, child->geometry()); };
    QRect sibling;
    QList<QRect> onBorder;
    if (single && parentSite) {
        sibling = place(this);
        for (const QWidget *child : parentSite->ChildrenOnBorder(side, departure))
            onBorder << place(child);
    } else if (single) {
        sibling = QRect(QPoint(0, 0), bounds.size());
        onBorder << sibling;
    } else {
        for (const QWidget *child : ChildrenOnBorder(side, departure))
            onBorder << place(child);
    }
    const QRect layoutBounds = layout == this ? bounds : layout->geometry();
    const TBesidePlan plan = layout->PlanBeside(layoutBounds, sibling, newSize, align, inside, onBorder);
    // Growing to the left or up moves the layout's origin on the screen.
    QPoint origin = layout->mapToGlobal(QPoint(0, 0)) + layoutBounds.topLeft() - layout->geometry().topLeft()
                    + plan.Shift;
    if (align == TDockAlign::Left)
        origin.rx() -= plan.Grow;
    else if (align == TDockAlign::Top)
        origin.ry() -= plan.Grow;
    return plan.NewSite.translated(origin);
}
