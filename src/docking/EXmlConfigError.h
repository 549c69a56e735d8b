// The error of an XML configuration file that cannot be read or written:
// not well formed, not a configuration document, or a failing disk.
#pragma once

#include <QString>
#include <stdexcept>

class EXmlConfigError : public std::runtime_error
{
public:
    explicit EXmlConfigError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString Message() const { return QString::fromStdString(what()); }
};
