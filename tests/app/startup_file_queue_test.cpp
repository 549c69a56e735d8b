// Paths held back until start-up is complete.
#include "app/TStartupFileQueue.h"

#include <gtest/gtest.h>

// Receive before Complete only stores the paths in Pending. Complete then hands the whole batch to
// the opener in a single call and empties Pending. From then on, each Receive goes straight to the
// opener as a one-path list.
TEST(StartupFileQueue, HoldsPathsUntilCompleteThenPassesThemOn)
{
    TStartupFileQueue queue;
    QList<QStringList> opened;
    queue.SetOpener([&opened](const QStringList &files) { opened << files; });
    queue.Receive("/a.m");
    queue.Receive("/b.mat");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(queue.Pending(), (QStringList{"/a.m", "/b.mat"}));
    queue.Complete();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], (QStringList{"/a.m", "/b.mat"}));
    EXPECT_TRUE(queue.Pending().isEmpty());
    queue.Receive("/c.txt");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], QStringList{"/c.txt"});
}

// Complete with an empty queue must not call the opener at all, so an empty list is never passed
// on.
TEST(StartupFileQueue, CompleteWithNothingWaitingOpensNothing)
{
    TStartupFileQueue queue;
    int calls = 0;
    queue.SetOpener([&calls](const QStringList &) { ++calls; });
    queue.Complete();
    EXPECT_EQ(calls, 0);
}
