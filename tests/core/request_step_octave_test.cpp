// The request step against the real octave-cli, in folders planted with
// every form of file Octave could take for the names the step looks up
// before it has left the folder: a form runs exactly when the guard tells
// the folder (so the guard's look is complete and no wider than needed), and
// otherwise the request leaves Octave's folder, workspace and ans as they
// were, with the callback folder's own functions doing the work and their
// replies written private.
#include "core/CallbackFolder.h"
#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"
#include "core/RequestGuard.h"
#include "platform/FileTimes.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct PlantCase {
    const char *file;  // inside the user's folder
    const char *function;
};

const PlantCase Plants[] = {
    {"builtin.m", "builtin"},
    {"@builtin/builtin.m", "builtin"},
    {"@char/builtin.m", "builtin"},
    {"@double/builtin.m", "builtin"},
    {"@cell/builtin.m", "builtin"},
    {"Kelmora_enter.m", "Kelmora_enter"},
    {"@Kelmora_enter/Kelmora_enter.m", "Kelmora_enter"},
    {"Kelmora_whichok.m", "Kelmora_whichok"},
    {"@Kelmora_whichok/Kelmora_whichok.m", "Kelmora_whichok"},
    {"Kelmora_leave.m", "Kelmora_leave"},
    {"@Kelmora_leave/Kelmora_leave.m", "Kelmora_leave"},
    {"Kelmora_userfolder.m", "Kelmora_userfolder"},
    {"Kelmora_GetVars.m", "Kelmora_GetVars"},
    {"cd.m", "cd"},
    {"pwd.m", "pwd"},
    {"exist.m", "exist"},
    {"ispc.m", "ispc"},
    {"whos.m", "whos"},
};

class RequestStepOctave : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        callbacks = dir.path() + QStringLiteral("/it's callbacks/");
        QDir().mkpath(callbacks);
        QDirIterator scripts(QStringLiteral(KELMORA_SOURCE_DIR "/octave"), {QStringLiteral("*.m")}, QDir::Files);
        while (scripts.hasNext()) {
            const QString path = scripts.next();
            QFile::copy(path, callbacks + QFileInfo(path).fileName());
        }
        // No relay here: the callbacks write their replies and stop.
        WriteFile(callbacks, QStringLiteral("kelmoraserver.m"),
                  "function varargout = kelmoraserver (m, t)\n  varargout = {0};\nendfunction\n");
        SetRequestEntryName(NewRequestEntryName());
        WriteFile(callbacks, RequestEntryName() + QStringLiteral(".m"),
                  RequestStepScript(callbacks, RequestEntryName()).toUtf8());
        WriteFile(callbacks, QStringLiteral("Kelmora_refreshmark.m"), RefreshMarkScript(RefreshPromptMark()).toUtf8());
        QDir().mkpath(callbacks + RequestFolderName);
        install.Folder = callbacks;
        install.PathFolders = {callbacks};
        install.Scripts = callbacks;
    }

    // Runs the set-up from a folder of the test's own, then the user's
    // commands and the program's requests in folder; what Octave printed.
    QString Session(const QString &folder)
    {
        const QString quoted = *OctaveQuote(folder);
        const QString script = QStringLiteral("/tmp/kel_far.m");
        const QStringList lines = {
            install.AddPathCommand(),
            // The step's functions are defined as Octave first runs them, and
            // again after all functions are cleared.
            RequestStatement(QStringLiteral("Kelmora_gov;")),
            QStringLiteral("clear all"),
            QStringLiteral("before_var = 5; 41 + 1;"),
            QStringLiteral("cd '%1'").arg(quoted),
            RequestStatement(GetCommandTemplate(0)),
            RequestStatement(QStringLiteral("Kelmora_which('kel_far','%1');").arg(script)) +
                QStringLiteral(",if (%1) ran_script = 1; end").arg(RequestWhichOkCondition()),
            // The check's own pwd would take a planted pwd.m.
            QStringLiteral("printf ('after:%s|%d|%s\\n', builtin ('pwd'), ans, strjoin (sort (who ()'), ','))"),
        };
        return Run(lines);
    }

    // The lines given to an octave-cli started in the test's folder; what it
    // printed.
    QString Run(const QStringList &lines) { return Run(lines, [] {}, {}); }

    // The first lines, then between run once Octave has run them, then the
    // others.
    QString Run(const QStringList &first, const std::function<void()> &between, const QStringList &others)
    {
        QProcess octave;
        octave.setWorkingDirectory(dir.path());
        octave.setProcessChannelMode(QProcess::MergedChannels);
        octave.start(QStringLiteral("/usr/bin/octave-cli"),
                     {QStringLiteral("--no-init-file"), QStringLiteral("-q"), QStringLiteral("--braindead")});
        EXPECT_TRUE(octave.waitForStarted());
        const QByteArray done = "[first lines run]";
        octave.write(((first + QStringList{QStringLiteral("printf ('%1\\n')").arg(QString::fromLatin1(done))})
                          .join(u'\n') +
                      u'\n')
                         .toUtf8());
        QByteArray printed;
        while (!printed.contains(done) && octave.waitForReadyRead(60000))
            printed += octave.readAll();
        between();
        octave.write((others.join(u'\n') + u'\n').toUtf8());
        octave.closeWriteChannel();
        // Octave reading a script ends at its first error.
        EXPECT_TRUE(octave.state() == QProcess::NotRunning || octave.waitForFinished(60000));
        return QString::fromUtf8(printed + octave.readAll());
    }

    QTemporaryDir dir;
    QString callbacks;
    TCallbackInstall install;
};

} // namespace

// The clear of the variables is done in the user's workspace, not in the
// step's own function.
TEST_F(RequestStepOctave, TheClearOfTheVariablesClearsTheUsersVariables)
{
    const QString printed = Run({
        install.AddPathCommand(),
        QStringLiteral("kel_a = 1; global kel_g; kel_g = 2;"),
        RequestStatement(WorkspaceClearVariables() + u';'),
        QStringLiteral("printf ('left:%s|\\n', strjoin (who ()', ','))"),
    });
    EXPECT_TRUE(printed.contains(QStringLiteral("left:|\n"))) << printed.toStdString();
}

TEST_F(RequestStepOctave, APlantedFileRunsOnlyWhereTheGuardHoldsRequests)
{
    int made = 0;
    for (const PlantCase &c : Plants) {
        const QString folder = dir.path() + QStringLiteral("/user's folder ") + QString::number(++made);
        const QString marker = dir.path() + QStringLiteral("/ran ") + QString::number(made);
        const QString file = folder + u'/' + QString::fromLatin1(c.file);
        QDir().mkpath(QFileInfo(file).path());
        // It calls nothing but fopen and fclose, which no case plants.
        WriteFile(QFileInfo(file).path(), QFileInfo(file).fileName(),
                  QStringLiteral("function varargout = %1 (varargin)\n  fclose (fopen ('%2', 'w'));\n"
                                 "  varargout = {};\nendfunction\n")
                      .arg(QString::fromLatin1(c.function), *OctaveQuote(marker))
                      .toUtf8());
        // Settled, so that the step judges the folder and compares with its
        // judgement before it leaves.
        ASSERT_TRUE(SetModificationTime(folder, QDateTime::currentDateTime().addSecs(-3600)));
        const bool held = !FilesShadowingRequests(folder).isEmpty();
        const QString printed = Session(folder);
        EXPECT_EQ(QFileInfo::exists(marker), held) << c.file << "\n" << printed.toStdString();
        if (held)
            continue;
        EXPECT_TRUE(printed.contains(QStringLiteral("after:%1|42|ans,before_var\n").arg(folder)))
            << c.file << "\n" << printed.toStdString();
        // The replies hold the user's data: private, whatever the user's mask.
        for (const char *reply : {"dump", "names", "notice"}) {
            const QString name = callbacks + QStringLiteral("Kelmora_GetVars.") + QString::fromLatin1(reply);
            const QFile::Permissions mode =
                QFile::permissions(name) & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
            EXPECT_EQ(mode, QFile::ReadOwner | QFile::WriteOwner) << c.file << reply;
        }
        EXPECT_TRUE(printed.contains(QStringLiteral("nothing done"))) << c.file << "\n" << printed.toStdString();
        for (const char *reply : {"dump", "names", "notice"})
            QFile::remove(callbacks + QStringLiteral("Kelmora_GetVars.") + QString::fromLatin1(reply));
    }
}

// The user's folder removed by a request while it runs: Octave does not stay
// in the callback folder but goes to the nearest folder above, and says so.
TEST_F(RequestStepOctave, AFolderRemovedWhileARequestRunsLeavesTheCallbackFolder)
{
    const QString doomed = dir.path() + QStringLiteral("/doomed's folder");
    QDir().mkpath(doomed);
    const QString quoted = *OctaveQuote(doomed);
    const QString output = Run({
        install.AddPathCommand(),
        QStringLiteral("cd '%1'").arg(quoted),
        RequestStatement(QStringLiteral("confirm_recursive_rmdir (false); rmdir ('%1', 's');").arg(quoted)),
        QStringLiteral("printf ('after:%s\\n', builtin ('pwd'))"),
    });
    EXPECT_FALSE(QFileInfo::exists(doomed)) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("after:%1\n").arg(QDir(dir.path()).canonicalPath())))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("the folder %1 is gone").arg(doomed))) << output.toStdString();
}

namespace {

struct StayCase {
    const char *name;
    QStringList entries;  // made in the user's folder; a trailing '/' makes a folder
    bool settled;         // the folder's modification time an hour back
    QStringList typed;    // the user's lines after the first two requests
    bool stays;           // where the last request runs
};

} // namespace

// A request leaves the user's folder only when something there could be
// taken for a function Octave knows, or when the folder or the path may
// have changed since it was judged; otherwise it runs where the user is (a
// change of folder makes Octave list the folder's functions again). Each
// case runs two requests after the cd (the first judges the folder), then
// the user's lines, then two more; the last one tells where it ran.
TEST_F(RequestStepOctave, ARequestStaysInTheUsersFolderOnlyWhenNothingThereCouldStandInForAFunction)
{
    const StayCase cases[] = {
        {"functions and data of the user's own", {"myfun.m", "data.txt", "notes/"}, true, {}, true},
        {"changed within the last seconds", {"myfun.m"}, false, {}, false},
        {"a library function's name", {"fileparts.m"}, true, {}, false},
        {"a built-in's name", {"numel.m"}, true, {}, false},
        {"a compiled function's suffix", {"regexprep.oct"}, true, {}, false},
        {"a MEX file's suffix", {"fileparts.mex"}, true, {}, false},
        {"a name of the callback folder's", {"Kelmora_GetVars.m"}, true, {}, false},
        {"an internal name", {"__kel_probe__.m"}, true, {}, false},
        {"a class folder", {"@kelclass/"}, true, {}, false},
        {"a package folder", {"+kelpkg/"}, true, {}, false},
        {"a private folder", {"private/"}, true, {}, false},
        {"a path folder holding the same name", {"myfun.m", "other/myfun.m"}, true,
         {QStringLiteral("addpath (fullfile (pwd, 'other'))")}, false},
        {"the path back as it was", {"myfun.m", "other/myfun.m"}, true,
         {QStringLiteral("addpath (fullfile (pwd, 'other'))"), QStringLiteral("rmpath (fullfile (pwd, 'other'))")},
         true},
    };
    const QString where = RequestStatement(QStringLiteral("printf ('[ran in:%s]\\n', builtin ('pwd'));"));
    int made = 0;
    for (const StayCase &c : cases) {
        const QString folder = dir.path() + QStringLiteral("/stay's folder ") + QString::number(++made);
        QDir().mkpath(folder);
        for (const QString &entry : c.entries) {
            if (entry.endsWith(u'/'))
                QDir().mkpath(folder + u'/' + entry);
            else {
                QDir().mkpath(QFileInfo(folder + u'/' + entry).path());
                WriteFile(folder, entry, "function r = f ()\n  r = 1;\nendfunction\n");
            }
        }
        // A folder not settled stays so however long Octave takes to start:
        // its last change lies ahead.
        ASSERT_TRUE(SetModificationTime(folder, QDateTime::currentDateTime().addSecs(c.settled ? -3600 : 3600)));
        QStringList lines = {install.AddPathCommand(), QStringLiteral("cd '%1'").arg(*OctaveQuote(folder)), where,
                             where};
        lines << c.typed << where << where;
        const QString printed = Run(lines);
        const QString last = printed.mid(printed.lastIndexOf(QStringLiteral("[ran in:")));
        const QString expected = c.stays ? folder : QDir(callbacks + RequestFolderName).canonicalPath();
        EXPECT_TRUE(last.startsWith(QStringLiteral("[ran in:%1]").arg(expected))) << c.name << "\n" << printed.toStdString();
    }
}

// The user makes a file named like a function the refresh calls, in a
// folder where requests ran without leaving it: the next requests leave it,
// and the file never runs.
TEST_F(RequestStepOctave, AFileMadeInAFolderJudgedSafeIsNeverTakenByARequest)
{
    const QString folder = dir.path() + QStringLiteral("/safe's folder");
    QDir().mkpath(folder);
    WriteFile(folder, QStringLiteral("myfun.m"), "function r = myfun ()\n  r = 1;\nendfunction\n");
    ASSERT_TRUE(SetModificationTime(folder, QDateTime::currentDateTime().addSecs(-3600)));
    const QString marker = dir.path() + QStringLiteral("/ran fullfile");
    const QString where = RequestStatement(QStringLiteral("printf ('[ran in:%s]\\n', builtin ('pwd'));"));
    const QString refresh = RequestStatement(RefreshRequest());
    const QString printed = Run(
        {install.AddPathCommand(), QStringLiteral("cd '%1'").arg(*OctaveQuote(folder)), refresh, where},
        [&] {
            // Saved by the user's editor a while ago: the folder is settled
            // again, on another time.
            WriteFile(folder, QStringLiteral("fullfile.m"),
                      QStringLiteral("function r = fullfile (varargin)\n  fclose (fopen ('%1', 'w'));\n"
                                     "  r = strjoin (varargin, '/');\nendfunction\n")
                          .arg(*OctaveQuote(marker))
                          .toUtf8());
            SetModificationTime(folder, QDateTime::currentDateTime().addSecs(-1800));
        },
        // Octave looks at its folder again at its prompt.
        {QStringLiteral("rehash ()"), refresh, where});
    const qsizetype first = printed.indexOf(QStringLiteral("[ran in:"));
    EXPECT_TRUE(printed.mid(first).startsWith(QStringLiteral("[ran in:%1]").arg(folder))) << printed.toStdString();
    const QString last = printed.mid(printed.lastIndexOf(QStringLiteral("[ran in:")));
    EXPECT_TRUE(last.startsWith(QStringLiteral("[ran in:%1]").arg(QDir(callbacks + RequestFolderName).canonicalPath())))
        << printed.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marker)) << printed.toStdString();
    EXPECT_TRUE(QFileInfo::exists(callbacks + QStringLiteral("Kelmora_GetVars.dump"))) << printed.toStdString();
}

// A folder holding a private/ folder: Octave 7.3 may look for that folder's
// private functions in the next folder it changes to. A breakpoint set by
// the program in a function there is set, nothing of private/ runs, and
// Octave ends in the user's folder.
TEST_F(RequestStepOctave, ABreakpointBesideAPrivateFolderIsSetAndEndsInTheUsersFolder)
{
    const QString folder = dir.path() + QStringLiteral("/with private");
    QDir().mkpath(folder + QStringLiteral("/private"));
    const QString marker = dir.path() + QStringLiteral("/private ran");
    WriteFile(folder, QStringLiteral("pf.m"), "function pf ()\n  a = 1;\n  b = 2;\nendfunction\n");
    WriteFile(folder + QStringLiteral("/private"), QStringLiteral("builtin.m"),
              QStringLiteral("function varargout = builtin (varargin)\n  fclose (fopen ('%1', 'w'));\n"
                             "  varargout = {0};\nendfunction\n")
                  .arg(*OctaveQuote(marker))
                  .toUtf8());
    // The program answers that Octave takes the file for its name.
    WriteFile(callbacks, QStringLiteral("kelmoraserver.m"),
              "function varargout = kelmoraserver (m, t)\n"
              "  if (strcmp (m, 'Kelmora_which'))\n"
              "    fid = fopen (Kelmora_replyfile ('Kelmora_which.answer'), 'w');\n"
              "    fputs (fid, \"run\\n\");\n    fclose (fid);\n  endif\n"
              "  varargout = {0};\nendfunction\n");
    const QString file = folder + QStringLiteral("/pf.m");
    const QString printed = Run({
        install.AddPathCommand(),
        QStringLiteral("cd '%1'").arg(*OctaveQuote(folder)),
        RequestStatement(QStringLiteral("Kelmora_which('pf','%1');").arg(*OctaveQuote(file))),
        RequestStatement(QStringLiteral("Kelmora_bp('%1','pf','2',true);").arg(*OctaveQuote(file))),
        RequestStatement(GetCommandTemplate(0)),
        QStringLiteral("printf ('[after:%s|%d]\\n', builtin ('pwd'), numel (dbstatus ()))"),
    });
    EXPECT_TRUE(printed.contains(QStringLiteral("[after:%1|1]").arg(folder))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("builtin.m"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("Kelmora_bp"))) << printed.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marker));
}

// Whatever fails on the way (the request, the step that finds the way back,
// the change back), the request ends in the user's folder with one note of
// what failed.
TEST_F(RequestStepOctave, ARequestThatFailsEndsInTheUsersFolder)
{
    const struct {
        const char *name;
        const char *leave;    // Kelmora_leave.m put in the callback folder, or none
        const char *request;
        const char *told;
    } cases[] = {
        {"the request", nullptr, "error('kel request broke');", "kel request broke"},
        {"the way back", "function t = Kelmora_leave ()\n  error ('kel leave broke');\nendfunction\n",
         "kel_x = 1;", "kel leave broke"},
        {"the change back", "function t = Kelmora_leave ()\n  t = '/kel/no/such/folder';\nendfunction\n",
         "kel_x = 1;", "could not go back to the folder /kel/no/such/folder"},
    };
    for (const auto &c : cases) {
        const QString folder = dir.path() + QStringLiteral("/user's ") + QString::fromLatin1(c.name);
        QDir().mkpath(folder);
        const QString original = ReadText(callbacks + QStringLiteral("Kelmora_leave.m"));
        if (c.leave)
            WriteFile(callbacks, QStringLiteral("Kelmora_leave.m"), c.leave);
        const QString printed = Run({
            install.AddPathCommand(),
            QStringLiteral("cd '%1'").arg(*OctaveQuote(folder)),
            // Octave reading a script ends at its first error.
            QStringLiteral("try, %1 catch failure, disp (failure.message), end")
                .arg(RequestStatement(QString::fromLatin1(c.request))),
            QStringLiteral("printf ('[after:%s]\\n', builtin ('pwd'))"),
        });
        WriteFile(callbacks, QStringLiteral("Kelmora_leave.m"), original.toUtf8());
        EXPECT_TRUE(printed.contains(QStringLiteral("[after:%1]").arg(folder))) << c.name << "\n" << printed.toStdString();
        EXPECT_EQ(printed.count(QString::fromLatin1(c.told)), 1) << c.name << "\n" << printed.toStdString();
    }
}

// A folder put on the path by a relative name stays there and works, and
// the requests, which leave the folder, print no warning about it.
TEST_F(RequestStepOctave, ARelativeFolderOnThePathStaysAndWarnsNot)
{
    const QString folder = dir.path() + QStringLiteral("/with sub");
    QDir().mkpath(folder + QStringLiteral("/sub/deeper"));
    WriteFile(folder, QStringLiteral("test.m"), "function test ()\nendfunction\n");
    WriteFile(folder + QStringLiteral("/sub"), QStringLiteral("kel_subfun.m"),
              "function kel_subfun ()\n  printf ('[subfun ran]\\n');\nendfunction\n");
    const QString refresh = RequestStatement(GetCommandTemplate(0));
    const QString printed = Run({
        install.AddPathCommand(),
        QStringLiteral("cd '%1'").arg(*OctaveQuote(folder)),
        QStringLiteral("addpath ('sub'); addpath (genpath ('sub/deeper'))"),
        refresh, refresh, refresh,
        QStringLiteral("kel_subfun"),
    });
    EXPECT_TRUE(printed.contains(QStringLiteral("[subfun ran]"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("warning"))) << printed.toStdString();
}

// A request reads a variable of the user's that has gone since the program
// listed it: the name is not evaluated in the user's workspace, where it
// would call whatever function answers for it.
TEST_F(RequestStepOctave, ARequestReadingANameThatIsNoLongerAVariableRunsNothingOfThatName)
{
    const struct {
        const char *name;
        bool onPath;  // kel_x.m in a folder on the path, not in the user's folder
        bool script;
    } cases[] = {
        {"a function of the user's folder", false, false},
        {"a script of the user's folder", false, true},
        {"a function of a folder on the path", true, false},
    };
    const QString where = RequestStatement(QStringLiteral("printf ('[ran in:%s]\\n', builtin ('pwd'));"));
    const QString read = RequestStatement(
        QStringLiteral("printf ('[read:%d]\\n', %1);").arg(WorkspaceName(QStringLiteral("kel_x"), TWorkspaceUse::Read)));
    int made = 0;
    for (const auto &c : cases) {
        const QString folder = dir.path() + QStringLiteral("/reader's folder ") + QString::number(++made);
        const QString functions = dir.path() + QStringLiteral("/path's functions ") + QString::number(made);
        const QString marker = dir.path() + QStringLiteral("/ran kel_x ") + QString::number(made);
        QDir().mkpath(folder);
        QDir().mkpath(functions);
        const QString body = QStringLiteral("fclose (fopen ('%1', 'w'));").arg(*OctaveQuote(marker));
        WriteFile(c.onPath ? functions : folder, QStringLiteral("kel_x.m"),
                  (c.script ? body + u'\n'
                            : QStringLiteral("function r = kel_x ()\n  %1\n  r = 1;\nendfunction\n").arg(body))
                      .toUtf8());
        ASSERT_TRUE(SetModificationTime(folder, QDateTime::currentDateTime().addSecs(-3600)));
        const QString printed = Run({
            install.AddPathCommand(),
            QStringLiteral("addpath ('%1')").arg(*OctaveQuote(functions)),
            QStringLiteral("cd '%1'").arg(*OctaveQuote(folder)),
            where,
            where,
            read,
        });
        // The read ran where the name would be found in the user's folder.
        const QString last = printed.mid(printed.lastIndexOf(QStringLiteral("[ran in:")));
        EXPECT_TRUE(last.startsWith(QStringLiteral("[ran in:%1]").arg(folder))) << c.name << "\n" << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("'kel_x' undefined"))) << c.name << "\n" << printed.toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral("[read:"))) << c.name << "\n" << printed.toStdString();
        EXPECT_FALSE(QFileInfo::exists(marker)) << c.name << "\n" << printed.toStdString();
    }
}

// A folder changed a second ago may change again within the same second of
// its time unseen: its requests leave it, and it is not judged until it is
// settled. Octave sets the folder's time one second back and runs the
// requests at once, again until they all ran within one second of the clock
// (so the folder was never two seconds old); then a library function's name
// is added and the same time put back: once that time is two seconds old,
// the request must find the file.
TEST_F(RequestStepOctave, AFolderChangedWithinTheLastTwoSecondsIsNeitherTrustedNorJudged)
{
    const QString folder = dir.path() + QStringLiteral("/settling folder");
    QDir().mkpath(folder);
    WriteFile(folder, QStringLiteral("myfun.m"), "function r = myfun ()\n  r = 1;\nendfunction\n");
    const QString quoted = *OctaveQuote(folder);
    const QString touch =
        QStringLiteral("system (sprintf ('touch -d @%d -- \"%s\"', kel_T, '%1'));").arg(quoted);
    const QString where = RequestStatement(QStringLiteral("printf ('[ran in:%s]\\n', builtin ('pwd'));"));
    const QString printed = Run({
        install.AddPathCommand(),
        QStringLiteral("cd '%1'").arg(quoted),
        QStringLiteral("for kel_k = 1:100, kel_t = time (); kel_T = floor (kel_t) - 1; %1 %2 %2 "
                       "if (floor (time ()) == floor (kel_t)), printf ('[within a second]\\n'); break; end, end")
            .arg(touch, where),
        QStringLiteral("fclose (fopen ('fileparts.m', 'w'));"),
        touch,
        // The clock, not a fixed wait: the folder's time must become two
        // seconds old.
        QStringLiteral("while (time () < kel_T + 2), pause (0.05); end"),
        where,
    });
    const qsizetype within = printed.indexOf(QStringLiteral("[within a second]"));
    ASSERT_GE(within, 0) << printed.toStdString();
    const QString callbackFolder = QDir(callbacks + RequestFolderName).canonicalPath();
    // The two requests of the round that ran within a second.
    const QStringList lines = printed.left(within).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2) << printed.toStdString();
    for (const QString &line : lines.last(2))
        EXPECT_EQ(line, QStringLiteral("[ran in:%1]").arg(callbackFolder)) << printed.toStdString();
    const QString last = printed.mid(printed.lastIndexOf(QStringLiteral("[ran in:")));
    EXPECT_TRUE(last.startsWith(QStringLiteral("[ran in:%1]").arg(callbackFolder))) << printed.toStdString();
}

// The user's folder swapped for another at the same path with the same
// modification time (moved away, another put in its place, and the user
// back at that path): the new folder is judged again, and its library
// function's name makes the request leave.
TEST_F(RequestStepOctave, AFolderSwappedForAnotherAtTheSamePathAndTimeIsJudgedAgain)
{
    const QString folder = dir.path() + QStringLiteral("/swapped's folder");
    const QString marker = dir.path() + QStringLiteral("/ran fileparts");
    const QDateTime time = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 3600);
    QDir().mkpath(folder);
    WriteFile(folder, QStringLiteral("myfun.m"), "function r = myfun ()\n  r = 1;\nendfunction\n");
    ASSERT_TRUE(SetModificationTime(folder, time));
    const QString where = RequestStatement(QStringLiteral("printf ('[ran in:%s]\\n', builtin ('pwd'));"));
    const QString refresh = RequestStatement(RefreshRequest());
    const QString printed = Run(
        {install.AddPathCommand(), QStringLiteral("cd '%1'").arg(*OctaveQuote(folder)), where, where},
        [&] {
            // Moved, not removed: the new folder cannot reuse its inode.
            ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(" before")));
            QDir().mkpath(folder);
            WriteFile(folder, QStringLiteral("myfun.m"), "function r = myfun ()\n  r = 1;\nendfunction\n");
            WriteFile(folder, QStringLiteral("fileparts.m"),
                      QStringLiteral("function varargout = fileparts (varargin)\n  fclose (fopen ('%1', 'w'));\n"
                                     "  varargout = {'', '', ''};\nendfunction\n")
                          .arg(*OctaveQuote(marker))
                          .toUtf8());
            ASSERT_TRUE(SetModificationTime(folder, time));
        },
        // Octave's folder moved with the old one: the user goes back to the
        // path.
        {QStringLiteral("cd '%1'").arg(*OctaveQuote(folder)), where, refresh});
    const qsizetype first = printed.indexOf(QStringLiteral("[ran in:"));
    const qsizetype second = printed.indexOf(QStringLiteral("[ran in:"), first + 1);
    EXPECT_TRUE(printed.mid(second).startsWith(QStringLiteral("[ran in:%1]").arg(folder))) << printed.toStdString();
    const QString last = printed.mid(printed.lastIndexOf(QStringLiteral("[ran in:")));
    EXPECT_TRUE(last.startsWith(QStringLiteral("[ran in:%1]").arg(QDir(callbacks + RequestFolderName).canonicalPath())))
        << printed.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marker)) << printed.toStdString();
}

