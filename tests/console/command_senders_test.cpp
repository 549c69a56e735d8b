// The command senders: line feeds, dropped sends, quoting of every name and
// the texts of the request routines.
#include "ConsoleTestSupport.h"
#include "core/CommandCatalogue.h"
#include "core/InterpreterReplies.h"
#include "core/RequestGuard.h"
#include "core/kelmorastrings.h"
#include "core/WorkspaceState.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#ifdef Q_OS_LINUX
#include "platform/ProcessFolder.h"
#include "support/AnnouncingShell.h"

#include <sys/syscall.h>
#endif

namespace {

class CommandSendersTest : public ConsoleStateTest {
protected:
    RecordingInput input;
};

} // namespace

TEST_F(CommandSendersTest, SendToOctaveEndsEveryTextWithALineFeed)
{
    SendToOctave("x=1");
    SendToOctave("y=2\n");
    SendToOctave("");
    SendToOctave("a=1\nb=2");
    EXPECT_EQ(input.Writes, (QStringList{"x=1\n", "y=2\n", "\n", "a=1\nb=2\n"}));
}

TEST_F(CommandSendersTest, WithoutInterpreterSendsAreDropped)
{
    input.Running = false;
    SendToOctave("x=1");
    RefreshVariables();
    EXPECT_TRUE(input.Writes.isEmpty());
    EXPECT_FALSE(IsOctaveRunning());
    SetOctaveInput(nullptr);
    SendToOctave("x=1");
    EXPECT_FALSE(IsOctaveRunning());
}

TEST_F(CommandSendersTest, SendToOctaveWaitingSetsOrClearsTheRefresh)
{
    SendToOctaveWaiting("cd ..", true);
    EXPECT_TRUE(RefreshAtPrompt);
    SendToOctaveWaiting("x", false);
    EXPECT_FALSE(RefreshAtPrompt);
    EXPECT_EQ(input.Writes, (QStringList{"cd ..\n", "x\n"}));
}

TEST_F(CommandSendersTest, RequestsSendTheirCatalogueTemplates)
{
    RefreshVariables();
    RequestOctaveVersion();
    RequestOctaveConfig();
    RequestPathList();
    RequestPackageList();
    RequestPackageDescriptions();
    EXPECT_EQ(input.Writes, (QStringList{"  Kelmora_GetVars(whos,Kelmora_userbreakpoints,dbstack);\n", "  Kelmora_gov;\n",
                                         "  Kelmora_ocnf;\n", "Kelmora_PathList;\n", "Kelmora_PckList;\n",
                                         "Kelmora_gpd;\n"}));
}

TEST_F(CommandSendersTest, NamesAreQuotedAndControlCharactersRefused)
{
    QTemporaryDir root;
    const QString folder = root.filePath("q'x");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString quoted = root.filePath("q''x");

    EXPECT_TRUE(AddPath(folder));
    EXPECT_TRUE(RemovePath(folder));
    EXPECT_TRUE(ChangeDirectory(folder));
    EXPECT_EQ(input.Writes, (QStringList{"addpath('" + quoted + "');\n", "rmpath('" + quoted + "');\n",
                                         "cd('" + quoted + "');\n"}));
    input.Writes.clear();
    ScriptedDialogs dialogs;
    EXPECT_FALSE(AddPath("a\nb"));
    EXPECT_FALSE(RemovePath("a\rb"));
    EXPECT_FALSE(UninstallPackage("pkg\n"));
    EXPECT_FALSE(InstallPackage("f\t.tar.gz", true, false, true, false));
    EXPECT_FALSE(ChangeDirectory(root.filePath("missing")));
    EXPECT_TRUE(input.Writes.isEmpty());
    // Each refused name is told to the user, not only logged.
    QStringList told;
    for (const ScriptedDialogs::Asked &asked : dialogs.Log)
        told << asked.Text.section(u'\n', 1);
    EXPECT_EQ(told, (QStringList{"a\\nb", "a\\rb", "pkg\\n", "f\\t.tar.gz"}));
}

TEST_F(CommandSendersTest, AFolderWithThePathSeparatorIsNotAddedToThePath)
{
    QTemporaryDir root;
    const QString folder = root.filePath("p:q");
    ASSERT_TRUE(QDir().mkpath(folder));
    ScriptedDialogs dialogs;
    EXPECT_FALSE(AddPath(folder));
    Settings.UserPathList = {folder};
    AddUserPaths(true);
    EXPECT_TRUE(input.Writes.isEmpty());
    ASSERT_EQ(dialogs.Log.size(), 2u);
    EXPECT_EQ(dialogs.Log[0].Text, rsPathSeparatorInFolder.arg(":", folder));
    // Taking it off the path splits nothing that is not already there.
    EXPECT_TRUE(RemovePath(folder));
}

TEST_F(CommandSendersTest, OutputFormatTakesOnlyFormatNames)
{
    EXPECT_TRUE(SetOutputFormat(" short e "));
    EXPECT_TRUE(SetOutputFormat("long"));
    EXPECT_FALSE(SetOutputFormat("short; system('rm x')"));
    EXPECT_FALSE(SetOutputFormat(""));
    EXPECT_EQ(input.Writes, (QStringList{"format shorte;\n", "format long;\n"}));
}

TEST_F(CommandSendersTest, UserPathsFromLastToFirstDroppingMissingFolders)
{
    QTemporaryDir root;
    const QString a = root.filePath("A/"), b = root.filePath("B/"), c = root.filePath("C/");
    QDir().mkpath(a);
    QDir().mkpath(c);
    Settings.UserPathList = {a, b, c};
    AddUserPaths(false);
    EXPECT_EQ(input.Writes, (QStringList{"disp('User paths are being added to Octave...');\n",
                                         "addpath('" + c + "');\n", "addpath('" + a + "');\n"}));
    EXPECT_EQ(Settings.UserPathList, (QStringList{a, c}));

    input.Writes.clear();
    AddUserPaths(true);
    EXPECT_EQ(input.Writes.size(), 2) << "quiet: no notice";
    Settings.UserPathList.clear();
    input.Writes.clear();
    AddUserPaths(false);
    EXPECT_TRUE(input.Writes.isEmpty()) << "an empty list: no notice";
}

TEST_F(CommandSendersTest, PackageInstallAndUninstall)
{
    const TOctaveVersion running = OctaveVersion;
    OctaveVersion = {"6.4.0", ""};
    EXPECT_TRUE(InstallPackage("/tmp/it's.tar.gz", true, false, true, false));
    EXPECT_TRUE(InstallPackage("p.tar.gz", false, true, false, true));
    EXPECT_TRUE(UninstallPackage("signal"));
    EXPECT_EQ(input.Writes,
              (QStringList{"disp('Please be patient while loading the package...');\n",
                           "pkg('install','-local','-auto','/tmp/it''s.tar.gz');\nKelmora_pkgend('');\n",
                           "Kelmora_PckList;\n",
                           "disp('Please be patient while loading the package...');\n",
                           "pkg('install','-nodeps','-global','-noauto','-verbose','p.tar.gz');\nKelmora_pkgend('');\n",
                           "Kelmora_PckList;\n",
                           "disp('Please be patient while removing the package...');\n",
                           "Kelmora_pkguninstall('signal');\nKelmora_pkgend('un');\n"}));
    OctaveVersion = running;
}

// Octave 7 answers both autoload options with a warning and a call trace.
TEST_F(CommandSendersTest, PackageInstallLeavesAutoloadToOctavesThatHaveIt)
{
    const TOctaveVersion running = OctaveVersion;
    const struct {
        const char *Version;
        const char *Command;
    } cases[] = {
        {"6.4.0", "pkg('install','-local','-noauto','p.tar.gz');\nKelmora_pkgend('');\n"},
        {"4.2.1", "pkg('install','-local','-noauto','p.tar.gz');\nKelmora_pkgend('');\n"},
        {"7.3.0", "pkg('install','-local','p.tar.gz');\nKelmora_pkgend('');\n"},
        {"10.1.0", "pkg('install','-local','p.tar.gz');\nKelmora_pkgend('');\n"},
        {"", "pkg('install','-local','p.tar.gz');\nKelmora_pkgend('');\n"},
    };
    for (const auto &c : cases) {
        OctaveVersion = {c.Version, ""};
        input.Writes.clear();
        EXPECT_TRUE(InstallPackage("p.tar.gz", true, false, false, false));
        ASSERT_EQ(input.Writes.size(), 3) << c.Version;
        EXPECT_EQ(input.Writes[1], c.Command) << c.Version;
    }
    OctaveVersion = running;
}

// Where the system cannot tell the interpreter's folder (the recorder names
// no process), the folder of the last dump stands in.
TEST_F(CommandSendersTest, RequestsAreHeldInAFolderThatWouldRunFilesInTheirPlace)
{
    QTemporaryDir root;
    const QString planted = root.filePath("planted"), plain = root.filePath("plain");
    QDir().mkpath(planted);
    QDir().mkpath(plain);
    // The one built-in the request step calls before it has left the folder.
    QFile(planted + "/builtin.m").open(QIODevice::WriteOnly);
    QStringList notes;
    SetRequestsHeldNotice([&notes](const QString &note) { notes << note; });

    CurrentDirectory = planted;
    EXPECT_FALSE(RefreshVariables());
    RequestPathList();
    ASSERT_EQ(notes.size(), 1) << "told once";
    // Running a script asks for the program's own lookup too, and what the
    // program builds for the user runs its commands: the user asked, so the
    // user hears why nothing runs.
    EXPECT_FALSE(SendToOctaveShown("script", "if (Kelmora_which('script','/s/script.m')) script, end"));
    EXPECT_EQ(notes.size(), 2);
    InstallPackage("p.tar.gz", true, false, false, false);
    EXPECT_FALSE(SetOutputFormat("long"));
    EXPECT_EQ(notes.size(), 4);
    notes.erase(notes.begin() + 1, notes.end());
    SendToOctave("typed");
    EXPECT_EQ(input.Writes, QStringList{"typed\n"});
    EXPECT_TRUE(notes.first().contains(planted) && notes.first().contains(": builtin.m."))
        << notes.first().toStdString();

    input.Writes.clear();
    CurrentDirectory = plain;
    EXPECT_TRUE(RefreshVariables());
    // A request sent right after the program's own change of folder runs in
    // that folder.
    EXPECT_TRUE(ChangeDirectory(planted));
    EXPECT_FALSE(RefreshVariables());
    EXPECT_EQ(input.Writes,
              (QStringList{"  Kelmora_GetVars(whos,Kelmora_userbreakpoints,dbstack);\n", "cd('" + planted + "');\n"}));
    EXPECT_EQ(notes.size(), 2);
    // Once Octave is seen there, its own folder decides alone; a change of
    // folder is a request too, and the user hears why it is not sent.
    CurrentDirectory = planted;
    EXPECT_FALSE(RefreshVariables());
    EXPECT_FALSE(ChangeDirectory(plain));
    EXPECT_EQ(notes.size(), 3);
    CurrentDirectory = plain;
    EXPECT_TRUE(RefreshVariables());
    SetRequestsHeldNotice({});
    CurrentDirectory.clear();
}

// What the program builds for the user calls functions a file of the user's
// folder could stand in for: once the interpreter knows the step, each
// command goes in it, and what the user types goes as typed.
TEST_F(CommandSendersTest, CommandsBuiltForTheUserGoInTheRequestStep)
{
    input.KnowRequestStep();
    const TOctaveVersion running = OctaveVersion;
    OctaveVersion = {"7.3.0", ""};
    const auto stepped = [](const QStringList &commands) {
        QStringList lines;
        for (const QString &command : commands)
            lines << RequestStatement(command) + u'\n';
        return lines;
    };
    const struct {
        const char *what;
        std::function<void()> act;
        QStringList commands;
    } cases[] = {
        {"format", [] { SetOutputFormat("long E"); }, {"format longE;"}},
        {"add path", [] { AddPath("/it's here"); }, {"addpath('/it''s here');"}},
        {"remove path", [] { RemovePath("/it's here"); }, {"rmpath('/it''s here');"}},
        {"install",
         [] { InstallPackage("/p.tar.gz", true, false, false, false); },
         {"disp('Please be patient while loading the package...');",
          "pkg('install','-local','/p.tar.gz');\nKelmora_pkgend('');", "Kelmora_PckList;"}},
        {"uninstall",
         [] { UninstallPackage("it's"); },
         {"disp('Please be patient while removing the package...');",
          "Kelmora_pkguninstall('it''s');\nKelmora_pkgend('un');"}},
    };
    for (const auto &c : cases) {
        input.Writes.clear();
        RefreshAtPrompt = false;
        c.act();
        EXPECT_EQ(input.Writes, stepped(c.commands)) << c.what;
        EXPECT_FALSE(RefreshAtPrompt) << c.what;
    }
    input.Writes.clear();
    SendToOctaveWaiting("clear x", true);
    EXPECT_EQ(input.Writes, QStringList{"clear x\n"});
    OctaveVersion = running;
}

// A request is written only while Octave waits at its own prompt. While a
// program of the user's reads its input, requests wait and what the user
// types goes to the program at once, past them; at the prompt the requests
// go first and a line typed behind them keeps its place. While Octave runs,
// a typed line waits for the next reader.
TEST_F(CommandSendersTest, RequestsWaitForOctavesOwnPromptAndTheAnswerGoesPastThem)
{
    input.KnowRequestStep();
    const QString refresh = RequestStatement(RefreshRequest()) + u'\n';
    const QString folder = QDir::tempPath();
    CurrentDirectory = folder;

    // A command runs: nothing goes, the type-ahead waits too.
    input.Waits = false;
    EXPECT_TRUE(RefreshVariables());
    SendToOctave("ahead");
    EXPECT_TRUE(input.Writes.isEmpty());
    EXPECT_TRUE(RequestsWaiting());

    // It reads input ("Name: ", or a prompt that looks like Octave's): the
    // typed line is the answer and goes alone.
    input.Waits = true;
    input.OwnPrompt = false;
    SendWaitingRequests();
    EXPECT_EQ(input.Writes, QStringList{"ahead\n"});
    SendToOctave("answer");
    EXPECT_EQ(input.Writes, (QStringList{"ahead\n", "answer\n"}));
    SendWaitingRequests();
    EXPECT_EQ(input.Writes.size(), 2) << "the request waits";

    // Octave's prompt: the request, then what was typed behind it.
    SendToOctave("typed at the prompt");
    EXPECT_EQ(input.Writes.size(), 3) << "to the program still waiting";
    EXPECT_TRUE(RefreshVariables());
    input.OwnPrompt = true;
    SendToOctave("behind");
    EXPECT_EQ(input.Writes.mid(3), (QStringList{refresh, refresh, "behind\n"}));
    EXPECT_FALSE(RequestsWaiting());
    CurrentDirectory.clear();
}

#ifdef Q_OS_LINUX
namespace {

// The input of a process of the system, asked as the console asks Octave's.
class ProcessInput : public TOctaveInput {
public:
    explicit ProcessInput(qint64 processId) : id_(processId) {}
    bool IsRunning() const override { return true; }
    void Write(const QByteArray &) override {}
    qint64 ProcessId() const override { return id_; }

private:
    qint64 id_;
};

} // namespace

// A shell stands in for Octave reading at its prompt. A program it started
// that reads the same input beside it (a popen child does) may take the
// next line as well: a request written then could be lost to it, so only a
// typed line goes, as to a program's read.
TEST(OctaveInput, OctaveReadsAsItsOwnOnlyWhileNoProgramItStartedReadsBesideIt)
{
    const struct {
        const char *name;
        const char *script;
        long call;  // the announced program waits in it
        bool own;
    } cases[] = {
        {"a child reads beside it", "exec 3<&0; cat <&3 & echo $!; read x", SYS_read, false},
        {"a child sleeps", "sleep 60 & echo $!; read x", SYS_clock_nanosleep, true},
    };
    for (const auto &c : cases) {
        AnnouncingShell shell(QString::fromLatin1(c.script));
        ASSERT_GT(shell.Announced(), 0) << c.name;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return shell.AnnouncedWaitsIn(c.call) && ProcessWaitsForInput(shell.Id()).value_or(false); },
            TStoppedProcess::TimeoutMs))
            << c.name;
        const ProcessInput input(shell.Id());
        EXPECT_TRUE(input.WaitsForInput()) << c.name;
        EXPECT_EQ(input.AtOwnPrompt(), c.own) << c.name;
    }
}
#endif
