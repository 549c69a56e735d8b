// The program-wide flags and hooks.
#include "app/ProgramHooks.h"

#include <QProcess>

bool StartupComplete = false;
bool RestartRequested = false;

TProgramHooks &ProgramHooks()
{
    // Built on the first call. Only StartDetached gets a default, so every other hook stays unset
    // until the wiring or a test sets it.
    static TProgramHooks hooks = [] {
        TProgramHooks initial;
        initial.StartDetached = [](const QString &program, const QStringList &arguments) {
            return QProcess::startDetached(program, arguments);
        };
        return initial;
    }();
    return hooks;
}
