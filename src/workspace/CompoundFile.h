// A writer of compound files (the structured storage container of the
// older Office formats) holding one stream in the root storage, as an XLS
// workbook needs. Version 3 layout: 512-byte sectors, streams below 4096
// bytes in the mini stream, as many FAT and DIFAT sectors as the stream takes.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// Writes the whole compound file; false when the device refuses a write.
// The stream name has at most 31 characters.
bool WriteCompoundFile(QIODevice &out, const QString &streamName, const QByteArray &stream);
