// Named pipes for tests of code that must never open one: opening a pipe
// for reading waits until a writer comes, so a faulty program would hang the
// test for ever. TPipeGuard bounds that wait: when the guarded work has not
// ended within the bound, it opens the pipes itself, which lets a blocked
// reader through, so the test ends and fails instead of blocking.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

inline bool MakeNamedPipe(const QString &path)
{
#ifdef Q_OS_UNIX
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

class TPipeGuard {
public:
    explicit TPipeGuard(QStringList pipes, std::chrono::seconds bound = std::chrono::seconds(60))
        : pipes_(std::move(pipes)), watcher_([this, bound] { Watch(bound); })
    {
    }
    ~TPipeGuard() { Finished(); }
    TPipeGuard(const TPipeGuard &) = delete;
    TPipeGuard &operator=(const TPipeGuard &) = delete;

    // Call when the guarded work has returned. True when it never needed the
    // guard's help, that is, it opened none of the pipes.
    bool Finished()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        changed_.notify_all();
        if (watcher_.joinable())
            watcher_.join();
        return !released_;
    }

private:
    void Watch(std::chrono::seconds bound)
    {
        std::unique_lock lock(mutex_);
        if (changed_.wait_for(lock, bound, [this] { return done_; }))
            return;
        // Past the bound: free every reader, again and again, until the work
        // returns (it may open the pipes one after the other).
        while (!done_) {
            released_ = true;
            lock.unlock();
            for (const QString &pipe : pipes_) {
                QFile writer(pipe);
                writer.open(QIODevice::ReadWrite);  // never waits on a pipe
            }
            lock.lock();
            changed_.wait_for(lock, std::chrono::milliseconds(200), [this] { return done_; });
        }
    }

    QStringList pipes_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool done_ = false;
    bool released_ = false;
    std::thread watcher_;
};
