// File and text helpers.
#include "core/FileUtilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString WithTrailingSeparator(const QString &folder)
{
    // On Windows QDir::separator() is '\\', so a folder ending in either separator comes back
    // unchanged; otherwise '/' is added, for example "C:\\a" becomes "C:\\a/".
    return folder.endsWith(u'/') || folder.endsWith(QDir::separator()) ? folder : folder + u'/';
}

QString NormalizedFolder(const QString &folder)
{
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    // The loop never shortens "/" or a drive root such as "C:/". For example, "C:\\x\\" becomes
    // "C:/x".
    while (clean.size() > 1 && clean.endsWith(u'/') && !clean.endsWith(QStringLiteral(":/")))
        clean.chop(1);
    return clean;
}

bool SameFolder(const QString &a, const QString &b)
{
    // An empty name matches nothing, not even another empty name, so IndexOfFolder gives -1 for an
    // empty folder.
    return !a.isEmpty() && !b.isEmpty() && NormalizedFolder(a) == NormalizedFolder(b);
}

qsizetype IndexOfFolder(const QStringList &folders, const QString &folder)
{
    for (qsizetype i = 0; i < folders.size(); ++i) {
        if (SameFolder(folders[i], folder))
            return i;
    }
    return -1;
}

bool IsSpecialFile(const QFileInfo &info)
{
    // Covers anything that exists but is neither a link, a plain file nor a folder, such as a
    // pipe, a socket or a device.
    return info.exists() && !info.isSymLink() && !info.isFile() && !info.isDir();
}

std::optional<TFileHead> ReadFileHead(const QString &name, qint64 maxBytes)
{
    // A pipe or a device is never opened: opening a pipe waits for a writer.
    if (!QFileInfo(name).isFile())
        return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    TFileHead head{file.read(maxBytes)};
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // Cut is set when data remains beyond maxBytes. For example, a 10-byte file read with maxBytes
    // 4 gives 4 bytes and Cut true.
    head.Cut = !file.atEnd();
    return head;
}

bool MakeFolderPrivate(const QString &folder)
{
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool MakeFilePrivate(const QString &file)
{
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Keeps only the owner bits the file already has and drops every group and other bit, then
    // forces owner read and write. An executable keeps its owner execute bit.
    return QFile::setPermissions(file, (QFile::permissions(file) & owner) | QFile::ReadOwner | QFile::WriteOwner);
}

bool CanOpenFile(const QString &name)
{
    const QFileInfo info(name);
    if (!info.exists() || !info.isFile() || !info.isReadable())
        return false;
    QFile file(name);
    return file.open(QIODevice::ReadOnly);
}

bool FileIsUsable(const QString &name)
{
    return CanOpenFile(name);
}

QString ForceFileExtension(const QString &path, const QString &ext)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last dot of the name counts: "a/b.tar.gz" with "zip" gives "a/b.tar.zip", and
    // "a.d/f" gives "a.d/f.zip", because dots in the folder part are not searched.
    return dot >= 0 ? folder + name.left(dot + 1) + ext : folder + name + u'.' + ext;
}

QString GetField(const QString &separator, const QString &text, int n)
{
    if (text.isEmpty() || n < 1 || separator.isEmpty())
        return {};
    const QStringList fields = text.split(separator);
    // A text that ends with the separator has an empty last part that is no field.
    const qsizetype count = text.endsWith(separator) ? fields.size() - 1 : fields.size();
    return n <= count ? fields[n - 1] : QString();
}

void SortPairsByKey(std::span<TKeyValuePair> pairs)
{
    const std::size_t size = pairs.size();
    // Shell sort with halving gaps that compares only the keys. It is not stable, so pairs with
    // equal keys may change their order.
    for (std::size_t gap = size / 2; gap > 0; gap /= 2) {
        for (std::size_t i = gap; i < size; ++i) {
            const TKeyValuePair moving = pairs[i];
            std::size_t j = i;
            while (j >= gap && pairs[j - gap].first > moving.first) {
                pairs[j] = pairs[j - gap];
                j -= gap;
            }
            pairs[j] = moving;
        }
    }
}
