// The report of an exception that no routine caught: logged with its call
// stack, shown in the "Program Exception" window, and the user chooses
// between going on and ending the program.
#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class TExceptionReport {
public:
    // How the program ends when the user does not go on; tests replace it.
    using Terminator = std::function<void(int exitCode)>;

    explicit TExceptionReport(Terminator terminate = {});

    // Logs, shows and asks. Returns only when the user chose to go on (or
    // when the terminator returns, as in tests).
    void Handle(std::exception_ptr exception, const QString &sender, const QStringList &stack);

    // The report text: class, message and call stack.
    static QString ShowExceptionDump(std::exception_ptr exception, const QStringList &stack);

private:
    Terminator terminate_;
};
