// Opening queued files first in, first out.
#include "app/TFileOpenQueue.h"

TFileOpenQueue::TFileOpenQueue(Opener opener, Finisher finisher)
    : opener_(std::move(opener)), finisher_(std::move(finisher))
{
}

void TFileOpenQueue::Add(const QStringList &files)
{
    pending_.insert(pending_.end(), files.begin(), files.end());
    // The call already opening files takes these in turn.
    if (busy_)
        return;
    busy_ = true;
    bool refresh = false;
    while (!pending_.empty()) {
        const QString file = pending_.front();
        pending_.pop_front();
        refresh = opener_(file) || refresh;
    }
    busy_ = false;
    finisher_(refresh);
}
