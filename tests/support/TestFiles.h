// Small files in tests: read whole, or written into a temporary folder.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// The file's bytes; empty when it cannot be read.
inline QByteArray ReadBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString ReadText(const QString &fileName)
{
    return QString::fromUtf8(ReadBytes(fileName));
}

// Writes the bytes to a file of the folder and gives its path.
inline QString WriteFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString fileName = folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return fileName;
}

inline QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    return WriteFile(dir.path(), name, bytes);
}
