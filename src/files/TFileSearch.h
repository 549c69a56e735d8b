// The find-files search on a worker thread, for the find-files dialog. Its
// signals come on the thread that owns it. Status texts and found files are
// handed over through one pending slot: the owner always sees the latest
// status and every found file, and a fast search never floods its event queue.
#pragma once

#include "files/TFileSearchEngine.h"

#include <QMetaType>
#include <QObject>

#include <memory>
#include <mutex>
#include <thread>

class TFileSearch : public QObject {
    Q_OBJECT
public:
    explicit TFileSearch(QObject *parent = nullptr);
    // Cancels a running search and waits for its thread.
    ~TFileSearch() override;

    // Nothing while a search runs.
    void Start(const TFileSearchRequest &request);
    // The running search stops at its next check. A search cancelled before
    // its end was reported ends as cancelled, with the files found so far.
    void Cancel();
    // From Start until Finished has been emitted.
    bool IsRunning() const { return running_; }

signals:
    void StatusChanged(const QString &status);
    void FilesFound(const QStringList &paths);
    void Finished(const TFileSearchOutcome &outcome);

private:
    void Post(const QString *status, const QStringList &paths);
    void Deliver();
    void Join();

    std::unique_ptr<TFileSearchEngine> engine_;
    std::thread worker_;
    bool running_ = false;
    bool cancelRequested_ = false;

    std::mutex mutex_;
    bool posted_ = false;
    QString pendingStatus_;
    bool hasStatus_ = false;
    QStringList pendingFound_;
};

Q_DECLARE_METATYPE(TFileSearchOutcome)
