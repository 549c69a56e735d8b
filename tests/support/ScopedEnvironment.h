// An environment variable set, or removed for a null value, while the scope
// lasts; the old value comes back afterwards.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class TScopedEnvironment {
public:
    TScopedEnvironment(const char *name, const QByteArray &value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~TScopedEnvironment()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    TScopedEnvironment(const TScopedEnvironment &) = delete;
    TScopedEnvironment &operator=(const TScopedEnvironment &) = delete;

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};
