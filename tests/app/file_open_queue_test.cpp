// Files from outside open one after another: a drop that comes while an
// earlier one is still opening waits for its turn.
#include "app/TFileOpenQueue.h"

#include <gtest/gtest.h>

namespace {

TEST(FileOpenQueue, ADropDuringAnOpeningJoinsTheEndOfTheLine)
{
    QStringList opened;
    QList<bool> finished;
    TFileOpenQueue *self = nullptr;
    TFileOpenQueue queue(
        [&](const QString &file) {
            opened << file;
            // Opening a.mat runs the event loop, and a second drop arrives.
            if (file == "a.mat")
                self->Add({"c.m", "d.txt"});
            return !file.endsWith(".m");
        },
        [&](bool refresh) { finished << refresh; });
    self = &queue;
    queue.Add({"a.mat", "b.m"});
    EXPECT_EQ(opened, QStringList({"a.mat", "b.m", "c.m", "d.txt"}));
    EXPECT_EQ(finished, QList<bool>{true});
    EXPECT_FALSE(queue.IsBusy());

    opened.clear();
    finished.clear();
    queue.Add({"x.m", "y.m"});
    EXPECT_EQ(opened, QStringList({"x.m", "y.m"}));
    EXPECT_EQ(finished, QList<bool>{false});
}

} // namespace
