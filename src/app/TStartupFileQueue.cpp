// Holding paths back until start-up is complete.
#include "app/TStartupFileQueue.h"

// Before Complete a path only joins the queue; afterwards each goes to the opener alone, or is
// dropped with no opener.
void TStartupFileQueue::Receive(const QString &path)
{
    if (!complete_) {
        pending_.append(path);
        return;
    }
    if (opener_)
        opener_({path});
}

void TStartupFileQueue::Complete()
{
    complete_ = true;
    // Emptying the queue first means a repeated Complete opens nothing twice.
    const QStringList files = std::exchange(pending_, {});
    if (!files.isEmpty() && opener_)
        opener_(files);
}
