// Docking a site back into the place it left in this layout: the
// neighbours that grew over that place give it up at one of its sides.
#include "docking/TDockHostSite.h"

#include "docking/TDockHeader.h"
#include "docking/TDockMaster.h"
#include "docking/TDockSplitter.h"

#include <algorithm>
#include <limits>

namespace {

bool IsAcross(TDockAnchorSide side)
{
    return side == TDockAnchorSide::Left || side == TDockAnchorSide::Right;
}

} // namespace

QSize TDockHostSite::SmallestSize() const
{
    // The panel's own smallest size and the header beside it.
    const QWidget *control = FSiteType == TSiteType::OneControl ? GetOneControl() : nullptr;
    if (!control)
        return {1, 1};
    QSize smallest = control->minimumSize().expandedTo(control->minimumSizeHint());
    if (FHeader && FHeader->isVisibleTo(this)) {
        const bool beside = FHeader->Align() == TDockAlign::Left || FHeader->Align() == TDockAlign::Right;
        smallest += beside ? QSize(FHeader->Thickness(), 0) : QSize(0, FHeader->Thickness());
    }
    return smallest.expandedTo({1, 1});
}

void TDockHostSite::KeepSmallestSize(const TDockHostSite *child)
{
    if (FSiteType != TSiteType::Layout || child->parentWidget() != this)
        return;
    bool moved = false;
    for (TDockAnchorSide far : {TDockAnchorSide::Right, TDockAnchorSide::Bottom}) {
        auto *splitter = qobject_cast<TDockSplitter *>(child->AnchorSide(far));
        if (!splitter || splitter->parentWidget() != this)
            continue;
        const bool across = IsAcross(far);
        const int thickness = across ? splitter->width() : splitter->height();
        // Where the splitter may stand for the sites before it and beyond
        // it to keep their smallest sizes, and a pixel at all.
        int low = std::numeric_limits<int>::min();
        int high = std::numeric_limits<int>::max();
        int floor = low;
        int ceiling = high;
        for (const TDockHostSite *site : ChildSites()) {
            if (site->isHidden())
                continue;
            const QRect bounds = site->geometry();
            const QSize smallest = site->SmallestSize();
            const int need = across ? smallest.width() : smallest.height();
            if (site->AnchorSide(far) == splitter) {
                const int start = across ? bounds.left() : bounds.top();
                low = std::max(low, start + need);
                floor = std::max(floor, start + 1);
            } else if (site->AnchorSide(OppositeSide(far)) == splitter) {
                const int end = across ? bounds.left() + bounds.width() : bounds.top() + bounds.height();
                high = std::min(high, end - need - thickness);
                ceiling = std::min(ceiling, end - 1 - thickness);
            }
        }
        const int position = across ? splitter->x() : splitter->y();
        int wanted = position < low ? low : std::max(std::min(position, high), low);
        wanted = std::clamp(wanted, floor, std::max(floor, ceiling));
        if (wanted == position)
            continue;
        QRect bounds = splitter->geometry();
        if (across)
            bounds.moveLeft(wanted);
        else
            bounds.moveTop(wanted);
        splitter->SetDockGeometry(bounds);
        moved = true;
    }
    if (moved)
        AlignControls(false);
}

bool TDockHostSite::DockInPlaceOf(TDockHostSite *site, const QList<TDockHostSite *> &over, const QRect &place,
                                  TDockAnchorSide side, int thickness)
{
    if (FSiteType != TSiteType::Layout || over.isEmpty() || UpdatingLayout())
        return false;
    const TDockAnchorSide far = OppositeSide(side);
    const TDockAnchorSide low = IsAcross(side) ? TDockAnchorSide::Top : TDockAnchorSide::Left;
    const TDockAnchorSide high = OppositeSide(low);
    const int line = EdgeOfSide(place, side);
    // The neighbours end together on the far side and reach beyond the
    // place's side, so that each keeps a part on that side.
    QWidget *farAnchor = over.first()->AnchorSide(far);
    int from = std::numeric_limits<int>::max();
    int to = std::numeric_limits<int>::min();
    QWidget *fromAnchor = nullptr;
    QWidget *toAnchor = nullptr;
    for (TDockHostSite *neighbour : over) {
        const QRect bounds = neighbour->geometry();
        if (neighbour->parentWidget() != this || neighbour->AnchorSide(far) != farAnchor)
            return false;
        if (EdgeOfSide(bounds, low) < from) {
            from = EdgeOfSide(bounds, low);
            fromAnchor = neighbour->AnchorSide(low);
        }
        if (EdgeOfSide(bounds, high) > to) {
            to = EdgeOfSide(bounds, high);
            toAnchor = neighbour->AnchorSide(high);
        }
    }
    // Everything between them that ends where they end moves its far side to
    // the new splitter: the neighbours and the splitters across them.
    const int farEdge = farAnchor ? EdgeOfSide(farAnchor->geometry(), side) : EdgeOfSide(rect(), far);
    // (Left or top: towards the smaller coordinates.)
    const bool descending = side == TDockAnchorSide::Left || side == TDockAnchorSide::Top;
    // Where the splitter may go at most towards the far side for a
    // neighbour to keep so much, and the tighter of two such bounds.
    const auto bound = [&](int nearEdge, int keep) {
        return descending ? nearEdge + keep : nearEdge - keep - thickness;
    };
    const auto tighter = [descending](int a, int b) { return descending ? std::max(a, b) : std::min(a, b); };
    QList<QWidget *> column;
    // So that each neighbour keeps its smallest size, and a pixel at all.
    int limit = descending ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    int bare = limit;
    for (QObject *child : children()) {
        auto *anchored = dynamic_cast<TDockAnchoredControl *>(child);
        auto *widget = qobject_cast<QWidget *>(child);
        if (!anchored || !widget || widget->isHidden() || anchored->AnchorSide(far) != farAnchor)
            continue;
        auto *splitter = qobject_cast<TDockSplitter *>(widget);
        if (splitter && splitter->IsVertical() == IsAcross(side))
            continue;
        const QRect bounds = widget->geometry();
        if (EdgeOfSide(bounds, low) < from || EdgeOfSide(bounds, high) > to)
            continue;
        if (!splitter) {
            if (!IsBeyond(EdgeOfSide(bounds, side), line, side))
                return false;
            const QSize smallest = static_cast<TDockHostSite *>(widget)->SmallestSize();
            const int edge = EdgeOfSide(bounds, side);
            limit = tighter(limit, bound(edge, IsAcross(side) ? smallest.width() : smallest.height()));
            bare = tighter(bare, bound(edge, 1));
        }
        column << widget;
    }
    // The splitter where the old one stood, as far as the neighbours keep
    // their smallest sizes; the site's own smallest size comes first.
    const QSize smallest = site->SmallestSize();
    const int need = IsAcross(side) ? smallest.width() : smallest.height();
    const int own = descending ? farEdge - thickness - need : farEdge + need;
    int position = tighter(descending ? line - thickness : line, limit);
    position = descending ? std::min(position, own) : std::max(position, own);
    if (tighter(position, bare) != position)
        return false;

    BeginUpdateLayout();
    TDockSplitter *splitter = DockMaster->CreateSplitter();
    splitter->SetResizeAnchor(IsAcross(side) ? TDockAnchorSide::Left : TDockAnchorSide::Top);
    splitter->setParent(this);
    AddCleanControl(site);
    splitter->show();
    for (QWidget *widget : std::as_const(column))
        dynamic_cast<TDockAnchoredControl *>(widget)->SetAnchorSide(far, splitter);
    site->SetAnchorSide(side, splitter);
    site->SetAnchorSide(far, farAnchor);
    for (TDockAnchoredControl *anchored : {static_cast<TDockAnchoredControl *>(site),
                                           static_cast<TDockAnchoredControl *>(splitter)}) {
        anchored->SetAnchorSide(low, fromAnchor);
        anchored->SetAnchorSide(high, toAnchor);
    }
    splitter->SetDockGeometry(IsAcross(side) ? QRect(position, from, thickness, to - from)
                                             : QRect(from, position, to - from, thickness));
    EndUpdateLayout();
    return true;
}
