// Writing an export through a temporary file.
#include "workspace/ExportFile.h"

#include <QSaveFile>

TExportError WriteExportFile(const QString &fileName, const std::function<TExportError(QIODevice &)> &write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (TExportError error = write(file)) {
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
