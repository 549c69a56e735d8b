// The report of an exception that no routine caught: logged with its call
// stack, shown in the "Program Exception" window, and the user chooses
// between going on and ending the program.
#pragma once

#include "platform/Backtrace.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class TExceptionReport {
public:
    // How the program ends when the user does not go on; tests replace it.
    using Terminator = std::function<void(int exitCode)>;

    explicit TExceptionReport(Terminator terminate = {});

    // Logs, shows and asks. True when the user chose to go on; otherwise the
    // terminator has run (and returned, as in tests).
    bool Handle(std::exception_ptr exception, const QString &sender, const TStackAddresses &catchSite);

    // The report text: class, message and call stack.
    static QString ShowExceptionDump(std::exception_ptr exception, const QStringList &stack);
    // The stack a report shows: where the exception was raised when it is
    // one of ours, else where it was caught.
    static QStringList ReportedStack(std::exception_ptr exception, const TStackAddresses &catchSite);

private:
    Terminator terminate_;
};
