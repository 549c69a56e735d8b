// A folder full of files named like the Octave functions the program's
// requests reach, entered every way the program offers, against the real
// octave-cli: none of them runs, and Octave ends up in the folder chosen.
#include "MarkedFolderFixture.h"

#include "app/DockForms.h"
#include "core/OctaveQuoting.h"
#include "editor/TOctavefile.h"
#include "editor/TScriptDebugger.h"
#include "editor/Tscriptsform.h"
#include "files/Tdirectoryviewerform.h"
#include "platform/FileTimes.h"
#include "platform/ProcessFolder.h"
#include "support/TestFiles.h"
#include "workspace/TloadselectionFrm.h"
#include "workspace/Tvariablelistform.h"
#include "workspace/VariableCommands.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTreeView>

#include <functional>
#include <optional>

namespace {

// The functions the callbacks reach, taken from Octave's profiler: each
// callback (the refresh, the viewers, paths, packages, version and
// configuration, save, load, the script lookup and the step back) was run
// between "profile on" and "profile off" in Octave 7.3 and the names of
// {profile('info').FunctionTable.FunctionName} were kept, less operators,
// the program's own scripts and subfunctions. cd, pwd and exist are what the
// program itself once sent.
const char *const ReachedFunctions[] = {
    "OCTAVE_HOME", "OCTAVE_VERSION", "S_ISDIR", "S_ISLNK", "__fieldnames__", "__octave_config_info__",
    "__traditional__", "__wglob__", "__which__", "all", "any", "autoload", "canonicalize_file_name", "cd",
    "ceil", "cell", "cellfun", "cellstr", "char", "class", "columns", "common_size", "computer",
    "confirm_recursive_rmdir", "datenum", "dbstack", "dbstatus", "default_prefix", "diff", "dir", "disp",
    "do_string_escapes", "error", "eval", "evalin", "exist", "expand_rel_paths", "false", "fclose",
    "fieldnames", "fileparts", "filesep", "find", "fix", "floor", "fopen", "fprintf", "fullfile", "geteuid",
    "horzcat", "index", "installed_packages", "is_function_handle", "is_same_file", "isa", "isargout",
    "iscell", "iscellstr", "ischar", "iscomplex", "isempty", "isfolder", "isjava", "islogical", "isnumeric",
    "isobject", "ispc", "isrow", "isscalar", "isspace", "issparse", "isstruct", "length", "load", "localtime",
    "lstat", "mat2cell", "mat2str", "max", "mexext", "min", "mlock", "mod", "nargin", "nargout", "ndims",
    "num2cell", "numel", "ones", "ostrsplit", "parseparams", "path", "pathsep", "pkg", "printf", "pwd",
    "regexp", "regexprep", "regexptranslate", "reshape", "rindex", "rows", "save", "size", "sprintf", "stat",
    "strcat", "strchr", "strcmp", "strfind", "strftime", "strncmpi", "strrep", "strsplit", "strtrim",
    "struct", "tilde_expand", "tolower", "true", "undo_string_escapes", "unique", "user_config_dir", "which",
    "whos", "zeros", "Kelmora_GetVars", "Kelmora_SaveVars", "Kelmora_LoadVars", "Kelmora_which",
    "Kelmora_leave", "Kelmora_userfolder", "Kelmora_enter", "Kelmora_whichok",
};

class HostileFolderOctaveTest : public MarkedFolderTest {
protected:
    void SetUp() override
    {
        MarkedFolderTest::SetUp();
        // The start folder itself is planted, and so is the folder inside it.
        // A cd typed in the start folder would take its cd.m, as plain Octave
        // does: that one is the user's own command.
        Plant(workFolder, {QStringLiteral("cd")});
        Plant(sub, {});
        // Settled, as a toolbox folder is: the requests judge whether they
        // may stay in it rather than leave it at once.
        for (const QString &folder : {workFolder, sub})
            ASSERT_TRUE(SetModificationTime(folder, QDateTime::currentDateTime().addSecs(-3600)));
    }

    void Plant(const QString &folder, const QStringList &left)
    {
        QStringList names;
        for (const char *name : ReachedFunctions) {
            if (!left.contains(QString::fromLatin1(name)))
                names << QString::fromLatin1(name);
        }
        PlantNames(folder, names);
    }

    void PlantNames(const QString &folder, const QStringList &names)
    {
        for (const QString &name : names) {
            const QString marker = *OctaveQuote(markers + name);
            WriteFile(folder, name + ".m",
                      // Only builtin, which is not planted here: a planted
                      // file calling another one would recurse before it
                      // left its mark.
                      QStringLiteral("function varargout = %1 (varargin)\n"
                                     "  builtin ('fclose', builtin ('fopen', '%2', 'w'));\n"
                                     "  varargout = {};\nendfunction\n")
                          .arg(name, marker)
                          .toUtf8());
        }
    }

    QStringList Markers() const { return QDir(markers).entryList(QDir::Files); }

    bool Act(const std::function<void()> &step) { return dumps.SendAndWait(step, Ready); }

    // Both what the last refresh reported and the interpreter's own folder,
    // read from the system. The refresh reports from inside its request, so
    // the interpreter may still be on its way back: it is waited for.
    static bool In(const QString &folder)
    {
        const QString wanted = QFileInfo(folder).canonicalFilePath();
        return QFileInfo(CurrentDirectory).canonicalFilePath() == wanted && QTest::qWaitFor([&] {
                   const std::optional<QString> actual = ProcessCurrentFolder(consoleform->OctaveProcessId());
                   return actual && QFileInfo(*actual).canonicalFilePath() == wanted;
               }, OctaveTimeoutMs);
    }

    static std::string Console() { return consoleform->Console()->text().right(1500).toStdString(); }
};

} // namespace

TEST_F(HostileFolderOctaveTest, NoWayIntoOrOutOfTheFolderRunsItsFiles)
{
    // The start folder.
    ASSERT_TRUE(Start()) << Console();
    EXPECT_TRUE(In(workFolder)) << CurrentDirectory.toStdString();
    ASSERT_TRUE(Run(QStringLiteral("started_here = 1"))) << Console();
    EXPECT_NE(Variable(QStringLiteral("started_here")), nullptr) << Console();
    EXPECT_EQ(Markers(), QStringList()) << Console();

    struct Step {
        const char *how;
        std::function<void()> act;
        QString folder;
    };
    ShowDockForm(QStringLiteral("directoryviewerform"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(directoryviewerform));
    const auto doubleClick = [] {
        directoryviewerform->SelectNames({QStringLiteral("sub")});
        QTreeView *list = directoryviewerform->filelist;
        const QModelIndex chosen = list->selectionModel()->selectedRows().first();
        list->scrollTo(chosen);
        const QRect row = list->visualRect(chosen);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    };
    const auto type = [](const QString &command) {
        return [command] {
            QTest::keyClicks(consoleform->Console(), command);
            QTest::keyClick(consoleform->Console(), Qt::Key_Return);
        };
    };
    const Step steps[] = {
        {"typed cd", type(QStringLiteral("cd sub")), sub},
        {"Go Up", [] { MainIDE->Action(QStringLiteral("CD_goup"))->trigger(); }, workFolder},
        {"double-click", doubleClick, sub},
        {"home", [] { MainIDE->Action(QStringLiteral("CD_gotohome"))->trigger(); }, workFolder},
        {"typed cd again", type(QStringLiteral("cd sub; in_sub = 1")), sub},
        // The save itself asks for no refresh: the one after it shows it is over.
        {"quick save",
         [] {
             SaveVariables(false, true);
             RefreshVariables();
         },
         sub},
    };
    for (const Step &step : steps) {
        ASSERT_TRUE(Act(step.act)) << step.how << "\n" << Console();
        EXPECT_TRUE(In(step.folder)) << step.how << ": " << CurrentDirectory.toStdString();
        EXPECT_EQ(Markers(), QStringList()) << step.how << "\n" << Console();
    }
    EXPECT_NE(Variable(QStringLiteral("in_sub")), nullptr) << "the variable list goes on working";
    const QStringList saved = QDir(sub).entryList({QStringLiteral("*.mat")}, QDir::Files);
    ASSERT_EQ(saved.size(), 1) << Console();

    // Load variable(s), as the menu does once the file is chosen.
    ASSERT_TRUE(Run(QStringLiteral("clear in_sub started_here"))) << Console();
    ASSERT_EQ(Variable(QStringLiteral("in_sub")), nullptr);
    loadselectionFrm->ShowModal = [](TloadselectionFrm &form) {
        for (int row = 0; row < form.RowCount(); ++row)
            form.SetChosen(row, true);
        form.okbtnClick();
    };
    ASSERT_TRUE(LoadVariableFile(sub + saved.first(), QString()));
    // The listing's reply opens the selection, whose load is a request of
    // its own: the variable in the list is what ends it.
    ASSERT_TRUE(QTest::qWaitFor([] { return Variable(QStringLiteral("in_sub")) && Ready(); }, OctaveTimeoutMs))
        << Console();
    EXPECT_TRUE(In(sub)) << CurrentDirectory.toStdString();
    EXPECT_EQ(Markers(), QStringList()) << Console();
}

TEST_F(HostileFolderOctaveTest, AScriptRunAfterChangingToItsFolderRunsOnlyTheScript)
{
    ASSERT_TRUE(Start()) << Console();
    const QString script = WriteFile(sub, "kel_here.m", "from_script = 1;\n");
    scriptsform->OpenScript(script);
    dialogs.Choices = {0};  // change folder
    ASSERT_TRUE(Act([] { QTest::keyClick(scriptsform->ActiveScript()->Editor, Qt::Key_F5); })) << Console();
    EXPECT_TRUE(In(sub)) << CurrentDirectory.toStdString();
    EXPECT_NE(Variable(QStringLiteral("from_script")), nullptr) << Console();
    EXPECT_EQ(Markers(), QStringList()) << Console();
}

TEST_F(HostileFolderOctaveTest, ABreakpointIsSetSteppedAndClearedWithoutNamingAnythingInTheFolder)
{
    // What the debugger once named in the user's folder: the evaluation
    // around a breakpoint, dbstop, dbclear, the program's own callback, and
    // the commands of the debug prompt.
    PlantNames(sub, {QStringLiteral("dbstop"), QStringLiteral("dbclear"), QStringLiteral("Kelmora_bp"),
                     QStringLiteral("dbstep"), QStringLiteral("dbcont")});
    ASSERT_TRUE(Start()) << Console();
    const QString script = WriteFile(sub, "kel_stop.m", "x = 1;\ny = 2;\nz = 3;\n");
    scriptsform->OpenScript(script);
    TOctavefile *opened = scriptsform->ActiveScript();
    TScriptDebugger *debugger = scriptsform->Debugger();
    dialogs.Choices = {0};  // change folder
    ASSERT_TRUE(Act([&] { debugger->ToggleBreakpoint(opened, 2); })) << Console();
    ASSERT_EQ(WorkspaceBreakpoints.size(), 1) << Console();
    EXPECT_EQ(WorkspaceBreakpoints[0].line, 2);
    EXPECT_TRUE(In(sub)) << CurrentDirectory.toStdString();

    ASSERT_TRUE(Act([&] { debugger->RunScript(opened); })) << Console();
    ASSERT_TRUE(DebugMode) << Console();
    EXPECT_EQ(Variable(QStringLiteral("y")), nullptr) << Console();
    ASSERT_TRUE(Act([&] { debugger->DebugStep(); })) << Console();
    EXPECT_NE(Variable(QStringLiteral("y")), nullptr) << Console();
    ASSERT_TRUE(Act([&] { debugger->DebugContinue(); })) << Console();
    EXPECT_FALSE(DebugMode) << Console();
    EXPECT_NE(Variable(QStringLiteral("z")), nullptr) << Console();

    ASSERT_TRUE(Act([&] { debugger->ToggleBreakpoint(opened, 2); })) << Console();
    EXPECT_TRUE(WorkspaceBreakpoints.isEmpty()) << Console();
    EXPECT_TRUE(In(sub)) << CurrentDirectory.toStdString();
    EXPECT_EQ(Markers(), QStringList()) << Console();
}

// What the program builds for the user from its own commands (the variable
// list's edits, the console's format, paths, packages, Clear Console) calls
// functions a folder's file could stand in for: each goes as a request, and
// still does what it says.
TEST_F(HostileFolderOctaveTest, ActionsBuiltForTheUserRunNothingOfTheFolder)
{
    PlantNames(workFolder, {QStringLiteral("clear"), QStringLiteral("format"), QStringLiteral("pkg"),
                            QStringLiteral("addpath"), QStringLiteral("rmpath"), QStringLiteral("clc"),
                            QStringLiteral("system")});
    const QString added = dir.path() + QStringLiteral("/added folder/");
    QDir().mkpath(added);
    WriteFile(added, "kel_probe.m", "function r = kel_probe ()\n  r = 1;\nendfunction\n");
    ASSERT_TRUE(Start()) << Console();
    ASSERT_TRUE(Run(QStringLiteral("kel_kept = 2;"))) << Console();

    const auto ask = [this](const QString &answer) {
        dialogs.Results = {TModalResult::OK};
        dialogs.Inputs = {answer};
    };
    const auto trigger = [](const char *action) {
        return [action] {
            MainIDE->Action(QString::fromLatin1(action))->trigger();
            // What asks for no refresh is over once the one after it is.
            RefreshVariables();
        };
    };
    struct Step {
        const char *how;
        std::function<void()> act;
        // Typed after the action, where its effect shows only to Octave;
        // it calls nothing a planted file could stand in for.
        QString check;
        std::function<bool()> done;
    };
    const Step steps[] = {
        {"new variable",
         [&] {
             ask(QStringLiteral("kel_new"));
             NewVariable();
         },
         {}, [] { return Variable(QStringLiteral("kel_new")) != nullptr; }},
        {"rename",
         [&] {
             ask(QStringLiteral("kel_renamed"));
             variablelistform->SelectNames({QStringLiteral("kel_new")});
             variablelistform->RenameSelectedVariable();
         },
         {}, [] { return Variable(QStringLiteral("kel_renamed")) && !Variable(QStringLiteral("kel_new")); }},
        {"delete",
         [&] {
             variablelistform->SelectNames({QStringLiteral("kel_renamed")});
             variablelistform->RememberVariableSelection();
             dialogs.Results = {TModalResult::OK};
             DeleteSelectedVariables();
         },
         {}, [] { return !Variable(QStringLiteral("kel_renamed")) && Variable(QStringLiteral("kel_kept")); }},
        {"format long", trigger("cf_long"), QStringLiteral("if output_precision > 10, kel_long = 1; end"),
         [] { return Variable(QStringLiteral("kel_long")) != nullptr; }},
        {"add path",
         [&] {
             AddPath(added);
             RefreshVariables();
         },
         QStringLiteral("kel_found = kel_probe;"), [] { return Variable(QStringLiteral("kel_found")) != nullptr; }},
        {"remove path",
         [&] {
             RemovePath(added);
             RefreshVariables();
         },
         // A function not found is handed to Octave's library, unless no
         // hook is set.
         QStringLiteral("missing_function_hook (''); try, kel_probe; catch, kel_removed = 1; end"),
         [] { return Variable(QStringLiteral("kel_removed")) != nullptr; }},
        {"clear console", trigger("C_clearConsole"), {},
         [] { return !consoleform->Console()->text().contains(QStringLiteral("kel_kept")); }},
        {"delete all", [] { MainIDE->Action(QStringLiteral("Action_deleteallvariables"))->trigger(); }, {},
         [] { return WorkspaceVariables.isEmpty(); }},
    };
    for (const Step &step : steps) {
        ASSERT_TRUE(Act(step.act)) << step.how << "\n" << Console();
        if (!step.check.isEmpty()) {
            ASSERT_TRUE(Run(step.check)) << step.how << "\n" << Console();
        }
        EXPECT_TRUE(QTest::qWaitFor(step.done, OctaveTimeoutMs)) << step.how << "\n" << Console();
        EXPECT_TRUE(In(workFolder)) << step.how << ": " << CurrentDirectory.toStdString();
        EXPECT_EQ(Markers(), QStringList()) << step.how << "\n" << Console();
    }
}
