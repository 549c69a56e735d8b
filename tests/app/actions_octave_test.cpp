// Main-window actions whose operation only a running interpreter shows.
#include "ProgramOctaveFixture.h"

#include "app/TMainIDE.h"

#include <QAction>

namespace {

TEST_F(ProgramOctaveTest, InterruptActionStopsTheRunningCommand)
{
    ASSERT_TRUE(Start());
    QAction *interrupt = MainIDE->Action(QStringLiteral("C_Interrupt"));
    MainIDE->Timer1Timer();
    EXPECT_FALSE(interrupt->isEnabled()) << "nothing runs at the prompt";

    const bool answered = dumps.SendAndWait(
        [&] {
            QTest::keyClicks(consoleform->Console(), "disp('pausing'); pause(600); disp('not interrupted')");
            QTest::keyClick(consoleform->Console(), Qt::Key_Return);
            // The command has begun once its first output is shown.
            if (!QTest::qWaitFor([] { return consoleform->Console()->text().contains("pausing\n"); },
                                 OctaveTimeoutMs))
                return;
            MainIDE->Timer1Timer();
            interrupt->trigger();
        },
        Ready);
    ASSERT_TRUE(answered) << consoleform->Console()->text().right(300).toStdString();
    EXPECT_FALSE(consoleform->Console()->text().contains("\nnot interrupted\n"));
    MainIDE->Timer1Timer();
    EXPECT_FALSE(interrupt->isEnabled());
}

} // namespace
