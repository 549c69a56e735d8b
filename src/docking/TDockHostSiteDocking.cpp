// Docking onto a host site: a first control, a second one beside or as a
// tab, further sites beside a sibling or at the outer side of the whole
// layout, and further pages.
#include "docking/TDockHostSite.h"

#include "docking/TDockHeader.h"
#include "docking/TDockManager.h"
#include "docking/TDockMaster.h"
#include "docking/TDockPage.h"
#include "docking/TDockPageControl.h"
#include "docking/TDockSplitter.h"

#include <algorithm>

namespace {

// Each inconsistency check below ends here by throwing EDockMasterError, so nothing after a failed
// check runs; ExecuteDock and DockAnotherControl end their layout update in a catch before the
// error leaves them.
[[noreturn]] void Inconsistency(const QString &text)
{
    throw EDockMasterError(text);
}

} // namespace

// A host site passes through unchanged. Any other control is wrapped into a new site from
// DockMaster, sized like the control, and becomes that site's only content, through
// DockFirstControl.
TDockHostSite *TDockHostSite::MakeSite(QWidget *control)
{
    if (auto *site = qobject_cast<TDockHostSite *>(control))
        return site;
    TDockHostSite *site = DockMaster->CreateSite();
    site->resize(control->size());
    site->DockFirstControl(control);
    return site;
}

// The control is given no anchors and no alignment, so it starts unplaced; callers set its anchors
// and geometry afterwards.
void TDockHostSite::AddCleanControl(QWidget *control)
{
    control->setParent(this);
    if (auto *anchored = dynamic_cast<TDockAnchoredControl *>(control)) {
        anchored->ClearAnchorSides();
        anchored->SetDockAlign(TDockAlign::None);
    }
    control->show();
}

// Vertical splitters move only by dx and horizontal ones only by dy. When a layout grows by 40 at
// its left, a vertical splitter at x=100 goes to x=140, so it stays at the same place on the
// screen while the frame's left edge moves out by 40.
void TDockHostSite::MoveSplitters(int dx, int dy)
{
    for (TDockSplitter *splitter : ChildSplitters())
        splitter->setGeometry(splitter->geometry().translated(splitter->IsVertical() ? dx : 0,
                                                              splitter->IsVertical() ? 0 : dy));
}

// Returns false and changes nothing while a layout update is running, which stops a drop from
// re-entering, or when there is no control or no DockMaster. The whole drop runs inside one update
// bracket, so the catch below must end it before rethrowing.
bool TDockHostSite::ExecuteDock(QWidget *newControl, QWidget *dropOnControl, TDockAlign align)
{
    if (UpdatingLayout() || !newControl || !DockMaster)
        return false;
    BeginUpdateLayout();
    bool result = false;
    try {
        // Queued simplifications are carried out before the site types below are read.
        DockMaster->SimplifyPendingLayouts();
        // Out of wherever it was: its old parent closes the gap it leaves.
        TDockPageControl *pages = Pages();
        // Moving a tab within its own row. For example, with from=1 and the drop on page 3, to is
        // first 3 and then 2, because taking page 1 out moves the later pages down by one. Without
        // a drop-on page, the tab goes to the last index.
        if (align == TDockAlign::Client && pages && newControl->parentWidget()
            && pages->IndexOfPage(qobject_cast<TDockPage *>(newControl->parentWidget())) >= 0) {
            // A tab dropped on its own tab row only moves.
            const int from = pages->IndexOfPage(static_cast<TDockPage *>(newControl->parentWidget()));
            auto *before = qobject_cast<TDockPage *>(dropOnControl);
            int to = before ? pages->IndexOfPage(before) : pages->PageCount() - 1;
            if (before && to > from)
                --to;
            pages->MovePage(from, to);
            pages->setCurrentIndex(to);
            // This early return skips the normal end of the method, so the update bracket is
            // closed here.
            EndUpdateLayout();
            return true;
        }
        // A control that already belongs to this one-control or pages site keeps its parent. Only
        // a child of this layout is taken out here.
        if (newControl->parentWidget() && newControl->parentWidget() != this) {
            newControl->setParent(nullptr);
        } else if (newControl->parentWidget() == this && FSiteType == TSiteType::Layout) {
            // This layout is being updated: its children take the places
            // the leaving gives them now, as the drop's plan has them.
            newControl->setParent(nullptr);
            // Without scaling, the children's current bounds become the reference before the new
            // site is planned against them.
            AlignControls(false);
        }
        // Any drop-on control makes the drop an inside one, even when it is this site itself.
        const bool inside = dropOnControl != nullptr;
        const bool single = FSiteType == TSiteType::OneControl || FSiteType == TSiteType::Pages;
        // An empty site takes the control as its only content, whatever the alignment.
        if (FSiteType == TSiteType::None) {
            result = DockFirstControl(newControl);
        } else if (align == TDockAlign::Client) {
            // This site may itself be the content of a page in an outer page control; outerSite is
            // the site that holds that page control.
            auto *page = qobject_cast<TDockPage *>(parentWidget());
            TDockPageControl *outer = page ? page->PageControl() : nullptr;
            auto *outerSite = outer ? qobject_cast<TDockHostSite *>(outer->parentWidget()) : nullptr;
            // A pages site adds a tab. A one-control site that is a tab's content adds a tab in
            // front of the page after its own, in the outer page control. A plain one-control site
            // becomes a pages site. A layout site dropped on at Client docks nothing, so the
            // method returns false.
            if (FSiteType == TSiteType::Pages)
                result = DockAnotherPage(newControl, dropOnControl);
            else if (FSiteType == TSiteType::OneControl && outerSite)
                // The centre of a tab's content: one more tab beside it.
                result = outerSite->DockAnotherPage(newControl, outer->DockPages(outer->IndexOfPage(page) + 1));
            else if (FSiteType == TSiteType::OneControl)
                result = DockSecondPage(newControl);
        } else if (IsSideAlign(align)) {
            // A single site nested in a host site docks beside itself in that parent. A single
            // site without one becomes a layout. A layout site docks the control at its own outer
            // side, with no sibling.
            auto *parentSite = qobject_cast<TDockHostSite *>(parentWidget());
            if (single && parentSite)
                result = parentSite->DockAnotherControl(this, newControl, align, inside);
            else if (single)
                result = DockSecondControl(newControl, align, inside);
            else if (FSiteType == TSiteType::Layout)
                result = DockAnotherControl(nullptr, newControl, align, inside);
        }
    } catch (...) {
        // Restores the update count before the error goes on, so UpdatingLayout does not stay
        // true.
        EndUpdateLayout();
        throw;
    }
    EndUpdateLayout();
    return result;
}

// Precondition: the site is empty. The content fills the client area. The site type is Pages when
// the control is a page control and OneControl otherwise. A window icon on the control becomes the
// site's icon.
bool TDockHostSite::DockFirstControl(QWidget *control)
{
    if (FSiteType != TSiteType::None)
        Inconsistency(QStringLiteral("TDockHostSite.DockFirstControl inconsistency"));
    control->setParent(this);
    if (auto *anchored = dynamic_cast<TDockAnchoredControl *>(control)) {
        anchored->ClearAnchorSides();
        anchored->SetDockAlign(TDockAlign::Client);
    }
    FSiteType = qobject_cast<TDockPageControl *>(control) ? TSiteType::Pages : TSiteType::OneControl;
    control->show();
    if (!control->windowIcon().isNull())
        setWindowIcon(control->windowIcon());
    UpdateHeaderShowing();
    UpdateDockCaption();
    AlignControls();
    return true;
}

// The current content is wrapped into a site of its own, which fills this site. This site then
// becomes a layout in which that site is the sibling of the new control.
bool TDockHostSite::DockSecondControl(QWidget *control, TDockAlign align, bool inside)
{
    if (FSiteType != TSiteType::OneControl && FSiteType != TSiteType::Pages)
        Inconsistency(QStringLiteral("TDockHostSite.DockSecondControl inconsistency: not adhstOneControl"));
    if (!IsSideAlign(align))
        Inconsistency(QStringLiteral("TDockHostSite.DockSecondControl inconsistency: DockAlign=")
                      + DockEnumName(align));
    QWidget *old = GetOneControl();
    // MakeSite moves the old content out of this site; the flag keeps childEvent from treating
    // that move as a change of this layout.
    FHandingOver = true;
    FSiteType = TSiteType::Layout;
    UpdateHeaderShowing();
    TDockHostSite *oldSite = old ? MakeSite(old) : nullptr;
    FHandingOver = false;
    if (oldSite) {
        AddCleanControl(oldSite);
        // The old site must fill the whole area before AddSiteBeside reads its geometry for the
        // plan.
        oldSite->setGeometry(rect());
    }
    return DockAnotherControl(oldSite, control, align, inside);
}

// The update bracket keeps layout passes from running on a half-anchored layout until
// AddSiteBeside has set every anchor.
bool TDockHostSite::DockAnotherControl(TDockHostSite *sibling, QWidget *control, TDockAlign align, bool inside)
{
    if (FSiteType != TSiteType::Layout || !IsSideAlign(align))
        Inconsistency(QStringLiteral("TDockHostSite.DockAnotherControl inconsistency"));
    BeginUpdateLayout();
    try {
        AddSiteBeside(sibling, control, align, inside);
    } catch (...) {
        EndUpdateLayout();
        throw;
    }
    EndUpdateLayout();
    return true;
}

// The old content, wrapped into a site, becomes the first tab. The new control then goes in as a
// further tab with no drop-on page, so it is placed last.
bool TDockHostSite::DockSecondPage(QWidget *control)
{
    if (FSiteType != TSiteType::OneControl)
        Inconsistency(QStringLiteral("TDockHostSite.DockSecondPage inconsistency: not adhstOneControl"));
    QWidget *old = GetOneControl();
    FHandingOver = true;
    TDockHostSite *oldSite = old ? MakeSite(old) : nullptr;
    FHandingOver = false;
    FSiteType = TSiteType::Pages;
    TDockPageControl *pages = CreatePages();
    if (oldSite)
        pages->AddSitePage(oldSite);
    UpdateHeaderShowing();
    AlignControls();
    return DockAnotherPage(control, nullptr);
}

// Without a drop-on page the index is -1, and the new tab is placed last. The new tab becomes the
// current one.
bool TDockHostSite::DockAnotherPage(QWidget *control, QWidget *dropOnControl)
{
    TDockPageControl *pages = Pages();
    if (FSiteType != TSiteType::Pages || !pages)
        Inconsistency(QStringLiteral("TDockHostSite.DockAnotherPage inconsistency: not adhstPages"));
    TDockHostSite *site = MakeSite(control);
    auto *before = qobject_cast<TDockPage *>(dropOnControl);
    const int index = before ? pages->IndexOfPage(before) : -1;
    TDockPage *page = pages->AddSitePage(site, index);
    pages->setCurrentWidget(page);
    UpdateDockCaption();
    return true;
}

// vertical means a vertical splitter, for a Left or Right drop. main is the side the new site
// docks at, and far is its side that faces the splitter. The new site is planned and parented
// first, then the window grows, and the anchors are set last.
void TDockHostSite::AddSiteBeside(TDockHostSite *sibling, QWidget *control, TDockAlign align, bool inside)
{
    const bool vertical = IsHorizontalAlign(align);
    const TDockAnchorSide main = SideOfAlign(align);
    const TDockAnchorSide far = OppositeSide(main);
    // The sites on the border make way for a site docked at the outer side.
    const QList<QWidget *> onBorder = inside && sibling ? QList<QWidget *>() : ChildrenOnBorder(main, TLeaving());
    QList<QRect> borderBounds;
    for (const QWidget *child : onBorder)
        borderBounds << child->geometry();
    // The new site is made before planning, because the plan needs its size.
    TDockHostSite *site = MakeSite(control);
    const TBesidePlan plan
        = PlanBeside(geometry(), inside && sibling ? sibling->geometry() : QRect(), site->size(), align, inside,
                     borderBounds);
    TDockSplitter *splitter = DockMaster->CreateSplitter();
    splitter->SetResizeAnchor(vertical ? TDockAnchorSide::Left : TDockAnchorSide::Top);
    splitter->setParent(this);
    AddCleanControl(site);
    splitter->show();

    // A top-level layout grows its own frame. At Left or Top, the child coordinates shift by Grow.
    // For example, with Grow=200 a frame left of 100 becomes -100, and a splitter at x=300 moves
    // to 500, so it stays at screen x 400. Right and Bottom leave the coordinates as they are.
    if (plan.Window == this) {
        QRect frame = geometry();
        switch (align) {
        case TDockAlign::Left:
            frame.setLeft(frame.left() - plan.Grow);
            MoveSplitters(plan.Grow, 0);
            break;
        case TDockAlign::Right:
            frame.setRight(frame.right() + plan.Grow);
            break;
        case TDockAlign::Top:
            frame.setTop(frame.top() - plan.Grow);
            MoveSplitters(0, plan.Grow);
            break;
        default:
            frame.setBottom(frame.bottom() + plan.Grow);
            break;
        }
        setGeometry(frame.translated(plan.Shift));
        NoteWindowSize();
    } else if (plan.Window) {
        GrowWithParent(align, plan.Grow);
        site->FGrewWindowOf = this;
        site->FGrewWindowAt = main;
        parentWidget()->move(parentWidget()->pos() + plan.Shift);
        NoteWindowSize();
    }
    // The plan's bounds are in the grown layout's coordinates, so the splitter is placed only
    // after the growing.
    splitter->setGeometry(plan.Splitter);

    // For a Left drop beside sibling S, anchored at Left=a and Right=b: the new site gets Left=a
    // and Right=splitter, the splitter takes S's Top and Bottom, and S's Left becomes the
    // splitter.
    if (inside && sibling) {
        // The splitter spans what the sibling spans; the new site takes the
        // sibling's place on the docking side.
        for (TDockAnchorSide side : DockAnchorSides) {
            const bool acrossSide = vertical ? (side == TDockAnchorSide::Top || side == TDockAnchorSide::Bottom)
                                             : (side == TDockAnchorSide::Left || side == TDockAnchorSide::Right);
            if (acrossSide)
                splitter->SetAnchorSide(side, sibling->AnchorSide(side));
            site->SetAnchorSide(side, side == far ? splitter : sibling->AnchorSide(side));
        }
        sibling->SetAnchorSide(main, splitter);
        return;
    }
    // At the outer side of the whole layout: everything on that border now
    // lies on the new splitter.
    for (QWidget *child : onBorder)
        dynamic_cast<TDockAnchoredControl *>(child)->SetAnchorSide(main, splitter);
    // The new site's far side is the splitter. Its other sides keep no anchor, so it spans the
    // layout's border.
    site->SetAnchorSide(far, splitter);
}

// Moves this site's edge and the outer window's edge outward together, or inward for a negative
// amount. At Left or Top, everything else inside is shifted by the same amount, so it stays in
// place on the screen. The grown rect keeps its top-left corner in the outer window, which itself
// moved, so this site's far edge stays put on the screen.
bool TDockHostSite::GrowWithParent(TDockAlign align, int by)
{
    if (!CanGrowWithParent(align))
        return false;
    QWidget *outer = parentWidget();
    auto *outerSite = qobject_cast<TDockHostSite *>(outer);
    const QRect own = geometry();
    QRect frame = outer->geometry();
    QRect grown = own;
    switch (align) {
    case TDockAlign::Left:
        frame.setLeft(frame.left() - by);
        grown.setWidth(own.width() + by);
        break;
    case TDockAlign::Right:
        frame.setRight(frame.right() + by);
        grown.setWidth(own.width() + by);
        break;
    case TDockAlign::Top:
        frame.setTop(frame.top() - by);
        grown.setHeight(own.height() + by);
        break;
    default:
        frame.setBottom(frame.bottom() + by);
        grown.setHeight(own.height() + by);
        break;
    }
    // Everything else in the window keeps its place on the screen.
    const int dx = align == TDockAlign::Left ? by : 0;
    const int dy = align == TDockAlign::Top ? by : 0;
    // When the outer window is a host site, its splitters move inside its own update bracket.
    // Other plain widgets move only in a window that is not a host site.
    if (outerSite) {
        outerSite->BeginUpdateLayout();
        outerSite->MoveSplitters(dx, dy);
    }
    for (QObject *child : outer->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && widget != this && !widget->isWindow() && !outerSite)
            widget->move(widget->pos() + QPoint(dx, dy));
    }
    outer->setGeometry(frame);
    setGeometry(grown);
    MoveSplitters(dx, dy);
    if (outerSite)
        outerSite->EndUpdateLayout();
    // The manager of the outer window hears of the size change once the geometry is final.
    if (TDockManager *manager = TDockManager::Of(outer))
        manager->ChildSizeChanged();
    return true;
}

// Made at most once, and only while the site has a parent. It sits in the parent window, at the
// side the site is aligned to.
void TDockHostSite::CreateBoundSplitter()
{
    if (FBoundSplitter || !parentWidget())
        return;
    FBoundSplitter = DockMaster->CreateSplitter();
    FBoundSplitter->SetResizeAnchor(SideOfAlign(DockAlign()));
    FBoundSplitter->setParent(parentWidget());
    FBoundSplitter->show();
}

// The splitter spans the whole outer window and lies right beside the site, on its inner side. For
// example, at Bottom with an outer height of 600, a site height of 150 and a thickness of 4, it
// goes at y=446.
void TDockHostSite::PositionBoundSplitter()
{
    QWidget *outer = parentWidget();
    if (!FBoundSplitter || !outer)
        return;
    const int thickness = DockMaster->SplitterWidth();
    switch (DockAlign()) {
    case TDockAlign::Top:
        FBoundSplitter->SetDockGeometry(QRect(0, height(), outer->width(), thickness));
        break;
    case TDockAlign::Bottom:
        FBoundSplitter->SetDockGeometry(
            QRect(0, outer->height() - height() - thickness, outer->width(), thickness));
        break;
    case TDockAlign::Left:
        FBoundSplitter->SetDockGeometry(QRect(width(), 0, thickness, outer->height()));
        break;
    default:
        FBoundSplitter->SetDockGeometry(QRect(outer->width() - width() - thickness, 0, thickness, outer->height()));
        break;
    }
}

// Null once the splitter has been deleted, since FBoundSplitter is a QPointer.
TDockSplitter *TDockHostSite::BoundSplitter() const
{
    return FBoundSplitter;
}
