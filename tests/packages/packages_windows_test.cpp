// The package, package-function and search-path windows driven by their
// reply handlers and buttons, with a recorder in place of the interpreter.
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/InterpreterReplies.h"
#include "core/RequestGuard.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "core/WorkspaceState.h"
#include "packages/PackageDescriptions.h"
#include "packages/TPackageinstallationaskForm.h"
#include "packages/TPathsform.h"
#include "packages/Tinspackages.h"
#include "packages/TpackageinfoForm.h"
#include "packages/Tpackagefunctionsform.h"
#include "support/RecordingInput.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class RecordingOctave : public RecordingInput {
public:
    // Collects every command the windows send to the interpreter in Writes for the tests to
    // compare.
    RecordingOctave() : RecordingInput(Keep::Trimmed) {}
};

QByteArray Record(const QByteArray &name, const QByteArray &folder = "/nowhere",
                  const QByteArray &url = "https://example.org")
{
    // Sixteen fields with the folder at index 4 and the web address at index 7; the flags "-1" and
    // "1" show as Undefined and Yes.
    QList<QByteArray> fields{name, "1.0", "me", "cat", folder, "me", "2026", url, "t", "GPL", "", "", "d", "", "-1", "1"};
    return fields.join('\n') + '\n';
}

class PackagesWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The settings folder must exist before the session is built on it.
        QDir(dir.path()).mkpath("settings");
        Session = std::make_unique<TkelmoraSession>(
            TkelmoraSession::Folders{dir.filePath("settings"), dir.path(), dir.path()});
        // Links are recorded in opened instead of being handed to the system.
        Session->SetUrlOpener([this](const QUrl &url) {
            opened << url.toString();
            return true;
        });
        // These globals persist across tests and are reset so no test sees another's paths,
        // packages or refresh request.
        Settings.UserPathList.clear();
        Settings.ScriptsFolder = dir.path() + "/scripts/";
        CurrentDirectory.clear();
        RefreshAtPrompt = false;
        PackageDescriptions.clear();
        SelectedPackageName.clear();
        inspackages = new Tinspackages;
        packageinfoForm = new TpackageinfoForm;
        PackageinstallationaskForm = new TPackageinstallationaskForm;
        packagefunctionsform = new Tpackagefunctionsform;
        Pathsform = new TPathsform;
        // Replacing ShowModal counts each showing in shown without running a modal loop.
        packagefunctionsform->ShowModal = [this](Tpackagefunctionsform &) { ++shown; };
        Pathsform->ShowModal = [this](TPathsform &) { ++shown; };
    }

    void TearDown() override
    {
        // The forms are global pointers; deleting them and setting them to null leaves none
        // dangling for the next test.
        for (QWidget *form : std::initializer_list<QWidget *>{inspackages, packageinfoForm, PackageinstallationaskForm,
                                                              packagefunctionsform, Pathsform})
            delete form;
        inspackages = nullptr;
        packageinfoForm = nullptr;
        PackageinstallationaskForm = nullptr;
        packagefunctionsform = nullptr;
        Pathsform = nullptr;
        Session.reset();
    }

    QString Reply(const QByteArray &content)
    {
        // Each reply goes to a new numbered file, since the handlers take a file path and
        // OnPckList deletes the file it reads.
        const QString name = dir.filePath(QStringLiteral("reply%1").arg(++replies));
        QFile file(name);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return name;
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingOctave octave;
    QStringList opened;
    int replies = 0;
    int shown = 0;
};

TEST_F(PackagesWindowsTest, PackageListFillsTheWindowAndAMalformedOneKeepsIt)
{
    // Records arrive as b then a, and the window lists a first.
    const QString good = Reply("2\n" + Record("b") + Record("a"));
    OnPckList(good);
    ASSERT_EQ(inspackages->RowCount(), 2);
    EXPECT_EQ(inspackages->Row(0).value(0), "a") << "sorted by name";
    EXPECT_EQ(inspackages->Row(0).value(14), "Undefined");
    EXPECT_EQ(inspackages->Row(0).value(15), "Yes");
    EXPECT_TRUE(inspackages->isVisible());
    EXPECT_FALSE(QFile::exists(good));

    // Too few records, a cut-short record and a non-numeric count each keep the two rows, show one
    // I/O error and send nothing.
    for (const QByteArray &bad : {QByteArray("3\n") + Record("x"), QByteArray("1\n") + Record("x").left(20),
                                  QByteArray("many\n")}) {
        const QString file = Reply(bad);
        dialogs.Log.clear();
        OnPckList(file);
        EXPECT_EQ(inspackages->RowCount(), 2) << bad.left(20).toStdString();
        ASSERT_EQ(dialogs.Log.size(), 1u);
        EXPECT_EQ(dialogs.Log[0].Caption, "Error");
        EXPECT_TRUE(dialogs.Log[0].Text.startsWith("File I/O error.\n"));
    }
    EXPECT_TRUE(octave.Writes.isEmpty());
}

TEST_F(PackagesWindowsTest, EmptyPackageListRewritesTheMarkerAndTellsTheConsole)
{
    OnPckList(Reply("1\n" + Record("a")));
    inspackages->hide();
    // An empty marker file is written first so the test can see the handler write "0" into it.
    const QString marker = Session->SettingsFolder() + "lstpck.lst";
    QFile(marker).open(QIODevice::WriteOnly);
    OnPckList(Reply("0\n"));
    EXPECT_EQ(inspackages->RowCount(), 0);
    EXPECT_FALSE(inspackages->isVisible());
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().trimmed(), "0");
    EXPECT_EQ(octave.Writes, QStringList{"disp('No packages installed');"});
    EXPECT_TRUE(RefreshAtPrompt);
}

TEST_F(PackagesWindowsTest, InstallSendsTheChosenOptionsOnlyForAnExistingFile)
{
    const QString archive = dir.filePath("it's.tar.gz");
    QFile(archive).open(QIODevice::WriteOnly);
    // An Octave that still loads packages at its start takes that choice too.
    const TOctaveVersion running = OctaveVersion;
    // This version is set for the test and restored at its end, since OctaveVersion is shared by
    // every test.
    OctaveVersion = {"6.4.0", ""};
    struct Case {
        QString file;
        int install;
        int load;
        QString command;
    } cases[] = {
        {archive, -1, -1, "pkg('install','-local','-noauto','" + dir.filePath("it''s.tar.gz") + "');"},
        {archive, 1, 0, "pkg('install','-global','-auto','" + dir.filePath("it''s.tar.gz") + "');"},
        {dir.filePath("missing.tar.gz"), -1, -1, QString()},
    };
    for (const Case &c : cases) {
        octave.Writes.clear();
        dialogs.Log.clear();
        PackageinstallationaskForm->ShowModal = [&](TPackageinstallationaskForm &form) {
            form.packageedit->setText(c.file);
            form.ComboBox_install->setCurrentIndex(c.install);
            form.ComboBox_loadingatstartup->setCurrentIndex(c.load);
            return true;
        };
        inspackages->BitBtn2Click();
        if (c.command.isEmpty()) {
            EXPECT_TRUE(octave.Writes.isEmpty());
            ASSERT_EQ(dialogs.Log.size(), 1u);
            EXPECT_EQ(dialogs.Log[0].Caption, "Error");
        } else {
            // The first write is not checked; the second joins the install with the end callback
            // and the third asks for the list again.
            ASSERT_EQ(octave.Writes.size(), 3);
            EXPECT_EQ(octave.Writes[1], c.command + "\nKelmora_pkgend('');");
            EXPECT_EQ(octave.Writes[2], "Kelmora_PckList;");
        }
    }
    OctaveVersion = running;
}

TEST_F(PackagesWindowsTest, RowActionsQuoteTheNameAndRefreshTheList)
{
    OnPckList(Reply("1\n" + Record("it's")));
    ASSERT_TRUE(inspackages->SelectPackage("it's"));
    EXPECT_TRUE(inspackages->BitBtn3->isEnabled());
    inspackages->MenuItem8Click();
    inspackages->MenuItem7Click();
    // The first removal is answered No and sends nothing; the second, answered Yes, sends the
    // notice, the uninstall with its end callback and a new list request.
    dialogs.Results = {TModalResult::No, TModalResult::Yes};
    inspackages->BitBtn3Click();
    inspackages->BitBtn3Click();
    EXPECT_EQ(octave.Writes, (QStringList{"pkg('load','it''s');", "Kelmora_PckList;", "pkg('unload','it''s');",
                                          "Kelmora_PckList;",
                                          "disp('Please be patient while removing the package...');",
                                          "Kelmora_pkguninstall('it''s');\nKelmora_pkgend('un');", "Kelmora_PckList;"}));
    EXPECT_FALSE(inspackages->isVisible());
}

// pkg is a file of Octave's library: a pkg.m of the user's folder would
// stand in for it, so loading and unloading go in the request step.
TEST_F(PackagesWindowsTest, LoadAndUnloadGoInTheRequestStep)
{
    // From here on each command is expected wrapped by RequestStatement.
    octave.KnowRequestStep();
    OnPckList(Reply("1\n" + Record("it's")));
    ASSERT_TRUE(inspackages->SelectPackage("it's"));
    octave.Writes.clear();
    inspackages->MenuItem8Click();
    // Loading a package also asks for a refresh at the next prompt.
    EXPECT_TRUE(RefreshAtPrompt);
    inspackages->MenuItem7Click();
    QStringList expected;
    for (const char *command :
         {"pkg('load','it''s');", "Kelmora_PckList;", "pkg('unload','it''s');", "Kelmora_PckList;"})
        expected << RequestStatement(QString::fromLatin1(command));
    EXPECT_EQ(octave.Writes, expected);
}

TEST_F(PackagesWindowsTest, DetailLinksOpenOnlyWebPagesAndExistingFolders)
{
    struct Case {
        QByteArray folder;
        QByteArray url;
        bool folderLink;
        bool urlLink;
    } cases[] = {
        {dir.path().toUtf8(), "https://example.org/p", true, true},
        {"/no/such/folder", "http://example.org", false, true},
        {"", "file:///etc/passwd", false, false},
        {"", "javascript:alert(1)", false, false},
        {"", "  ", false, false},
    };
    for (const Case &c : cases) {
        opened.clear();
        packageinfoForm->ShowPackage(QString::fromUtf8(Record("pkg", c.folder, c.url)).split(u'\n'));
        EXPECT_EQ(packageinfoForm->header->text(), "PKG");
        EXPECT_EQ(packageinfoForm->IsLink(5), c.folderLink) << c.folder.toStdString();
        EXPECT_EQ(packageinfoForm->IsLink(8), c.urlLink) << c.url.toStdString();
        // Clicking both values opens only those that are links, so opened counts one entry per
        // link.
        packageinfoForm->ValueClick(5);
        packageinfoForm->ValueClick(8);
        EXPECT_EQ(opened.size(), int(c.folderLink) + int(c.urlLink)) << c.url.toStdString();
    }
}

TEST_F(PackagesWindowsTest, FunctionsWindowOpensOnTheChosenPackage)
{
    const QByteArray reply = "2\nkpkg\n1.0\nA tiny package.\n2\nCat one\n2\nf1\nf2\nEmpty\n0\n"
                             "other\n2.0\nOther.\n1\nMisc\n1\ng1\n";
    // The chosen name makes the window open on that package, and the name is cleared once used.
    SelectedPackageName = "other";
    OnGpd(Reply(reply));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(SelectedPackageName.isEmpty());
    Tpackagefunctionsform &form = *packagefunctionsform;
    ASSERT_NE(form.TW->currentItem(), nullptr);
    EXPECT_EQ(form.TW->currentItem()->text(0), "other");
    EXPECT_EQ(form.LW->topLevelItemCount(), 0);

    form.TW->setCurrentItem(form.TW->topLevelItem(0));
    form.TWDblClick();
    // Double-clicking the first package lists three entries and leaves the name label empty.
    EXPECT_EQ(form.LW->topLevelItemCount(), 3);
    EXPECT_TRUE(form.Label_name->text().isEmpty());

    // Double-clicking this item empties the list and fills in kpkg's name and version.
    QTreeWidgetItem *empty = form.TW->topLevelItem(0)->child(0)->child(1);
    form.TW->setCurrentItem(empty);
    form.TWDblClick();
    EXPECT_EQ(form.LW->topLevelItemCount(), 0);
    EXPECT_EQ(form.Label_name->text(), "kpkg");
    EXPECT_EQ(form.Label_version->text(), "1.0");

    // The malformed reply keeps the two packages loaded earlier and shows an error instead of the
    // window.
    OnGpd(Reply("2\nbroken\n"));
    EXPECT_EQ(shown, 1) << "a malformed reply is reported, not shown";
    EXPECT_EQ(PackageDescriptions.size(), 2);
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, "Error");
}

TEST_F(PackagesWindowsTest, PathListHidesOwnFoldersAndRemovalMatchesUserFoldersNormalised)
{
    Session->SetCallbackFolder(dir.filePath("callback") + u'/');
    const QString user = dir.filePath("user");
    QDir().mkpath(user);
    Settings.UserPathList = {"/elsewhere/", user + "/./"};
    // The "." line, the callback folder and the scripts folder are hidden, leaving the user
    // folder, /gone and /gone too.
    const QByteArray lines = ".\n" + user.toUtf8() + "\n" + dir.filePath("callback").toUtf8() + "\n" +
                             dir.filePath("scripts").toUtf8() + "\n/gone\n/gone too\n";
    OnPathList(Reply(lines));
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(Pathsform->RowCount(), 3);
    EXPECT_EQ(Pathsform->SelectedFolder(), user);

    dialogs.Results = {TModalResult::Yes, TModalResult::Yes};
    // The selected folder is removed from UserPathList, where it was stored as user + "/./", so
    // the match is made on normalised paths.
    Pathsform->BitBtn3Click();
    EXPECT_EQ(Settings.UserPathList, QStringList{"/elsewhere/"});
    EXPECT_EQ(octave.Writes, (QStringList{"rmpath('" + user + "');", "Kelmora_PathList;"}));

    octave.Writes.clear();
    dialogs.Results = {TModalResult::OK};
    Pathsform->BitBtn7Click();
    // Every missing folder goes, then the list is asked for once.
    EXPECT_EQ(octave.Writes, (QStringList{"rmpath('/gone');", "rmpath('/gone too');", "Kelmora_PathList;"}));
}

// The interpreter waits in its callback until the reply's handler returns:
// the window shows without waiting to be closed, so that the commands it
// sends run at once, and each list asked for again fills the open window.
TEST_F(PackagesWindowsTest, PathsWindowShowsWithoutWaitingAndTakesEachNewList)
{
    delete Pathsform;
    // This form has no ShowModal hook, so it shows its own way.
    Pathsform = new TPathsform;  // shown its own way
    QSignalSpy lists(Pathsform, &TPathsform::PathListShown);
    // A timer fires only in an event loop: one run by a window waiting to
    // be closed.
    bool waited = false;
    QTimer closed;
    closed.setSingleShot(true);
    QObject::connect(&closed, &QTimer::timeout, [&waited] {
        waited = true;
        Pathsform->reject();
    });
    // A zero-delay timer fires only if an event loop runs inside OnPathList; if it fires, it
    // records the wait and closes the window.
    closed.start(0);
    OnPathList(Reply("/a\n/b\n/gone\n"));
    // Stopping the timer keeps it from firing in a later event loop and closing the window.
    closed.stop();
    ASSERT_FALSE(waited) << "the reply's handler waited for the window";
    EXPECT_TRUE(Pathsform->isVisible());
    EXPECT_EQ(lists.count(), 1);

    dialogs.Results = {TModalResult::Yes};
    Pathsform->BitBtn3Click();
    EXPECT_EQ(octave.Writes, (QStringList{"rmpath('/a');", "Kelmora_PathList;"}));
    // The new list fills the window that is already open, and its first row, /b, is selected.
    OnPathList(Reply("/b\n/gone\n"));
    EXPECT_TRUE(Pathsform->isVisible());
    EXPECT_EQ(lists.count(), 2);
    ASSERT_EQ(Pathsform->RowCount(), 2);
    EXPECT_EQ(Pathsform->Folder(0), "/b");
    EXPECT_EQ(Pathsform->SelectedFolder(), "/b");
}

TEST_F(PackagesWindowsTest, AddedFolderBecomesAUserFolderOnceAndGoesOnThePath)
{
    const QString folder = dir.filePath("a b's");
    QDir().mkpath(folder);
    for (int time = 0; time < 2; ++time) {
        // The trailing spaces of the input are removed, and adding the same folder twice stores it
        // once.
        dialogs.Inputs = {folder + "  "};
        dialogs.Results = {TModalResult::Yes};
        Pathsform->BitBtn2Click();
    }
    EXPECT_EQ(Settings.UserPathList, QStringList{folder});
    EXPECT_EQ(octave.Writes.value(0), "addpath('" + dir.filePath("a b''s") + "');");
    octave.Writes.clear();
    // A folder that does not exist sends no addpath.
    dialogs.Inputs = {dir.filePath("missing")};
    Pathsform->BitBtn2Click();
    EXPECT_TRUE(octave.Writes.isEmpty());
}

} // namespace
