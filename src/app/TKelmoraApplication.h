// The application object: catches every exception before it crosses Qt's
// event loop and hands it to the exception report.
#pragma once

#include "platform/Backtrace.h"

#include <QApplication>
#include <exception>

class TKelmoraApplication : public QApplication {
    Q_OBJECT
public:
    TKelmoraApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The report of an exception that nothing caught, in the event loop or
// during start-up. True when the user chose to go on; otherwise the program
// has ended (in tests, the end hook has returned).
bool ReportUnhandledException(std::exception_ptr exception, const QString &sender,
                              const TStackAddresses &catchSite);
