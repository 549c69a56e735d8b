// The memory figures the benchmarks report, from the kernel's status file of
// this process.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// One figure of the status file ("VmHWM:", "VmRSS:") in kB; -1 where the
// system has no such file.
inline long StatusKilobytes(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The process's peak resident set.
inline long PeakKilobytes() { return StatusKilobytes("VmHWM:"); }

// The process's resident set now.
inline long ResidentKilobytes() { return StatusKilobytes("VmRSS:"); }
