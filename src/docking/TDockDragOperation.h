// The drag of a site by its header: finds the site under the mouse that may
// take it and the side it would land on, shows where, and docks it on drop.
// A drop over no site floats the dragged site at the mouse.
#pragma once

#include "docking/DockLayoutTypes.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <QRect>

class QRubberBand;
class TDockHostSite;
class TDockManager;
class QWidget;

class TDockDragOperation
{
public:
    TDockDragOperation();
    ~TDockDragOperation();

    struct TTarget {
        // The manager deciding the drop; its host site, or none for a
        // custom dock site.
        TDockManager *Manager = nullptr;
        TDockHostSite *Site = nullptr;
        // The site itself (inside) or none (the outer side of its layout).
        QWidget *DropOn = nullptr;
        TDockAlign Align = TDockAlign::None;
    };

    bool IsDragging() const;
    TDockHostSite *Dragged() const;
    void Start(TDockHostSite *site, const QPoint &globalStart);
    void MoveTo(const QPoint &global);
    void Drop(const QPoint &global);
    void Cancel();

    // Where a drop at that screen point would land.
    TTarget FindTarget(const QPoint &global) const;
    // The screen rectangle the drop would cover.
    QRect PreviewRect(const TTarget &target) const;
    // The one overlay that shows it while dragging; none before the first.
    QWidget *Preview() const;

private:
    QPointer<QWidget> FDragged;
    QPoint FStart;
    QRubberBand *FPreview = nullptr;
};
