// Modification times of files and folders alike: Qt sets them only through an
// open file, and a folder cannot be opened as one.
#pragma once

#include <QDateTime>
#include <QString>

bool SetModificationTime(const QString &path, const QDateTime &time);
