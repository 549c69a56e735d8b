// Process snapshots: /proc on Linux, the Toolhelp snapshot on Windows.
#include "platform/ProcessSnapshot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#include <tlhelp32.h>
#endif

#ifdef Q_OS_WIN

std::vector<TProcessEntry> TakeProcessSnapshot()
{
    std::vector<TProcessEntry> result;
    // Takes one system-wide list of processes; on failure the result is empty.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return result;
    PROCESSENTRY32W entry;
    // Process32FirstW fails unless dwSize is set first.
    entry.dwSize = sizeof(entry);
    // Walks the snapshot until Process32NextW reports no further entry.
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        result.push_back({static_cast<qint64>(entry.th32ProcessID), QString::fromWCharArray(entry.szExeFile)});
    CloseHandle(snapshot);
    return result;
}

#else

namespace {

// The name of the file the process was started from; the short command name
// of the kernel when the executable link cannot be read (another user's process).
QString ExecutableName(const QString &procFolder)
{
    // symLinkTarget gives an empty string when the link cannot be read; "/usr/bin/octave-cli"
    // yields "octave-cli".
    const QString target = QFileInfo(procFolder + QStringLiteral("/exe")).symLinkTarget();
    if (!target.isEmpty())
        return QFileInfo(target).fileName();
    QFile comm(procFolder + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    // comm holds the kernel's short command name, which can be cut short, followed by a newline
    // that trimmed removes.
    return QString::fromUtf8(comm.readAll()).trimmed();
}

} // namespace

std::vector<TProcessEntry> TakeProcessSnapshot()
{
    std::vector<TProcessEntry> result;
    // Besides the numbered process folders, /proc holds named ones such as "self", which the
    // number check skips.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber)
            continue;
        const QString name = ExecutableName(QStringLiteral("/proc/") + entry);
        // A process that ended between the listing and this read gives an empty name and is left
        // out.
        if (!name.isEmpty())
            result.push_back({pid, name});
    }
    return result;
}

#endif

// Clears first, so an empty snapshot leaves an empty list rather than old entries.
void SnapshotOctaveProcesses(std::vector<TProcessEntry> &processes)
{
    processes.clear();
    // The match ignores case: "Octave-GUI.exe" becomes "octave-gui.exe" and is kept; the entries
    // are moved out of the snapshot.
    for (TProcessEntry &entry : TakeProcessSnapshot()) {
        if (entry.ExeFile.toLower().contains(QStringLiteral("octave")))
            processes.push_back(std::move(entry));
    }
}
