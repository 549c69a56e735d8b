// The change test of a folder's entries by its modification time.
#include "files/FolderStamp.h"

#include <QFileInfo>

namespace {

constexpr qint64 MarginMs = 2000;

} // namespace

TFolderStamp TFolderStamp::Take(const QString &folder)
{
    TFolderStamp stamp;
    stamp.folder_ = folder;
    stamp.modified_ = QFileInfo(folder).lastModified();
    stamp.takenAt_ = QDateTime::currentDateTime();
    return stamp;
}

bool TFolderStamp::Unchanged(const QString &folder) const
{
    if (folder != folder_ || !modified_.isValid() || modified_.msecsTo(takenAt_) < MarginMs)
        return false;
    return QFileInfo(folder).lastModified() == modified_;
}
