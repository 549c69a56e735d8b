// Priority, interrupt and window set-up of the interpreter process.
#include "platform/ProcessControl.h"

#include <QProcess>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>
#endif

TProcessPriority PriorityFromSetting(int value)
{
    switch (value) {
    case 0:
        return TProcessPriority::Idle;
    case 2:
        return TProcessPriority::High;
    case 3:
        return TProcessPriority::RealTime;
    default:
        return TProcessPriority::Normal;
    }
}

#ifdef Q_OS_WIN

bool SetProcessPriority(qint64 processId, TProcessPriority priority, QString *error)
{
    DWORD priorityClass = NORMAL_PRIORITY_CLASS;
    switch (priority) {
    case TProcessPriority::Idle:
        priorityClass = IDLE_PRIORITY_CLASS;
        break;
    case TProcessPriority::High:
        priorityClass = HIGH_PRIORITY_CLASS;
        break;
    case TProcessPriority::RealTime:
        priorityClass = REALTIME_PRIORITY_CLASS;
        break;
    case TProcessPriority::Normal:
        break;
    }
    HANDLE process = OpenProcess(PROCESS_SET_INFORMATION, FALSE, static_cast<DWORD>(processId));
    const bool done = process && SetPriorityClass(process, priorityClass);
    if (!done && error)
        *error = QStringLiteral("system error %1").arg(GetLastError());
    if (process)
        CloseHandle(process);
    return done;
}

// A console control event reaches every process attached to a console, so
// we attach to the interpreter's console for the moment of sending it, with
// our own handling of the event switched off.
bool InterruptProcess(qint64 processId)
{
    FreeConsole();
    if (!AttachConsole(static_cast<DWORD>(processId)))
        return false;
    SetConsoleCtrlHandler(nullptr, TRUE);
    const bool sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    FreeConsole();
    return sent;
}

bool IgnoreConsoleControlEvents()
{
    return SetConsoleCtrlHandler(nullptr, TRUE);
}

void PrepareInterpreterProcess(QProcess &process)
{
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments *arguments) {
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = SW_SHOWMINNOACTIVE;
    });
}

#else

bool SetProcessPriority(qint64 processId, TProcessPriority priority, QString *error)
{
    if (processId <= 0) {
        if (error)
            *error = QStringLiteral("no process");
        return false;
    }
    int niceValue = 0;
    switch (priority) {
    case TProcessPriority::Idle:
        niceValue = 19;
        break;
    case TProcessPriority::High:
        niceValue = -10;
        break;
    case TProcessPriority::RealTime:
        niceValue = -20;
        break;
    case TProcessPriority::Normal:
        break;
    }
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(processId), niceValue) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

// As a terminal's Ctrl+C reaches every process of its foreground group, the
// interrupt reaches the programs the interpreter runs too: while system()
// waits for a child, Octave ignores the interrupt, and only the child's end
// brings the prompt back. A process that leads no group of its own is
// interrupted alone.
bool InterruptProcess(qint64 processId)
{
    if (processId <= 0)
        return false;
    const auto process = static_cast<pid_t>(processId);
    const pid_t target = ::getpgid(process) == process ? -process : process;
    return ::kill(target, SIGINT) == 0;
}

// The interrupt goes to the interpreter's own process group, never to one
// that we belong to: there is nothing to ignore.
bool IgnoreConsoleControlEvents()
{
    return true;
}

// The interpreter leads a process group of its own, which the programs it
// starts join.
void PrepareInterpreterProcess(QProcess &process)
{
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
}

#endif
