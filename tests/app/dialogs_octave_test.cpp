// The program's dialogs in the whole program against the real octave-cli.
#include "AppFixture.h"

#include "app/PanelWiring.h"
#include "console/Tconsoleform.h"
#include "dialogs/Tconfigform.h"

#include <QAction>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

constexpr int OctaveTimeoutMs = 20000;

class DialogsOctaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.path() + QStringLiteral("/temp"));
        InitializeGlobals({dir.path() + QStringLiteral("/settings/"), QStringLiteral(KELMORA_BUILD_DIR "/bin"),
                           dir.path() + "/temp"});
        WirePanels();
        Settings.ShowSplashScreen = false;
        Settings.SilentConnection = true;
        Settings.NoInitialFile = true;
        Settings.StartupDirectory = dir.path() + u'/';
    }

    void TearDown() override
    {
        if (consoleform)
            consoleform->StopOctave();
        FreeForms();
        Forms().Clear();
        ProgramHooks() = TProgramHooks{};
    }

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

    QTemporaryDir dir;
};

TEST_F(DialogsOctaveTest, ConfigurationActionOpensTheViewWithOctavesOwnValues)
{
    Settings.AutoConnectAtStartup = true;
    StartUp();
    ASSERT_TRUE(Connected());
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

}  // namespace
