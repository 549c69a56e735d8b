// Files dropped on an editor.
#include "dialogs/TFileDropFilter.h"

#include "dialogs/WidgetUtilities.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

void TFileDropFilter::Watch(QWidget *target)
{
    // Drops reach the filter only once the widget accepts them.
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool TFileDropFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    // Drag enter and move must be accepted too, or the drop never arrives; only the drop itself
    // emits.
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = DroppedLocalFiles(drop->mimeData());
        // Without local files the event goes on to the editor unchanged.
        if (files.isEmpty())
            break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (event->type() == QEvent::Drop)
            emit FilesDropped(files);
        // True keeps the editor from handling the event itself.
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
