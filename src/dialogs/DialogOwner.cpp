// The owner of the program's boxes.
#include "dialogs/DialogOwner.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget> owner;
}

QWidget *DialogOwner()
{
    return owner;
}

void SetDialogOwner(QWidget *window)
{
    owner = window;
}
