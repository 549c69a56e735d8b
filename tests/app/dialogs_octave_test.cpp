// The program's dialogs in the whole program against the real octave-cli.
#include "ProgramOctaveFixture.h"

#include "dialogs/Tconfigform.h"
#include "dialogs/Toctavefinderform.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

namespace {

class DialogsOctaveTest : public ProgramOctaveTest {
protected:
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
        octave.start(QStandardPaths::findExecutable(QStringLiteral("octave-cli")), {"--no-gui", "--norc", "--eval", "disp(" + expression + ")"});
        octave.waitForFinished(OctaveTimeoutMs);
        return QString::fromLocal8Bit(octave.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
    }
};

TEST_F(DialogsOctaveTest, ConfigurationActionOpensTheViewWithOctavesOwnValues)
{
    ASSERT_TRUE(Start());
    QList<TConfigurationRow> shown;
    configform->ShowModal = [&shown](Tconfigform &form) { shown = form.Rows(); };

    QAction *action = MainIDE->Action(QStringLiteral("Action_ShowOctaveConfig"));
    ASSERT_TRUE(QTest::qWaitFor([action] { return action->isEnabled(); }, OctaveTimeoutMs));
    action->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, OctaveTimeoutMs));

    const QString expected = OctaveSays(QStringLiteral("__octave_config_info__('api_version')"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_TRUE(shown.contains(TConfigurationRow{QStringLiteral("api_version"), expected}));
}

TEST_F(DialogsOctaveTest, AMissingExecutableIsFoundThroughALinkAndConnected)
{
    const QString tree = dir.path() + QStringLiteral("/tree/");
    QDir().mkpath(tree + QStringLiteral("plain/deeper"));
    QDir().mkpath(tree + QStringLiteral("tools/bin"));
    const QString link = tree + QStringLiteral("tools/bin/octave-cli");
    ASSERT_TRUE(QFile::link(QStandardPaths::findExecutable(QStringLiteral("octave-cli")), link));
    Settings.OctaveExecutable = dir.path() + QStringLiteral("/gone/octave-cli");
    Settings.AutoConnectAtStartup = false;
    StartProgram();
    octavefinderform->ShowModal = [](Toctavefinderform &form) { form.show(); };

    dialogs.Results = {TModalResult::Yes, TModalResult::Yes};  // look for it; use the find
    dialogs.Inputs = {tree};
    EXPECT_FALSE(consoleform->Connect());
    ASSERT_TRUE(octavefinderform->isVisible());
    octavefinderform->SpeedButton2->click();
    ASSERT_TRUE(QTest::qWaitFor([] { return octavefinderform->continueButton->isVisible(); }, OctaveTimeoutMs));
    EXPECT_EQ(Settings.OctaveExecutable, link);
    octavefinderform->continueButton->click();
    ASSERT_TRUE(Connected());
    EXPECT_FALSE(octavefinderform->isVisible());
    ASSERT_EQ(dialogs.Log.size(), 3u);
    EXPECT_EQ(dialogs.Log[2].Text.section(QStringLiteral(" -> "), 1), link);
}

}  // namespace
