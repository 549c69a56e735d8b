// Unpacking a plug-in's zip archive into a fresh staging folder. Every entry
// is checked before it is written: a name that is absolute, names a drive or
// climbs out with "..", a link, a device or any other special file refuses
// the whole archive ("\" counts as a separator, as an archive made on
// Windows means it). Files get mode 0644, folders 0755.
#pragma once

#include <QString>
#include <optional>

// Nothing on success, else the reason as the user reads it. The folder must
// exist and be empty; after a refusal it may hold part of the archive.
std::optional<QString> UnpackPluginArchive(const QString &archive, const QString &folder);

// Why the stored name cannot be unpacked, or nothing when it can; the name
// with "/" as its only separator goes to *relative.
std::optional<QString> CheckEntryName(const QString &stored, QString *relative);
