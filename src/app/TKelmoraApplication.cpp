// Exceptions stop here, at the edge of the event loop.
#include "app/TKelmoraApplication.h"

#include "app/ProgramHooks.h"
#include "dialogs/TExceptionReport.h"

TKelmoraApplication::TKelmoraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Closing the last window does not end the event loop by itself. The main window ends it in
    // its closeEvent.
    setQuitOnLastWindowClosed(false);
}

// Every event passes through here. Any thrown value, not only std::exception, is reported with the
// receiver as "ClassName:objectName", or empty when there is none. False then tells Qt that the
// event was not handled.
bool TKelmoraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const QString sender = receiver ? QString::fromLatin1(receiver->metaObject()->className()) + u':'
                                              + receiver->objectName()
                                        : QString();
        ReportUnhandledException(std::current_exception(), sender, CaptureStack(1));
        return false;
    }
}

bool ReportUnhandledException(std::exception_ptr exception, const QString &sender, const TStackAddresses &catchSite)
{
    // The report gets the program's end hook, which it calls when the user does not choose to go
    // on.
    return TExceptionReport(ProgramHooks().EndProgram).Handle(exception, sender, catchSite);
}
