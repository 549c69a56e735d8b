// Main-window actions whose operation only a running interpreter shows.
#include "ProgramOctaveFixture.h"

#include "app/TMainIDE.h"
#include "console/Tconsoleform.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <map>

namespace {

// The enabled state of C_Interrupt is updated by Timer1Timer, so the test calls it before each
// enabled check. pause(600) outlasts the wait for Ready, so the wait succeeds only if the
// interrupt stops the command.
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
            // Enables the action while the command is running. A disabled QAction ignores
            // trigger(). If "pausing" never appeared, the lambda has already returned without
            // triggering.
            MainIDE->Timer1Timer();
            interrupt->trigger();
        },
        Ready);
    ASSERT_TRUE(answered) << consoleform->Console()->text().right(300).toStdString();
    // The leading newline keeps the echoed command line, which itself contains disp('not
    // interrupted'), from matching.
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
    // Takes the first path component. For a work folder of /tmp/abc/work this gives /tmp, whose
    // parent is /.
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
        EXPECT_EQ(QDir(CurrentDirectory).canonicalPath(), c.To) << c.Action << " " << c.From.toStdString() << consoleform->Console()->text().right(600).toStdString();
    }
    EXPECT_FALSE(consoleform->Console()->text().contains(QStringLiteral("error:")))
        << consoleform->Console()->text().right(300).toStdString();
}

// Every format of the console's Format menu is one Octave takes: after it,
// Octave names the format it shows numbers in, and no error was printed.
TEST_F(ProgramOctaveTest, EveryConsoleFormatIsTakenByOctave)
{
    ASSERT_TRUE(Start());
    // Maps each menu action to the name format() reports for it. The capital E and G variants
    // report the same names as their lower-case forms.
    const std::map<QString, QString> stateOf = {
        {"cf_none", "none"},    {"cf_free", "free"},     {"cf_rational", "rat"}, {"cf_short", "short"},
        {"cf_long", "long"},    {"cf_shorte", "shorte"}, {"cf_longe", "longe"},  {"cf_short_E", "shorte"},
        {"cf_Long_E", "longe"}, {"cf_Shortg", "shortg"}, {"cf_Longg", "longg"},  {"cf_Short_G", "shortg"},
        {"cf_Long_G", "longg"}, {"cf_hex", "hex"},
    };
    const auto *menu = consoleform->findChild<QMenu *>(QStringLiteral("Format"));
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    TConsoleEditor *console = consoleform->Console();
    for (QAction *format : menu->actions()) {
        const QString name = format->objectName();
        SCOPED_TRACE(name.toStdString());
        const auto state = stateOf.find(name);
        // A menu entry missing from the map fails, so the map must cover the whole menu.
        ASSERT_NE(state, stateOf.end()) << "a format of the menu that this test does not know";
        // Resets to short so that each format is switched from a known state. from marks where
        // this round's output begins.
        ASSERT_TRUE(Run(QStringLiteral("format short")));
        const qsizetype from = console->text().size();
        MainIDE->Timer1Timer();
        ASSERT_TRUE(format->isEnabled());
        format->trigger();
        ASSERT_TRUE(Run(QStringLiteral("disp(['kel_format=' format()])")));
        const QString output = console->text().mid(from);
        EXPECT_FALSE(output.contains(QStringLiteral("error:"))) << output.toStdString();
        // The trailing newline keeps "short" from matching the output "shorte".
        EXPECT_TRUE(output.contains("kel_format=" + state->second + u'\n')) << output.toStdString();
    }
}

} // namespace
