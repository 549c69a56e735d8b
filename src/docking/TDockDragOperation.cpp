// Header and tab drags: target search by drop zones; each site's dock
// manager decides the drop and its preview.
#include "docking/TDockDragOperation.h"

#include "docking/TDockHostSite.h"
#include "docking/TDockManager.h"
#include "docking/TDockMaster.h"

#include <QApplication>
#include <QRubberBand>

TDockDragOperation::TDockDragOperation() = default;

TDockDragOperation::~TDockDragOperation()
{
    // The rubber band is created without a parent, so this operation owns and deletes it.
    delete FPreview;
}

bool TDockDragOperation::IsDragging() const
{
    return !FDragged.isNull();
}

QWidget *TDockDragOperation::Preview() const
{
    return FPreview;
}

TDockHostSite *TDockDragOperation::Dragged() const
{
    // FDragged is a guarded pointer, so a site destroyed during the drag gives null here.
    return qobject_cast<TDockHostSite *>(FDragged.data());
}

void TDockDragOperation::Start(TDockHostSite *site, const QPoint &globalStart)
{
    FDragged = site;
    FStart = globalStart;
}

void TDockDragOperation::Cancel()
{
    FDragged = nullptr;
    // The preview is only hidden, to be reused by the next drag.
    if (FPreview)
        FPreview->hide();
}

TDockDragOperation::TTarget TDockDragOperation::FindTarget(const QPoint &global) const
{
    TTarget target;
    TDockHostSite *dragged = Dragged();
    if (!dragged || !DockMaster)
        return target;
    // The deepest site whose drop zone holds the point: nested sites shrink
    // their zone, top-level ones reach beyond their border.
    int bestDepth = -1;
    for (TDockHostSite *site : DockMaster->Sites()) {
        // A site cannot take itself or a site inside it, which would dock it into its own
        // contents.
        if (!site->isVisible() || site == dragged || dragged->isAncestorOf(site))
            continue;
        if (site->SiteType() == TDockHostSite::TSiteType::None || !site->DropZone().contains(global))
            continue;
        if (DockMaster->AutoFreedIfControlIsRemoved(site, dragged))
            continue;
        // Depth is the length of the parent chain, so the most deeply nested site under the point
        // wins.
        int depth = 0;
        for (QWidget *up = site->parentWidget(); up; up = up->parentWidget())
            ++depth;
        if (depth > bestDepth) {
            bestDepth = depth;
            target.Site = site;
            target.Manager = site->DockManager();
        }
    }
    // Custom dock sites are windows: any site over one lies deeper.
    const int margin = DockMaster->DockOutsideMargin();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        TDockManager *manager = TDockManager::Of(window);
        // Windows are looked at only when no site was found; only managers without a dock site
        // that accept drops qualify.
        if (bestDepth >= 0 || !manager || manager->DockSite() || !manager->AcceptsDrops() || !window->isVisible())
            continue;
        const QRect zone(window->mapToGlobal(QPoint(0, 0)), window->size());
        // The window's zone grows by the outside margin on every side, so a drop just beside the
        // window still counts.
        if (zone.adjusted(-margin, -margin, margin, margin).contains(global)) {
            target.Manager = manager;
            break;
        }
    }
    // GetDockEdge fills in the drop details; when it refuses, the whole target is dropped, site
    // included.
    if (target.Manager && !target.Manager->GetDockEdge(global, target))
        target = TTarget();
    return target;
}

QRect TDockDragOperation::PreviewRect(const TTarget &target) const
{
    if (!target.Manager || !FDragged)
        return {};
    return target.Manager->PositionDockRect(FDragged->size(), target, Dragged());
}

void TDockDragOperation::MoveTo(const QPoint &global)
{
    if (!FDragged)
        return;
    const QRect preview = PreviewRect(FindTarget(global));
    if (preview.isEmpty()) {
        if (FPreview)
            FPreview->hide();
        return;
    }
    if (!FPreview)
        FPreview = new QRubberBand(QRubberBand::Rectangle);
    FPreview->setGeometry(preview);
    FPreview->show();
}

void TDockDragOperation::Drop(const QPoint &global)
{
    // Taken before Cancel clears FDragged, and guarded because the site may be destroyed while
    // docking.
    QPointer<TDockHostSite> dragged = Dragged();
    const TTarget target = FindTarget(global);
    const QRect preview = PreviewRect(target);
    // Cancelling first ends the drag and hides the preview before any docking changes the windows.
    Cancel();
    if (!dragged)
        return;
    if (target.Site) {
        target.Site->ExecuteDock(dragged, target.DropOn, target.Align);
        DockMaster->SimplifyPendingLayouts();
        return;
    }
    if (target.Manager) {
        target.Manager->InsertControl(dragged, target.Align, preview);
        DockMaster->SimplifyPendingLayouts();
        return;
    }
    // Over no site: the dragged site floats where the mouse left it, its
    // whole frame on the screen.
    const QPoint offset = global - FStart;
    // A parent means the site sits inside another; it is undocked before moving, and only then can
    // a layout have been left to simplify.
    const bool undocked = dragged->parentWidget();
    if (undocked)
        dragged->Undock();
    dragged->move(dragged->pos() + offset);
    // Keeps the floated site's whole frame on the screen after the move.
    DockMaster->KeepWindowOnScreen(dragged);
    if (undocked)
        DockMaster->SimplifyPendingLayouts();
}
