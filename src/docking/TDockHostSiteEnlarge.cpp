// Enlarging a site at one side inside its layout: at the expense of the
// neighbour beyond that side, either by moving the ends of two splitters or
// by turning a splitter round the corner. Every change keeps the layout
// covered without gaps: anchors change, the layout engine places.
#include "docking/TDockHostSite.h"

#include "docking/TDockMaster.h"
#include "docking/TDockSplitter.h"

namespace {

// Gives null both for a widget that is not an anchored control and for a side with no anchor.
QWidget *AnchorOf(const QObject *widget, TDockAnchorSide side)
{
    const auto *anchored = dynamic_cast<const TDockAnchoredControl *>(widget);
    return anchored ? anchored->AnchorSide(side) : nullptr;
}

// Also null when the anchor is a site rather than a splitter, so callers reject both cases alike.
TDockSplitter *SplitterOn(const QObject *widget, TDockAnchorSide side)
{
    return qobject_cast<TDockSplitter *>(AnchorOf(widget, side));
}

// Does nothing for a widget that is not an anchored control.
void SetAnchor(QObject *widget, TDockAnchorSide side, QWidget *target)
{
    if (auto *anchored = dynamic_cast<TDockAnchoredControl *>(widget))
        anchored->SetAnchorSide(side, target);
}

// The coordinate of one edge: top and left where the widget begins, right
// and bottom where the next pixel after it is.
int Edge(const QWidget *widget, TDockAnchorSide side)
{
    const QRect r = widget->geometry();
    switch (side) {
    case TDockAnchorSide::Top:
        return r.top();
    case TDockAnchorSide::Left:
        return r.left();
    case TDockAnchorSide::Right:
        return r.left() + r.width();
    case TDockAnchorSide::Bottom:
        return r.top() + r.height();
    }
    // Reached only for a value outside the four enumerators.
    return 0;
}

bool IsHorizontalSide(TDockAnchorSide side)
{
    return side == TDockAnchorSide::Left || side == TDockAnchorSide::Right;
}

// The shown sites and splitters of a layout site.
QList<QWidget *> LayoutChildren(const QWidget *parent)
{
    QList<QWidget *> widgets;
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Hidden widgets and widgets without anchors are skipped, so they never block a change and
        // are never re-anchored.
        if (widget && !widget->isHidden() && dynamic_cast<TDockAnchoredControl *>(widget))
            widgets.append(widget);
    }
    return widgets;
}

} // namespace

TDockHostSite *TDockHostSite::LayoutParent() const
{
    auto *parentSite = qobject_cast<TDockHostSite *>(parentWidget());
    // Null for a site without a parent or inside a site of another type, so both enlarge paths
    // fail there.
    return parentSite && parentSite->SiteType() == TSiteType::Layout ? parentSite : nullptr;
}

bool TDockHostSite::EnlargeSide(TDockAnchorSide side, bool onlyCheck)
{
    // Each way is tried in turn and the first that succeeds wins; with onlyCheck set, this only
    // reports whether any of them would work and no anchor changes.
    const TDockAnchorSide clockwise = ClockwiseSide(side);
    return EnlargeSideResizeTwoSplitters(side, clockwise, onlyCheck)
           || EnlargeSideResizeTwoSplitters(side, OppositeSide(clockwise), onlyCheck)
           || EnlargeSideRotateSplitter(side, onlyCheck);
}

bool TDockHostSite::EnlargeSideResizeTwoSplitters(TDockAnchorSide shrinkSide, TDockAnchorSide enlargeSide,
                                                  bool onlyCheck)
{
    TDockHostSite *parentSite = LayoutParent();
    if (!parentSite)
        return false;
    TDockSplitter *shrinkSplitter = SplitterOn(this, shrinkSide);
    if (!shrinkSplitter)
        return false;
    // The second splitter must stand on one of the two sides next to shrinkSide, not on shrinkSide
    // or its opposite.
    if (enlargeSide != ClockwiseSide(shrinkSide) && enlargeSide != OppositeSide(ClockwiseSide(shrinkSide)))
        return false;
    TDockSplitter *enlargeSplitter = SplitterOn(this, enlargeSide);
    if (!enlargeSplitter)
        return false;
    const TDockAnchorSide keptSide = OppositeSide(enlargeSide);
    QWidget *keptAnchor = AnchorOf(this, keptSide);
    // The kept side may be unanchored or anchored to a splitter, but not to a site.
    if (keptAnchor && !qobject_cast<TDockSplitter *>(keptAnchor))
        return false;
    // The shrink splitter has to end where this site ends on the kept side; otherwise cutting it
    // short would also cut off other sites along it.
    if (AnchorOf(shrinkSplitter, keptSide) != keptAnchor)
        return false;
    QWidget *shrinkControl = nullptr;
    for (QWidget *child : LayoutChildren(parentSite)) {
        // The neighbour is the first site across the shrink splitter that ends at the same kept
        // anchor.
        if (child != this && AnchorOf(child, OppositeSide(shrinkSide)) == shrinkSplitter
            && AnchorOf(child, keptSide) == keptAnchor) {
            shrinkControl = child;
            break;
        }
    }
    if (!shrinkControl)
        return false;
    // The neighbour must reach past the enlarge splitter, or it would be
    // left without width.
    const int beyond = Edge(shrinkControl, enlargeSide) - Edge(enlargeSplitter, enlargeSide);
    // With enlargeSide Bottom, a splitter bottom at 200 and a neighbour bottom at 300 give beyond
    // = 100 > 0, so the neighbour keeps 100 pixels below the splitter; for Top or Left the sign is
    // reversed.
    const bool reaches = (enlargeSide == TDockAnchorSide::Top || enlargeSide == TDockAnchorSide::Left) ? beyond < 0
                                                                                                      : beyond > 0;
    if (!reaches)
        return false;
    if (onlyCheck)
        return true;
    // The four anchor changes are made between these calls, so the layout is computed only once
    // all of them are in place.
    parentSite->BeginUpdateLayout();
    // This site and the enlarge splitter now reach the neighbour's far anchor, while the shrink
    // splitter and the neighbour start at the enlarge splitter, so the neighbour keeps only its
    // part beyond it.
    QWidget *far = AnchorOf(shrinkControl, shrinkSide);
    SetAnchor(enlargeSplitter, shrinkSide, far);
    SetAnchor(this, shrinkSide, far);
    SetAnchor(shrinkSplitter, keptSide, enlargeSplitter);
    SetAnchor(shrinkControl, keptSide, enlargeSplitter);
    parentSite->EndUpdateLayout();
    return true;
}

bool TDockHostSite::EnlargeSideRotateSplitter(TDockAnchorSide side, bool onlyCheck)
{
    TDockHostSite *parentSite = LayoutParent();
    if (!parentSite)
        return false;
    const TDockAnchorSide clockwise = ClockwiseSide(side);
    const TDockAnchorSide counter = OppositeSide(clockwise);
    const TDockAnchorSide back = OppositeSide(side);
    TDockSplitter *splitter = SplitterOn(this, side);
    TDockSplitter *clockwiseSplitter = SplitterOn(this, clockwise);
    TDockSplitter *counterSplitter = SplitterOn(this, counter);
    if (!splitter || !clockwiseSplitter || !counterSplitter)
        return false;
    // Both side splitters must end at the splitter on the enlarged side, so that all three meet at
    // this site's corners.
    if (AnchorOf(clockwiseSplitter, side) != splitter || AnchorOf(counterSplitter, side) != splitter)
        return false;
    // Without a dock master, one pixel is used as the splitter thickness.
    const int thickness = DockMaster ? DockMaster->SplitterWidth() : 1;
    const bool across = IsHorizontalSide(side);
    // Along the site: where the site begins and ends across the side.
    const int from = across ? y() : x();
    const int to = across ? y() + height() : x() + width();
    const QList<QWidget *> children = LayoutChildren(parentSite);
    TDockSplitter *rotate = nullptr;
    for (QWidget *child : children) {
        auto *candidate = qobject_cast<TDockSplitter *>(child);
        if (!candidate || AnchorOf(candidate, back) != splitter)
            continue;
        const int at = across ? candidate->y() : candidate->x();
        // A candidate counts when it starts at the splitter between one thickness before the
        // site's start and the site's end.
        if (at < from - thickness || at > to)
            continue;
        // Two candidates make the choice ambiguous, so nothing changes.
        if (rotate)
            return false;
        rotate = candidate;
    }
    if (!rotate)
        return false;
    for (QWidget *child : children) {
        bool onRotate = false;
        for (TDockAnchorSide anchor : DockAnchorSides)
            onRotate = onRotate || AnchorOf(child, anchor) == rotate;
        const int begin = across ? child->y() : child->x();
        const int end = across ? child->y() + child->height() : child->x() + child->width();
        // A child anchored to the rotated splitter that lies wholly within the site's span,
        // widened by one thickness at each end, makes the rotation fail.
        if (onRotate && begin > from - thickness && end < to + thickness)
            return false;
    }
    if (onlyCheck)
        return true;

    parentSite->BeginUpdateLayout();
    // The site's old bounds are taken before any change and later decide which children follow the
    // rotated splitter.
    const QRect site = geometry();
    QWidget *far = AnchorOf(rotate, side);
    // The site and its two side splitters now reach the anchor beyond the rotated splitter.
    SetAnchor(clockwiseSplitter, side, far);
    SetAnchor(counterSplitter, side, far);
    SetAnchor(this, side, far);
    for (QWidget *child : children) {
        if (child == rotate)
            continue;
        // Children held by the rotated splitter on a crosswise side move to the side splitters,
        // clockwise ones to counterSplitter and counter ones to clockwiseSplitter.
        if (AnchorOf(child, clockwise) == rotate)
            SetAnchor(child, clockwise, counterSplitter);
        if (AnchorOf(child, counter) == rotate)
            SetAnchor(child, counter, clockwiseSplitter);
    }
    // The rotated splitter continues the splitter beyond the far corner.
    SetAnchor(rotate, side, nullptr);
    // The old anchors are cleared before new ones are set, so the rotated splitter ends up
    // anchored only along the line of the splitter.
    SetAnchor(rotate, back, nullptr);
    rotate->SetResizeAnchor(side);
    SetAnchor(rotate, counter, AnchorOf(splitter, counter));
    SetAnchor(rotate, clockwise, counterSplitter);
    const QRect line = splitter->geometry();
    // A provisional geometry on the splitter's line at its thickness; EndUpdateLayout places it
    // from its anchors.
    rotate->setGeometry(across ? QRect(line.x(), line.y(), thickness, line.height())
                               : QRect(line.x(), line.y(), line.width(), thickness));
    // The old splitter now begins at clockwiseSplitter, and the rotated one covers its other end
    // up to counterSplitter.
    SetAnchor(splitter, counter, clockwiseSplitter);
    for (QWidget *child : children) {
        if (child == rotate || child == splitter || child == this || child == clockwiseSplitter
            || child == counterSplitter)
            continue;
        bool onSiteSide = false;
        switch (side) {
        case TDockAnchorSide::Left:
            // Which side counts depends on the enlarged side, comparing the child's position with
            // the site's old top or left.
            onSiteSide = child->y() >= site.y();
            break;
        case TDockAnchorSide::Right:
            onSiteSide = child->y() <= site.y();
            break;
        case TDockAnchorSide::Top:
            onSiteSide = child->x() <= site.x();
            break;
        case TDockAnchorSide::Bottom:
            onSiteSide = child->x() >= site.x();
            break;
        }
        if (!onSiteSide)
            continue;
        // Children on that side that leaned on the old splitter lean on the rotated one instead,
        // checking the back side before the enlarged side.
        if (AnchorOf(child, back) == splitter)
            SetAnchor(child, back, rotate);
        else if (AnchorOf(child, side) == splitter)
            SetAnchor(child, side, rotate);
    }
    parentSite->EndUpdateLayout();
    return true;
}
