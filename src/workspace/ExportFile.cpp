// Writing an export whole or not at all.
#include "workspace/ExportFile.h"

#include "core/WholeFileWriter.h"

TExportError WriteExportFile(const QString &fileName, const std::function<TExportError(QIODevice &)> &write)
{
    return WriteWholeFile(fileName, write);
}
