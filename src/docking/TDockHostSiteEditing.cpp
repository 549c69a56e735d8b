// Editing a layout in place: taking a site out and closing the gap its
// splitters leave, collapsing levels that became superfluous, merging a
// nested layout into its parent and undocking a site into a window.
#include "docking/TDockHostSite.h"

#include "docking/TDockHeader.h"
#include "docking/TDockManager.h"
#include "docking/TDockMaster.h"
#include "docking/TDockPage.h"
#include "docking/TDockPageControl.h"
#include "docking/TDockSplitter.h"

#include <algorithm>

namespace {

// From the site's border on the side to the far edge of the splitter.
int ExtentTo(const QWidget &site, const QWidget &splitter, TDockAnchorSide side)
{
    // The room the control and its splitter take at that side. For example, with side Right, a
    // site width of 800 and the splitter at x=596, the result is 204. For Top or Left it is the
    // splitter's far edge, for instance y=196 plus a height of 4, giving 200.
    switch (side) {
    case TDockAnchorSide::Top:
        return splitter.y() + splitter.height();
    case TDockAnchorSide::Left:
        return splitter.x() + splitter.width();
    case TDockAnchorSide::Right:
        return site.width() - splitter.x();
    default:
        return site.height() - splitter.y();
    }
}

} // namespace

// First the control may give back the room it grew the window by. If only one site then remains,
// the layout collapses, even after a give-back. Otherwise, a give-back has already reanchored the
// neighbours; if there was none, the planned leaving is applied.
void TDockHostSite::RemoveControlFromLayout(TDockHostSite *control)
{
    if (FSiteType != TSiteType::Layout)
        throw EDockMasterError(QStringLiteral("TDockHostSite.RemoveControlFromLayout inconsistency"));
    const bool givenBack = GiveBackOuterSide(control);
    // From now on the control no longer counts as having grown this layout's window.
    control->FGrewWindowOf = nullptr;
    TDockHostSite *remaining = nullptr;
    if (IsOneSiteLayout(&remaining)) {
        control->ClearAnchorSides();
        ConvertToOneControlType(remaining);
        return;
    }
    if (givenBack)
        return;
    // The planned anchor moves are applied first, then the moved splitter is placed, and then the
    // freed splitter is deleted. When no splitter was freed, Deleted is null and deleting it does
    // nothing.
    const TLeaving leaving = PlanLeaving(control);
    for (const TLeaving::TMove &move : leaving.Moves)
        dynamic_cast<TDockAnchoredControl *>(move.Child)->SetAnchorSide(move.Side, move.Target);
    if (leaving.Moved)
        leaving.Moved->setGeometry(leaving.MovedBounds);
    delete leaving.Deleted;
    control->ClearAnchorSides();
}

// A planned move for that child and side overrides its current anchor. A child that is not
// anchored reports no anchor.
QWidget *TDockHostSite::TLeaving::AnchorOf(const QWidget *child, TDockAnchorSide side) const
{
    for (const TMove &move : Moves) {
        if (move.Child == child && move.Side == side)
            return move.Target;
    }
    const auto *anchored = dynamic_cast<const TDockAnchoredControl *>(child);
    return anchored ? anchored->AnchorSide(side) : nullptr;
}

// Each side is tried in turn, looking at the splitter on the control's opposite side. If no other
// child lies on the control's side of that splitter, the children beyond it take over the
// control's anchor. For example, C's Right is S and D's Left is S, so D's Left becomes C's Left
// and S goes. The first side that works wins.
TDockHostSite::TLeaving TDockHostSite::PlanLeaving(const TDockHostSite *control) const
{
    TLeaving leaving;
    leaving.Control = control;
    const auto othersOnSide = [this, control](const QWidget *splitter, TDockAnchorSide side) {
        for (QObject *child : children()) {
            auto *anchored = dynamic_cast<TDockAnchoredControl *>(child);
            if (child != control && anchored && anchored->AnchorSide(side) == splitter)
                return true;
        }
        return false;
    };
    int around = 0;
    for (TDockAnchorSide side : DockAnchorSides) {
        auto *splitter = qobject_cast<TDockSplitter *>(control->AnchorSide(OppositeSide(side)));
        // Only splitters of this layout count.
        if (!splitter || splitter->parentWidget() != this)
            continue;
        ++around;
        // The splitter is shared on the control's side, so removing it would leave that other
        // child unanchored.
        if (othersOnSide(splitter, OppositeSide(side)))
            continue;
        // The neighbours beyond the splitter grow over the control's place.
        for (QObject *child : children()) {
            auto *anchored = dynamic_cast<TDockAnchoredControl *>(child);
            if (anchored && child != control && anchored->AnchorSide(side) == splitter)
                leaving.Moves.append({static_cast<QWidget *>(child), side, control->AnchorSide(side)});
        }
        leaving.Deleted = splitter;
        return leaving;
    }
    // All four sides are splitters of this layout, and none can be removed alone: the pinwheel
    // case. With fewer than four, the plan stays empty.
    if (around == 4)
        PlanSpiralLeaving(leaving);
    return leaving;
}

std::optional<TDockAnchorSide> TDockHostSite::OuterSideGivenBack(const TDockHostSite *control) const
{
    // Docked at the outer side of this layout where the layout meets the
    // border of the window it sits directly in, the control grew that
    // window; leaving, it gives the window back its own room.
    const QWidget *outer = parentWidget();
    if (!DockMaster->IsCustomSite(outer))
        return std::nullopt;
    const bool customSite = !qobject_cast<const TDockHostSite *>(outer);
    // In a window that is not a host site, any side may qualify. Inside a host site, only the side
    // at which this control recorded growing this layout can.
    for (TDockAnchorSide side : DockAnchorSides) {
        if (!customSite && (control->FGrewWindowOf != this || control->FGrewWindowAt != side))
            continue;
        const TDockAnchorSide far = OppositeSide(side);
        auto *splitter = qobject_cast<TDockSplitter *>(control->AnchorSide(far));
        if (control->AnchorSide(side) || !splitter || splitter->parentWidget() != this)
            continue;
        // The control and its splitter span the layout, and nothing else
        // lies on the control's side of that splitter.
        const TDockAnchorSide across = ClockwiseSide(side);
        bool alone = !control->AnchorSide(across) && !control->AnchorSide(OppositeSide(across))
                     && !splitter->AnchorSide(across) && !splitter->AnchorSide(OppositeSide(across));
        for (QObject *child : children()) {
            auto *anchored = dynamic_cast<TDockAnchoredControl *>(child);
            // Only the control may lie on its side of the splitter.
            alone = alone && (child == control || !anchored || anchored->AnchorSide(far) != splitter);
        }
        if (alone && CanGrowWithParent(AlignOfSide(side)))
            return side;
    }
    return std::nullopt;
}

bool TDockHostSite::GiveBackOuterSide(TDockHostSite *control)
{
    // The window gets its room and its splitter back, and the rest keeps
    // its place on the screen.
    const std::optional<TDockAnchorSide> side = OuterSideGivenBack(control);
    if (!side)
        return false;
    // The cast holds, because OuterSideGivenBack only returns a side whose far anchor is a
    // splitter of this layout. For example, a splitter at x=200 with a width of 4 on side Left
    // shrinks both by 204.
    auto *splitter = static_cast<TDockSplitter *>(control->AnchorSide(OppositeSide(*side)));
    GrowWithParent(AlignOfSide(*side), -ExtentTo(*this, *splitter, *side));
    NoteWindowSize();
    // Children that lay on the splitter now lie on the layout border again.
    for (QObject *child : children()) {
        auto *anchored = dynamic_cast<TDockAnchoredControl *>(child);
        if (anchored && anchored->AnchorSide(*side) == splitter)
            anchored->SetAnchorSide(*side, nullptr);
    }
    delete splitter;
    control->ClearAnchorSides();
    return true;
}

// Precondition: all four of the control's anchors are splitters, which PlanLeaving checked.
void TDockHostSite::PlanSpiralLeaving(TLeaving &leaving) const
{
    // Four sites around the control like the blades of a pinwheel: the two
    // splitters of the narrower direction become one, in their middle.
    const TDockHostSite *control = leaving.Control;
    auto splitterOn = [control](TDockAnchorSide side) {
        return static_cast<TDockSplitter *>(control->AnchorSide(side));
    };
    TDockSplitter *left = splitterOn(TDockAnchorSide::Left);
    TDockSplitter *right = splitterOn(TDockAnchorSide::Right);
    TDockSplitter *top = splitterOn(TDockAnchorSide::Top);
    TDockSplitter *bottom = splitterOn(TDockAnchorSide::Bottom);
    // With left at x=100, right at x=180, top at y=50 and bottom at y=400, the gaps are 80 and
    // 350. The result is sideways, so the two vertical splitters become one.
    const bool sideways = right->x() - left->x() < bottom->y() - top->y();
    TDockSplitter *kept = sideways ? left : top;
    TDockSplitter *deleted = sideways ? right : bottom;
    const QList<TDockSplitter *> ring{left, right, top, bottom};
    for (QObject *child : children()) {
        auto *anchored = dynamic_cast<TDockAnchoredControl *>(child);
        if (!anchored || child == control || child == kept)
            continue;
        for (TDockAnchorSide side : DockAnchorSides) {
            if (anchored->AnchorSide(side) == deleted)
                leaving.Moves.append({static_cast<QWidget *>(child), side, kept});
        }
    }
    // The kept splitter ended at one of the ring; it now reaches as far as
    // the deleted one did at that end.
    for (TDockAnchorSide side : DockAnchorSides) {
        // An end of the kept splitter that rested on another ring splitter takes the deleted
        // splitter's anchor at that end, unless that anchor is the kept splitter itself.
        if (ring.contains(kept->AnchorSide(side)) && deleted->AnchorSide(side) != kept)
            leaving.Moves.append({kept, side, deleted->AnchorSide(side)});
    }
    QRect bounds = kept->geometry();
    // The kept splitter moves to the middle of the two; x of 100 and 300 gives 200.
    if (sideways)
        bounds.moveLeft((kept->x() + deleted->x()) / 2);
    else
        bounds.moveTop((kept->y() + deleted->y()) / 2);
    leaving.Moved = kept;
    leaving.MovedBounds = bounds;
    leaving.Deleted = deleted;
}

// The remaining site's bounds are used after the splitters go. A top-level window moves and
// shrinks to that site's area on the screen; a nested one shrinks with its custom dock site. The
// site is then queued, so that simplifying it later lifts the remaining site's content up.
void TDockHostSite::ConvertToOneControlType(TDockHostSite *remaining)
{
    BeginUpdateLayout();
    const QObjectList children = this->children();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (auto *splitter = qobject_cast<TDockSplitter *>(*it))
            delete splitter;
        else if (auto *site = qobject_cast<TDockHostSite *>(*it))
            site->ClearAnchorSides();
    }
    if (!parentWidget()) {
        const QRect inner = remaining->geometry();
        setGeometry(QRect(mapToGlobal(inner.topLeft()), inner.size()));
    } else {
        ShrinkParentTo(remaining);
    }
    NoteWindowSize();
    FSiteType = TSiteType::OneControl;
    remaining->SetDockAlign(TDockAlign::Client);
    UpdateHeaderShowing();
    UpdateHeaderAlign();
    DockMaster->NeedSimplify(this);
    EndUpdateLayout();
}

// A one-control site whose content is a site is lifted. One with no content at all is freed.
// Layout and empty sites are left as they are.
void TDockHostSite::Simplify()
{
    if (FSiteType == TSiteType::Pages) {
        SimplifyPages();
        return;
    }
    if (FSiteType != TSiteType::OneControl)
        return;
    QWidget *control = GetOneControl();
    if (qobject_cast<TDockHostSite *>(control))
        SimplifyOneControl();
    else if (!control)
        DockMaster->NeedFree(this);
}

// Qt hides a widget when its parent changes, so each widget's visibility is read before the move
// and restored after it. The child's header stays behind with the child. The flag on both sites
// keeps the moves from counting as layout changes.
void TDockHostSite::SimplifyOneControl()
{
    TDockHostSite *child = nullptr;
    if (FSiteType != TSiteType::OneControl || !IsOneSiteLayout(&child))
        return;
    BeginUpdateLayout();
    FHandingOver = true;
    child->FHandingOver = true;
    FSiteType = child->FSiteType;
    FHeader->SetHeaderPosition(child->FHeader->HeaderPosition());
    // The inner site's content moves up a level; the inner site goes.
    const QObjectList moved = child->children();
    for (QObject *object : moved) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget || object == child->FHeader)
            continue;
        const bool visible = !widget->isHidden();
        widget->setParent(this);
        widget->setVisible(visible);
    }
    child->FSiteType = TSiteType::None;
    child->FHandingOver = false;
    FHandingOver = false;
    DockMaster->NeedFree(child);
    UpdateHeaderShowing();
    UpdateDockCaption();
    EndUpdateLayout();
}

// Pages are removed from the last index down, so the indexes not yet visited stay valid. With two
// or more pages left, the site stays a pages site.
void TDockHostSite::SimplifyPages()
{
    TDockPageControl *pages = Pages();
    if (FSiteType != TSiteType::Pages || !pages)
        return;
    // Pages whose site went elsewhere go first.
    for (int index = pages->PageCount() - 1; index >= 0; --index) {
        if (!pages->DockPages(index) || !pages->DockPages(index)->GetSite())
            delete pages->widget(index);
    }
    if (pages->PageCount() > 1)
        return;
    BeginUpdateLayout();
    // The last page's site takes the page control's area, and then SimplifyOneControl lifts its
    // content up into this site.
    if (pages->PageCount() == 1) {
        // The last page's site takes the page control's place, then its
        // content moves up into this site.
        TDockHostSite *child = pages->DockPages(0)->GetSite();
        FHandingOver = true;
        child->setParent(this);
        child->SetDockAlign(TDockAlign::Client);
        child->setGeometry(pages->geometry());
        child->show();
        delete pages;
        FHandingOver = false;
        FSiteType = TSiteType::OneControl;
        UpdateHeaderShowing();
        SimplifyOneControl();
    } else {
        FHandingOver = true;
        delete pages;
        FHandingOver = false;
        // With no pages left, the site becomes empty and is queued for another simplification
        // pass.
        FSiteType = TSiteType::None;
        DockMaster->NeedSimplify(this);
    }
    UpdateDockCaption();
    EndUpdateLayout();
}

// Only a layout nested directly in another layout can be merged.
bool TDockHostSite::CanMerge() const
{
    auto *parentSite = qobject_cast<TDockHostSite *>(parentWidget());
    return FSiteType == TSiteType::Layout && parentSite && parentSite->SiteType() == TSiteType::Layout;
}

// Every anchored child other than the header moves into the parent layout, shifted by this site's
// position. A side with no anchor, where the child lay on this layout's border, takes this site's
// own anchor in the parent. This site is then emptied, detached and freed.
void TDockHostSite::Merge()
{
    if (!CanMerge())
        throw EDockMasterError(QString());
    auto *parentSite = static_cast<TDockHostSite *>(parentWidget());
    parentSite->BeginUpdateLayout();
    parentSite->FHandingOver = true;
    FHandingOver = true;
    const QPoint offset = pos();
    const QObjectList moved = children();
    for (QObject *object : moved) {
        auto *widget = qobject_cast<QWidget *>(object);
        auto *anchored = dynamic_cast<TDockAnchoredControl *>(object);
        if (!widget || !anchored || object == FHeader)
            continue;
        for (TDockAnchorSide side : DockAnchorSides) {
            if (!anchored->AnchorSide(side))
                anchored->SetAnchorSide(side, AnchorSide(side));
        }
        widget->setParent(parentSite);
        widget->setGeometry(widget->geometry().translated(offset));
        widget->show();
    }
    FSiteType = TSiteType::None;
    setParent(nullptr);
    FHandingOver = false;
    parentSite->FHandingOver = false;
    DockMaster->NeedFree(this);
    parentSite->EndUpdateLayout();
}

bool TDockHostSite::CanUndock() const
{
    return parentWidget() != nullptr;
}

// The screen rect is read before setParent, because afterwards the position would be taken
// relative to the screen instead of the old parent.
void TDockHostSite::Undock()
{
    if (!CanUndock())
        return;
    const QRect screen(mapToGlobal(QPoint(0, 0)), size());
    setParent(nullptr);
    setGeometry(screen);
    show();
}

// Recorded only when the top-level window is a host site.
void TDockHostSite::NoteWindowSize()
{
    if (auto *outer = qobject_cast<TDockHostSite *>(window()))
        outer->FSizeByDocking = outer->size();
}

// The window's edge at the site's side moves in by what the site loses. For example, at Top an own
// height of 300 with a remaining height of 180 moves the window's top down by 120, and the site
// becomes 180 high at y=0. For any alignment other than the four sides, nothing changes.
void TDockHostSite::ShrinkParentTo(const TDockHostSite *remaining)
{
    // Docked at an edge of a custom dock site, the site and that window
    // give up what the sites that left took.
    QWidget *outer = parentWidget();
    if (!DockMaster->IsCustomSite(outer))
        return;
    const QRect own = geometry();
    QRect frame = outer->geometry();
    switch (DockAlign()) {
    case TDockAlign::Top:
        frame.setTop(frame.top() + own.height() - remaining->height());
        setGeometry(0, 0, own.width(), remaining->height());
        break;
    case TDockAlign::Bottom:
        frame.setBottom(frame.bottom() - (own.height() - remaining->height()));
        setGeometry(0, own.top(), own.width(), remaining->height());
        break;
    case TDockAlign::Left:
        frame.setLeft(frame.left() + own.width() - remaining->width());
        setGeometry(0, 0, remaining->width(), own.height());
        break;
    case TDockAlign::Right:
        frame.setRight(frame.right() - (own.width() - remaining->width()));
        setGeometry(own.left(), 0, remaining->width(), own.height());
        break;
    default:
        return;
    }
    outer->setGeometry(frame);
    if (TDockManager *manager = TDockManager::Of(outer))
        manager->ChildSizeChanged();
}
