// For tests of what the program does with a file the user may not read: the
// super-user reads everything, so a test run as root acts as the unprivileged
// "nobody" user while the scope lasts. Elsewhere nothing changes.
#pragma once

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

class TUnprivileged {
public:
    static bool Needed()
    {
#ifdef Q_OS_UNIX
        return ::geteuid() == 0;
#else
        return false;
#endif
    }

    TUnprivileged()
    {
#ifdef Q_OS_UNIX
        active_ = ::seteuid(Nobody) == 0;
#endif
    }
    ~TUnprivileged()
    {
#ifdef Q_OS_UNIX
        if (active_ && ::seteuid(0) != 0)
            qFatal("could not become root again");
#endif
    }
    TUnprivileged(const TUnprivileged &) = delete;
    TUnprivileged &operator=(const TUnprivileged &) = delete;

    bool Active() const { return active_; }

private:
    static constexpr unsigned Nobody = 65534;
    bool active_ = false;
};
