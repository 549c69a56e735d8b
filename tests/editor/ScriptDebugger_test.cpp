// The run and debug commands of the script panel without an interpreter:
// what is sent, and what is refused or saved first.
#include "editor/TOctavefile.h"
#include "editor/TScriptDebugger.h"
#include "editor/Tscriptsform.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/RequestGuard.h"
#include "core/TSettings.h"
#include "core/WorkspaceState.h"
#include "support/RecordingInput.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class ScriptDebuggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DebugMode = false;
        CommandRunning = false;
        RefreshAtPrompt = false;
        WorkspaceBreakpoints.clear();
        WorkspaceDebugStack.clear();
        // The panel is built only after the shared flags and workspace lists are reset, so each
        // test starts outside debug mode with an empty dump.
        Panel = std::make_unique<Tscriptsform>(Config);
    }
    // The flags and lists are not members of the fixture, so they are emptied again here;
    // otherwise they would carry over into the next test.
    void TearDown() override
    {
        WorkspaceBreakpoints.clear();
        WorkspaceDebugStack.clear();
        DebugMode = false;
    }

    // Writes the text into the temporary folder before loading it, so the tab has a real path on
    // disk that the run and breakpoint commands quote and that ReadBytes can check.
    TOctavefile *Open(const QString &name, const QByteArray &text)
    {
        TOctavefile *script = Panel->AddScriptTab();
        Panel->LoadScriptFile(script, WriteFile(Folder, name, text));
        return script;
    }
    TScriptDebugger *Debugger() const { return Panel->Debugger(); }
    // The command that runs the body only once Octave takes this file for
    // the script's name: the lookup is a request, the body runs back in the
    // user's folder.
    static QString Guarded(const TOctavefile *script, const QString &name, const QString &body)
    {
        // Single quotes are doubled for an Octave single-quoted string: a path ending in it's.m
        // goes as it''s.m.
        const QString file = QString(script->FilePath).replace("'", "''");
        // The expected line is the lookup wrapped by RequestStatement, then a comma and an if on
        // RequestWhichOkCondition() around the body; for demo with body "demo," it ends in "if
        // (...) demo, end".
        return RequestStatement("Kelmora_which('" + name + "','" + file + "');") + ",if (" +
               RequestWhichOkCondition() + ") " + body + " end";
    }
    // A breakpoint goes as one request: the lookup, then Kelmora_bp.
    static QString Requested(const TOctavefile *script, const QString &name, const QString &body)
    {
        // Unlike Guarded, the body is appended inside the same request, with no condition around
        // it.
        const QString file = QString(script->FilePath).replace("'", "''");
        return RequestStatement("Kelmora_which('" + name + "','" + file + "');" + body);
    }

    QTemporaryDir Folder;
    RecordingInput input;
    TSettings Config;
    ScriptedDialogs Dialogs;
    std::unique_ptr<Tscriptsform> Panel;
};

// Only a base name that is a valid identifier and not a keyword may run; an empty expected name
// marks a refusal: a blank, a leading digit, a hyphen and the keyword end.
TEST_F(ScriptDebuggerTest, RunsByNameOnlyAnOctaveIdentifier)
{
    const struct {
        const char *file;
        const char *name;
    } cases[] = {{"demo.m", "demo"}, {"my demo.m", ""}, {"2nd.m", ""}, {"a-b.m", ""}, {"end.m", ""}};
    for (const auto &c : cases) {
        // All cases share one fixture and panel, so the recorded writes, the flags and the dialog
        // log are reset for each case.
        input.Writes.clear();
        CommandRunning = false;
        RefreshAtPrompt = false;
        Dialogs.Log.clear();
        TOctavefile *script = Open(QString::fromLatin1(c.file), "x = 1;\n");
        Debugger()->RunScript(script);
        const bool runs = *c.name != 0;
        // A run sends the guarded line with the name and a comma as its body, then a newline; a
        // refusal sends nothing and sets neither flag.
        EXPECT_EQ(input.Sent(), runs ? Guarded(script, c.name, QString(c.name) + ",") + "\n" : QString()) << c.file;
        EXPECT_EQ(CommandRunning, runs) << c.file;
        EXPECT_EQ(RefreshAtPrompt, runs) << c.file;
        EXPECT_EQ(Dialogs.Log.size(), runs ? 0u : 1u) << "a refusal says why " << c.file;
    }
}

// The run is the user's command: the console shows the script's name as if
// typed, while the interpreter gets the guarded line.
TEST_F(ScriptDebuggerTest, TheConsoleShowsTheRunAsATypedCommand)
{
    QStringList shown;
    SetCommandEcho([&shown](const QString &command) { shown << command; });
    TOctavefile *script = Open("demo.m", "x = 1;\n");
    Debugger()->RunScript(script);
    // With the recording input marked as not running, the second run is dropped, so only one echo
    // is expected.
    input.Running = false;
    Debugger()->RunScript(script);
    // Resetting the echo drops the lambda, which captures the local list, before that list goes
    // out of scope.
    SetCommandEcho({});
    EXPECT_EQ(shown, QStringList{"demo"}) << "a run dropped for want of an interpreter is not shown";
}

TEST_F(ScriptDebuggerTest, RunSavesAModifiedScriptFirst)
{
    TOctavefile *script = Open("demo.m", "x = 1;\n");
    // setText leaves the buffer modified, so the run has to save before it sends.
    script->Editor->setText("x = 2;\n");
    Debugger()->RunScript(script);
    // Reading the file from disk shows the new text was saved, not just sent.
    EXPECT_EQ(ReadBytes(script->FilePath), "x = 2;\n");
    EXPECT_EQ(input.Sent(), Guarded(script, "demo", "demo,") + "\n");
}

TEST_F(ScriptDebuggerTest, BreakpointCommandsQuoteTheFileAndGiveTheLineAsText)
{
    // The quote in the name comes back doubled in the quoted path and in the script name passed to
    // both Kelmora_which and Kelmora_bp.
    TOctavefile *script = Open("it's.m", "a = 1;\nb = 2;\n");
    Debugger()->ToggleBreakpoint(script, 2);
    const QString quoted = QString(script->FilePath).replace("'", "''");
    EXPECT_EQ(input.Sent(),
              Requested(script, "it''s", "Kelmora_bp('" + quoted + "','it''s','2',true);") + "\n");
    EXPECT_TRUE(RefreshAtPrompt);
}

TEST_F(ScriptDebuggerTest, ToggleInAModifiedBufferSavesItFirst)
{
    TOctavefile *script = Open("demo.m", "a = 1;\n");
    script->Editor->setText("a = 1;\nb = 2;\n");
    Debugger()->ToggleBreakpoint(script, 2);
    EXPECT_EQ(ReadBytes(script->FilePath), "a = 1;\nb = 2;\n");
    EXPECT_FALSE(script->Editor->isModified());
    // This path has no quote, so it goes into Kelmora_bp unchanged.
    EXPECT_EQ(input.Sent(), Requested(script, "demo", "Kelmora_bp('" + script->FilePath + "','demo','2',true);") + "\n");
}

// Octave drops a file's breakpoints only when the file changes on disk: a
// save that writes nothing (refused after a change made outside, or failed)
// keeps the marks of the breakpoints Octave still holds; the save that
// writes clears them.
TEST_F(ScriptDebuggerTest, BreakpointMarksStayUntilASaveHasWritten)
{
    TOctavefile *script = Open("demo.m", "a = 1;\nb = 2;\n");
    WorkspaceBreakpoints = {{script->FilePath, "demo", 2}};
    Debugger()->ShowDebugMarks();
    const QList<TDebugMark> marked{{2, BreakpointImage}};
    ASSERT_EQ(TScriptDebugger::MarksOf(script), marked);
    // append modifies the buffer, so each save below has something to write.
    script->Editor->append(QStringLiteral("c = 3;\n"));
    const QString path = script->FilePath;
    const struct {
        const char *Name;
        std::function<bool()> Save;
    } unwritten[] = {
        {"refused after a change outside",
         [&] {
             // The file is overwritten from outside before the save, which makes the save ask; the
             // scripted No refuses it.
             QFile file(path);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write("theirs = 1;\n");
             file.close();
             Dialogs.Results = {TModalResult::No};
             return Panel->SaveScript(script, false);
         }},
        {"Save As into a folder that is gone",
         [&] {
             // The scripted path lies in a subfolder that does not exist, so Save As cannot write.
             Dialogs.Inputs = {Folder.filePath(QStringLiteral("gone/demo.m"))};
             return Panel->SaveScript(script, true);
         }},
    };
    for (const auto &c : unwritten) {
        SCOPED_TRACE(c.Name);
        Dialogs.Log.clear();
        // Each save that writes nothing returns false and shows a dialog, and it keeps both the
        // mark and the modified flag.
        EXPECT_FALSE(c.Save());
        EXPECT_FALSE(Dialogs.Log.empty()) << "the user was asked or told";
        EXPECT_EQ(TScriptDebugger::MarksOf(script), marked);
        EXPECT_TRUE(script->Editor->isModified());
    }
    // Answering Yes to the outside-change question lets the save overwrite the other text.
    Dialogs.Results = {TModalResult::Yes};
    ASSERT_TRUE(Panel->SaveScript(script, false));
    EXPECT_EQ(ReadBytes(path), "a = 1;\nb = 2;\nc = 3;\n");
    EXPECT_TRUE(TScriptDebugger::MarksOf(script).isEmpty());
}

TEST_F(ScriptDebuggerTest, GutterOfANewScriptOffersToSaveAndTogglesNothing)
{
    // A new tab has no file, so a gutter click offers a save instead of sending a breakpoint.
    TOctavefile *script = Panel->AddScriptTab();
    Debugger()->EditorGutterClick(script, 1);
    ASSERT_EQ(Dialogs.Log.size(), 1u);
    EXPECT_TRUE(Dialogs.Log[0].Text.startsWith("Script \"")) << Dialogs.Log[0].Text.toStdString();
    EXPECT_TRUE(input.Sent().isEmpty());
}

TEST_F(ScriptDebuggerTest, ATopFrameWhoseFileIsGoneIsNotOpened)
{
    // The top frame names a file that was never written: debug mode is still entered, but no tab
    // is opened.
    WorkspaceDebugStack = {{Folder.filePath("gone.m"), "gone", 3}};
    Debugger()->UpdateDebugState();
    EXPECT_TRUE(DebugMode);
    EXPECT_TRUE(Panel->ScriptArray().empty());

    const QString present = WriteFile(Folder, "here.m", "a = 1;\n");
    WorkspaceDebugStack = {{present, "here", 1}};
    Debugger()->UpdateDebugState();
    ASSERT_EQ(Panel->ScriptArray().size(), 1u);
    EXPECT_EQ(Panel->ActiveScript()->FilePath, present);
    // A second update with the same stack must find the tab already open.
    Debugger()->UpdateDebugState();
    EXPECT_EQ(Panel->ScriptArray().size(), 1u) << "an open script is brought forward, not opened again";
}

// A stopped file the editor cannot read is named once in a message, at the
// first stop in it, and gets no tab; stopping in it again after the debugger
// left it names it again.
TEST_F(ScriptDebuggerTest, AStoppedFileThatCannotBeOpenedIsNamedOnceWithoutATab)
{
    // These five bytes make a file the editor refuses to load, with the error message below.
    const QString odd = WriteFile(Folder, "odd.m", QByteArray("\xff\xfe" "a\0b", 5));
    const QString message = QStringLiteral("The file \"%1\" starts like UTF-16 but is not UTF-16 text: it is not "
                                           "opened, so that it stays as it is.").arg(odd);
    WorkspaceDebugStack = {{odd, "odd", 1}};
    Debugger()->UpdateDebugState();
    // The second update stands for a step in the same file, which must not repeat the message.
    Debugger()->UpdateDebugState();
    EXPECT_TRUE(Panel->ScriptArray().empty());
    ASSERT_EQ(Dialogs.Log.size(), 1u) << "a step within the same file asks nothing";
    EXPECT_EQ(Dialogs.Log[0].Text, message);
    EXPECT_EQ(Dialogs.Log[0].Type, TMsgDlgType::Error);

    // An empty stack means the debugger has left the file, so the next stop in it names the file
    // again.
    WorkspaceDebugStack.clear();
    Debugger()->UpdateDebugState();
    WorkspaceDebugStack = {{odd, "odd", 1}};
    Debugger()->UpdateDebugState();
    ASSERT_EQ(Dialogs.Log.size(), 2u);
    EXPECT_EQ(Dialogs.Log[1].Text, message);
    EXPECT_TRUE(Panel->ScriptArray().empty());
}

} // namespace
