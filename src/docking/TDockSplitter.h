// The bar between two sibling sites of a layout site. Dragging it moves its
// own position; the layout engine then resizes the sites anchored to it.
// It remembers its bounds relative to its parent's client size, so that a
// resized layout keeps its proportions.
#pragma once

#include "docking/TDockAnchoredControl.h"

#include <QWidget>

class TDockLayoutTreeNode;

class TDockSplitter : public QWidget, public TDockAnchoredControl
{
    Q_OBJECT
public:
    explicit TDockSplitter(QWidget *parent = nullptr);

    // Left or Right: a vertical bar that moves sideways; Top or Bottom: a
    // horizontal bar that moves up and down.
    TDockAnchorSide ResizeAnchor() const { return FResizeAnchor; }
    void SetResizeAnchor(TDockAnchorSide side);
    bool IsVertical() const;

    // The bar's left (vertical) or top (horizontal) edge and its thickness.
    int Position() const;
    int Thickness() const;

    QRect DockBounds;
    QSize DockParentClientSize;
    QRect DockRestoreBounds;

    // Bounds that become the reference for later rescaling.
    void SetDockGeometry(const QRect &bounds);
    void UpdateDockBounds();
    // Bounds that leave the reference as it is (rescaling on resize).
    void SetBoundsKeepDockBounds(const QRect &bounds);

    // How many siblings lie with the side opposite to the given one on this bar.
    int SideAnchoredControlCount(TDockAnchorSide side) const;
    void SaveLayout(TDockLayoutTreeNode *node) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TDockAnchorSide FResizeAnchor = TDockAnchorSide::Left;
    int FGrabOffset = -1;
};
