// The program's dialogs in the whole program against the real octave-cli.
#include "ProgramOctaveFixture.h"

#include "dialogs/Tconfigform.h"
#include "dialogs/Toctavefinderform.h"
#include "dialogs/Tpreferencesform.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

namespace {

// Shared helpers for tests that run the whole program with a real octave-cli. One waits until the
// console is ready; the other asks the interpreter directly for a value to compare with what the
// program shows.
class DialogsOctaveTest : public ProgramOctaveTest {
protected:
    // True only once the console both reports the connection and sits at a prompt, so a test that
    // goes on may send input at once. False if that does not happen within OctaveTimeoutMs.
    static bool Connected()
    {
        return QTest::qWaitFor(
            [] { return consoleform->StatusText() == QStringLiteral("Connection established.") && consoleform->AtPrompt(); },
            OctaveTimeoutMs);
    }

    // What Octave itself prints for the expression, run apart from the program.
    static QString OctaveSays(const QString &expression)
    {
        QProcess octave;
        // --norc keeps the user's startup files out of the answer, and --eval with disp prints
        // just the value. If octave-cli is not on the path, the start fails and the output stays
        // empty.
        octave.start(QStandardPaths::findExecutable(QStringLiteral("octave-cli")), {"--no-gui", "--norc", "--eval", "disp(" + expression + ")"});
        octave.waitForFinished(OctaveTimeoutMs);
        // Only the first line counts, trimmed, so "value\nmore\n" gives "value"; a failed or
        // timed-out run gives an empty string.
        return QString::fromLocal8Bit(octave.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
    }
};

TEST_F(DialogsOctaveTest, ConfigurationActionOpensTheViewWithOctavesOwnValues)
{
    ASSERT_TRUE(Start());
    QList<TConfigurationRow> shown;
    // The form's rows are copied out in place of a modal loop, so the test goes on without user
    // input.
    configform->ShowModal = [&shown](Tconfigform &form) { shown = form.Rows(); };

    QAction *action = MainIDE->Action(QStringLiteral("Action_ShowOctaveConfig"));
    // QAction::trigger does nothing while the action is disabled, so the test waits for it to be
    // enabled first.
    ASSERT_TRUE(QTest::qWaitFor([action] { return action->isEnabled(); }, OctaveTimeoutMs));
    action->trigger();
    // The rows arrive through the event loop rather than within trigger, hence the wait until some
    // are shown.
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, OctaveTimeoutMs));

    const QString expected = OctaveSays(QStringLiteral("__octave_config_info__('api_version')"));
    // An empty answer means octave-cli could not be asked, and the row compared below would then
    // prove nothing.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_TRUE(shown.contains(TConfigurationRow{QStringLiteral("api_version"), expected}));
}

TEST_F(DialogsOctaveTest, AMissingExecutableIsFoundThroughALinkAndConnected)
{
    // A decoy branch plain/deeper and, at tools/bin, a link to the real executable: the finder
    // must pick the link.
    const QString tree = dir.path() + QStringLiteral("/tree/");
    QDir().mkpath(tree + QStringLiteral("plain/deeper"));
    QDir().mkpath(tree + QStringLiteral("tools/bin"));
    const QString link = tree + QStringLiteral("tools/bin/octave-cli");
    ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(QStringLiteral("octave-cli")), link));
    // A setting that names a missing file makes Connect fail and leads to the search, and no
    // connection is tried at start.
    Settings.OctaveExecutable = dir.path() + QStringLiteral("/gone/octave-cli");
    Settings.AutoConnectAtStartup = false;
    StartProgram();
    // Shown without a modal loop so the test can click in the form.
    octavefinderform->ShowModal = [](Toctavefinderform &form) { form.show(); };

    dialogs.Results = {TModalResult::Yes, TModalResult::Yes};  // look for it; use the find
    dialogs.Inputs = {tree};
    // The connection fails at once and leaves the finder open; it connects only after the find is
    // taken.
    EXPECT_FALSE(consoleform->Connect());
    ASSERT_TRUE(octavefinderform->isVisible());
    octavefinderform->SpeedButton2->click();
    // Once SpeedButton2 has run the search, continueButton shows and the setting already names the
    // link, not its target.
    ASSERT_TRUE(QTest::qWaitFor([] { return octavefinderform->continueButton->isVisible(); }, OctaveTimeoutMs));
    EXPECT_EQ(Settings.OctaveExecutable, link);
    octavefinderform->continueButton->click();
    ASSERT_TRUE(Connected());
    EXPECT_FALSE(octavefinderform->isVisible());
    // Three boxes: the question, the folder asked for, and the question about the find. That last
    // one names the path after " -> ", and section(" -> ", 1) keeps everything after the first
    // arrow.
    ASSERT_EQ(dialogs.Log.size(), 3u);
    EXPECT_EQ(dialogs.Log[2].Text.section(QStringLiteral(" -> "), 1), link);
}

// The prompt and the history length chosen in the preferences are what the
// program starts with the next time: the console shows the new prompt from
// the real interpreter.
TEST_F(DialogsOctaveTest, PreferencesPromptAndHistoryLengthHoldAfterARestart)
{
    ASSERT_TRUE(Start());
    int historyLines = 0;
    preferencesform->ShowModal = [&historyLines](Tpreferencesform &form) {
        form.Combo_prompt->setCurrentText(QStringLiteral("User defined"));
        form.USERPROMPT->setText(QStringLiteral("kel's>"));
        // Whichever entry differs from the current one, so the value changes whatever the default:
        // index 0 gives 1, any other gives 0.
        const int other = form.Combo_maxhistlines->currentIndex() == 0 ? 1 : 0;
        form.Combo_maxhistlines->setCurrentIndex(other);
        // toInt gives 0 for text that is not a number, which the check after the action catches.
        historyLines = form.Combo_maxhistlines->currentText().toInt();
        form.okbtnClick();
        return form.result() == QDialog::Accepted;
    };
    dialogs.Results = {TModalResult::No};  // restart later: the exit writes them
    QAction *action = MainIDE->Action(QStringLiteral("Action_showpreferences"));
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    ASSERT_GT(historyLines, 0);
    ASSERT_EQ(dialogs.Log.size(), 1u) << "the restart is offered";

    // The restart: the program closes and comes back with the settings file.
    EXPECT_TRUE(MainIDE->close());
    // TearDown then SetUp stand for the restart: the new set-up reads the settings file that
    // closing the program wrote.
    TearDown();
    SetUp();
    EXPECT_EQ(Settings.ConsolePrompt, QStringLiteral("kel's>"));
    EXPECT_EQ(Settings.MaxHistoryLines, historyLines);
    StartProgram();
    ASSERT_TRUE(Connected());
    // A marker line followed by the prompt shows that the interpreter itself now prints the new
    // prompt.
    SendToOctave(QStringLiteral("disp('kelmora-idle')"));
    EXPECT_TRUE(QTest::qWaitFor([] { return consoleform->Console()->text().endsWith("kelmora-idle\nkel's>"); },
                                OctaveTimeoutMs))
        << consoleform->Console()->text().toStdString();
}

}  // namespace
