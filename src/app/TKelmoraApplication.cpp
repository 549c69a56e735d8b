// Exceptions stop here, at the edge of the event loop.
#include "app/TKelmoraApplication.h"

#include "dialogs/TExceptionReport.h"
#include "platform/Backtrace.h"

TKelmoraApplication::TKelmoraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setQuitOnLastWindowClosed(false);
}

bool TKelmoraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString sender = receiver ? QString::fromLatin1(receiver->metaObject()->className()) + u':'
                                              + receiver->objectName()
                                        : QString();
        TExceptionReport().Handle(std::current_exception(), sender, CurrentBacktrace(1));
        return false;
    }
}
