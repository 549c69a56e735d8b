// Mapped files.
#include "platform/MappedFile.h"

#include <QFileInfo>

std::unique_ptr<TMappedFile> TMappedFile::Take(const QString &name, qint64 maxBytes)
{
    if (!QFileInfo(name).isFile())
        return nullptr;
    std::unique_ptr<TMappedFile> mapped(new TMappedFile);
    QFile &file = mapped->file_;
    file.setFileName(name);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return nullptr;
    mapped->size_ = qsizetype(file.size());
    if (mapped->size_ > 0) {
        mapped->data_ = file.map(0, file.size());
        if (!mapped->data_)
            return nullptr;
    }
#ifndef Q_OS_WIN
    // Nobody can reach the file by its name any more, nor cut it short
    // under the mapping.
    QFile::remove(name);
#endif
    return mapped;
}

TMappedFile::~TMappedFile()
{
#ifdef Q_OS_WIN
    if (data_)
        file_.unmap(data_);
    file_.close();
    QFile::remove(file_.fileName());
#endif
}
