// The command button.
#include "editor/Tmytoolbutton.h"

#include "editor/ImageListuser.h"

#include <QContextMenuEvent>
#include <QMenu>

Tmytoolbutton::Tmytoolbutton(QWidget *parent) : QToolButton(parent)
{
    setFixedSize(55, 55);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    setAutoRaise(true);
}

void Tmytoolbutton::SetCommand(const QString &command)
{
    command_ = command;
    setToolTip(command);
}

void Tmytoolbutton::SetImageIndex(int index)
{
    imageIndex_ = index;
    const QList<QIcon> &icons = images_ ? *images_ : ImageListuser();
    setIcon(index >= 0 && index < icons.size() ? icons.at(index) : QIcon());
}

void Tmytoolbutton::mousePressEvent(QMouseEvent *event)
{
    emit Pressed(this);
    QToolButton::mousePressEvent(event);
}

// The button's own menu (its bar's Add/Edit/Remove) opens with the right
// mouse button, not on a click.
void Tmytoolbutton::contextMenuEvent(QContextMenuEvent *event)
{
    emit Pressed(this);
    if (popup_)
        popup_->popup(event->globalPos());
}
