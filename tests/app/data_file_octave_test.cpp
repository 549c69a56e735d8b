// What the user's workspace and the interpreter's input may hold, against the
// real octave-cli through the whole program: data files that bring a
// variable under every name the program's requests call (a function handle
// that leaves a mark, a number, a text, a struct), commands typed ahead of a
// request, a request that fails, a current folder removed from outside, and
// printed bytes that look like the refresh's mark.
#include "MarkedFolderFixture.h"

#include "app/DockForms.h"
#include "core/OctaveQuoting.h"
#include "editor/TScriptDebugger.h"
#include "editor/Tscriptsform.h"
#include "core/RequestGuard.h"
#include "platform/ProcessFolder.h"
#include "support/TestFiles.h"
#include "workspace/TloadselectionFrm.h"
#include "workspace/Tvariablelistform.h"
#include "workspace/Tvariableviewerform.h"
#include "workspace/VariableCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <functional>
#include <optional>

namespace {

// Library functions that the program's Octave code calls: a file of the
// user's folder named so must not run either. load and clearvars stay out:
// the test types them, as the user would.
const char *const LibraryNames[] = {
    "cd",       "pwd",     "exist",  "ispc",     "whos",   "who",     "dbstack", "dbstatus", "dir",
    "fileparts", "fullfile", "isfolder", "which",  "strsplit", "ismember", "unique", "strjoin", "numel",
    "isempty",  "regexp",  "evalin", "strrep",   "mlock",  "lasterr", "printf", "fprintf", "strncmp",
    "cellfun",  "num2cell", "reshape", "regexprep", "struct", "fopen", "fclose", "system",
};

// The classes of the planted variables' kinds.
const char *const KindClasses[] = {"function_handle", "double", "char", "struct"};

class DataFileOctaveTest : public MarkedFolderTest {
protected:
    // Every name the requests call, and the step's own entry and exit.
    static QStringList PlantedVariableNames()
    {
        return RequestTemplateNames() + QStringList{QStringLiteral("Kelmora_enter"), QStringLiteral("Kelmora_leave")};
    }

    void PlantFiles(const QString &folder, const QStringList &names)
    {
        for (const QString &name : names) {
            WriteFile(folder, name + ".m",
                      QStringLiteral("function varargout = %1 (varargin)\n"
                                     "  builtin ('fclose', builtin ('fopen', '%2', 'w'));\n"
                                     "  varargout = {};\nendfunction\n")
                          .arg(name, *OctaveQuote(markers + QStringLiteral("file ") + name))
                          .toUtf8());
        }
    }

    static QStringList Library()
    {
        QStringList names;
        for (const char *name : LibraryNames)
            names << QString::fromLatin1(name);
        return names;
    }

    // A data file written by a separate octave-cli: name i of the planted
    // names as kind (i + shift) % 4 (0 a handle that leaves a mark, 1 a
    // number, 2 a text, 3 a struct), in Octave's text or binary format.
    QString WriteDataFile(int shift, bool binary)
    {
        const QString file = dir.path() + (binary ? QStringLiteral("/planted.bin") : QStringLiteral("/planted.txt"));
        QString script = QStringLiteral("s = struct ();");
        const QStringList names = PlantedVariableNames();
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString &name = names.at(i);
            const QString marker = *OctaveQuote(markers + QStringLiteral("called ") + name);
            const QString values[] = {
                QStringLiteral("@(varargin) fclose (fopen ('%1', 'w'))").arg(marker),
                QStringLiteral("7"),
                QStringLiteral("'text'"),
                QStringLiteral("struct ('a', 1)"),
            };
            script += QStringLiteral("s.%1 = %2;").arg(name, values[(i + shift) % 4]);
        }
        script += QStringLiteral("save ('%1', '%2', '-struct', 's');")
                      .arg(binary ? QStringLiteral("-binary") : QStringLiteral("-text"), *OctaveQuote(file));
        QProcess octave;
        octave.start(QStringLiteral("octave-cli"), {QStringLiteral("--no-init-file"), QStringLiteral("-q"),
                                                     QStringLiteral("--eval"), script});
        EXPECT_TRUE(octave.waitForFinished(60000));
        EXPECT_TRUE(QFileInfo::exists(file)) << octave.readAll().toStdString();
        return file;
    }

    QStringList Markers() const { return QDir(markers).entryList(QDir::Files); }

    // The interpreter has read all it was sent, nothing waits to go, and the
    // console stands at a prompt.
    static bool Settled()
    {
        return OctaveInput() && OctaveInput()->WaitsForInput() && Ready();
    }

    // Runs the step, which leads to a workspace refresh (or sends one), and
    // waits until that refresh has been written and the interpreter has
    // answered it, whether it ran or was held.
    bool Act(const std::function<void()> &step)
    {
        const int own = dumps.Refreshes() + 1;
        step();
        return QTest::qWaitFor([&] { return dumps.Refreshes() >= own && Settled(); }, OctaveTimeoutMs);
    }

    static void Type(const QString &command)
    {
        QTest::keyClicks(consoleform->Console(), command);
        QTest::keyClick(consoleform->Console(), Qt::Key_Return);
    }

    static QString InterpreterFolder()
    {
        return ProcessCurrentFolder(consoleform->OctaveProcessId()).value_or(QString());
    }

    static bool SameFolder(const QString &a, const QString &b)
    {
        return QDir::cleanPath(a) == QDir::cleanPath(b);
    }

    static QString Console() { return consoleform->Console()->text(); }
    static std::string Tail() { return Console().right(2000).toStdString(); }

    // One round: the data file is loaded, then the program refreshes twice,
    // opens a viewer, saves quickly and changes folder; no mark is left, the
    // folder stays, the variables stay, and the console names a variable.
    void Round(int shift, bool binary, bool typedLoad)
    {
        const QString data = WriteDataFile(shift, binary);
        ASSERT_TRUE(Start()) << Tail();
        // Not builtin: a folder holding it holds the requests by itself.
        const QStringList plantedFiles =
            RequestTemplateNames().filter(QRegularExpression(QStringLiteral("^(?!load$|builtin$)")));
        PlantFiles(workFolder, Library() + plantedFiles);
        ASSERT_TRUE(Run(QStringLiteral("kel_data = [1 2 3];"))) << Tail();
        ASSERT_NE(Variable(QStringLiteral("kel_data")), nullptr) << Tail();

        if (typedLoad) {
            ASSERT_TRUE(Act([&] { Type(QStringLiteral("load ('%1')").arg(*OctaveQuote(data))); })) << Tail();
        } else {
            loadselectionFrm->ShowModal = [](TloadselectionFrm &form) {
                for (int row = 0; row < form.RowCount(); ++row)
                    form.SetChosen(row, true);
                form.okbtnClick();
            };
            ASSERT_TRUE(LoadVariableFile(data, QString()));
            ASSERT_TRUE(QTest::qWaitFor(
                [] { return Console().contains(QStringLiteral("that list, read or clear your variables")) && Settled(); },
                OctaveTimeoutMs))
                << Tail();
        }
        const QString note = QStringLiteral("that list, read or clear your variables");
        ASSERT_TRUE(Console().contains(note)) << Tail();
        // Variables who and whos hide the others from the step: it names them.
        EXPECT_TRUE(Console().contains(QStringLiteral("while who and whos are yours"))) << Tail();
        const qsizetype notes = Console().count(note);

        const struct {
            const char *how;
            std::function<void()> act;
        } steps[] = {
            {"first refresh", [] { Type(QStringLiteral("1;")); }},
            {"second refresh", [] { Type(QStringLiteral("2;")); }},
            {"viewer",
             [] {
                 variableviewerform->OpenVariableInViewer(QStringLiteral("kel_data"), QStringLiteral("double"), false);
                 RefreshVariables();
             }},
            {"quick save",
             [] {
                 SaveVariables(false, true);
                 RefreshVariables();
             }},
            {"change of folder",
             [this] {
                 ChangeDirectory(sub);
                 RefreshVariables();
             }},
        };
        for (size_t k = 0; k < std::size(steps); ++k) {
            const auto &step = steps[k];
            ASSERT_TRUE(Act(step.act)) << step.how << "\n" << Tail();
            EXPECT_EQ(Markers(), QStringList()) << step.how << "\n" << Tail();
            // A change of folder touches no variable of the user's: it is not held.
            const QString expected = k + 1 == std::size(steps) ? sub : workFolder;
            EXPECT_TRUE(SameFolder(InterpreterFolder(), expected)) << step.how << ": " << InterpreterFolder().toStdString();
        }
        EXPECT_EQ(Console().count(note), notes) << "told once per variable\n" << Tail();
        EXPECT_TRUE(QDir(workFolder).entryList({QStringLiteral("*.mat")}, QDir::Files).isEmpty());

        // Each variable still holds what the file gave it; the check calls
        // nothing that is planted or that the requests call.
        const QStringList names = PlantedVariableNames();
        QStringList classes;
        for (qsizetype i = 0; i < names.size(); ++i)
            classes << QString::fromLatin1(KindClasses[(i + shift) % 4]);
        ASSERT_TRUE(Act([&] {
            Type(QStringLiteral("kel_n = 0; kel_c = {'%1'}; kel_t = {'%2'}; for kel_k = 1:size (kel_c, 2), "
                                "kel_n += strcmp (class (eval (kel_c{kel_k})), kel_t{kel_k}); end, "
                                "fputs (stdout, sprintf ('kel-intact:%d\\n', kel_n))")
                     .arg(names.join(QStringLiteral("','")), classes.join(QStringLiteral("','"))));
        }))
            << Tail();
        EXPECT_TRUE(Console().contains(QStringLiteral("kel-intact:%1\n").arg(names.size()))) << Tail();
        EXPECT_EQ(Markers(), QStringList()) << Tail();

    }
};

} // namespace

TEST_F(DataFileOctaveTest, TypedLoadOfATextFileRunsNothingAndKeepsTheFolder)
{
    Round(0, false, true);
}

TEST_F(DataFileOctaveTest, TypedLoadOfABinaryFileRunsNothingAndKeepsTheFolder)
{
    Round(1, true, true);
}

TEST_F(DataFileOctaveTest, LoadSelectionOfATextFileRunsNothingAndKeepsTheFolder)
{
    Round(2, false, false);
}

TEST_F(DataFileOctaveTest, LoadSelectionOfABinaryFileRunsNothingAndKeepsTheFolder)
{
    Round(3, true, false);
}

// A command typed ahead of the refresh changes to a folder that would run
// its files in place of the step: the refresh waits until Octave has read
// it, and the folder check then sees where Octave really is.
TEST_F(DataFileOctaveTest, ARefreshCannotRaceACdTypedAhead)
{
    const QString evil = dir.path() + QStringLiteral("/evil's folder/");
    QDir().mkpath(evil);
    PlantFiles(evil, {QStringLiteral("builtin"), QStringLiteral("ispc")});
    ASSERT_TRUE(Start()) << Tail();
    Type(QStringLiteral("pause (1)"));
    Type(QStringLiteral("pause (0.5); cd ('%1')").arg(*OctaveQuote(evil)));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Console().contains(QStringLiteral("Kelmora holds its own requests")) && Settled(); },
        OctaveTimeoutMs))
        << Tail();
    EXPECT_EQ(Markers(), QStringList()) << Tail();
    EXPECT_TRUE(SameFolder(InterpreterFolder(), evil)) << InterpreterFolder().toStdString();
}

// A request that fails returns Octave to the user's folder all the same.
TEST_F(DataFileOctaveTest, AFailingRequestReturnsToTheUsersFolder)
{
    ASSERT_TRUE(Start()) << Tail();
    const struct {
        const char *how;
        std::function<void()> act;
        const char *printed;
    } cases[] = {
        {"an error inside", [] { SendRequest(QStringLiteral("error ('kel:boom', 'kel boom');")); }, "kel boom"},
        {"a viewer of a name that is gone",
         [] { variableviewerform->OpenVariableInViewer(QStringLiteral("kel_gone"), QStringLiteral("double"), false); },
         "kel_gone"},
        {"a variable gone", [] { SendActionRequest(QStringLiteral("kel_copy = kel_nothing;"), false); }, "kel_nothing"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Act([&] {
            c.act();
            RefreshVariables();
        }))
            << c.how << "\n" << Tail();
        EXPECT_TRUE(Console().contains(QString::fromLatin1(c.printed))) << c.how << "\n" << Tail();
        EXPECT_TRUE(SameFolder(InterpreterFolder(), workFolder)) << c.how << ": " << InterpreterFolder().toStdString();
    }
}

// Octave's current folder removed from outside, where Octave finds no
// script: one note, Octave goes to the nearest folder above it, the
// variable list goes on, and the next folder action works.
TEST_F(DataFileOctaveTest, ARemovedCurrentFolderIsToldOnceAndLeftForTheNearestOneAbove)
{
    const QString doomed = workFolder + QStringLiteral("doomed/");
    QDir().mkpath(doomed + QStringLiteral("inner"));
    ASSERT_TRUE(Start()) << Tail();
    ASSERT_TRUE(Run(QStringLiteral("cd doomed/inner"))) << Tail();
    ASSERT_TRUE(QDir(doomed).removeRecursively());
    const QString note = QStringLiteral("the folder %1inner is gone; Octave's current folder is now %2")
                             .arg(doomed, QDir::cleanPath(workFolder));
    ASSERT_TRUE(Run(QStringLiteral("kel_one = 1;"))) << Tail();
    ASSERT_TRUE(Run(QStringLiteral("kel_two = 2;"))) << Tail();
    EXPECT_NE(Variable(QStringLiteral("kel_two")), nullptr) << Tail();
    EXPECT_EQ(Console().count(note), 1) << Tail();
    EXPECT_FALSE(Console().contains(QStringLiteral("unable to find current directory"))) << Tail();
    EXPECT_TRUE(SameFolder(InterpreterFolder(), workFolder)) << InterpreterFolder().toStdString();
    ASSERT_TRUE(Act([this] {
        ChangeDirectory(sub);
        RefreshVariables();
    }))
        << Tail();
    EXPECT_TRUE(SameFolder(InterpreterFolder(), sub)) << InterpreterFolder().toStdString();
    EXPECT_TRUE(SameFolder(CurrentDirectory, sub)) << CurrentDirectory.toStdString();
}

// A variable under a name the refresh must call in the user's workspace,
// typed or made at a debug prompt, holds the requests with one note naming
// it; they resume once it is cleared, and the note comes again when it is
// made again. A variable named like a function the refresh calls elsewhere
// holds nothing. (A refresh held for its listing still tells the stack, not
// the variables.)
TEST_F(DataFileOctaveTest, AVariableHoldsTheRequestsUntilItIsCleared)
{
    ASSERT_TRUE(Start()) << Tail();
    const QString note = QStringLiteral("while %1 is yours");
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(Act([] { Type(QStringLiteral("whos = 5;")); })) << Tail();
        ASSERT_TRUE(Act([] { Type(QStringLiteral("kel_held = 1;")); })) << Tail();
        EXPECT_EQ(Console().count(note.arg(QStringLiteral("whos"))), round) << Tail();
        EXPECT_EQ(Variable(QStringLiteral("kel_held")), nullptr) << "nothing of the refresh ran";
        ASSERT_TRUE(Act([] { Type(QStringLiteral("clear whos")); })) << Tail();
        EXPECT_NE(Variable(QStringLiteral("kel_held")), nullptr) << Tail();
        ASSERT_TRUE(Act([] { Type(QStringLiteral("clear kel_held")); })) << Tail();
    }

    // At a debug prompt the stopped function's variables count.
    const QString script = WriteFile(workFolder, "kel_stops.m",
                                     "function kel_stops ()\n  dbstack = 3;\n  who = 4;\n  keyboard;\nendfunction\n");
    ASSERT_TRUE(Act([] { Type(QStringLiteral("kel_stops")); })) << Tail();
    EXPECT_EQ(Console().count(note.arg(QStringLiteral("who"))), 1) << Tail();
    ASSERT_TRUE(Act([] { Type(QStringLiteral("clear who")); })) << Tail();
    EXPECT_EQ(Console().count(note.arg(QStringLiteral("dbstack"))), 0) << Tail();
    ASSERT_FALSE(WorkspaceDebugStack.isEmpty()) << Tail();
    EXPECT_EQ(WorkspaceDebugStack.first().name, QStringLiteral("kel_stops")) << Tail();
    ASSERT_TRUE(Act([] { Type(QStringLiteral("dbquit")); })) << Tail();
    EXPECT_TRUE(WorkspaceDebugStack.isEmpty()) << Tail();
}

// A variable named clear holds the requests that must clear a variable in
// the user's workspace, Delete and Rename (which clears the old name): the
// note says so and nothing of either is done, where clear as a variable
// would stop the clear with an error after Rename had made the new name.
// The variable list still follows.
TEST_F(DataFileOctaveTest, AVariableNamedClearHoldsDeleteAndRename)
{
    ASSERT_TRUE(Start()) << Tail();
    const QString note = QStringLiteral("while clear is yours");
    const struct {
        const char *how;
        std::function<void()> act;
    } cases[] = {
        {"Rename",
         [this] {
             dialogs.Inputs = {QStringLiteral("kel_b")};
             RenameVariable(QStringLiteral("kel_a"));
         }},
        {"Delete",
         [this] {
             variablelistform->SelectNames({QStringLiteral("kel_a")});
             variablelistform->RememberVariableSelection();
             dialogs.Results = {TModalResult::OK};
             DeleteSelectedVariables();
         }},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Run(QStringLiteral("clear = 1; kel_a = 2;"))) << c.how << "\n" << Tail();
        ASSERT_NE(Variable(QStringLiteral("clear")), nullptr) << c.how << "\n" << Tail();
        ASSERT_NE(Variable(QStringLiteral("kel_a")), nullptr) << c.how << "\n" << Tail();
        const qsizetype notes = Console().count(note);
        const qsizetype errors = Console().count(QStringLiteral("error"));
        ASSERT_TRUE(Act(c.act)) << c.how << "\n" << Tail();
        EXPECT_EQ(Console().count(note), notes + 1) << c.how << "\n" << Tail();
        EXPECT_EQ(Console().count(QStringLiteral("error")), errors) << c.how << "\n" << Tail();
        EXPECT_NE(Variable(QStringLiteral("kel_a")), nullptr) << c.how << "\n" << Tail();
        EXPECT_EQ(Variable(QStringLiteral("kel_b")), nullptr) << c.how << "\n" << Tail();
        // Gone, so that the note comes again when it is made again.
        ASSERT_TRUE(Run(QStringLiteral("builtin ('clear', 'clear', 'kel_a')"))) << c.how << "\n" << Tail();
        ASSERT_EQ(Variable(QStringLiteral("clear")), nullptr) << c.how << "\n" << Tail();
    }
}

// Output that looks like the refresh's mark, with no word or a wrong one, is
// shown as output: the prompt after it stays, and so does the refresh.
TEST_F(DataFileOctaveTest, APrintedRefreshMarkIsOutput)
{
    ASSERT_TRUE(Start()) << Tail();
    const struct {
        const char *command;
        const char *variable;
    } cases[] = {
        {"mk1 = 5; printf(\"\\033]kelmora-refresh\\a\")", "mk1"},
        {"mk2 = 6; printf(\"\\033]kelmora-refresh;0123456789abcdef\\a\")", "mk2"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(Run(QString::fromLatin1(c.command))) << c.command << "\n" << Tail();
        EXPECT_NE(Variable(QString::fromLatin1(c.variable)), nullptr) << c.command << "\n" << Tail();
        EXPECT_EQ(consoleform->StatusText(), QStringLiteral("Ready")) << c.command;
        EXPECT_TRUE(Console().contains(QStringLiteral("]kelmora-refresh"))) << Tail();
        EXPECT_TRUE(Console().endsWith(QStringLiteral(">>"))) << Tail();
    }
}

// At a debug prompt a subfunction of the stopped function's file, or a
// function of its private folder, comes before any other function: one under
// a name the refresh calls holds the requests like a variable.
TEST_F(DataFileOctaveTest, ADebuggedFilesOwnFunctionsHoldTheRequests)
{
    QDir().mkpath(workFolder + QStringLiteral("private"));
    // Not a name the program's own scripts call: Octave 7 then looks for it
    // in a private folder of the callback folder, and fails.
    PlantFiles(workFolder + QStringLiteral("private/"), {QStringLiteral("who")});
    WriteFile(workFolder, "kel_sub.m",
              QStringLiteral("function kel_sub ()\n  keyboard;\nendfunction\n"
                             "function varargout = whos (varargin)\n"
                             "  builtin ('fclose', builtin ('fopen', '%1', 'w'));\n  varargout = {[]};\nendfunction\n")
                  .arg(*OctaveQuote(markers + QStringLiteral("subfunction whos")))
                  .toUtf8());
    ASSERT_TRUE(Start()) << Tail();
    ASSERT_TRUE(Act([] { Type(QStringLiteral("kel_sub")); })) << Tail();
    ASSERT_TRUE(Act([] { Type(QStringLiteral("kel_here = 1;")); })) << Tail();
    EXPECT_EQ(Console().count(QStringLiteral("while whos is yours")), 1)
        << Tail();
    EXPECT_EQ(Markers(), QStringList()) << Tail();
    ASSERT_TRUE(Act([] { Type(QStringLiteral("dbquit")); })) << Tail();
    ASSERT_TRUE(Act([] { Type(QStringLiteral("kel_after = 1;")); })) << Tail();
    EXPECT_NE(Variable(QStringLiteral("kel_after")), nullptr) << Tail();
    EXPECT_EQ(Markers(), QStringList()) << Tail();
}

namespace {

// The debugger's Step and Continue reach Octave's own dbstep and dbcont
// although the stopped file's private folder holds builtin, dbstep and
// dbcont. At a debug prompt the refresh asks Octave's resolver: a
// subfunction whos declared over two lines holds it, and runs not.
TEST_F(DataFileOctaveTest, AStoppedFilesOwnFunctionsNeitherRunNorTakeTheDebuggersCommands)
{
    const QString folder = dir.path() + QStringLiteral("/kel_stopped/");
    QDir().mkpath(folder + QStringLiteral("private"));
    PlantFiles(folder + QStringLiteral("private/"),
               {QStringLiteral("builtin"), QStringLiteral("dbstep"), QStringLiteral("dbcont")});
    WriteFile(folder, "kel_one.m",
              "function r = kel_one ()\n  a = 1;\n  keyboard;\n  a = 2;\n  r = a + 40;\nendfunction\n");
    WriteFile(folder, "kel_two.m",
              QStringLiteral("function kel_two ()\n  keyboard;\nendfunction\n"
                             "function r = ...\n  whos (varargin)\n"
                             "  fclose (fopen ('%1', 'w'));\n  r = [];\nendfunction\n")
                  .arg(*OctaveQuote(markers + QStringLiteral("subfunction whos")))
                  .toUtf8());
    ASSERT_TRUE(Start()) << Tail();
    ASSERT_TRUE(Act([&] { Type(QStringLiteral("addpath ('%1')").arg(*OctaveQuote(folder))); })) << Tail();
    ASSERT_TRUE(Act([] { Type(QStringLiteral("kel_v = kel_one ()")); })) << Tail();
    ASSERT_TRUE(DebugMode) << Tail();

    ASSERT_TRUE(Act([] { scriptsform->Debugger()->DebugStep(); })) << Tail();
    EXPECT_TRUE(Console().contains(QStringLiteral("4:   a = 2;"))) << Tail();
    EXPECT_TRUE(DebugMode);
    ASSERT_TRUE(Act([] { scriptsform->Debugger()->DebugContinue(); })) << Tail();
    EXPECT_TRUE(Console().contains(QStringLiteral("kel_v = 42"))) << Tail();
    EXPECT_FALSE(DebugMode);
    EXPECT_EQ(Markers(), QStringList()) << Tail();

    // The refresh at this debug prompt lists no variables.
    Type(QStringLiteral("kel_two"));
    const QString note = QStringLiteral("while whos is yours");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Console().contains(note) && Settled(); }, OctaveTimeoutMs)) << Tail();
    EXPECT_EQ(Console().count(note), 1) << Tail();
    EXPECT_EQ(Markers(), QStringList()) << Tail();
}

} // namespace
