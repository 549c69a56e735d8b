// A folder whose writes fail for want of room, for tests of what the program
// does when a file cannot be written whole. Two ways, each a real failing
// write on a real file system through the program's ordinary code:
// - Tmpfs: a small tmpfs mounted on the folder and filled to the last byte
//   ("No space left on device"). Needs the right to mount (root, and a
//   system that allows it); Available() says whether it works here.
// - SizeBound: the process's bound on file sizes set so low that any write
//   past it fails ("File too large"), with the signal that would end the
//   process ignored. Works everywhere on Linux without rights; a child
//   started while it is on inherits the ignored signal, and FillFor gives
//   the bound to that child alone.
// Files put in with Put() before Fill() are the old content to be kept.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/types.h>

enum class TFullDiskKind { Tmpfs, SizeBound };

inline std::string FullDiskName(TFullDiskKind kind)
{
    return kind == TFullDiskKind::Tmpfs ? "Tmpfs" : "SizeBound";
}

class TFullDisk {
public:
    // The bound on file sizes: below any new content a test writes, and
    // above none of the old content it puts in first.
    static constexpr qint64 Room = 256;
    // New content of this size never fits: beyond Room, and beyond the page
    // that an old file's last bytes may share with room for more on a tmpfs.
    static constexpr qint64 TooMuch = 16 * 1024;

    explicit TFullDisk(TFullDiskKind kind)
        : kind_(kind)
    {
        if (!dir_.isValid())
            return;
        if (kind == TFullDiskKind::Tmpfs) {
            const std::string options = "size=" + std::to_string(64 * 1024) + ",mode=0755";
            mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.c_str()) == 0;
            usable_ = mounted_;
        } else {
            // Ignored from the start, so that an interpreter started before
            // Fill() inherits it too.
            std::signal(SIGXFSZ, SIG_IGN);
            usable_ = ::getrlimit(RLIMIT_FSIZE, &before_) == 0;
        }
    }
    ~TFullDisk()
    {
        if (bound_)
            ::setrlimit(RLIMIT_FSIZE, &before_);
        if (kind_ == TFullDiskKind::SizeBound)
            std::signal(SIGXFSZ, SIG_DFL);
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    TFullDisk(const TFullDisk &) = delete;
    TFullDisk &operator=(const TFullDisk &) = delete;

    static bool Available(TFullDiskKind kind) { return TFullDisk(kind).Usable(); }

    bool Usable() const { return usable_; }
    TFullDiskKind Kind() const { return kind_; }
    QString Folder() const { return dir_.path(); }
    QString FilePath(const QString &name) const { return dir_.filePath(name); }

    bool Put(const QString &name, const QByteArray &bytes) const
    {
        QFile file(FilePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    // From here on nothing more fits: the tmpfs is filled to the last byte,
    // or files may not grow beyond Room.
    bool Fill()
    {
        if (kind_ == TFullDiskKind::SizeBound) {
            const rlimit bound{Room, before_.rlim_max};
            bound_ = ::setrlimit(RLIMIT_FSIZE, &bound) == 0;
            return bound_;
        }
        QFile filler(FilePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        // The last partial block may still have room for a few bytes.
        while (filler.write("f", 1) == 1) {
        }
        return true;
    }

    // Fills it for a child process alone (started while this folder
    // existed, so that it ignores the signal): the tmpfs is filled, or the
    // child gets the bound while this process stays free to write its own
    // files.
    bool FillFor(qint64 pid)
    {
        if (kind_ == TFullDiskKind::Tmpfs)
            return Fill();
        const rlimit bound{Room, before_.rlim_max};
        return ::prlimit(static_cast<pid_t>(pid), RLIMIT_FSIZE, &bound, nullptr) == 0;
    }

private:
    TFullDiskKind kind_;
    QTemporaryDir dir_;
    bool mounted_ = false;
    bool usable_ = false;
    bool bound_ = false;
    rlimit before_{};
};
