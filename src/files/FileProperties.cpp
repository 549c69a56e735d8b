// File properties.
#include "files/FileProperties.h"

#include "workspace/VariableCommands.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

QString FileSizeText(qint64 bytes)
{
    static const struct {
        qint64 Below;
        qint64 Unit;
        const char *Name;
    } units[] = {
        {qint64(1) << 10, 1, "bytes"},
        {qint64(1) << 20, qint64(1) << 10, "kb"},
        {qint64(1) << 30, qint64(1) << 20, "Mb"},
        {qint64(1) << 40, qint64(1) << 30, "Gb"},
    };
    // The units are in ascending order, and the first bound above the size picks the divisor: 1536
    // bytes is not below 1024 but is below 1 << 20, so it gives 1536 / 1024 = " 1.50 kb", padded
    // to width five.
    for (const auto &unit : units) {
        if (bytes < unit.Below)
            return QString::asprintf("%5.2f %s", double(bytes) / double(unit.Unit), unit.Name);
    }
    // Everything from 1 << 40 bytes upward is shown in Tb, however large.
    return QString::asprintf("%5.2f %s", double(bytes) / double(qint64(1) << 40), "Tb");
}

TFileProperties ReadFileProperties(const QString &path)
{
    const QFileInfo info(path);
    TFileProperties properties;
    properties.FullName = info.absoluteFilePath();
    const QDateTime created = info.birthTime();
    // Where the file system keeps no birth time, the time is invalid and CreationDate stays empty.
    if (created.isValid()) {
        const QLocale locale = QLocale::system();
        properties.CreationDate = locale.toString(created.date(), QLocale::ShortFormat) + u' '
                                  + locale.toString(created.time(), QLocale::LongFormat);
    }
    // A fixed pattern, unlike the creation date, which follows the system locale.
    properties.ModificationDate = info.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    properties.FileSize = FileSizeText(info.size());
    // By the name alone, as for any file of that extension.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    // The default type stands for an unknown extension; Description and IconName are then left
    // empty.
    if (!type.isDefault()) {
        properties.Description = type.comment();
        properties.IconName = type.iconName();
    }
    properties.SymbolicLink = info.isSymLink();
    properties.TextFile = FileIsText(path);
    // The read-only mark of a file is its owner's missing write permission,
    // whoever looks at it.
    properties.ReadOnly = info.exists() && !info.permission(QFileDevice::WriteOwner);
    // Writable is derived from ReadOnly alone, with no separate permission check.
    properties.Writable = !properties.ReadOnly;
    // Limited to files because a folder's execute bit means it can be searched, not run.
    properties.Executable = info.isFile() && info.isExecutable();
    return properties;
}
