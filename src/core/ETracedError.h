// The base of the program's own exceptions. It keeps the call stack of the
// place that raised it, so that the exception report shows where a failure
// happened rather than where it was caught.
#pragma once

#include "platform/Backtrace.h"

#include <QString>
#include <exception>
#include <stdexcept>
#include <string>

class ETracedError : public std::runtime_error {
public:
    explicit ETracedError(const std::string &message);
    explicit ETracedError(const QString &message) : ETracedError(message.toStdString()) {}

    QString Message() const { return QString::fromStdString(what()); }
    const TStackAddresses &RaiseStack() const { return raiseStack_; }

private:
    TStackAddresses raiseStack_;
};

// Where an exception of ours was raised; empty for any other exception.
TStackAddresses RaiseStackOf(std::exception_ptr exception);
