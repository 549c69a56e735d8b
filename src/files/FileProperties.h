// What the "File Properties" window shows of one file, read without a
// window: names, dates, the size text, the type's description and icon, and
// the file's flags as this system knows them.
#pragma once

#include <QString>
#include <QtGlobal>

struct TFileProperties {
    QString FullName;
    // Empty where the file system keeps no creation time.
    QString CreationDate;
    QString ModificationDate;
    QString FileSize;
    // The file type's name and its icon's theme name; empty when the type
    // of the extension is unknown.
    QString Description;
    QString IconName;
    bool SymbolicLink = false;
    bool TextFile = false;
    bool ReadOnly = false;
    bool Writable = false;
    bool Executable = false;
};

TFileProperties ReadFileProperties(const QString &path);

// "%5.2f %s": bytes below 1 KiB, then kb, Mb, Gb and Tb.
QString FileSizeText(qint64 bytes);
