// Main-window actions whose operation only a running interpreter shows.
#include "ProgramOctaveFixture.h"

#include "app/TMainIDE.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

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

TEST_F(ProgramOctaveTest, GoUpOneLevelReachesTheParentAlsoWhenItIsTheRootFolder)
{
    ASSERT_TRUE(Start());
    // The work folder's own parent, and a folder just below the root, whose
    // parent "cd .." cannot reach in Octave 7; from the top bar and from the
    // folder browser.
    const QString work = QDir(workFolder).canonicalPath();
    const QString top = u'/' + work.section(u'/', 1, 1);
    const struct {
        const char *Action;
        QString From;
        QString To;
    } cases[] = {
        {"CD_goup", work, QFileInfo(work).path()},
        {"CD_goup", top, QStringLiteral("/")},
        {"DF_goup", top, QStringLiteral("/")},
    };
    for (const auto &c : cases) {
        QAction *goUp = MainIDE->Action(QString::fromLatin1(c.Action));
        ASSERT_TRUE(Run("cd('" + c.From + "')"));
        ASSERT_EQ(QDir(CurrentDirectory).canonicalPath(), c.From);
        MainIDE->Timer1Timer();
        ASSERT_TRUE(goUp->isEnabled()) << c.Action;
        ASSERT_TRUE(dumps.SendAndWait([&] { goUp->trigger(); }, Ready)) << c.Action << " " << c.From.toStdString();
        EXPECT_EQ(QDir(CurrentDirectory).canonicalPath(), c.To) << c.Action << " " << c.From.toStdString();
    }
    EXPECT_FALSE(consoleform->Console()->text().contains(QStringLiteral("error:")))
        << consoleform->Console()->text().right(300).toStdString();
}

} // namespace
