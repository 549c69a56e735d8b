// The memory figures the benchmarks report, from the kernel's status file of
// this process.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The process's peak resident set (VmHWM) in kB; -1 where the system has no
// such file.
inline long PeakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
