// Appending little-endian integers to a byte buffer, as the binary file
// formats the exports write (BIFF8, compound files, zip) lay them out.
#pragma once

#include <QByteArray>

inline void Put8(QByteArray &out, quint8 value)
{
    out += char(value);
}

inline void Put16(QByteArray &out, quint16 value)
{
    out += char(value & 0xFF);
    out += char(value >> 8);
}

inline void Put32(QByteArray &out, quint32 value)
{
    Put16(out, quint16(value & 0xFFFF));
    Put16(out, quint16(value >> 16));
}

inline void Put64(QByteArray &out, quint64 value)
{
    Put32(out, quint32(value & 0xFFFFFFFF));
    Put32(out, quint32(value >> 32));
}
