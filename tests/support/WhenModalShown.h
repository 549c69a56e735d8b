// A modal dialog runs its own event loop: a test answers it from there, once
// the dialog is the active modal window, by a handler set up before the call
// that shows it.
#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <functional>

template <typename Dialog>
void WhenModalShown(QObject &context, std::function<void(Dialog &)> handle)
{
    auto *poll = new QTimer(&context);
    QObject::connect(poll, &QTimer::timeout, &context, [poll, handle] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            handle(*dialog);
        }
    });
    poll->start(0);
}
