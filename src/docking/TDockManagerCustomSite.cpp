// Custom dock sites: a window of the program's own that takes one docked
// site at one of its edges. The window grows by the site and its bound
// splitter and shrinks again when the site leaves; its own content keeps
// clear of both through its contents margins, which its layout follows.
#include "docking/TDockManager.h"

#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"
#include "docking/TDockSplitter.h"

#include <QChildEvent>
#include <QEvent>
#include <QScopeGuard>
#include <QWidget>
#include <algorithm>

namespace {

bool IsSideways(TDockAlign align)
{
    return align == TDockAlign::Left || align == TDockAlign::Right;
}

// Client and None are not edges, so the docking calls below do nothing for a child with either
// alignment.
bool IsEdge(TDockAlign align)
{
    return IsSideways(align) || align == TDockAlign::Top || align == TDockAlign::Bottom;
}

int SplitterWidth()
{
    // Without a dock master a splitter is counted as 1 pixel wide.
    return DockMaster ? DockMaster->SplitterWidth() : 1;
}

int Extent(const QWidget &widget, TDockAlign align)
{
    return IsSideways(align) ? widget.width() : widget.height();
}

// The rectangle grown (positive) or shrunk (negative) on the edge.
QRect Grown(QRect frame, TDockAlign align, int by)
{
    // Bottom is also the fallback for any non-edge value. Because QRect's right is left + width -
    // 1, moving an edge changes the size by exactly by: a frame at x 0, 400 wide, grown Left by
    // 154 starts at -154, is 554 wide and keeps its right edge.
    switch (align) {
    case TDockAlign::Left:
        frame.setLeft(frame.left() - by);
        break;
    case TDockAlign::Right:
        frame.setRight(frame.right() + by);
        break;
    case TDockAlign::Top:
        frame.setTop(frame.top() - by);
        break;
    default:
        frame.setBottom(frame.bottom() + by);
        break;
    }
    return frame;
}

int Limit(int value)
{
    // Limit and Stored convert between "0 is no limit" in TConstraints and Qt's QWIDGETSIZE_MAX,
    // so a maximum of QWIDGETSIZE_MAX is stored as 0 and restored as QWIDGETSIZE_MAX.
    return value > 0 ? value : QWIDGETSIZE_MAX;
}

int Stored(int value)
{
    return value >= QWIDGETSIZE_MAX ? 0 : value;
}

} // namespace

bool TDockManager::IsCustom() const
{
    return !DockSite();
}

TDockHostSite *TDockManager::GetChildSite() const
{
    // The first host-site child in child order; one being destroyed is skipped, so a site on its
    // way out no longer counts as the child.
    for (QObject *child : FSite->children()) {
        auto *site = qobject_cast<TDockHostSite *>(child);
        if (site && !site->IsBeingDestroyed())
            return site;
    }
    return nullptr;
}

void TDockManager::StoreConstraints()
{
    StoredConstraints = {FSite->minimumWidth(), FSite->minimumHeight(), Stored(FSite->maximumWidth()),
                         Stored(FSite->maximumHeight())};
}

bool TDockManager::StoredConstraintsValid() const
{
    // A set whose four values are all 0 counts as nothing stored; for such a window InsertControl
    // stores again and RestoreConstraints does nothing.
    return StoredConstraints != TConstraints();
}

void TDockManager::RestoreConstraints()
{
    if (!StoredConstraintsValid())
        return;
    FSite->setMinimumSize(StoredConstraints.MinWidth, StoredConstraints.MinHeight);
    FSite->setMaximumSize(Limit(StoredConstraints.MaxWidth), Limit(StoredConstraints.MaxHeight));
    // Cleared after restoring, so the next insert records the window's limits anew.
    StoredConstraints = TConstraints();
}

QSize TDockManager::GetSitePreferredClientSize() const
{
    // sizeHint may be invalid (negative); the expansion clamps it to 0 by 0.
    QSize preferred = FSite->sizeHint().expandedTo(QSize(0, 0));
    TDockHostSite *child = GetChildSite();
    if (!child)
        return preferred;
    const TDockSplitter *splitter = child->BoundSplitter();
    const int taken = Extent(*child, child->DockAlign()) + (splitter ? SplitterWidth() : 0);
    if (IsSideways(child->DockAlign()))
        preferred.setWidth(std::max(0, preferred.width() - taken));
    else
        preferred.setHeight(std::max(0, preferred.height() - taken));
    return preferred;
}

void TDockManager::PlaceChild(TDockHostSite *child, int extent)
{
    // Moving the child and changing the margins raise resize events; while FPlacing is set the
    // event filter ignores them, and the guard clears it on every exit.
    FPlacing = true;
    const auto done = qScopeGuard([this] { FPlacing = false; });
    // The margins are saved once, before the first placement, so each placement adds to the
    // original margins instead of piling up: stored left 5, extent 200 and splitter 4 always give
    // a left margin of 209.
    if (!FMarginsStored) {
        FStoredMargins = FSite->contentsMargins();
        FMarginsStored = true;
    }
    const QRect client = FSite->rect();
    const TDockAlign align = child->DockAlign();
    switch (align) {
    case TDockAlign::Top:
        child->setGeometry(0, 0, client.width(), extent);
        break;
    case TDockAlign::Bottom:
        child->setGeometry(0, client.height() - extent, client.width(), extent);
        break;
    case TDockAlign::Left:
        child->setGeometry(0, 0, extent, client.height());
        break;
    default:
        child->setGeometry(client.width() - extent, 0, extent, client.height());
        break;
    }
    // The splitter is placed after the child, beside its new geometry.
    child->PositionBoundSplitter();
    const int taken = extent + (child->BoundSplitter() ? SplitterWidth() : 0);
    QMargins margins = FStoredMargins;
    switch (align) {
    case TDockAlign::Top:
        margins.setTop(margins.top() + taken);
        break;
    case TDockAlign::Bottom:
        margins.setBottom(margins.bottom() + taken);
        break;
    case TDockAlign::Left:
        margins.setLeft(margins.left() + taken);
        break;
    default:
        margins.setRight(margins.right() + taken);
        break;
    }
    FSite->setContentsMargins(margins);
}

void TDockManager::InsertControl(TDockHostSite *control, TDockAlign align, const QRect &dockRect)
{
    if (!IsCustom() || !control || !IsEdge(align))
        return;
    FPlacing = true;
    const auto done = qScopeGuard([this] { FPlacing = false; });
    control->setParent(FSite);
    control->SetDockAlign(align);
    // The drop rectangle may be empty; the child gets at least 1 by 1.
    control->resize(dockRect.size().expandedTo(QSize(1, 1)));
    control->show();
    control->CreateBoundSplitter();
    const int extent = Extent(*control, align);
    // A window 400 wide taking a 150-wide child on the Left with a 4-pixel splitter moves its left
    // edge 154 pixels out and becomes 554 wide.
    const QRect frame = Grown(FSite->geometry(), align, extent + SplitterWidth());
    // Only the first insert records the limits, so they stay the window's own; the maximum along
    // the docked axis is lifted so the grown frame is not cut back.
    if (!StoredConstraintsValid())
        StoreConstraints();
    if (IsSideways(align))
        FSite->setMaximumWidth(QWIDGETSIZE_MAX);
    else
        FSite->setMaximumHeight(QWIDGETSIZE_MAX);
    // The window is resized before PlaceChild, which lays the child out in the grown client
    // rectangle.
    FSite->setGeometry(frame);
    SiteClientRect = FSite->rect();
    PlaceChild(control, extent);
    // One child site at a time.
    FAcceptsDrops = false;
}

void TDockManager::RemoveControl(QWidget *control)
{
    auto *site = qobject_cast<TDockHostSite *>(control);
    if (!IsCustom() || !site)
        return;
    FPlacing = true;
    const auto done = qScopeGuard([this] { FPlacing = false; });
    const TDockAlign align = site->DockAlign();
    // Measured before anything is restored, from the child's size and its splitter.
    const int taken = Extent(*site, align) + (site->BoundSplitter() ? SplitterWidth() : 0);
    const QRect frame = IsEdge(align) ? Grown(FSite->geometry(), align, -taken) : FSite->geometry();
    if (FMarginsStored) {
        FSite->setContentsMargins(FStoredMargins);
        FMarginsStored = false;
    }
    // Margins and limits go back before the window shrinks by what the child took; a non-edge
    // child leaves the frame as it is.
    RestoreConstraints();
    FSite->setGeometry(frame);
    SiteClientRect = FSite->rect();
    FAcceptsDrops = true;
}

void TDockManager::ResetBounds(bool force)
{
    const QRect previous = SiteClientRect;
    // Recorded for host sites too, which only keep their client rectangle here.
    SiteClientRect = FSite->rect();
    if (!IsCustom())
        return;
    const bool changed = previous != SiteClientRect;
    TDockHostSite *child = GetChildSite();
    // With nothing changed and no force, the child is still re-clamped when the preferred-size
    // rule is on, since the content's preferred size may differ now.
    if (!child || !IsEdge(child->DockAlign()) || (!changed && !force && !PreferredSiteSizeAsSiteMinimum))
        return;
    const TDockAlign align = child->DockAlign();
    const bool sideways = IsSideways(align);
    int extent = Extent(*child, align);
    // With the Child policy the child takes the whole change: the window growing from 600 to 700
    // wide turns a 200-wide child into 300.
    if (ResizePolicy == TResizePolicy::Child && changed && previous.isValid())
        extent += sideways ? SiteClientRect.width() - previous.width() : SiteClientRect.height() - previous.height();
    int most = (sideways ? SiteClientRect.width() : SiteClientRect.height()) - SplitterWidth();
    if (PreferredSiteSizeAsSiteMinimum) {
        const QSize preferred = GetSitePreferredClientSize();
        most -= sideways ? preferred.width() : preferred.height();
    }
    // The result lies between 1 and what is left: width 700, splitter 4 and preferred content 450
    // leave 246, so 300 becomes 246; content wider than the window leaves 0, and the child keeps
    // 1.
    PlaceChild(child, std::max(1, std::min(std::max(0, most), extent)));
}

// The position is the splitter's offset from the left or top; for Bottom and Right the child takes
// what lies beyond the splitter: height 500, position 350 and splitter 4 give 146.
void TDockManager::RestoreSite(int splitterPosition)
{
    SiteClientRect = FSite->rect();
    TDockHostSite *child = IsCustom() ? GetChildSite() : nullptr;
    if (!child || !IsEdge(child->DockAlign()))
        return;
    // The splitter exists before PlaceChild, so its width is counted in the margin.
    child->CreateBoundSplitter();
    const QRect client = FSite->rect();
    int extent = splitterPosition;
    if (child->DockAlign() == TDockAlign::Bottom)
        extent = client.height() - (splitterPosition + SplitterWidth());
    else if (child->DockAlign() == TDockAlign::Right)
        extent = client.width() - (splitterPosition + SplitterWidth());
    PlaceChild(child, std::max(1, extent));
    // A restored child fills the one place, so the window takes no further drop.
    FAcceptsDrops = false;
}

void TDockManager::FollowBoundSplitter()
{
    TDockHostSite *child = IsCustom() ? GetChildSite() : nullptr;
    const TDockSplitter *splitter = child ? child->BoundSplitter() : nullptr;
    if (!splitter)
        return;
    const QRect bar = splitter->geometry();
    const QRect client = FSite->rect();
    int extent = 0;
    switch (child->DockAlign()) {
    case TDockAlign::Top:
        extent = bar.top();
        break;
    case TDockAlign::Bottom:
        // The extent is read back from the bar: for Right, client width 700 with the bar at 480, 4
        // wide, gives 216.
        extent = client.height() - (bar.top() + bar.height());
        break;
    case TDockAlign::Left:
        extent = bar.left();
        break;
    default:
        extent = client.width() - (bar.left() + bar.width());
        break;
    }
    PlaceChild(child, std::max(1, extent));
}

void TDockManager::ChildSizeChanged()
{
    SiteClientRect = FSite->rect();
    TDockHostSite *child = IsCustom() ? GetChildSite() : nullptr;
    // Re-placed at its current size so the splitter and the content's margin follow it.
    if (child && IsEdge(child->DockAlign()))
        PlaceChild(child, Extent(*child, child->DockAlign()));
}

bool TDockManager::eventFilter(QObject *watched, QEvent *event)
{
    // Only a custom site is filtered; resizes made while placing come from this manager and are
    // ignored.
    if (watched == FSite && IsCustom()) {
        if (event->type() == QEvent::ChildRemoved)
            RemoveControl(qobject_cast<TDockHostSite *>(static_cast<QChildEvent *>(event)->child()));
        else if (event->type() == QEvent::Resize && !FPlacing)
            ResetBounds(false);
    }
    // The event is passed on and never consumed here.
    return QObject::eventFilter(watched, event);
}
