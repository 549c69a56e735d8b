// Running a script and setting its breakpoints by name through the whole
// program against the real octave-cli, when Octave would not take the file
// on screen for that name: a script outside Octave's current folder and
// path, and one whose name a file of the current folder shadows. The user's
// answer decides; the file on screen is the only one ever run.
#include "ProgramOctaveFixture.h"

#include "editor/TOctavefile.h"
#include "editor/Tscriptsform.h"
#include "support/TestFiles.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>

#include <algorithm>
#include <functional>

namespace {

constexpr int ChangeFolder = 0;
constexpr int AddToPath = 1;

class ScriptReachOctaveTest : public ProgramOctaveTest {
protected:
    void SetUp() override
    {
        ProgramOctaveTest::SetUp();
        elsewhere = dir.path() + QStringLiteral("/else where's/");
        QDir().mkpath(elsewhere);
    }

    // Does one step and waits for the workspace dump that follows it.
    bool Act(const std::function<void()> &step) { return dumps.SendAndWait(step, Ready); }

    static void Key(TOctavefile *script, Qt::Key key, int line = 0)
    {
        if (line > 0)
            script->Editor->setCursorPosition(line - 1, 0);
        QTest::keyClick(script->Editor, key);
    }

    std::size_t Questions() const
    {
        return std::size_t(std::count_if(dialogs.Log.begin(), dialogs.Log.end(),
                                         [](const auto &asked) { return asked.Kind == "choice"; }));
    }

    static QString ConsoleEnd() { return consoleform->Console()->text().right(400); }

    QString elsewhere;
};

TEST_F(ScriptReachOctaveTest, AScriptOutsideTheFolderAndPathStopsAtItsBreakpointOnceTheFolderChanges)
{
    ASSERT_TRUE(Start());
    const QString path = WriteFile(elsewhere, "kel_far.m", "far_a = 1;\nfar_b = 2;\nfar_c = 3;\n");
    scriptsform->OpenScript(path);
    TOctavefile *script = scriptsform->ActiveScript();

    dialogs.Choices = {ChangeFolder};
    ASSERT_TRUE(Act([&] { Key(script, Qt::Key_F10, 2); })) << ConsoleEnd().toStdString();
    EXPECT_EQ(Questions(), 1u);
    ASSERT_EQ(WorkspaceBreakpoints.size(), 1);
    EXPECT_EQ(WorkspaceBreakpoints[0].line, 2);

    // Now Octave takes the script by its name: no question, the run stops.
    ASSERT_TRUE(Act([&] { Key(script, Qt::Key_F5); })) << ConsoleEnd().toStdString();
    EXPECT_EQ(Questions(), 1u);
    EXPECT_TRUE(DebugMode);
    EXPECT_TRUE(ConsoleEnd().contains(">>kel_far\n")) << "the run shows as a typed command";
    EXPECT_TRUE(ConsoleEnd().contains("stopped in")) << ConsoleEnd().toStdString();
    EXPECT_NE(Variable("far_a"), nullptr);
    EXPECT_EQ(Variable("far_b"), nullptr);
    ASSERT_TRUE(Act([] {
        MainIDE->Timer1Timer();
        MainIDE->Action("se_dbquit")->trigger();
    }));
    EXPECT_FALSE(DebugMode);
}

TEST_F(ScriptReachOctaveTest, ASameNamedFileOfTheCurrentFolderIsNeverRun)
{
    ASSERT_TRUE(Start());
    WriteFile(workFolder, "kel_twin.m", "from_current_folder = 1;\n");
    const QString path = WriteFile(elsewhere, "kel_twin.m", "from_screen = 1;\n");
    scriptsform->OpenScript(path);
    TOctavefile *script = scriptsform->ActiveScript();

    // Cancelled: nothing runs, and the console says why.
    ASSERT_TRUE(Act([&] { Key(script, Qt::Key_F5); })) << ConsoleEnd().toStdString();
    EXPECT_EQ(Questions(), 1u);
    EXPECT_EQ(Variable("from_current_folder"), nullptr);
    EXPECT_EQ(Variable("from_screen"), nullptr);
    EXPECT_TRUE(ConsoleEnd().contains("nothing done")) << ConsoleEnd().toStdString();

    // On the path the folder still comes after the current one: the user is
    // asked again and changes the folder, and the file on screen runs.
    dialogs.Log.clear();
    dialogs.Choices = {AddToPath, ChangeFolder};
    ASSERT_TRUE(Act([&] { Key(script, Qt::Key_F5); })) << ConsoleEnd().toStdString();
    EXPECT_EQ(Questions(), 2u) << ConsoleEnd().toStdString();
    EXPECT_EQ(Variable("from_current_folder"), nullptr);
    EXPECT_NE(Variable("from_screen"), nullptr);
}

} // namespace
