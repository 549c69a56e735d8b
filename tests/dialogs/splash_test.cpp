// The splash window's progress.
#include "dialogs/Tsplashform.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

TEST(Splash, BarFillsAtTwentyStepsAndStaysFull)
{
    Tsplashform splash(0);
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("About Kelmora"));
    EXPECT_EQ(splash.size(), QSize(406, 298));
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash.progress->value(), 0);
    // Each of the first twenty SplashStep calls raises the bar by one, from 0 to 20; the seven
    // more calls after that leave it at 20, so the bar holds at its full value.
    for (int i = 0; i < 20; ++i)
        splash.SplashStep();
    EXPECT_EQ(splash.progress->value(), 20);
    for (int i = 0; i < 7; ++i)
        splash.SplashStep();
    EXPECT_EQ(splash.progress->value(), 20);
    EXPECT_EQ(splash.Label6->text(), QStringLiteral("Loading"));
}

TEST(Splash, StartingHidesTheBar)
{
    Tsplashform splash(0);
    // The window is shown first so that isVisible below can turn false only because SplashStarting
    // hid the bar; a widget never shown reports invisible anyway.
    splash.show();
    splash.SplashStarting();
    EXPECT_FALSE(splash.progress->isVisible());
    EXPECT_EQ(splash.Label6->text(), QStringLiteral("Starting ..."));
    EXPECT_EQ(splash.Label4->text(), QStringLiteral("A desktop for GNU Octave"));
}
