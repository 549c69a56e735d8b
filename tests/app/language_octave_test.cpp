// Word completion and the user tool bar in the whole program against the
// real octave-cli: Tab offers the workspace's names after a dump and
// completes the tail; a user button expands its macro from the variable
// list, its output reaches the console, and the bar comes back after a
// restart; the folder browser's files and the viewer's variable fill their
// macros.
#include "AppFixture.h"

#include "app/PanelWiring.h"
#include "console/ConsoleState.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/TWorkspaceNotifier.h"
#include "editor/Tmytoolbar.h"
#include "editor/Tmytoolbutton.h"
#include "editor/TcompletionForm.h"
#include "files/Tdirectoryviewerform.h"
#include "workspace/Tvariablelistform.h"
#include "workspace/Tvariableviewerform.h"

#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// Every wait on Octave in these tests gives up after 20000 ms, that is 20 s: a start, a dump or a
// return to the prompt slower than this fails the test.
constexpr int OctaveTimeoutMs = 20000;

// Each test gets a fresh temporary folder holding settings, work and temp. SetUp only wires the
// globals and panels; Octave runs only once a test calls Start.
class LanguageOctaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The folders must exist before Initialize hands the settings and temp paths to the
        // globals, and before Start uses work as the startup folder.
        for (const char *sub : {"settings", "work", "temp"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        Initialize();
    }

    void TearDown() override
    {
        // Octave is stopped only while the console form exists and is still registered, so a test
        // that failed before Start has nothing to stop.
        if (consoleform && Forms().Find(QStringLiteral("consoleform")))
            consoleform->StopOctave();
        FreeForms();
        Forms().Clear();
        // The hooks are reset so that the next test does not inherit this one's callbacks.
        ProgramHooks() = TProgramHooks{};
    }

    void Initialize()
    {
        // The program folder is the build's bin folder, so the files shipped with the build are
        // the ones used.
        InitializeGlobals({dir.path() + "/settings/", QStringLiteral(KELMORA_BUILD_DIR "/bin"), dir.path() + "/temp/"});
        WirePanels();
    }

    bool Start()
    {
        Settings.ShowSplashScreen = false;
        Settings.SilentConnection = true;
        Settings.NoInitialFile = true;
        Settings.StartupDirectory = dir.path() + "/work";
        StartUp();
        // The status text must match exactly; the wait for the prompt comes only after the
        // connection is up.
        return QTest::qWaitFor([] { return consoleform->StatusText() == QStringLiteral("Connection established."); },
                               OctaveTimeoutMs) &&
               WaitReady();
    }

    static bool WaitReady()
    {
        // Reaching the prompt is not enough: a running command, a refresh due at the prompt or a
        // prompt still to be swallowed means the program's own follow-up request has not finished.
        return QTest::qWaitFor(
            [] { return consoleform->AtPrompt() && !CommandRunning && !RefreshAtPrompt && !SwallowNextPrompt; },
            OctaveTimeoutMs);
    }

    // Types a command and waits for the workspace dump that follows it.
    static bool Run(const QString &command)
    {
        // The spy is made before typing, so a dump that arrives quickly is still counted.
        QSignalSpy dumped(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged);
        QTest::keyClicks(consoleform->Console(), command);
        QTest::keyClick(consoleform->Console(), Qt::Key_Return);
        return QTest::qWaitFor([&] { return dumped.count() > 0; }, OctaveTimeoutMs) && WaitReady();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
};

TEST_F(LanguageOctaveTest, TabCompletesWorkspaceNames)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("alpha_one=1; alpha_two=2;"));
    QStringList offered;
    // Stands in for the modal loop: it records the offered names, picks alpha_two, double-clicks
    // it as a user would, and returns the popup's result.
    completionForm->ShowModal = [&](TcompletionForm &popup) {
        offered = popup.Entries();
        popup.ListBox1->setCurrentRow(static_cast<int>(offered.indexOf("alpha_two")));
        popup.ListBox1DblClick();
        return popup.result();
    };
    QTest::keyClicks(consoleform->Console(), "alp");
    QTest::keyClick(consoleform->Console(), Qt::Key_Tab);
    // Only the two workspace names that start with "alp" are offered, in this order.
    EXPECT_EQ(offered, QStringList({"alpha_one", "alpha_two"}));
    // The line holds the whole name, not "alp" followed by the name: only the tail "ha_two" was
    // added.
    EXPECT_EQ(consoleform->Console()->TypedText(), "alpha_two");
    // The empty command just presses Return on the completed line, and Octave echoes the value.
    ASSERT_TRUE(Run(""));
    EXPECT_TRUE(consoleform->Console()->text().contains("alpha_two = 2"));
}

TEST_F(LanguageOctaveTest, UserButtonRunsItsCommandAndSurvivesARestart)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("kel_m = ones(2,3);"));
    Tmytoolbutton *button = AddToolbarButton(MainIDE->UserToolbar, "Size", "disp(size($selectedvar))", 1);
    variablelistform->SelectNames({"kel_m"});
    QSignalSpy dumped(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged);
    button->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dumped.count() > 0; }, OctaveTimeoutMs));
    ASSERT_TRUE(WaitReady());
    // size of the 2-by-3 matrix prints "2   3", hence the run of spaces between two whole numbers.
    EXPECT_TRUE(consoleform->Console()->text().contains(QRegularExpression(QStringLiteral("\\b2 +3\\b"))))
        << consoleform->Console()->text().toStdString();

    // The restart reuses the same settings folder, so the new main window must rebuild the bar
    // from what the first one saved.
    MainIDE->close();
    FreeForms();
    Forms().Clear();
    Initialize();
    MainIDE = new TMainIDE;
    ASSERT_EQ(MainIDE->UserToolbar->Buttons().size(), 1);
    const Tmytoolbutton *loaded = MainIDE->UserToolbar->Buttons().first();
    EXPECT_EQ(loaded->text(), "Size");
    EXPECT_EQ(loaded->Command(), "disp(size($selectedvar))");
    EXPECT_EQ(loaded->ImageIndex(), 1);
}

TEST_F(LanguageOctaveTest, FolderBrowserAndViewerFillTheirMacros)
{
    // Empty files are made before the start so the folder browser lists them.
    for (const char *name : {"kel_b.txt", "kel_a.m"}) {
        QFile file(dir.path() + "/work/" + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("kel_v = 1:3;"));
    Tmytoolbutton *button = AddToolbarButton(MainIDE->UserToolbar, "Show",
                                             "disp('<$selecteddirfiles|$files|$viewedvariable>')", -1);
    const auto shows = [&](const QString &expected) {
        ASSERT_TRUE(WaitReady());
        button->click();
        // The trailing newline makes only Octave's output line count, not the typed command, whose
        // text still holds the macros.
        EXPECT_TRUE(QTest::qWaitFor([&] { return consoleform->Console()->text().contains(expected + u'\n'); },
                                    OctaveTimeoutMs))
            << consoleform->Console()->text().right(300).toStdString();
        EXPECT_TRUE(WaitReady());
    };
    // Nothing selected, no variable viewed.
    shows(QStringLiteral("<|kel_a.m,kel_b.txt|>"));

    directoryviewerform->SelectNames({QStringLiteral("kel_b.txt")});
    variablelistform->SelectNames({QStringLiteral("kel_v")});
    // The double-click opens the variable in the viewer, which fills $viewedvariable once its tab
    // exists; the selected file fills $selecteddirfiles.
    variablelistform->varlistDblClick();
    ASSERT_TRUE(QTest::qWaitFor([] { return variableviewerform->ActiveTab() != nullptr; }, OctaveTimeoutMs));
    shows(QStringLiteral("<kel_b.txt|kel_a.m,kel_b.txt|kel_v>"));
}

} // namespace
