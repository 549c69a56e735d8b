// Event plumbing between Qt's tab bar and the notebook's own behaviour.
#include "docking/TmyNotebookTabBar.h"

#include "docking/TmyExtendedNotebook.h"

#include <QMouseEvent>
#include <QPainter>

TmyNotebookTabBar::TmyNotebookTabBar(TmyExtendedNotebook &notebook)
    : QTabBar(&notebook), Owner(notebook)
{
}

void TmyNotebookTabBar::paintEvent(QPaintEvent *event)
{
    Owner.PadActiveCaption();
    QTabBar::paintEvent(event);
    QPainter painter(this);
    Owner.PaintTabBar(painter);
}

void TmyNotebookTabBar::mousePressEvent(QMouseEvent *event)
{
    // A running drag ends with the release of its button, not with a press.
    if (Owner.TabDragRunning())
        return;
    QTabBar::mousePressEvent(event);
    Owner.TabMouseDown(event->position().toPoint(), event->button());
}

void TmyNotebookTabBar::mouseMoveEvent(QMouseEvent *event)
{
    if (Owner.TabDragRunning()) {
        Owner.DragMoveTo(event->globalPosition().toPoint(), event->modifiers() & Qt::ControlModifier);
        return;
    }
    QTabBar::mouseMoveEvent(event);
    Owner.TabMouseMove(event->position().toPoint());
}

void TmyNotebookTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    QTabBar::mouseReleaseEvent(event);
    if (Owner.TabDragRunning())
        Owner.FinishDrag(event->globalPosition().toPoint(), event->modifiers() & Qt::ControlModifier);
    else
        Owner.TabMouseUp(event->position().toPoint());
}
