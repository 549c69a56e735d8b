// The viewer's export routines with scripted dialogs and a recorder in
// place of Octave: the warning, the save dialog with each export's filter,
// the forced extension, the overwrite question, the written file and the
// status text; the MAT export's command; and the menus that reach them.
#include "WorkspaceTestSupport.h"

#include "core/kelmorastrings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"
#include "workspace/Tvariableviewerform.h"
#include "workspace/ViewerExports.h"
#include "workspace/ViewerRequests.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <memory>

namespace {

// Stands in for an Octave that is not running: it installs itself as the Octave input for as long
// as it lives, reports not running, and fails the test if anything is written to it. Its
// destructor sets the input to null, so the recorder has to be installed again afterwards.
class StoppedOctave : public TOctaveInput {
public:
    StoppedOctave() { SetOctaveInput(this); }
    ~StoppedOctave() override { SetOctaveInput(nullptr); }
    bool IsRunning() const override { return false; }
    void Write(const QByteArray &) override { ADD_FAILURE() << "written while stopped"; }
};

using TRoutine = void (*)(Tvariableviewerform &);

// Each test gets a fresh form, an empty request queue and a temporary directory that is also the
// current directory. The save dialogs are expected to open in that directory.
class ViewerExportsTest : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        // Clears requests left over from earlier tests, so that replies pair only with this test's
        // requests.
        ViewerRequests().Clear();
        CurrentDirectory = dir.path();
        form = std::make_unique<Tvariableviewerform>();
        // Every action the form asks for is named after its object name and owned by the form, so
        // ActionNames can compare menus by those names.
        form->UseActions([this](const QString &name) {
            auto *action = new QAction(name, form.get());
            action->setObjectName(name);
            return action;
        });
    }

    void TearDown() override
    {
        // The form is destroyed here, before the queue is cleared and before the base class's
        // teardown runs.
        form.reset();
        ViewerRequests().Clear();
        WorkspaceTest::TearDown();
    }

    // Opens A, a 2 x 2 double with a NaN, as Octave's reply shows it.
    void OpenA()
    {
        // The reply's first line "2 2" gives the size and no element count. Each further line
        // gives a row, a column and the value as displayed.
        form->OpenVariableInViewer("A", "double", false);
        form->OnDataView(WriteFile(dir, "Kelmora_DataView1.reply", "2 2\n1 1 0.5000\n1 2 -1.0000\n2 1 2.0000\n2 2 NaN\n"));
        ASSERT_EQ(form->ViewerTabs.size(), 1);
        // Clears what opening sent, so later checks see only the writes made by the export under
        // test.
        octave.Writes.clear();
        // Lowered so that a test can tell whether the export itself raised it.
        RefreshAtPrompt = false;
    }

    QString Path(const QString &name) const { return dir.filePath(name); }

    // Lists the menu's object names in menu order. A separator or any extra entry adds a name, so
    // an equality check also rules those out.
    static QStringList ActionNames(const QMenu *menu)
    {
        QStringList names;
        for (const QAction *action : menu->actions())
            names << action->objectName();
        return names;
    }

    RecordingOctave octave;
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<Tvariableviewerform> form;
};

// Each case gives the filter the save dialog must show, the name the user picks, the file that
// must appear and its expected first bytes. The extension is forced: "data" and "data.CSV" both
// become data.csv, "t.dat" becomes t.txt and "book.x" becomes book.xls.
TEST_F(ViewerExportsTest, EachGridExportWarnsAsksForAFileAndWritesIt)
{
    OpenA();
    const struct {
        const char *Name;
        TRoutine Routine;
        const char *Filter;
        const char *Chosen;
        const char *Written;
        QByteArray Start;
    } cases[] = {
        {"csv", ExportViewerCsv, "Comma-Separated Variables File (*.cvs)|*.csv", "data", "data.csv",
         "\r\n,1,2\r\n1,0.5000,-1.0000\r\n2,2.0000,NaN"},
        {"csv upper case", ExportViewerCsv, "Comma-Separated Variables File (*.cvs)|*.csv", "data.CSV", "data.csv",
         "\r\n,1,2"},
        {"text", ExportViewerText, "Standard Text File (*.txt)|*.txt", "t.dat", "t.txt",
         "0.5000 -1.0000 \r\n2.0000 NaN \r\n"},
        {"tab", ExportViewerTab, "Tab Delimited Text File (*.txt)|*.txt", "t.txt", "t.txt",
         "0.5000\t-1.0000\t\r\n2.0000\tNaN\t\r\n"},
        {"xls", ExportViewerXls, "Microsoft Excel File (*.xls)|*.xls", "book.x", "book.xls",
         QByteArray::fromHex("D0CF11E0A1B11AE1")},
        {"ods", ExportViewerOds, "OpenOffice/StarOffice Spreadsheet File (*.ods)|*.ods", "book", "book.ods", "PK"},
        {"xml", ExportViewerXml, "Extensible Markup Language (*.xml)|*.xml", "grid", "grid.xml", "<?xml"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both CSV cases write data.csv, so the file is removed first. Otherwise the earlier
        // case's file could pass the later check.
        QFile::remove(Path(c.Written));
        dialogs.Log.clear();
        // The name the scripted save dialog hands back.
        dialogs.Inputs = {Path(c.Chosen)};
        // A new spy for each case, so the count covers only this export.
        QSignalSpy exported(form.get(), &Tvariableviewerform::FileExported);
        // Cleared so that the "saved" message must come from this case.
        form->varviewStatus->clearMessage();

        c.Routine(*form);

        // Exactly two dialogs appear: the precision warning, then the save dialog. There is no
        // overwrite question because the target was removed.
        ASSERT_EQ(dialogs.Log.size(), 2u);
        EXPECT_EQ(dialogs.Log[0].Kind, QStringLiteral("message"));
        EXPECT_EQ(dialogs.Log[0].Caption, rsWarning);
        EXPECT_EQ(dialogs.Log[0].Text, QStringLiteral("Presicion will be lost since the data will be exported as displayed."));
        EXPECT_EQ(dialogs.Log[1].Kind, QStringLiteral("save"));
        EXPECT_EQ(dialogs.Log[1].Request.Filter, QString::fromUtf8(c.Filter));
        EXPECT_EQ(dialogs.Log[1].Request.InitialDir, dir.path());
        EXPECT_TRUE(ReadBytes(Path(c.Written)).startsWith(c.Start)) << ReadBytes(Path(c.Written)).left(60).toStdString();
        EXPECT_EQ(exported.size(), 1);
        EXPECT_EQ(form->varviewStatus->currentMessage(), QStringLiteral("A has been saved."));
        EXPECT_TRUE(form->tm1->isActive());
        // The grid exports write the displayed page themselves, so nothing goes to Octave.
        EXPECT_TRUE(octave.Writes.isEmpty());
    }
}

// The first result answers the save dialog and the second answers the overwrite question. No, and
// None from a closed dialog, both keep the file. Yes comes last because after it the file no
// longer holds "earlier".
TEST_F(ViewerExportsTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    OpenA();
    const QString file = WriteFile(dir, "data.csv", "earlier");
    const struct {
        TModalResult Answer;
        bool Replaced;
    } cases[] = {{TModalResult::No, false}, {TModalResult::None, false}, {TModalResult::Yes, true}};
    for (const auto &c : cases) {
        dialogs.Log.clear();
        // "data" is given without an extension; forcing .csv makes it the existing file.
        dialogs.Inputs = {Path("data")};
        dialogs.Results = {TModalResult::OK, c.Answer};
        QSignalSpy exported(form.get(), &Tvariableviewerform::FileExported);
        ExportViewerCsv(*form);
        // Three dialogs appear: the warning, the save dialog and the question, which names the
        // full path.
        ASSERT_EQ(dialogs.Log.size(), 3u);
        EXPECT_EQ(dialogs.Log[2].Caption, rsQuestion);
        EXPECT_TRUE(dialogs.Log[2].Text.contains(file)) << dialogs.Log[2].Text.toStdString();
        EXPECT_EQ(ReadBytes(file) != "earlier", c.Replaced);
        EXPECT_EQ(exported.size(), c.Replaced ? 1 : 0);
    }
}

// The chosen folder does not exist, so the write fails. It is reported as an error in a third
// dialog, the status stays empty and no export is signalled.
TEST_F(ViewerExportsTest, AFailedWriteIsReportedAndNotAnnouncedAsSaved)
{
    OpenA();
    dialogs.Inputs = {Path("missing/data.xls")};
    QSignalSpy exported(form.get(), &Tvariableviewerform::FileExported);
    ExportViewerXls(*form);
    ASSERT_EQ(dialogs.Log.size(), 3u);
    EXPECT_EQ(dialogs.Log[2].Caption, rsError);
    EXPECT_TRUE(dialogs.Log[2].Text.startsWith("The file \"" + Path("missing/data.xls") + "\" could not be written ("))
        << dialogs.Log[2].Text.toStdString();
    EXPECT_TRUE(form->varviewStatus->currentMessage().isEmpty());
    EXPECT_EQ(exported.size(), 0);
}

// With no page open, every routine returns before showing any dialog. With a page open but Octave
// stopped, the routines again show nothing and write no file.
TEST_F(ViewerExportsTest, NothingHappensWithoutAPageOrWithoutOctave)
{
    const TRoutine routines[] = {ExportViewerCsv, ExportViewerText, ExportViewerTab, ExportViewerXls,
                                 ExportViewerOds, ExportViewerXml, ExportViewerMat};
    for (TRoutine routine : routines)
        routine(*form);
    EXPECT_TRUE(dialogs.Log.empty());

    OpenA();
    {
        // Any write to Octave fails the test while this object lives; leaving the scope sets the
        // input to null.
        StoppedOctave stopped;
        for (TRoutine routine : routines)
            routine(*form);
    }
    SetOctaveInput(&octave);
    EXPECT_TRUE(dialogs.Log.empty());
    // The directory must end up with no files at all. That includes the reply file OpenA wrote
    // there, which must be gone after OnDataView read it.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// tmp_var_name1 already exists in the workspace, so the free name is tmp_var_name2. ".mat" is
// appended to "out", and the quote in "it's" is doubled inside the Octave string. Only the save
// dialog is shown, with no precision warning. The command saves A under the free name and prints a
// confirmation only when the save returns empty. It also raises RefreshAtPrompt.
TEST_F(ViewerExportsTest, MatHasOctaveSaveTheVariableUnderAFreeTemporaryName)
{
    OpenA();
    WorkspaceVariables = {Var("A", "double", "2x2"), Var("tmp_var_name1", "double")};
    const struct {
        const char *Name;
        QString Chosen;
        QString Sent;
    } cases[] = {
        {"plain", Path("out"),
         "if(isempty(Kelmora_SaveVars('-mat7-binary','" + Path("out.mat")
             + "','tmp_var_name2',A))),disp('A saved to " + Path("out.mat")
             + " as tmp_var_name2');end;"},
        {"quote", Path("it's.mat"),
         "if(isempty(Kelmora_SaveVars('-mat7-binary','" + Path("it''s.mat")
             + "','tmp_var_name2',A))),disp('A saved to " + Path("it''s.mat")
             + " as tmp_var_name2');end;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        octave.Writes.clear();
        dialogs.Log.clear();
        dialogs.Inputs = {c.Chosen};
        RefreshAtPrompt = false;
        QSignalSpy exported(form.get(), &Tvariableviewerform::FileExported);
        ExportViewerMat(*form);
        ASSERT_EQ(dialogs.Log.size(), 1u);
        EXPECT_EQ(dialogs.Log[0].Request.Filter, QStringLiteral("Matlab Binary File (*.mat)|*.mat"));
        EXPECT_EQ(octave.Writes, QStringList({c.Sent}));
        EXPECT_TRUE(RefreshAtPrompt);
        EXPECT_EQ(exported.size(), 1);
    }

    // A line feed in the name would end the command early: refused.
    octave.Writes.clear();
    dialogs.Log.clear();
    // The second dialog is a warning that follows the save dialog, and no command is sent.
    dialogs.Inputs = {Path("a\nb.mat")};
    ExportViewerMat(*form);
    EXPECT_TRUE(octave.Writes.isEmpty());
    ASSERT_EQ(dialogs.Log.size(), 2u);
    EXPECT_EQ(dialogs.Log[1].Caption, rsWarning);
}

// The save pop-up menu, the drop-down of the save tool button and the Export submenu of the
// variable menu all list the same seven exports, in the same order.
TEST_F(ViewerExportsTest, TheExportPopupAndTheSaveDropDownOfferEveryExport)
{
    const QStringList exports = {"VV_exportCSV", "VV_exportTAB", "VV_exportTEXT", "VV_exportXLS",
                                 "VV_exportOpenOffice", "VV_exportXML", "VV_exportMAT"};
    EXPECT_EQ(ActionNames(form->PopupSAVE), exports);
    const auto *save = form->findChild<QToolButton *>(QStringLiteral("ToolButton2"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->menu(), form->PopupSAVE);
    const QMenu *exportMenu = nullptr;
    // If several submenus are captioned Export, the last one wins.
    for (const QAction *item : form->PopupMenuvar->actions()) {
        if (item->menu() && item->text() == QStringLiteral("Export"))
            exportMenu = item->menu();
    }
    ASSERT_NE(exportMenu, nullptr);
    EXPECT_EQ(ActionNames(exportMenu), exports);
}

} // namespace
