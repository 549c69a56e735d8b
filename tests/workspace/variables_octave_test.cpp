// The variable list and the variable commands against the real octave-cli,
// wired as the program wires them: the console starts the interpreter, the
// link server and the callback folder follow, every dump refills the list,
// and a data file comes back through the load selection.
#include "WorkspaceTestSupport.h"

#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/CallbackFolder.h"
#include "core/IpcServers.h"
#include "core/TSettings.h"
#include "core/TWorkspaceNotifier.h"
#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"
#include "support/CountedOctaveInput.h"
#include "support/DumpCounter.h"
#include "support/FullDisk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"
#include "workspace/TVariableListModel.h"
#include "workspace/TloadselectionFrm.h"
#include "workspace/Tvariablelistform.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

class VariablesWithOctave : public WorkspaceTest {
protected:
    QTemporaryDir dir;
    TSettings saved;
    ScriptedDialogs dialogs;
    std::unique_ptr<Tconsoleform> console;
    std::unique_ptr<Tvariablelistform> list;
    std::unique_ptr<TloadselectionFrm> selection;
    TDumpCounter dumps;
    std::unique_ptr<TCountedOctaveInput> counted;
    bool connected = false;
    // What the load selection does when it is shown.
    std::function<void(TloadselectionFrm &)> answer;

    void SetUp() override
    {
        WorkspaceTest::SetUp();
        saved = Settings;
        Settings = TSettings{};
        Settings.ScriptsFolder = QStringLiteral(KELMORA_BUILD_DIR "/bin/scripts/");
        Settings.StartupDirectory = dir.path();
        Settings.SilentConnection = true;
        Settings.NoInitialFile = true;
        Settings.ConnectionCheck = false;
        CommandRunning = false;
        DebugMode = false;
        SwallowNextPrompt = false;
        InputStart = 0;
        PendingInputStart = -1;
        QDir().mkpath(dir.filePath("tmp"));
        Session = std::make_unique<TkelmoraSession>(TkelmoraSession::Folders{
            dir.filePath("settings"), QStringLiteral(KELMORA_BUILD_DIR "/bin"), dir.filePath("tmp")});
        OctaveLinkServer = std::make_unique<Tkelmora_octave_communication>();
        OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_LoadVars"), OnLoadVars);
        OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_cest"), [this](const QString &) { connected = true; });

        console = std::make_unique<Tconsoleform>();
        counted = std::make_unique<TCountedOctaveInput>(dumps);
        QObject::connect(console.get(), &Tconsoleform::AfterInterpreterStarted,
                         [](qint64 pid) { OctaveLinkServer->StartServer(pid); });
        QObject::connect(console.get(), &Tconsoleform::AfterPromptSetup, [](qint64) {
            SendSetUp(InstallCallbackScript(Settings.ScriptsFolder));
        });
        list = std::make_unique<Tvariablelistform>();
        QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged, list.get(),
                         [this] { list->WorkspaceChanged(); });
        selection = std::make_unique<TloadselectionFrm>();
        loadselectionFrm = selection.get();
        selection->ShowModal = [this](TloadselectionFrm &form) {
            if (answer)
                answer(form);
        };
    }

    void TearDown() override
    {
        console->StopOctave();
        counted.reset();
        console.reset();
        loadselectionFrm = nullptr;
        OctaveLinkServer.reset();
        Session.reset();
        Settings = saved;
        WorkspaceTest::TearDown();
    }

    // At the prompt, with no command or refresh under way.
    bool Ready() const
    {
        return console->LastLine() == ">>" && !CommandRunning && !RefreshAtPrompt && !SwallowNextPrompt;
    }

    // Connected once every start-up command, refreshes included, is answered.
    bool Connect()
    {
        return console->Connect() && dumps.Settle([this] { return connected && Ready(); });
    }

    // Runs the step and waits for the dump that follows it and for the prompt.
    template <typename Step>
    bool Refreshed(Step step)
    {
        return dumps.SendAndWait(step, [this] { return Ready(); });
    }

    bool Type(const QString &command)
    {
        return Refreshed([&] {
            QTest::keyClicks(console->Console(), command);
            QTest::keyClick(console->Console(), Qt::Key_Return);
        });
    }

    QStringList Shown(int column) const
    {
        QStringList texts;
        for (const TVariableRow &row : list->Model()->Rows())
            texts << row.Texts.value(column);
        return texts;
    }

    std::string Text() const
    {
        return (console->Console()->text() + "\n[status " + console->StatusText() + ", callback "
                + Session->CallbackFolder() + ", dumps " + QString::number(dumps.Dumps()) + ", variables "
                + QString::number(WorkspaceVariables.size()) + "]")
            .toStdString();
    }

    // Loads the file through the load selection, ticking only the names.
    bool LoadOnly(const QString &file, const QStringList &names)
    {
        answer = [names](TloadselectionFrm &form) {
            for (int row = 0; row < form.RowCount(); ++row)
                form.SetChosen(row, names.contains(LoadVarList.at(row).name));
            form.okbtnClick();
        };
        // The listing's own refresh comes before the load that its answer sends.
        return dumps.SendAndWait([&] { LoadVariables(file, false); },
                                 [&] { return VariableExists(names.first()) && Ready(); });
    }
};

TEST_F(VariablesWithOctave, ListFollowsTheCommands)
{
    ASSERT_TRUE(Connect()) << Text();
    ASSERT_TRUE(Type("A=magic(4); S=sparse([1 5],[2 7],[3 4],100,100); global G; G=2;")) << Text();
    ASSERT_EQ(Shown(0), (QStringList{"A", "S"}));
    EXPECT_EQ(list->Model()->Rows().at(0).Texts, (QStringList{"A", "4x4", "128", "double"}));
    EXPECT_EQ(list->Model()->Rows().at(1).Texts.at(3), "double (sparse)");
    list->vartypeshowChange(vlGlobal);
    EXPECT_EQ(Shown(0), QStringList{"G"});
    list->vartypeshowChange(vlLocal);

    dialogs.Results = {TModalResult::OK};
    dialogs.Inputs = {QStringLiteral("B")};
    list->SelectNames({"A"});
    ASSERT_TRUE(Refreshed([&] { list->RenameSelectedVariable(); })) << Text();
    EXPECT_EQ(Shown(0), (QStringList{"B", "S"}));

    list->SelectNames({"S"});
    list->RememberVariableSelection();
    dialogs.Results = {TModalResult::OK};
    ASSERT_TRUE(Refreshed([] { DeleteSelectedVariables(); })) << Text();
    EXPECT_EQ(Shown(0), QStringList{"B"});
    EXPECT_TRUE(VariableExists("G"));
}

TEST_F(VariablesWithOctave, LoadsOnlyTheTickedVariables)
{
    ASSERT_TRUE(Connect()) << Text();
    ASSERT_TRUE(Type("A=magic(4); c='hi';")) << Text();
    const QString file = dir.filePath("vars.mat");
    list->SelectNames({"A", "c"});
    list->RememberVariableSelection();
    dialogs.Inputs = {dir.filePath("vars")};
    // The save brings no dump: the file it writes tells that it ran.
    SaveVariables(true, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file) && Ready(); }, TDumpCounter::TimeoutMs)) << Text();
    ASSERT_TRUE(Type("clear all")) << Text();
    ASSERT_TRUE(WorkspaceVariables.isEmpty());

    ASSERT_TRUE(LoadOnly(file, {"A"})) << Text();
    EXPECT_EQ(LoadVarList.size(), 2);
    EXPECT_FALSE(VariableExists("c"));
    ASSERT_EQ(WorkspaceVariables.size(), 1);
    EXPECT_EQ(WorkspaceVariables.at(0).size, "4x4");
}

// Octave's save raises no error on a full disk and leaves a short file: the
// save dialog's save over an earlier file and the quick save each leave the
// folder as it was and say which file was not written.
TEST_F(VariablesWithOctave, SavesOnAFullDiskKeepTheOldFileAndSaySo)
{
    // Made before the interpreter starts: it inherits the ignored signal of
    // a bound on file sizes.
    TFullDisk tmpfs(TFullDiskKind::Tmpfs);
    TFullDisk bound(TFullDiskKind::SizeBound);
    qint64 pid = 0;
    QObject::connect(console.get(), &Tconsoleform::AfterInterpreterStarted, [&pid](qint64 p) { pid = p; });
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_SaveVars"), OnSaveVars);
    ASSERT_TRUE(Connect()) << Text();
    ASSERT_TRUE(Type("x=rand(300); s='kept';")) << Text();
    const QByteArray old = "an earlier file\n";
    const auto told = [this] { return !dialogs.Log.empty() && dialogs.Log.back().Caption == rsError && Ready(); };
    for (TFullDisk *disk : {&tmpfs, &bound}) {
        SCOPED_TRACE(FullDiskName(disk->Kind()));
        if (!disk->Usable())
            continue;
        ASSERT_TRUE(disk->Put(QStringLiteral("V.mat"), old));
        ASSERT_TRUE(Type("cd " + disk->Folder())) << Text();
        ASSERT_TRUE(disk->FillFor(pid));
        const QString file = disk->FilePath(QStringLiteral("V.mat"));
        const QString snapshot = disk->FilePath(QStringLiteral("VariableSnapshot1.mat"));
        list->SelectNames({"x", "s"});
        list->RememberVariableSelection();

        dialogs.Log.clear();
        dialogs.Inputs = {file};
        dialogs.Results = {TModalResult::Yes};  // replace V.mat
        SaveVariables(true, false);
        ASSERT_TRUE(QTest::qWaitFor(told, TDumpCounter::TimeoutMs)) << Text();
        EXPECT_TRUE(dialogs.Log.back().Text.contains(file)) << dialogs.Log.back().Text.toStdString();
        EXPECT_EQ(ReadBytes(file), old);

        dialogs.Log.clear();
        SaveVariables(false, true);
        ASSERT_TRUE(QTest::qWaitFor(told, TDumpCounter::TimeoutMs)) << Text();
        EXPECT_TRUE(dialogs.Log.back().Text.contains(snapshot)) << dialogs.Log.back().Text.toStdString();
        EXPECT_TRUE(console->Console()->text().contains("Variable(s) not saved to " + snapshot)) << Text();
        EXPECT_FALSE(console->Console()->text().contains("Saved variable(s) to")) << Text();

        QStringList left = QDir(disk->Folder()).entryList(QDir::Files | QDir::Hidden);
        left.removeOne(QStringLiteral("filler"));
        EXPECT_EQ(left, QStringList{"V.mat"});
        ASSERT_TRUE(Type("cd " + dir.path())) << Text();
    }
}

// Five variables a MAT file cannot hold, each named by a long name: the
// reply that lists them is larger than a full disk leaves room for.
const char *LongHandles =
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh1=@sin;"
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh2=@sin;"
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh3=@sin;"
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh4=@sin;"
    "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh5=@sin;";

// The callback folder's disk is full when the quick save replies: the
// console says that the reply could not be written, and no part of it is
// taken for the reply.
TEST_F(VariablesWithOctave, AQuickSaveWhoseReplyCannotBeWrittenSaysSo)
{
    // Made before the interpreter starts, which inherits the ignored signal.
    TFullDisk bound(TFullDiskKind::SizeBound);
    ASSERT_TRUE(bound.Usable());
    qint64 pid = 0;
    QObject::connect(console.get(), &Tconsoleform::AfterInterpreterStarted, [&pid](qint64 p) { pid = p; });
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_SaveVars"), OnSaveVars);
    ASSERT_TRUE(Connect()) << Text();
    ASSERT_TRUE(Type(QString::fromLatin1(LongHandles) + "s=1;")) << Text();
    const QString reply = Session->CallbackFolder() + QStringLiteral("Kelmora_SaveVars.reply");
    const QString said = QStringLiteral("Kelmora: the reply file %1 could not be written").arg(reply);
    ASSERT_TRUE(bound.FillFor(pid));
    dialogs.Log.clear();
    SaveVariables(false, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return console->Console()->text().contains(said) && Ready(); },
                                TDumpCounter::TimeoutMs))
        << Text();
    for (const ScriptedDialogs::Asked &asked : dialogs.Log)
        ADD_FAILURE() << "told: " << asked.Caption.toStdString() << ": " << asked.Text.toStdString();
    EXPECT_FALSE(console->Console()->text().contains("is malformed")) << Text();
    EXPECT_FALSE(QFile::exists(reply));
}

// The writer of the replies on a full disk, where Octave's own writes report
// nothing: a reply not written whole is deleted and named in the output, so
// that no caller hands Kelmora part of it; with room it is written whole.
TEST(ReplyWriter, AReplyNotWrittenWholeIsDeletedAndNamed)
{
    const QString octave = QStandardPaths::findExecutable(QStringLiteral("octave-cli"));
    ASSERT_FALSE(octave.isEmpty());
    // The lines: "first" and the names of the variables made before.
    const auto write = [&octave](const QString &file) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        const QString command = QStringLiteral("addpath('%1'); %2 ok = Kelmora_writelines('%3', [{'first'}, who()']); "
                                               "printf('ok=%d\\n', ok);")
                                    .arg(QStringLiteral(KELMORA_BUILD_DIR "/bin/scripts"),
                                         QString::fromLatin1(LongHandles), file);
        process.start(octave, {"--no-init-file", "--no-window-system", "-q", "--eval", command});
        process.waitForFinished(TDumpCounter::TimeoutMs);
        return QString::fromUtf8(process.readAll());
    };
    QTemporaryDir room;
    const QString roomy = room.filePath(QStringLiteral("Kelmora_SaveVars.reply"));
    EXPECT_TRUE(write(roomy).contains("ok=1"));
    const QByteArray whole = ReadBytes(roomy);
    EXPECT_TRUE(whole.startsWith("first\nhhh")) << whole.toStdString();
    EXPECT_GT(whole.size(), TFullDisk::Room);

    for (const TFullDiskKind kind : {TFullDiskKind::Tmpfs, TFullDiskKind::SizeBound}) {
        SCOPED_TRACE(FullDiskName(kind));
        TFullDisk disk(kind);
        if (!disk.Usable())
            continue;
        ASSERT_TRUE(disk.Fill());
        const QString file = disk.FilePath(QStringLiteral("Kelmora_SaveVars.reply"));
        const QString output = write(file);
        EXPECT_TRUE(output.contains("ok=0")) << output.toStdString();
        EXPECT_TRUE(output.contains("Kelmora: the reply file " + file + " could not be written"))
            << output.toStdString();
        EXPECT_FALSE(QFile::exists(file));
    }
}

TEST_F(VariablesWithOctave, LoadsAVersion4FileWithAQuoteInItsName)
{
    ASSERT_TRUE(Connect()) << Text();
    ASSERT_TRUE(Type("A=magic(4); c='hi'; save('-mat4-binary','it''s.mat','A','c'); clear all")) << Text();
    const QString file = dir.filePath("it's.mat");
    ASSERT_TRUE(QFile::exists(file)) << Text();
    ASSERT_TRUE(WorkspaceVariables.isEmpty());

    ASSERT_TRUE(LoadOnly(file, {"A"})) << Text();
    EXPECT_FALSE(VariableExists("c"));
    EXPECT_FALSE(console->Console()->text().contains("error:")) << Text();
}

} // namespace
