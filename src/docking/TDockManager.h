// The drop rules of one host site: for a drag position over the site, where
// a drop would land (a side, inside against the site or at the layout's
// outer edge, or a page) and the screen rectangle that previews it.
#pragma once

#include "docking/TDockDragOperation.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class TDockHostSite;

class TDockManager
{
public:
    enum TDockableSide : unsigned { dsTop = 1, dsLeft = 2, dsRight = 4, dsBottom = 8, dsAll = 15 };

    explicit TDockManager(TDockHostSite *site);

    unsigned DockableSites = dsAll;
    bool InsideDockingAllowed = true;

    TDockHostSite *DockSite() const { return FSite; }

    // Fills the target's alignment and drop-on control for a drag at the
    // screen point; false when this site takes no drop there.
    bool GetDockEdge(const QPoint &global, TDockDragOperation::TTarget &target) const;
    // The preview of that drop for a dragged control of the given size, in
    // screen coordinates; empty for an alignment that docks nowhere.
    QRect PositionDockRect(const QSize &client, const TDockDragOperation::TTarget &target) const;

private:
    bool GetPagesEdge(const QPoint &global, TDockDragOperation::TTarget &target) const;
    QRect PagesDockRect(const TDockDragOperation::TTarget &target) const;

    TDockHostSite *FSite;
};
