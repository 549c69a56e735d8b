// Dock splitters: moving by mouse, remembered bounds, their layout node.
#include "docking/TDockSplitter.h"

#include "docking/TDockHostSite.h"
#include "docking/TDockLayoutTreeNode.h"
#include "docking/TDockManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

// A splitter bar between the sites of a layout site. Its orientation follows its resize anchor and
// sets its cursor and the style it is painted with. A left press records where the bar was
// grabbed, moves clamp the bar inside its parent and make the new bounds the rescaling reference,
// and then the parent site, or else the dock manager, lays out the neighbours again. DockBounds
// and DockParentClientSize keep the reference for rescaling, which SetBoundsKeepDockBounds leaves
// untouched.
TDockSplitter::TDockSplitter(QWidget *parent)
    : QWidget(parent)
{
    // A bar never vanishes: at least one pixel thick.
    setMinimumSize(1, 1);
    // Also sets the cursor: the default Left anchor gives a vertical bar with a horizontal-split
    // cursor.
    SetResizeAnchor(TDockAnchorSide::Left);
}

void TDockSplitter::SetResizeAnchor(TDockAnchorSide side)
{
    FResizeAnchor = side;
    setCursor(IsVertical() ? Qt::SplitHCursor : Qt::SplitVCursor);
}

bool TDockSplitter::IsVertical() const
{
    return FResizeAnchor == TDockAnchorSide::Left || FResizeAnchor == TDockAnchorSide::Right;
}

int TDockSplitter::Position() const
{
    return IsVertical() ? geometry().x() : geometry().y();
}

int TDockSplitter::Thickness() const
{
    return IsVertical() ? width() : height();
}

void TDockSplitter::SetDockGeometry(const QRect &bounds)
{
    setGeometry(bounds);
    // The bounds are stored together with the parent's size, and these two form the reference for
    // later rescaling.
    UpdateDockBounds();
}

void TDockSplitter::UpdateDockBounds()
{
    DockBounds = geometry();
    // Without a parent, the reference size is 0 by 0.
    DockParentClientSize = parentWidget() ? parentWidget()->size() : QSize(0, 0);
}

void TDockSplitter::SetBoundsKeepDockBounds(const QRect &bounds)
{
    setGeometry(bounds);
}

int TDockSplitter::SideAnchoredControlCount(TDockAnchorSide side) const
{
    if (!parentWidget())
        return 0;
    int count = 0;
    for (QObject *child : parentWidget()->children()) {
        // dynamic_cast, since TDockAnchoredControl is not a QObject base; for Left, this counts
        // the siblings whose Right side is anchored to this bar.
        if (auto *anchored = dynamic_cast<TDockAnchoredControl *>(child)) {
            if (anchored->AnchorSide(OppositeSide(side)) == this)
                ++count;
        }
    }
    return count;
}

void TDockSplitter::SaveLayout(TDockLayoutTreeNode *node) const
{
    node->SetNodeType(IsVertical() ? TDockLayoutNodeType::SplitterVertical : TDockLayoutNodeType::SplitterHorizontal);
    node->CopyFromControl(*this);
}

void TDockSplitter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // Qt's splitter drawing takes State_Horizontal for a bar between widgets placed side by side,
    // which here is a vertical bar.
    if (IsVertical())
        option.state |= QStyle::State_Horizontal;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter, this);
}

void TDockSplitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPoint local = event->position().toPoint();
    // The grab offset along the bar's axis of movement keeps the bar from jumping under the
    // pointer.
    FGrabOffset = IsVertical() ? local.x() : local.y();
}

void TDockSplitter::mouseMoveEvent(QMouseEvent *event)
{
    // -1 means no left press is in progress, so plain hovering does nothing.
    if (FGrabOffset < 0 || !parentWidget())
        return;
    const QPoint inParent = mapToParent(event->position().toPoint());
    QRect bounds = geometry();
    if (IsVertical()) {
        const int limit = std::max(0, parentWidget()->width() - bounds.width());
        // With a parent 300 wide and a bar 4 wide, the limit is 296; the pointer at x 310 with a
        // grab offset of 2 gives 308, clamped to 296.
        bounds.moveLeft(std::clamp(inParent.x() - FGrabOffset, 0, limit));
    } else {
        const int limit = std::max(0, parentWidget()->height() - bounds.height());
        bounds.moveTop(std::clamp(inParent.y() - FGrabOffset, 0, limit));
    }
    // An unchanged position skips the relayout.
    if (bounds == geometry())
        return;
    // The dragged position becomes the new rescaling reference.
    SetDockGeometry(bounds);
    // The parent site places the neighbours anchored to the bar.
    if (auto *site = qobject_cast<TDockHostSite *>(parentWidget()))
        site->AlignControls();
    else if (TDockManager *manager = TDockManager::Of(parentWidget()))
        manager->FollowBoundSplitter();
}

void TDockSplitter::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        FGrabOffset = -1;
}
