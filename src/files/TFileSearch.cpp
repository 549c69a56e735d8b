// The threaded find-files search.
#include "files/TFileSearch.h"

TFileSearch::TFileSearch(QObject *parent) : QObject(parent) {}

TFileSearch::~TFileSearch()
{
    // The engine is cancelled first, so Join waits only until its next check rather than for the
    // whole search.
    if (engine_)
        engine_->Cancel();
    Join();
}

void TFileSearch::Join()
{
    if (worker_.joinable())
        worker_.join();
}

void TFileSearch::Start(const TFileSearchRequest &request)
{
    // A Start while running_ is set is ignored.
    if (running_)
        return;
    Join();
    engine_ = std::make_unique<TFileSearchEngine>();
    running_ = true;
    cancelRequested_ = false;
    TFileSearchEngine *engine = engine_.get();
    // The thread uses a raw engine pointer. engine_ is replaced only after Join, and the
    // destructor joins before engine_ goes away, so the pointer stays valid for the thread's whole
    // run.
    worker_ = std::thread([this, engine, request] {
        TFileSearchObserver observer;
        observer.Status = [this](const QString &status) { Post(&status, {}); };
        observer.Found = [this](const QStringList &paths) { Post(nullptr, paths); };
        const TFileSearchOutcome outcome = engine->Run(request, observer);
        // Queued behind the last hand-over, so every found file comes first.
        QMetaObject::invokeMethod(this, [this, outcome] {
            Deliver();
            Join();
            TFileSearchOutcome reported = outcome;
            reported.Cancelled = reported.Cancelled || cancelRequested_;
            running_ = false;
            emit Finished(reported);
        }, Qt::QueuedConnection);
    });
}

void TFileSearch::Cancel()
{
    if (!running_)
        return;
    cancelRequested_ = true;
    engine_->Cancel();
}

// Runs on the worker thread. Only the first Post after a Deliver queues a call; later ones merge
// into the pending slot, with the status replaced and paths appended. A null status, as for found
// files, leaves the pending status as it was.
void TFileSearch::Post(const QString *status, const QStringList &paths)
{
    bool post = false;
    {
        const std::lock_guard lock(mutex_);
        if (status) {
            pendingStatus_ = *status;
            hasStatus_ = true;
        }
        pendingFound_ << paths;
        post = !posted_;
        posted_ = true;
    }
    if (post)
        QMetaObject::invokeMethod(this, &TFileSearch::Deliver, Qt::QueuedConnection);
}

void TFileSearch::Deliver()
{
    QString status;
    bool hasStatus = false;
    QStringList found;
    {
        const std::lock_guard lock(mutex_);
        // posted_ is cleared under the lock, so the next Post queues a new delivery. Files are
        // emitted before the status.
        posted_ = false;
        std::swap(status, pendingStatus_);
        std::swap(hasStatus, hasStatus_);
        std::swap(found, pendingFound_);
    }
    if (!found.isEmpty())
        emit FilesFound(found);
    if (hasStatus)
        emit StatusChanged(status);
}
