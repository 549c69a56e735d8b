// The error of a layout that cannot be used: a layout file or remembered
// layout that fails the tree checks, or a tree the dock master cannot save.
#pragma once

#include <QString>
#include <stdexcept>

class EDockLayoutError : public std::runtime_error
{
public:
    explicit EDockLayoutError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }

    QString Message() const { return QString::fromStdString(what()); }
};
