// Header drags: target search by drop zones, the side rules, the preview.
#include "docking/TDockDragOperation.h"

#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"

#include <QRubberBand>
#include <cstdlib>

TDockDragOperation::TDockDragOperation() = default;

TDockDragOperation::~TDockDragOperation()
{
    delete FPreview;
}

bool TDockDragOperation::IsDragging() const
{
    return !FDragged.isNull();
}

TDockHostSite *TDockDragOperation::Dragged() const
{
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
        if (!site->isVisible() || site == dragged || dragged->isAncestorOf(site))
            continue;
        if (site->SiteType() == TDockHostSite::TSiteType::None || !site->DropZone().contains(global))
            continue;
        if (DockMaster->AutoFreedIfControlIsRemoved(site, dragged))
            continue;
        int depth = 0;
        for (QWidget *up = site->parentWidget(); up; up = up->parentWidget())
            ++depth;
        if (depth > bestDepth) {
            bestDepth = depth;
            target.Site = site;
        }
    }
    if (!target.Site)
        return target;
    // The nearest side wins; ties keep the earlier of left, right, top, bottom.
    TDockHostSite *site = target.Site;
    const QPoint p = site->mapFromGlobal(global);
    struct TSide {
        TDockAlign Align;
        int Distance;
        bool Inside;
    };
    const TSide sides[] = {{TDockAlign::Left, std::abs(p.x()), p.x() >= 0},
                           {TDockAlign::Right, std::abs(site->width() - p.x()), p.x() < site->width()},
                           {TDockAlign::Top, std::abs(p.y()), p.y() >= 0},
                           {TDockAlign::Bottom, std::abs(site->height() - p.y()), p.y() < site->height()}};
    const TSide *best = &sides[0];
    for (const TSide &side : sides) {
        if (side.Distance < best->Distance)
            best = &side;
    }
    target.Align = best->Align;
    target.DropOn = best->Inside ? site : nullptr;
    return target;
}

QRect TDockDragOperation::PreviewRect(const TTarget &target) const
{
    if (!target.Site || !FDragged)
        return {};
    const QRect site(target.Site->mapToGlobal(QPoint(0, 0)), target.Site->size());
    const QSize dragged = FDragged->size();
    const bool inside = target.DropOn != nullptr;
    const int w = inside ? std::min(dragged.width(), site.width() / 2) : dragged.width();
    const int h = inside ? std::min(dragged.height(), site.height() / 2) : dragged.height();
    switch (target.Align) {
    case TDockAlign::Left:
        return inside ? QRect(site.left(), site.top(), w, site.height())
                      : QRect(site.left() - w, site.top(), w, site.height());
    case TDockAlign::Right:
        return inside ? QRect(site.right() - w + 1, site.top(), w, site.height())
                      : QRect(site.right() + 1, site.top(), w, site.height());
    case TDockAlign::Top:
        return inside ? QRect(site.left(), site.top(), site.width(), h)
                      : QRect(site.left(), site.top() - h, site.width(), h);
    case TDockAlign::Bottom:
        return inside ? QRect(site.left(), site.bottom() - h + 1, site.width(), h)
                      : QRect(site.left(), site.bottom() + 1, site.width(), h);
    default:
        return {};
    }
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
    QPointer<TDockHostSite> dragged = Dragged();
    const TTarget target = FindTarget(global);
    Cancel();
    if (!dragged)
        return;
    if (target.Site) {
        target.Site->ExecuteDock(dragged, target.DropOn, target.Align);
        DockMaster->SimplifyPendingLayouts();
        return;
    }
    // Over no site: the dragged site floats where the mouse left it.
    const QPoint offset = global - FStart;
    if (dragged->parentWidget()) {
        dragged->Undock();
        dragged->move(dragged->pos() + offset);
    } else {
        dragged->move(dragged->pos() + offset);
    }
}
