// Writing a file whole or not at all.
#include "core/WholeFileWriter.h"

#include "core/kelmorastrings.h"
#include "platform/FileVersions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

TWriteFailure Failure(const QString &fileName, const QString &reason)
{
    return rsFileNotWritten.arg(QDir::toNativeSeparators(fileName), reason);
}

// Why the file must not be written, or nothing. A device or pipe is never
// written as data (and with a writable folder around it, a rename would
// replace the device itself).
std::optional<QString> Refusal(const QString &fileName, TFileOwner owner)
{
    const QFileInfo info(fileName);
    if (owner == TFileOwner::Program && info.isSymLink())
        return rsFileIsLink;
    if (info.exists() && !info.isFile())  // follows a user's link to its target
        return rsFileNotPlain;
    return std::nullopt;
}

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// Writes all of the bytes or fails with the file's error set. A write that
// ends early (the last bytes a full disk had room for) is written on from
// where it stopped: only that next write tells why, and Qt reports the short
// count without any error.
bool WriteAll(QFileDevice &file, const char *data, qint64 size)
{
    for (qint64 done = 0; done < size;) {
        const qint64 written = file.write(data + done, size - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// What the writers write into: every write is written whole or fails, so a
// writer that does not look at what its writes return cannot leave a short
// file that would be committed.
class TWholeWrites : public QIODevice {
public:
    explicit TWholeWrites(QFileDevice &file)
        : file_(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool Failed() const { return failed_; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (failed_ || !WriteAll(file_, data, size)) {
            failed_ = true;
            setErrorString(file_.errorString());
            return -1;
        }
        return size;
    }

private:
    QFileDevice &file_;
    bool failed_ = false;
};

} // namespace

TWriteFailure WriteWholeFile(const QString &fileName, const TContentWriter &write, TFileOwner owner)
{
    if (const std::optional<QString> refusal = Refusal(fileName, owner))
        return Failure(fileName, *refusal);
    // Unbuffered: a buffered QSaveFile on a full disk reports every write as
    // done and commits the short file; written straight through, the failing
    // write says so and the commit never happens.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failure(fileName, file.errorString());
    // The mode is set on the new file before it takes the name, so the
    // content is never readable by others, and no other file's mode changes.
    if (owner == TFileOwner::Program && !file.setPermissions(OwnerOnly)) {
        file.cancelWriting();
        return Failure(fileName, file.errorString());
    }
    // The new content is a new file: a user's file written over keeps its
    // mode (a read-only file stays read-only) and, where we may, its owner.
    if (owner == TFileOwner::User && QFileInfo::exists(fileName) && !TakeModeAndOwner(file.handle(), fileName)) {
        file.cancelWriting();
        return Failure(fileName, rsFileModeNotKept);
    }
    // When the file itself failed (a full disk), that is the reason, whatever
    // the writer made of it.
    TWholeWrites out(file);
    std::optional<QString> reason = write(out);
    if (out.Failed() || file.error() != QFileDevice::NoError)
        reason = file.errorString();
    if (reason) {
        file.cancelWriting();
        return Failure(fileName, *reason);
    }
    if (!file.commit() || file.error() != QFileDevice::NoError)
        return Failure(fileName, file.errorString());
    return std::nullopt;
}

TWriteFailure WriteWholeFile(const QString &fileName, QByteArrayView data, TFileOwner owner)
{
    return WriteWholeFile(
        fileName,
        [data](QIODevice &out) -> std::optional<QString> {
            if (out.write(data.data(), data.size()) != data.size())
                return out.errorString();
            return std::nullopt;
        },
        owner);
}

TWriteFailure AppendWholeFile(const QString &fileName, QByteArrayView data, TFileOwner owner)
{
    if (const std::optional<QString> refusal = Refusal(fileName, owner))
        return Failure(fileName, *refusal);
    QFile file(fileName);
    const bool existed = file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return Failure(fileName, file.errorString());
    if (owner == TFileOwner::Program && !existed && !file.setPermissions(OwnerOnly))
        return Failure(fileName, file.errorString());
    const qint64 before = file.size();
    if (WriteAll(file, data.data(), data.size()) && file.error() == QFileDevice::NoError)
        return std::nullopt;
    const QString reason = file.errorString();
    file.resize(before);
    return Failure(fileName, reason);
}
