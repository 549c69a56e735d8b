// The variable commands as sent to Octave: name checks, delete and save
// lists, file names and options, and the listing request that the load
// selection answers.
#include "WorkspaceTestSupport.h"

#include "core/kelmorastrings.h"
#include "core/ReplyLines.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"
#include "workspace/VariableCommands.h"
#include "workspace/TloadselectionFrm.h"

#include <QCheckBox>
#include <QTreeWidget>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Creates or truncates the file and writes the content; an ASSERT inside a void helper returns
// from the helper only, so the calling test keeps running after a failed open.
void Touch(const QString &file, const QByteArray &content = QByteArray())
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
}

// Fixture: dialogs answer from scripted lists and record what was asked, Octave commands are
// recorded, and the temporary directory serves as the current directory.
class VariableCommandsTest : public WorkspaceTest {
protected:
    ScriptedDialogs dialogs;
    RecordingOctave octave;
    QTemporaryDir dir;

    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // The order x, y, Ab is the order in which the save commands list the variables.
        WorkspaceVariables = {Var("x", "double"), Var("y", "double"), Var("Ab", "char")};
        // Quick saves land here, so the snapshot numbering in QuickSaveTakesTheFirstFreeNumber
        // counts only files this test makes.
        CurrentDirectory = dir.path();
    }
};

TEST_F(VariableCommandsTest, NewVariableNamesMustBeIdentifiersAndNew)
{
    // Each case pairs the typed text with the one command expected, or nullptr when it is refused
    // with an error box. "  ab  " is trimmed first. "AB" is accepted next to the existing Ab, so
    // names are compared with case. "x" exists, while "1a", "a b", the injected text and the
    // keyword "end" are not identifiers.
    const std::pair<const char *, const char *> cases[] = {
        {"  ab  ", "ab=[];"},   {"AB", "AB=[];"}, {"", nullptr},     {"a b", nullptr},
        {"x", nullptr},        {"1a", nullptr},  {"a;delete('f')", nullptr}, {"end", nullptr},
    };
    for (const auto &[typed, sent] : cases) {
        // The logs are cleared per case so the checks see only this case's writes and dialogs; the
        // OK result lets the input box accept.
        octave.Writes.clear();
        dialogs.Log.clear();
        dialogs.Results = {TModalResult::OK};
        dialogs.Inputs = {QString::fromLatin1(typed)};
        NewVariable();
        if (sent) {
            EXPECT_EQ(octave.Writes, QStringList{QString::fromLatin1(sent)}) << typed;
            // A created variable marks the workspace for a refresh at the next prompt.
            EXPECT_TRUE(RefreshAtPrompt);
        } else {
            EXPECT_TRUE(octave.Writes.isEmpty()) << typed;
            ASSERT_FALSE(dialogs.Log.empty()) << typed;
            EXPECT_EQ(dialogs.Log.back().Caption, rsError);
        }
    }
    // After the loop, typing an existing name is checked for its exact wording.
    dialogs.Inputs = {QStringLiteral("x")};
    NewVariable();
    EXPECT_EQ(dialogs.Log.back().Text, "Variable x already exists, please pick a different variable name.");
}

// With no scripted inputs the input box counts as cancelled, so nothing is sent; it still proposes
// "var" as the name.
TEST_F(VariableCommandsTest, NewVariableProposesVar)
{
    NewVariable();
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Kind, QStringLiteral("input"));
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Create a new variable"));
    EXPECT_EQ(dialogs.Log[0].Value, QStringLiteral("var"));
    EXPECT_TRUE(octave.Writes.isEmpty()) << "cancelled";
}

// A rename is an assignment to the new name followed by a clear of the old one, sent as one
// command with its trailing ";;". The second rename types text that is not an identifier, so no
// second command is added.
TEST_F(VariableCommandsTest, RenameSendsAssignmentAndClear)
{
    dialogs.Inputs = {QStringLiteral("z")};
    RenameVariable("x");
    EXPECT_EQ(octave.Writes, QStringList{"z=x;clear -v x;;"});
    EXPECT_EQ(dialogs.Log.at(0).Caption, rsRenameSelectedVariable);
    dialogs.Inputs = {QStringLiteral("y')")};
    RenameVariable("x");
    EXPECT_EQ(octave.Writes.size(), 1);
}

// Nothing selected means no question at all. Cancel sends nothing, and the question lists each
// marked name after "\r\n". OK with the checkbox ticked suppresses the question for the rest of
// the run, so the fourth call deletes without a third dialog.
TEST_F(VariableCommandsTest, DeleteAsksAboutTheMarkedVariables)
{
    DeleteSelectedVariables();
    EXPECT_TRUE(dialogs.Log.empty()) << "nothing marked, nothing asked";
    Select({"x", "Ab"});
    dialogs.Results = {TModalResult::Cancel};
    DeleteSelectedVariables();
    EXPECT_EQ(dialogs.Log.at(0).Text, rsdeletevar + "\r\nx\r\nAb");
    EXPECT_TRUE(octave.Writes.isEmpty());
    dialogs.Results = {TModalResult::OK};
    dialogs.Checks = {true};
    DeleteSelectedVariables();
    EXPECT_EQ(octave.Writes, QStringList{"clear -v x;clear -v Ab;;"});
    DeleteSelectedVariables();
    EXPECT_EQ(dialogs.Log.size(), 2u) << "Don't show anymore holds for the run";
    EXPECT_EQ(octave.Writes.size(), 2);
}

TEST(SaveFileNames, StripOnlyTheExtension)
{
    // Each case is the chosen name, the filter's extension and the expected file. "data.MAT" gains
    // ".mat" because the match is case-sensitive, and "a.mat." still gains it because the name
    // does not end in ".mat".
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"data.mat", "mat", "data.mat"},  {"data...", "mat", "data.mat"},   {"data.MAT", "mat", "data.MAT.mat"},
        {"format", "mat", "format.mat"},  {"x", "hdf5", "x.hdf5"},          {"a.mat.", "mat", "a.mat.mat"},
    };
    for (const auto &[chosen, ext, expected] : cases)
        EXPECT_EQ(SaveFileName(chosen, ext), QString::fromLatin1(expected)) << chosen;
}

TEST(LoadOptions, ByExtension)
{
    // A ".mat" file loads with an empty option, and both hdf5 suffixes give "-hdf5". An unknown or
    // upper-case suffix gives no value, and "/d.mat/x" shows that a directory's suffix does not
    // count.
    const std::pair<const char *, const char *> cases[] = {
        {"/d/x.mat", ""},      {"/d/x.hdf5", "-hdf5"}, {"/d/x.fhdf5", "-hdf5"}, {"/d/x.fbin", "-fbin"},
        {"/d/x.bin", "-bin"},  {"/d/x.MAT", nullptr},  {"/d/x.txt", nullptr},   {"/d.mat/x", nullptr},
    };
    for (const auto &[file, option] : cases) {
        const std::optional<QString> got = LoadOptionOfFile(file);
        // The ASSERT ends the test before *got would be read from an empty optional.
        ASSERT_EQ(got.has_value(), option != nullptr) << file;
        if (option) {
            EXPECT_EQ(*got, QString::fromLatin1(option)) << file;
        }
    }
}

// With the dialog and the selected variables only, x and Ab are saved. The apostrophe in the
// chosen path is doubled to fit inside Octave's single-quoted string, and the first filter gives
// '-mat7-binary'. Saving does not ask for a workspace refresh.
TEST_F(VariableCommandsTest, SaveWithTheDialog)
{
    Select({"x", "Ab"});
    dialogs.Inputs = {dir.filePath("it's.mat")};
    SaveVariables(true, false);
    const QString file = dir.filePath("it''s.mat");
    EXPECT_EQ(octave.Writes, QStringList{"Kelmora_SaveVars('-mat7-binary','" + file + "','x',x,'Ab',Ab);"});
    EXPECT_EQ(dialogs.Log.at(0).Request.Caption, rsvarsavetitle);
    EXPECT_TRUE(dialogs.Log.at(0).Request.Filter.startsWith("Matlab File v7(*.mat)|*.mat|Matlab File v6(*.mat)"));
    EXPECT_FALSE(RefreshAtPrompt);

    // The chosen filter decides the format and the extension.
    octave.Writes.clear();
    // Two saves of all variables: filter 4 gives '-hdf5' and appends ".hdf5" to "h", while filter
    // 3 gives '-mat4-binary' and keeps "old.mat" as chosen.
    dialogs.Inputs = {dir.filePath("h"), dir.filePath("old.mat")};
    dialogs.FilterIndexes = {4, 3};
    SaveVariables(true, true);
    // value() yields an empty string for a missing entry, so a short list fails the check instead
    // of crashing.
    EXPECT_EQ(octave.Writes.value(0),
              "Kelmora_SaveVars('-hdf5','" + dir.filePath("h.hdf5") + "','x',x,'y',y,'Ab',Ab);");
    SaveVariables(true, true);
    EXPECT_TRUE(octave.Writes.value(1).startsWith("Kelmora_SaveVars('-mat4-binary','" + dir.filePath("old.mat") + "',"));
}

// "format" becomes format.mat, which already exists, so overwriting is asked first: No sends
// nothing and Yes sends the save to format.mat.
TEST_F(VariableCommandsTest, SavingOverAFileAsksFirst)
{
    Touch(dir.filePath("format.mat"));
    dialogs.Inputs = {dir.filePath("format"), dir.filePath("format")};
    dialogs.Results = {TModalResult::No, TModalResult::Yes};
    SaveVariables(true, true);
    EXPECT_TRUE(octave.Writes.isEmpty());
    SaveVariables(true, true);
    ASSERT_EQ(octave.Writes.size(), 1);
    EXPECT_TRUE(octave.Writes.at(0).contains("'" + dir.filePath("format.mat") + "'"));
}

// A quick save shows no dialog and takes the lowest snapshot number whose file is absent: 1
// exists, so 2 is used, with every variable.
TEST_F(VariableCommandsTest, QuickSaveTakesTheFirstFreeNumber)
{
    Touch(dir.filePath("VariableSnapshot1.mat"));
    SaveVariables(false, true);
    const QString file = dir.filePath("VariableSnapshot2.mat");
    EXPECT_EQ(octave.Writes,
              QStringList{"Kelmora_SaveVars('-mat7-binary','" + file + "','x',x,'y',y,'Ab',Ab);"});
    EXPECT_TRUE(dialogs.Log.empty());
}

// The save reply holds the file on line one, an error text on line two (empty when written), then
// one "name\treason" line per variable left out. A left-out list gives a warning, and an error
// text gives an error that ignores the list.
TEST_F(VariableCommandsTest, QuickSaveNamesTheVariablesLeftOut)
{
    struct Case {
        const char *Name;
        QByteArray Reply;
        QString Caption;
        // An empty Message means the case expects no message box.
        QString Message;  // empty: no message box
    };
    const Case cases[] = {
        {"all saved", "/d/VariableSnapshot1.mat\n\n", {}, {}},
        {"a handle and a cell holding one", "/d/V1.mat\n\nfh\ta function handle\nc\tit holds a function handle\n",
         rsWarning,
         "Saved to /d/V1.mat every variable but these, which the file's format cannot hold:\nfh: a function handle\nc: it "
         "holds a function handle"},
        // Octave's save says nothing on a full disk: the callback found the file short.
        {"not written", "/d/V1.mat\nwhat was written cannot be read back (is the disk full?)\nfh\ta function handle\n",
         rsError,
         "The variables were not saved to \"/d/V1.mat\": what was written cannot be read back (is the disk full?). "
         "Nothing in it was changed."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        dialogs.Log.clear();
        // WriteFile writes the reply into the temporary directory and returns its path.
        const QString reply = WriteFile(dir, QStringLiteral("Kelmora_SaveVars.reply"), c.Reply);
        OnSaveVars(reply);
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(dialogs.Log.empty());
        } else {
            ASSERT_EQ(dialogs.Log.size(), 1u);
            EXPECT_EQ(dialogs.Log[0].Caption, c.Caption);
            EXPECT_EQ(dialogs.Log[0].Text, c.Message);
        }
        // The reply file is removed after being read, whatever it held.
        EXPECT_FALSE(QFileInfo::exists(reply));
    }
    // A reply without its error line (empty, or only the file line) is rejected by throwing.
    EXPECT_THROW(ReadSaveVarsReply(""), EReplyFileError);
    EXPECT_THROW(ReadSaveVarsReply("/d/V1.mat\n"), EReplyFileError);
}

// A missing file sends nothing and returns false. An explicit option overrides the one the suffix
// would give, as the last call shows: y.bin is listed with '-hdf5'.
TEST_F(VariableCommandsTest, ListingRequestsCarryTheirNumber)
{
    const QString mat = dir.filePath("q'x.mat");
    const QString bin = dir.filePath("y.bin");
    Touch(mat);
    Touch(bin);
    EXPECT_FALSE(LoadVariableFile(dir.filePath("none.mat"), QString()));
    EXPECT_TRUE(LoadVariableFile(mat, QString()));
    EXPECT_TRUE(LoadVariableFile(bin, "-bin"));
    EXPECT_TRUE(LoadVariableFile(dir.filePath("y.bin"), "-hdf5"));
    const QString quoted = dir.filePath("q''x.mat");
    ASSERT_EQ(octave.Writes.size(), 3);
    // The request number is the text after the last comma with the closing ");" chopped: ",7);"
    // gives "7);", then "7".
    const int first = octave.Writes.at(0).section(',', -1).chopped(2).toInt();
    const auto n = [first](int k) { return QString::number(first + k); };
    // The numbers rise by one per sent request, and the quote in q'x.mat is doubled.
    EXPECT_EQ(octave.Writes, (QStringList{"Kelmora_LoadVars(load('" + quoted + "')," + n(0) + ");",
                                          "Kelmora_LoadVars(load('" + bin + "')," + n(1) + ");",
                                          "Kelmora_LoadVars(load('-hdf5','" + bin + "')," + n(2) + ");"}));
    EXPECT_TRUE(RefreshAtPrompt);
    // Taking the second request also drops the unanswered first one, so only the third remains and
    // a second take of the same number finds nothing.
    EXPECT_EQ(LoadRequests().Take(first + 1)->File, bin) << "an unanswered request before it leaves";
    EXPECT_EQ(LoadRequests().Count(), 1);
    EXPECT_FALSE(LoadRequests().Take(first + 1).has_value());
}

// A text file chosen in the open dialog goes to the import wizard with a space as separator. A
// binary .dat file is neither imported nor loaded, and nothing reaches Octave.
TEST_F(VariableCommandsTest, TextFilesGoToTheImportWizard)
{
    const QString text = dir.filePath("notes.txt");
    const QString binary = dir.filePath("data.dat");
    Touch(text, "1 2 3\n4 5 6\n");
    Touch(binary, QByteArray("\x01\x02\x00", 3));
    QStringList imported;
    QObject::connect(&VariableCommandEvents(), &TVariableCommandEvents::ImportTextFileRequested,
                     [&](const QString &file, const QString &separator) { imported << file + '|' + separator; });
    dialogs.OpenAnswers = {{text}, {binary}};
    LoadVariables(QString(), true);
    LoadVariables(QString(), true);
    EXPECT_EQ(imported, QStringList{text + "| "});
    EXPECT_TRUE(octave.Writes.isEmpty());
    EXPECT_EQ(dialogs.Log.at(0).Request.Caption, rsvarloadfrom);
}

TEST_F(VariableCommandsTest, NamesWithLineBreaksOrTabsAreRefusedWithAMessage)
{
    // Each case is a file name with a control character and the escaped form the refusal message
    // must show.
    const struct {
        const char *Name;
        const char *Shown;
    } cases[] = {{"a\nb.mat", "a\\nb.mat"}, {"a\rb.mat", "a\\rb.mat"}, {"a\tb.mat", "a\\tb.mat"}};
    for (const auto &c : cases) {
        const QString file = dir.filePath(QString::fromLatin1(c.Name));
        Touch(file);
        dialogs.Log.clear();
        // Passed or dropped (the loader itself), then chosen in the dialog.
        EXPECT_FALSE(LoadVariableFile(file, QString())) << c.Name;
        dialogs.OpenAnswers = {{file}};
        LoadVariables(QString(), true);
        std::vector<QString> told;
        // Only message boxes count; the open dialog is logged too and is skipped here.
        for (const ScriptedDialogs::Asked &asked : dialogs.Log) {
            if (asked.Kind == QStringLiteral("message"))
                told.push_back(asked.Text);
        }
        ASSERT_EQ(told.size(), 2u) << c.Name;
        for (const QString &text : told) {
            EXPECT_TRUE(text.startsWith(rsNameRefused)) << c.Name;
            EXPECT_TRUE(text.contains(QString::fromLatin1(c.Shown))) << text.toStdString();
        }
    }
    EXPECT_TRUE(octave.Writes.isEmpty());
}

TEST(TextFileTest, ByTheFirstBytes)
{
    QTemporaryDir dir;
    // An empty file counts as text, and tab, form feed, 0x1A and CR LF are allowed. A UTF-16
    // little-endian byte order mark makes its null bytes acceptable, while a null byte or 0x01
    // without one means binary. 2000 bytes with no line break are not text, but one newline among
    // them makes them text.
    const std::pair<QByteArray, bool> cases[] = {
        {QByteArray(), true},
        {"a\tb\x0c\x1a\r\n", true},
        {QByteArray("\xFF\xFE" "a\0\n\0", 6), true},
        {QByteArray("a\0b", 3), false},
        {"a\x01", false},
        {QByteArray(2000, 'a'), false},
        {QByteArray(2000, 'a').insert(100, '\n'), true},
    };
    int n = 0;
    for (const auto &[content, text] : cases) {
        // n is raised before the check reports it, so a failure names the case's index plus one.
        const QString file = dir.filePath(QString::number(n++));
        Touch(file, content);
        EXPECT_EQ(FileIsText(file), text) << n;
    }
    // A file that does not exist is not text.
    EXPECT_FALSE(FileIsText(dir.filePath("missing")));
}

// Points the global load selection form at a local form whose ShowModal hook counts each showing
// and runs the test's answer, if any.
class LoadSelectionTest : public VariableCommandsTest {
protected:
    TloadselectionFrm form;
    std::function<void(TloadselectionFrm &)> answer;
    int shown = 0;

    void SetUp() override
    {
        VariableCommandsTest::SetUp();
        loadselectionFrm = &form;
        form.ShowModal = [this](TloadselectionFrm &f) {
            ++shown;
            if (answer)
                answer(f);
        };
    }
    void TearDown() override
    {
        // The global pointer is cleared before the form is destroyed with the fixture, so no
        // dangling pointer outlives the test.
        loadselectionFrm = nullptr;
        VariableCommandsTest::TearDown();
    }

    // Sends the listing request and gives its number.
    int Request(const QString &file, const QString &option)
    {
        EXPECT_TRUE(LoadVariableFile(file, option));
        // Matches the ",<digits>);" that ends a listing command; static so it is built once.
        static const QRegularExpression number(QStringLiteral(",(\\d+)\\);$"));
        // With no writes, value() gives an empty string, the match fails and the number read is 0.
        return number.match(octave.Writes.value(octave.Writes.size() - 1)).captured(1).toInt();
    }

    // A listing reply for the request of that number.
    QString Reply(int id, const QByteArray &content)
    {
        // The number in the file name is what pairs a reply with its listing request. Reply lines
        // are "name|size|bytes|class".
        const QString file = dir.filePath(QStringLiteral("Kelmora_LoadVars%1.reply").arg(id));
        Touch(file, content);
        return file;
    }
};

TEST_F(LoadSelectionTest, RepliesPairWithTheirOwnFiles)
{
    const QString first = dir.filePath("a.mat");
    const QString second = dir.filePath("b.hdf5");
    Touch(first);
    Touch(second);
    const int one = Request(first, QString());
    const int two = Request(second, "-hdf5");
    octave.Writes.clear();
    // The answer picks the first listed row and confirms, for each reply in turn.
    answer = [](TloadselectionFrm &f) {
        f.SetChosen(0, true);
        f.okbtnClick();
    };
    OnLoadVars(Reply(one, "a1|1x1|8|double\n"));
    OnLoadVars(Reply(two, "b1|1x1|8|double\nb2|2x2|32|double\n"));
    // Each reply yields its load followed by one more write, so the loads sit at indexes 0 and 2,
    // each with its own file and option.
    ASSERT_EQ(octave.Writes.size(), 4) << octave.Writes.join('\n').toStdString();
    EXPECT_EQ(octave.Writes.at(0), "load('" + first + "','a1');");
    EXPECT_EQ(octave.Writes.at(2), "load('-hdf5','" + second + "','b1');");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Kelmora_LoadVars%1.reply").arg(one))));
}

TEST_F(LoadSelectionTest, ToggleAndUnsafeNames)
{
    const QString file = dir.filePath("c.mat");
    Touch(file);
    const int id = Request(file, QString());
    octave.Writes.clear();
    answer = [](TloadselectionFrm &f) {
        f.SetChosen(0, true);
        f.CheckBox1->setChecked(true);  // flips every row
        f.okbtnClick();
    };
    // The middle name is no identifier, so only a and c are offered. The toggle flips both rows: a
    // was picked and is dropped, c was not and is loaded.
    OnLoadVars(Reply(id, "a|1x1|8|double\nb');system('x|1x1|8|double\nc|1x1|8|double\n"));
    EXPECT_EQ(LoadVarList.size(), 2) << "a name that is no identifier is not offered";
    EXPECT_EQ(octave.Writes.at(0), "load('" + file + "','c');");
    EXPECT_FALSE(LoadWithoutAsking);
}

TEST_F(LoadSelectionTest, LongNamesShowWhole)
{
    const QString name = QStringLiteral("temperature_readings_of_the_second_week");
    LoadVarList = {{name, "1x1", "8", "double"}};
    form.FillFromLoadVarList();
    const QTreeWidgetItem *item = form.varlist->topLevelItem(0);
    ASSERT_NE(item, nullptr);
    // The name column is widened to at least the rendered width of the longest name.
    EXPECT_GE(form.varlist->columnWidth(0), form.varlist->fontMetrics().horizontalAdvance(name));
}

TEST_F(LoadSelectionTest, ConflictsAskAndNoStops)
{
    // x is already in the workspace, so loading it asks first; n is new.
    LoadVarList = {{"x", "1x1", "8", "double"}, {"n", "1x1", "8", "double"}};
    LastDataFile = "/d/x.bin";
    LastLoadOption = "-bin";
    form.FillFromLoadVarList();
    form.SetChosen(0, true);
    form.SetChosen(1, true);
    dialogs.Results = {TModalResult::No, TModalResult::Yes};
    form.LoadSelectedVariables();
    // The warning lists each clashing name; No stops before any command is sent.
    EXPECT_EQ(dialogs.Log.at(0).Text, rsdataloadwarning + "\r\nx\r\n\r\n" + rswanttocontinue);
    EXPECT_TRUE(octave.Writes.isEmpty());
    form.LoadSelectedVariables();
    // Yes loads every chosen name from the last listed file in one command.
    EXPECT_EQ(octave.Writes, QStringList{"load('/d/x.bin','x','n');"});
}

TEST_F(LoadSelectionTest, DontShowAgainLoadsWholeFiles)
{
    const QString file = dir.filePath("d.mat");
    Touch(file);
    const int one = Request(file, QString());
    const int two = Request(file, QString());
    // Ticking the second checkbox and confirming with nothing chosen turns on loading without
    // asking.
    answer = [](TloadselectionFrm &f) {
        f.CheckBox2->setChecked(true);
        f.okbtnClick();
    };
    octave.Writes.clear();
    OnLoadVars(Reply(one, "p|1x1|8|double\n"));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(LoadWithoutAsking);
    // The first reply shows the form once and, with nothing chosen, only the refresh is written.
    EXPECT_EQ(octave.Writes.size(), 1) << "nothing chosen, only the refresh";
    octave.Writes.clear();
    // The form is not shown again, and every variable in the second listing is loaded in one
    // command.
    OnLoadVars(Reply(two, "p|1x1|8|double\nq|1x1|8|double\n"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(octave.Writes, QStringList{"load('" + file + "','p','q');"});
}

TEST_F(LoadSelectionTest, EmptyOrUnpairedRepliesShowNothing)
{
    const QString file = dir.filePath("e.mat");
    Touch(file);
    const int id = Request(file, QString());
    octave.Writes.clear();
    // An empty listing shows no form and sends nothing.
    OnLoadVars(Reply(id, ""));
    // A reply numbered 5 past the only request has no request to pair with, so nothing is shown,
    // but its file is still removed.
    OnLoadVars(Reply(id + 5, "p|1x1|8|double\n"));
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(octave.Writes.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Kelmora_LoadVars%1.reply").arg(id + 5))));
}

} // namespace
