// Export files are written beside their final name and renamed into place
// only when complete, so a failed export leaves any earlier file as it was
// and nothing half-written under the chosen name.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QIODevice;

// The reason an export failed, or nothing when it succeeded.
using TExportError = std::optional<QString>;

// Opens a temporary file beside fileName, lets `write` fill it and renames it
// to fileName when it was written whole; otherwise the temporary file goes
// and the error is the message for the user, naming the file.
TExportError WriteExportFile(const QString &fileName, const std::function<TExportError(QIODevice &)> &write);
