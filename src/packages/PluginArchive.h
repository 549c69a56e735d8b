// Unpacking a plug-in's zip archive into a fresh staging folder. Every entry
// is checked before it is written: a name that is absolute, names a drive or
// climbs out with "..", a name given twice, a link, a pipe, a device or any
// other special file refuses the whole archive ("\" counts as a separator,
// as an archive made on Windows means it). So do more entries or more
// unpacked bytes than any real plug-in has: a small archive must not fill
// the disk. Files get mode 0644, folders 0755.
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Far above a real plug-in (a few dozen files, a few megabytes); the README
// names them.
struct TPluginArchiveLimits {
    qsizetype MaxEntries = 10000;
    qint64 MaxBytes = qint64(256) << 20;
};

// Nothing on success, else the reason as the user reads it. The folder must
// exist and be empty; after a refusal it may hold part of the archive.
std::optional<QString> UnpackPluginArchive(const QString &archive, const QString &folder,
                                           const TPluginArchiveLimits &limits = {});

// Why the stored name cannot be unpacked, or nothing when it can; the name
// with "/" as its only separator goes to *relative.
std::optional<QString> CheckEntryName(const QString &stored, QString *relative);
