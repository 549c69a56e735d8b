// The folder browser and the folder path bar in the whole program against
// the real octave-cli: they follow the folder each dump names, and their
// navigation and path actions reach Octave, even for folder names with a
// blank and a single quote.
#include "ProgramOctaveFixture.h"

#include "app/DockForms.h"
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/WorkspaceState.h"
#include "files/FileClipboardData.h"
#include "files/TFileListModel.h"
#include "files/Tdirectoryviewerform.h"
#include "files/Tmyfolderbutton.h"
#include "files/Tmyfolderselection.h"
#include "workspace/TloadselectionFrm.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QComboBox>
#include <QFileInfo>
#include <QTest>
#include <QTreeView>

namespace {

// Fixture for the whole program against a running Octave. Its helpers read the browser's listing
// and wait for CurrentDirectory, which follows Octave's dumps, so each check waits for the program
// to catch up instead of reading at once.
class FolderBrowserOctaveTest : public ProgramOctaveTest {
protected:
    // Started once the first dump has named Octave's folder.
    bool Start()
    {
        // The base Start can return before any dump has set CurrentDirectory; waiting until it is
        // non-empty keeps Shown and IsCurrent from reading a folder not yet listed.
        return ProgramOctaveTest::Start()
               && QTest::qWaitFor([] { return !CurrentDirectory.isEmpty(); }, OctaveTimeoutMs);
    }

    static QStringList Shown()
    {
        // Reads the model's listing rows, not the view, so names come in the listing's own order.
        QStringList names;
        for (const TFolderRow &row : directoryviewerform->Model()->Listing().Rows())
            names << row.Name;
        return names;
    }

    static bool IsCurrent(const QString &folder)
    {
        // Compares canonical paths, so a trailing slash, a symbolic link or ".." still match; a
        // path that does not exist gives an empty string, and two such paths compare equal.
        return QFileInfo(CurrentDirectory).canonicalFilePath() == QFileInfo(folder).canonicalFilePath();
    }

    // The dump that answers a change of folder may follow the prompt.
    static bool BecomesCurrent(const QString &folder)
    {
        // Both conditions at once: the prompt alone may come before the dump naming the folder,
        // and the folder alone may be set while Octave is still busy.
        return QTest::qWaitFor([&] { return IsCurrent(folder) && Ready(); }, OctaveTimeoutMs);
    }

    // The last 800 characters of the console, attached to failures to show what Octave answered.
    std::string Console() const { return consoleform->Console()->text().right(800).toStdString(); }
};

TEST_F(FolderBrowserOctaveTest, ListsAQuotedFolderAndEntersASubfolderByDoubleClick)
{
    // A name with a blank and a single quote; the Octave commands below double the quote, as
    // single-quoted Octave strings need.
    const QString odd = workFolder + QStringLiteral("it's a dir");
    QDir().mkpath(odd + "/inner sub");
    // Opening for writing creates an empty file; the unnamed QFile closes it at the end of the
    // statement.
    QFile(odd + "/f.txt").open(QIODevice::WriteOnly);
    ASSERT_TRUE(Start());
    ASSERT_NE(directoryviewerform, nullptr);
    // The first listing is of the folder that holds the odd one, so it shows before any cd.
    EXPECT_TRUE(Shown().contains(QStringLiteral("it's a dir")));

    ASSERT_TRUE(Run(QStringLiteral("cd('it''s a dir')"))) << Console();
    ASSERT_TRUE(BecomesCurrent(odd));
    // After the cd the listing holds exactly these two entries, in this order.
    EXPECT_EQ(Shown(), (QStringList{"f.txt", "inner sub"}));

    ShowDockForm(QStringLiteral("directoryviewerform"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(directoryviewerform));
    directoryviewerform->SelectNames({QStringLiteral("inner sub")});
    QTreeView *list = directoryviewerform->filelist;
    // The selected row's rectangle gives a point inside the item for the mouse events.
    const QRect row = list->visualRect(list->selectionModel()->selectedRows().first());
    // A double click as a user makes it: a click, then the second press.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_TRUE(BecomesCurrent(odd + "/inner sub")) << CurrentDirectory.toStdString();
    // here(end-8:end) is the last nine characters of pwd, the length of "inner sub"; at_inner is
    // created only on a match, so its existence tells the outcome.
    ASSERT_TRUE(Run(QStringLiteral("here = pwd; if strcmp(here(end-8:end), 'inner sub'), at_inner = 1; end")));
    EXPECT_TRUE(VariableExists(QStringLiteral("at_inner"))) << Console();
    // inner sub holds nothing, so the listing becomes empty.
    EXPECT_EQ(Shown(), QStringList());
}

TEST_F(FolderBrowserOctaveTest, AddsSelectedFoldersWithSubfoldersToThePath)
{
    // mkpath makes lib's, lib's/a and lib's/a/b, the three folders the confirmation counts.
    QDir().mkpath(workFolder + "lib's/a/b");
    QDir().mkpath(workFolder + "plain");
    ASSERT_TRUE(Start());
    directoryviewerform->SelectNames({QStringLiteral("lib's")});
    // The queued answer to the confirmation, so the action goes on to add the folders.
    dialogs.Results.push_back(TModalResult::Yes);
    MainIDE->Action(QStringLiteral("DF_addselectedwithSubFolders"))->trigger();
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Text, QStringLiteral("3 folders will be added to search paths. Would you like to continue?"));
    // Each relative name, with its quote doubled, is joined to pwd and looked up among the path
    // entries; all_on_path exists only if all three are found.
    const QString check = QStringLiteral(
        "p = strsplit(path, pathsep); if all(cellfun(@(f) any(strcmp(p, [pwd '/' f])), {'lib''s', 'lib''s/a', "
        "'lib''s/a/b'})), all_on_path = 1; end");
    ASSERT_TRUE(Run(check)) << Console();
    EXPECT_TRUE(VariableExists(QStringLiteral("all_on_path"))) << Console();
}

TEST_F(FolderBrowserOctaveTest, AddsTheCurrentFolderToThePath)
{
    QDir().mkpath(workFolder + "fresh one");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run(QStringLiteral("cd('fresh one')"))) << Console();
    ASSERT_TRUE(BecomesCurrent(workFolder + "fresh one"));
    // Called directly, once the browser has followed Octave into the new folder.
    directoryviewerform->AddCurrentFolderToPath();
    ASSERT_TRUE(Run(QStringLiteral("if any(strcmp(strsplit(path, pathsep), pwd)), here_on_path = 1; end")))
        << Console();
    EXPECT_TRUE(VariableExists(QStringLiteral("here_on_path"))) << Console();
}

TEST_F(FolderBrowserOctaveTest, ADataFileOpensTheLoadSelection)
{
    ASSERT_TRUE(Start());
    // d.mat is written in Octave's current folder, the one the browser lists; clearing the
    // variable means its return proves the load.
    ASSERT_TRUE(Run(QStringLiteral("kept_value = 7; save('-mat-binary', 'd.mat', 'kept_value'); clear kept_value")));
    EXPECT_TRUE(Shown().contains(QStringLiteral("d.mat")));
    bool shown = false;
    // Chooses every row and confirms as the OK button would.
    loadselectionFrm->ShowModal = [&shown](TloadselectionFrm &form) {
        shown = true;
        for (int row = 0; row < form.RowCount(); ++row)
            form.SetChosen(row, true);
        form.okbtnClick();
    };
    directoryviewerform->SelectNames({QStringLiteral("d.mat")});
    directoryviewerform->OpenFileByExtension();
    // Waits for both the dialog and the value coming back from Octave.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown && VariableExists(QStringLiteral("kept_value")); },
                                OctaveTimeoutMs))
        << "shown " << shown << "\n" << Console();
}

// The main window enables its actions once a second; a key or a pop-up
// item used right after a click acts on the selection of that moment.
TEST_F(FolderBrowserOctaveTest, KeysAndPopUpActOnTheSelectionJustMade)
{
    QFile(workFolder + "a.txt").open(QIODevice::WriteOnly);
    QDir().mkpath(workFolder + "target");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Shown().contains(QStringLiteral("a.txt")));
    QTreeView *list = directoryviewerform->filelist;
    // The paths the program put on the clipboard in its own format; empty if there is no data or
    // it does not decode.
    const auto clipboardPaths = [] {
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        const auto decoded = mime ? DecodeFileClipboard(mime->data(FileClipboardFormat)) : std::nullopt;
        return decoded ? decoded->Paths : QStringList();
    };

    QGuiApplication::clipboard()->clear();
    directoryviewerform->SelectNames({});
    // An empty selection followed by a tick leaves the actions disabled, so the key or pop-up item
    // after the new selection works only if it reads that selection itself.
    MainIDE->Timer1Timer();
    directoryviewerform->SelectNames({QStringLiteral("a.txt")});
    // Ctrl+C reaches the list right after the selection, with no tick between.
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboardPaths(), QStringList{workFolder + "a.txt"});

    QGuiApplication::clipboard()->clear();
    directoryviewerform->SelectNames({});
    MainIDE->Timer1Timer();
    directoryviewerform->SelectNames({QStringLiteral("target")});
    // Prepares the pop-up, which must enable df_copy from the current selection.
    directoryviewerform->Popup_filesPopup();
    QAction *copy = directoryviewerform->Popup_files->findChild<QAction *>(QStringLiteral("df_copy"));
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isEnabled());
    copy->trigger();
    EXPECT_EQ(clipboardPaths(), QStringList{workFolder + "target"});

    // Pasted at once, before the next timer tick.
    QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier);
    // Pasting the folder next to itself gives a copy named with "_copy".
    EXPECT_TRUE(QFileInfo(workFolder + "target_copy").isDir());
}

TEST_F(FolderBrowserOctaveTest, PathBarShowsTheFolderAndARecentFolderTakesOctaveThere)
{
    // The recent folder sits in dir.path(), so going up from it lands there.
    const QString recent = dir.path() + QStringLiteral("/recent one");
    QDir().mkpath(recent);
    // Seeded before the start, so the path bar's list offers this folder.
    Settings.NavigationHistory = {recent};
    ASSERT_TRUE(Start());
    auto *bar = MainIDE->findChild<Tmyfolderselection *>(QStringLiteral("idedirs"));
    ASSERT_NE(bar, nullptr);
    QStringList captions;
    for (Tmyfolderbutton *button : bar->Buttons())
        captions << button->text();
    ASSERT_GE(captions.size(), 2);
    EXPECT_EQ(captions.first(), QStringLiteral("/"));
    // The buttons run from the root to the current folder, the last showing only the final folder
    // name.
    EXPECT_EQ(captions.last(), QStringLiteral("work folder"));

    bar->ToggleList();
    // Picks the recent folder in the combo by its index among the bar's items, then takes the
    // choice.
    bar->PathList()->setCurrentIndex(bar->Items().indexOf(recent));
    bar->ListChosen(true);
    EXPECT_TRUE(BecomesCurrent(recent)) << CurrentDirectory.toStdString();
    EXPECT_EQ(bar->Buttons().last()->text(), QStringLiteral("recent one"));

    // Up one level from the top bar, then home again.
    MainIDE->Action(QStringLiteral("CD_goup"))->trigger();
    EXPECT_TRUE(BecomesCurrent(dir.path()));
    MainIDE->Action(QStringLiteral("CD_gotohome"))->trigger();
    // Home leads back to workFolder.
    EXPECT_TRUE(BecomesCurrent(workFolder));

    MainIDE->close();
    // Once the window has closed, the history still holds the recent folder.
    EXPECT_TRUE(Settings.NavigationHistory.contains(recent));
}

} // namespace
