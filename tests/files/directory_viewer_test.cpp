// The folder browser panel and the folder path bar, headless: the refill
// that keeps the selection, the file actions with their questions and
// refusals, the clipboard between copy and paste, the keys, and the path
// bar's buttons and recent folders.
#include "FileTreeSupport.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/TSettings.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "files/FileClipboardData.h"
#include "files/TFileListModel.h"
#include "files/Tdirectoryviewerform.h"
#include "files/Tmyfolderbutton.h"
#include "files/Tmyfolderselection.h"
#include "platform/FileTimes.h"
#include "support/RecordingInput.h"
#include "support/ScriptedDialogs.h"
#include "support/SpecialFiles.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

class DirectoryViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed temporary folder ends the test here, before any path is built from an empty
        // folder name.
        ASSERT_TRUE(dir.isValid());
        // The settings are global, so a copy is kept here and put back in TearDown; otherwise a
        // test's changes would reach the next test.
        saved = Settings;
        // With this on, a dump of a folder whose entries are unchanged keeps the list;
        // AnUnchangedFolderKeepsTheListAndItsSelection and RefreshShowsAFileWrittenOverInPlace
        // depend on it.
        Settings.CompareDirContentBeforeFill = true;
        // No folder has been named yet, which NothingHappensBeforeADumpNamedAFolder relies on,
        // since it calls no Dump.
        CurrentDirectory.clear();
        RefreshAtPrompt = false;
        // The clipboard is shared by the whole process, so data copied in one test would otherwise
        // be pastable in the next. It also leaves paste disabled in the pop-up test.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        CurrentDirectory.clear();
        RefreshAtPrompt = false;
        Settings = saved;
    }

    // Builds the absolute path the form reports, e.g. Path("b.m") gives "<temporary folder>/b.m",
    // so results can be compared with CollectSelectedPaths and dialog texts.
    QString Path(const QString &relative) const { return dir.path() + u'/' + relative; }
    // A dump naming the folder.
    void Dump(const QString &folder)
    {
        // The shared CurrentDirectory is set before the fill. Actions such as new folder, paste
        // and add-to-path read the folder from it, not from the list.
        CurrentDirectory = folder;
        form.FillFileList(folder);
    }
    QStringList Shown() const
    {
        // The names come in the model's row order, so comparisons against Shown also check the
        // sort order.
        QStringList names;
        for (const TFolderRow &row : form.Model()->Listing().Rows())
            names << row.Name;
        return names;
    }
    void Select(const QStringList &names) { form.SelectNames(names); }

    QTemporaryDir dir;
    TSettings saved;
    ScriptedDialogs dialogs;
    // The form's commands to octave are recorded here, trimmed, and tests compare the exact
    // command text.
    RecordingInput octave{RecordingInput::Keep::Trimmed};
    // Declared last, so the form is built after the dialogs and recorder it may use and destroyed
    // before them.
    Tdirectoryviewerform form;
};

TEST_F(DirectoryViewerTest, AnUnchangedFolderKeepsTheListAndItsSelection)
{
    MakeTree(dir.path(), {"a.txt", "b.m"});
    Dump(dir.path());
    Select({"b.m"});
    QSignalSpy resets(form.Model(), &QAbstractItemModel::modelReset);
    // The trailing slash names the same folder. With unchanged entries the model must not reset,
    // and the selection of b.m survives untouched.
    Dump(dir.path() + u'/');
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(form.CollectSelectedPaths(), QStringList{Path("b.m")});

    // A new entry changes the folder's names, so the next dump resets the model once (the count
    // goes from 0 to 1). The selection is then found again by name.
    MakeTree(dir.path(), {"c.dat"});
    Dump(dir.path());
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(Shown(), (QStringList{"a.txt", "b.m", "c.dat"}));
    EXPECT_EQ(form.CollectSelectedPaths(), QStringList{Path("b.m")}) << "a refill of the same folder keeps it";
}

TEST_F(DirectoryViewerTest, RefreshShowsAFileWrittenOverInPlace)
{
    MakeTree(dir.path(), {"data.mat", "other.m"});
    Dump(dir.path());
    Select({"data.mat"});
    {
        QFile file(Path("data.mat"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is overwritten in place with 2048 bytes, so its name stays and only its size
        // changes.
        file.write(QByteArray(2048, 'x'));
    }
    Dump(dir.path());
    // MakeTree writes each file's own name as its content (b.txt holds "b.txt" in
    // RenameRefusesATakenName), so data.mat still shows 8 bytes. A dump compares names only and
    // keeps the old row.
    EXPECT_EQ(form.Model()->Listing().Rows().first().SizeText, "8 bytes") << "a dump with the same names keeps the list";
    // A refresh rereads the folder whatever the names are, so the 2048 bytes now show as "2 kB".
    // data.mat stays selected.
    form.RefreshFileList();
    EXPECT_EQ(form.Model()->Listing().Rows().first().SizeText, "2 kB");
    EXPECT_EQ(form.CollectSelectedPaths(), QStringList{Path("data.mat")});
}

TEST_F(DirectoryViewerTest, SortingKeepsTheSelectedEntriesSelected)
{
    MakeTree(dir.path(), {"a.txt", "bigger file.dat", "middle.m", "z/"});
    Dump(dir.path());
    // Column 1 is sorted twice in a row and column 0 twice in total, so a repeated sort of the
    // same column is covered too.
    for (const int column : {1, 1, 0, 2, 0}) {
        Select({"a.txt", "middle.m"});
        form.Model()->SortByColumn(column);
        QStringList selected = form.CollectSelectedPaths();
        // The paths are sorted before comparing, as the form may report them in view order.
        selected.sort();
        EXPECT_EQ(selected, (QStringList{Path("a.txt"), Path("middle.m")})) << "after a sort by column " << column;
    }
}

TEST_F(DirectoryViewerTest, NothingHappensBeforeADumpNamedAFolder)
{
    // With no folder named, none of these four actions asks anything or sends any command.
    form.CreateNewFolder();
    form.CreateNewScriptFile();
    form.AddCurrentFolderToPath();
    form.PasteFilesHere();
    EXPECT_TRUE(dialogs.Log.empty());
    EXPECT_TRUE(octave.Writes.isEmpty());
}

TEST_F(DirectoryViewerTest, NewFoldersAndScriptsTakeOneName)
{
    MakeTree(dir.path(), {"exists/", "taken.m"});
    Dump(dir.path());
    struct Case {
        bool Folder;
        const char *Typed;
        const char *Created;  // nullptr: nothing created
        const char *Message;  // nullptr: no message
    };
    // Each row gives the typed name, the name expected on disk, and a fragment of the expected
    // message. An empty name does nothing and shows nothing. A script name gains ".m" unless it
    // already ends in it, e.g. "script" gives "script.m".
    const Case cases[] = {
        {true, "New dir", "New dir", nullptr},
        {true, "exists", nullptr, "Selected directory already exists"},
        {true, "../escape", nullptr, "is not a valid name"},
        {true, "a/b", nullptr, "is not a valid name"},
        {true, "..", nullptr, "is not a valid name"},
        {true, "", nullptr, nullptr},
        {false, "script", "script.m", nullptr},
        {false, "other.m", "other.m", nullptr},
        {false, "taken", nullptr, "Selected file name already exists"},
        {false, "line\nfeed", nullptr, "is not a valid name"},
    };
    for (const Case &c : cases) {
        dialogs.Log.clear();
        // Taken before the action so a refused or empty name can be shown to leave the tree
        // exactly as it was.
        const QStringList before = ListTree(dir.path());
        dialogs.Inputs.push_back(QString::fromUtf8(c.Typed));
        c.Folder ? form.CreateNewFolder() : form.CreateNewScriptFile();
        if (c.Created) {
            EXPECT_TRUE(QFileInfo::exists(Path(QString::fromUtf8(c.Created)))) << c.Typed;
            EXPECT_TRUE(Shown().contains(QString::fromUtf8(c.Created))) << "the list refills at once";
        } else {
            EXPECT_EQ(ListTree(dir.path()), before) << c.Typed;
        }
        // The first log entry is the name prompt itself, so only a second entry counts as a
        // message.
        const bool messaged = dialogs.Log.size() > 1;
        EXPECT_EQ(messaged, c.Message != nullptr) << c.Typed;
        if (c.Message && messaged) {
            EXPECT_TRUE(dialogs.Log.back().Text.contains(QString::fromUtf8(c.Message))) << c.Typed;
        }
    }
    // Checks outside the temporary folder, where "../escape" would have landed had it been
    // accepted.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/../escape"));
}

TEST_F(DirectoryViewerTest, RenameRefusesATakenName)
{
    MakeTree(dir.path(), {"a.txt", "b.txt"});
    Dump(dir.path());
    Select({"a.txt"});
    dialogs.Inputs.push_back(QStringLiteral("b.txt"));
    form.RenameSelectedFile();
    // Renaming onto b.txt leaves both files, and b.txt keeps its own content.
    EXPECT_EQ(ListTree(dir.path()), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(ReadBytes(Path("b.txt")), QByteArray("b.txt"));
    // Two entries: the name prompt, then the error.
    ASSERT_EQ(dialogs.Log.size(), 2u);
    EXPECT_EQ(dialogs.Log.back().Caption, QStringLiteral("Error"));

    Select({"a.txt"});
    // The spaces around the typed name are trimmed, so the file becomes c.txt.
    dialogs.Inputs.push_back(QStringLiteral(" c.txt "));
    form.RenameSelectedFile();
    EXPECT_EQ(Shown(), (QStringList{"b.txt", "c.txt"}));
}

TEST_F(DirectoryViewerTest, DeleteAsksOnceWhenToldAndRemovesLinksOnly)
{
    MakeTree(dir.path(), {"shown/a.txt", "shown/tree/x.m", "target/keep.txt"});
    ASSERT_TRUE(QFile::link(Path("target"), Path("shown/link")));
    Dump(Path("shown"));
    Select({"link", "tree"});
    dialogs.Results.push_back(TModalResult::Yes);
    // Ticks the dialog's check box, which is what makes the second deletion go ahead unasked.
    dialogs.Checks.push_back(true);
    form.DeleteSelectedFiles();
    ASSERT_EQ(dialogs.Log.size(), 1u);
    // One question covers both selected entries, the link and the tree, and names each full path.
    EXPECT_TRUE(dialogs.Log[0].Text.startsWith(QStringLiteral("Are you sure you want to delete all 2 file(s)?")));
    EXPECT_TRUE(dialogs.Log[0].Text.contains(Path("shown/link")));
    EXPECT_EQ(Shown(), QStringList{"a.txt"});
    EXPECT_EQ(ListTree(Path("target")), QStringList{"keep.txt"});

    Select({"a.txt"});
    form.DeleteSelectedFiles();
    EXPECT_EQ(dialogs.Log.size(), 1u) << "\"Don't show anymore\" holds for the run";
    EXPECT_EQ(Shown(), QStringList());
}

TEST_F(DirectoryViewerTest, CopyAndPasteThroughTheClipboard)
{
    MakeTree(dir.path(), {"from/a.txt", "to/"});
    Dump(Path("from"));
    Select({"a.txt"});
    form.CopySelectedFiles();
    EXPECT_TRUE(Tdirectoryviewerform::CanPasteFiles());
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The clipboard holds "c", then the absolute source path, then CR LF; this exact layout is
    // what the form accepts back.
    EXPECT_EQ(data->data(FileClipboardFormat), "c" + Path("from/a.txt").toUtf8() + "\r\n");

    form.PasteFilesHere();
    form.PasteFilesHere();
    // Two pastes into the source folder give "a_copy.txt", then "a_copy (1).txt". The listing puts
    // "(1)" first because a space sorts before '.'.
    EXPECT_EQ(Shown(), (QStringList{"a.txt", "a_copy (1).txt", "a_copy.txt"}));

    Select({"a.txt"});
    // Cut, then paste into "to", moves the file: it appears there and its source is gone, with no
    // dialog.
    form.CutSelectedFiles();
    Dump(Path("to"));
    form.PasteFilesHere();
    EXPECT_EQ(Shown(), QStringList{"a.txt"});
    EXPECT_FALSE(QFileInfo::exists(Path("from/a.txt")));
    EXPECT_TRUE(dialogs.Log.empty());

    // The cut list is still on the clipboard, but its source was moved, so this paste shows one
    // error naming the missing path.
    form.PasteFilesHere();
    ASSERT_EQ(dialogs.Log.size(), 1u) << "the cut list stays and its sources are gone";
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.Log[0].Text, Path("from/a.txt") + " is not found on disk.");
}

TEST_F(DirectoryViewerTest, ForeignClipboardDataIsNotPasted)
{
    MakeTree(dir.path(), {"to/", "src.txt"});
    Dump(Path("to"));
    // A relative path after "c", and an absolute path after "d" with no line end, are both
    // refused. Neither makes paste possible or adds anything.
    for (const QByteArray &bytes : {QByteArray("crelative.txt\r\n"), QByteArray("d") + Path("src.txt").toUtf8()}) {
        // setMimeData takes ownership of the object, so it is not deleted here.
        auto *data = new QMimeData;
        data->setData(FileClipboardFormat, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
        EXPECT_FALSE(Tdirectoryviewerform::CanPasteFiles()) << bytes.constData();
        form.PasteFilesHere();
        EXPECT_EQ(Shown(), QStringList());
    }
    // Plain text, even a real absolute path, does not count as files to paste.
    QGuiApplication::clipboard()->setText(Path("src.txt"));
    EXPECT_FALSE(Tdirectoryviewerform::CanPasteFiles());
}

TEST_F(DirectoryViewerTest, SearchPathCommandsQuoteEveryFolder)
{
    MakeTree(dir.path(), {"it's/deep/er/", "plain/", "file.txt"});
    Dump(dir.path());
    Select({"it's", "plain"});
    form.AddSelectedFoldersToPath(false);
    // A single quote is doubled inside the quoted string, so "it's" becomes "it''s" in every
    // command.
    const QString quoted = Path("it''s");
    // One addpath call joins every selected folder, each followed by pathsep, in selection order.
    EXPECT_EQ(octave.Writes, QStringList{"addpath(['" + quoted + "',pathsep,'" + Path("plain") + "',pathsep]);"});

    octave.Writes.clear();
    Select({"it's", "file.txt"});
    // Two Yes answers are queued, one for each of the two dialogs checked below.
    dialogs.Results = {TModalResult::Yes, TModalResult::Yes};
    form.AddSelectedFoldersToPath(true);
    ASSERT_EQ(dialogs.Log.size(), 2u);
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Warning"));
    // The count is 3: "it's", "it's/deep" and "it's/deep/er"; file.txt adds no folder.
    EXPECT_EQ(dialogs.Log[1].Text, QStringLiteral("3 folders will be added to search paths. Would you like to continue?"));
    // The selected folder goes in its own call, then its subfolders together in a second call.
    EXPECT_EQ(octave.Writes, (QStringList{"addpath(['" + quoted + "',pathsep]);",
                                          "addpath(['" + quoted + "/deep',pathsep,'" + quoted + "/deep/er',pathsep]);"}));

    octave.Writes.clear();
    Dump(Path("it's"));
    form.AddCurrentFolderToPath();
    // Adding the shown folder sends a different command, quoted the same way as addpath.
    EXPECT_EQ(octave.Writes, QStringList{"Kelmora_ipup('" + quoted + "');"});
}

TEST_F(DirectoryViewerTest, AFolderNameWithAControlCharacterIsRefusedWithAMessage)
{
    MakeTree(dir.path(), {"bad\nname/"});
    Dump(dir.path());
    // A newline in a folder name stops both path additions and also the open that would change
    // into the folder. Each shows one error and sends nothing.
    const std::function<void()> steps[] = {
        [&] { form.AddSelectedFoldersToPath(false); },
        [&] { form.AddSelectedFoldersToPath(true); },
        [&] { form.OpenFileByExtension(); },
    };
    for (const auto &step : steps) {
        dialogs.Log.clear();
        // The selection is set again on each pass, as a step may change it.
        Select({"bad\nname"});
        step();
        ASSERT_EQ(dialogs.Log.size(), 1u);
        EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Error"));
        EXPECT_TRUE(dialogs.Log[0].Text.contains(QStringLiteral("control character")));
    }
    EXPECT_TRUE(octave.Writes.isEmpty());
}

// addpath splits its argument at the path separator: "p:q" would add "p"
// and a relative "q". Such a folder, selected, below a selection or shown,
// is refused with a message naming it.
TEST_F(DirectoryViewerTest, AFolderNameWithThePathSeparatorIsNeverAddedToThePath)
{
    // Cases: a selected folder containing ':' with and without subfolders, and an innocent top
    // folder whose subfolder contains ':'.
    MakeTree(dir.path(), {"p:q/", "top/in:side/"});
    Dump(dir.path());
    const struct {
        QString Selected;
        bool WithSubfolders;
        QString Refused;
    } cases[] = {
        {"p:q", false, Path("p:q")},
        {"p:q", true, Path("p:q")},
        {"top", true, Path("top/in:side")},
    };
    for (const auto &c : cases) {
        dialogs.Log.clear();
        // A Yes is queued in case a confirmation comes first. The single log entry shows the
        // refusal is the only dialog.
        dialogs.Results = {TModalResult::Yes};
        Select({c.Selected});
        form.AddSelectedFoldersToPath(c.WithSubfolders);
        ASSERT_EQ(dialogs.Log.size(), 1u) << c.Selected.toStdString();
        // The refusal names the separator and the exact folder, even when that folder was found
        // below the selection.
        EXPECT_EQ(dialogs.Log[0].Text, rsPathSeparatorInFolder.arg(":", c.Refused));
    }
    dialogs.Log.clear();
    // A shown folder containing ':' is refused the same way when added as the current folder.
    Dump(Path("p:q"));
    form.AddCurrentFolderToPath();
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Text, rsPathSeparatorInFolder.arg(":", Path("p:q")));
    EXPECT_TRUE(octave.Writes.isEmpty());
}

TEST_F(DirectoryViewerTest, KeysExecuteTheirActions)
{
    MakeTree(dir.path(), {"a/", "b/"});
    QStringList executed;
    QList<QAction *> actions;
    // Each action records its own name when triggered, so the order of execution can be checked.
    for (const char *name : {"DF_delete", "DF_refresh", "DF_rename", "DF_SearchinFiles", "DF_createNewScript",
                             "df_copy", "df_cut", "df_paste"}) {
        auto *action = new QAction(QString::fromLatin1(name), &form);
        // name points to a string literal, so capturing the pointer stays valid for the lambda's
        // life.
        QObject::connect(action, &QAction::triggered, [&executed, name] { executed << QString::fromLatin1(name); });
        actions << action;
    }
    // The form asks for actions by name; a name not in the list gets nullptr.
    form.UseActions([&](const QString &name) -> QAction * {
        for (QAction *action : actions)
            if (action->text() == name)
                return action;
        return nullptr;
    });
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Delete, Qt::NoModifier}, {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_F5, Qt::NoModifier},
        {Qt::Key_Insert, Qt::NoModifier}, {Qt::Key_F, Qt::ControlModifier},
        {Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Control, Qt::ControlModifier},
    };
    // Ten presses give eight actions. DF_delete appears once, so only one of the two Delete
    // presses runs it, and the bare Control press runs nothing. In order: F5 refresh, Insert
    // rename, Ctrl+F search, Ctrl+Shift+H new script, Ctrl+C, Ctrl+X and Ctrl+V copy, cut and
    // paste.
    for (const auto &[key, modifiers] : keys)
        QTest::keyClick(form.filelist, static_cast<Qt::Key>(key), modifiers);
    EXPECT_EQ(executed, (QStringList{"DF_delete", "DF_refresh", "DF_rename", "DF_SearchinFiles", "DF_createNewScript",
                                     "df_copy", "df_cut", "df_paste"}));

    // Backspace: one step back, only after a change of folder.
    Dump(Path("a"));
    // a is the first folder dumped, so there is no earlier folder to go back to and nothing is
    // sent.
    QTest::keyClick(form.filelist, Qt::Key_Backspace);
    EXPECT_TRUE(octave.Writes.isEmpty());
    Dump(Path("b"));
    QTest::keyClick(form.filelist, Qt::Key_Backspace);
    ASSERT_FALSE(octave.Writes.isEmpty());
    // After moving from a to b, Backspace sends a cd to a.
    EXPECT_EQ(octave.Writes.first(), "cd('" + Path("a") + "');");
}

TEST_F(DirectoryViewerTest, PopUpFollowsTheSelectionWithoutHidingTheActions)
{
    MakeTree(dir.path(), {"sub/", "t.txt", "s.m"});
    Dump(dir.path());
    QList<QAction *> actions;
    const QStringList names{"DF_OSrun", "Df_showcontents", "DF_import", "DF_Newfolder", "DF_createNewScript",
                            "df_cut", "df_copy", "df_paste", "DF_zip", "DF_tar", "DF_rename", "DF_delete",
                            "DF_addSelectedTopaths", "DF_addselectedwithSubFolders", "DF_Showfilepropertes",
                            "DF_refresh", "DF_goup", "DF_NavigateToFolder", "DF_addtoPaths", "DF_SearchinFiles"};
    for (const QString &name : names)
        actions << new QAction(name, &form);
    // The second callback reports these two as unhandled; the cases below expect them disabled.
    const QStringList unhandled{"Df_showcontents", "DF_Showfilepropertes"};
    form.UseActions(
        [&](const QString &name) -> QAction * { return actions.value(names.indexOf(name)); },
        [&](const QString &name) { return !unhandled.contains(name); });
    // Looks up the pop-up's own item by object name, searching nested submenus too.
    const auto item = [&](const char *name) {
        return form.Popup_files->findChild<QAction *>(QString::fromLatin1(name), Qt::FindChildrenRecursively);
    };
    struct Case {
        QStringList Selected;
        QStringList Enabled;
        QStringList Disabled;
        QStringList Hidden;
    };
    // Each case lists a selection and the items that must be enabled, disabled and hidden. With
    // nothing selected, paste is disabled because SetUp cleared the clipboard. Selecting anything
    // hides the new-folder and new-script items.
    const Case cases[] = {
        {{}, {"DF_Newfolder", "DF_createNewScript"}, {"df_cut", "DF_rename", "DF_import", "df_paste"},
         {"DF_OSrun", "Df_showcontents", "DF_zip"}},
        {{"sub"}, {"DF_OSrun", "df_copy", "DF_rename", "DF_addselectedwithSubFolders", "DF_zip"},
         {"DF_import", "Df_showcontents", "DF_Showfilepropertes"}, {"DF_Newfolder", "DF_createNewScript"}},
        {{"t.txt"}, {"DF_import", "DF_delete"}, {"DF_addSelectedTopaths"}, {"DF_Newfolder"}},
        {{"s.m"}, {"DF_import"}, {}, {}},
        {{"sub", "t.txt"}, {"df_cut", "DF_tar"}, {"DF_OSrun", "DF_rename", "DF_addSelectedTopaths"}, {"DF_OSrun"}},
    };
    for (const Case &c : cases) {
        Select(c.Selected);
        form.Popup_filesPopup();
        const std::string selection = c.Selected.join(u',').toStdString();
        for (const QString &name : c.Enabled) {
            ASSERT_NE(item(name.toLatin1().constData()), nullptr) << name.toStdString();
            EXPECT_TRUE(item(name.toLatin1().constData())->isEnabled()) << name.toStdString() << " " << selection;
        }
        for (const QString &name : c.Disabled)
            EXPECT_FALSE(item(name.toLatin1().constData())->isEnabled()) << name.toStdString() << " " << selection;
        for (const QString &name : c.Hidden)
            EXPECT_FALSE(item(name.toLatin1().constData())->isVisible()) << name.toStdString() << " " << selection;
    }
    // Items were hidden inside the pop-up, yet every shared action stays visible. The pop-up hides
    // its own items, not the actions the keys and toolbar use.
    for (QAction *action : std::as_const(actions))
        EXPECT_TRUE(action->isVisible()) << "the shared action " << action->text().toStdString() << " stays shown";
}

TEST_F(DirectoryViewerTest, ImportTakesEveryTextFile)
{
    MakeTree(dir.path(), {"sub/", "s.m", "t.txt", "n.csv", "blob.bin2"});
    QFile binary(Path("blob.bin2"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // Three bytes including zero bytes, so the content is not text whatever the extension.
    binary.write(QByteArray("\x00\x01\x02", 3));
    binary.close();
    Dump(dir.path());
    QStringList imported;
    QObject::connect(&form, &Tdirectoryviewerform::OpenRequested, [&](TOpenKind kind, const QString &path) {
        if (kind == TOpenKind::TextFile)
            imported << QFileInfo(path).fileName();
    });
    // Single selections: the three text files are opened as text; the binary file and the folder
    // are skipped without any dialog.
    for (const char *name : {"s.m", "t.txt", "n.csv", "blob.bin2", "sub"}) {
        Select({QString::fromLatin1(name)});
        form.ImportSelectedTextFile();
    }
    EXPECT_EQ(imported, (QStringList{"s.m", "t.txt", "n.csv"}));
    EXPECT_TRUE(dialogs.Log.empty());

    // Several rows: the file is chosen in a dialog.
    imported.clear();
    Select({"s.m", "t.txt"});
    // With several rows selected, each import asks for a file, and the answers are used in order:
    // s.m first, then blob.bin2.
    dialogs.OpenAnswers = {{Path("s.m")}, {Path("blob.bin2")}};
    form.ImportSelectedTextFile();
    form.ImportSelectedTextFile();
    EXPECT_EQ(imported, QStringList{"s.m"});
    // Three entries: the two file choices and the refusal of the binary file.
    ASSERT_EQ(dialogs.Log.size(), 3u);
    EXPECT_EQ(dialogs.Log.back().Text, "File \"" + Path("blob.bin2") + "\" not a text (ascii) file. Aborting...");
}

TEST_F(DirectoryViewerTest, OpeningGoesByKind)
{
    MakeTree(dir.path(), {"sub/", "s.m", "d.mat", "D.MAT", "t.txt", "blob.bin2"});
    QFile binary(Path("blob.bin2"));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    binary.write(QByteArray("\x00\x01\x02", 3));
    binary.close();
    Dump(dir.path());
    QList<std::pair<TOpenKind, QString>> opened;
    QObject::connect(&form, &Tdirectoryviewerform::OpenRequested,
                     [&](TOpenKind kind, const QString &path) { opened.append({kind, path}); });
    for (const char *name : {"s.m", "d.mat", "D.MAT", "t.txt", "blob.bin2"}) {
        Select({QString::fromLatin1(name)});
        form.OpenFileByExtension();
    }
    // .m opens as a script and .mat as data, but D.MAT with its upper-case extension opens as
    // text. The binary file opens nothing.
    EXPECT_EQ(opened, (QList<std::pair<TOpenKind, QString>>{{TOpenKind::Script, Path("s.m")},
                                                             {TOpenKind::DataFile, Path("d.mat")},
                                                             {TOpenKind::TextFile, Path("D.MAT")},
                                                             {TOpenKind::TextFile, Path("t.txt")}}));
    Select({"sub"});
    form.OpenFileByExtension();
    ASSERT_FALSE(octave.Writes.isEmpty());
    // Opening a folder changes into it.
    EXPECT_EQ(octave.Writes.first(), "cd('" + Path("sub") + "');");
}

TEST_F(DirectoryViewerTest, ArchivesAreWrittenBesideTheSelection)
{
    MakeTree(dir.path(), {"data/a.txt", "data/.h"});
    Dump(dir.path());
    Select({"data"});
    form.ZipSelection();
    Select({"data"});
    // The second zip of the same folder does not overwrite data.zip; it is written as data_1.zip.
    form.ZipSelection();
    Select({"data"});
    form.TarSelection();
    EXPECT_EQ(Shown(), (QStringList{"data", "data.tar", "data.zip", "data_1.zip"}));
    // No status message is left behind after the archives are written.
    EXPECT_EQ(form.variablelistStatus->currentMessage(), QString());
}

// Two files that would share an entry name: the user is asked first, and
// cancelling writes nothing.
TEST_F(DirectoryViewerTest, ArchivesAskBeforeStoringTwoFilesUnderOneName)
{
    MakeTree(dir.path(), {"pack/a/same.txt", "pack/b/same.txt", "pack/void/"});
    Dump(dir.path());
    for (const bool zip : {true, false}) {
        SCOPED_TRACE(zip ? "zip" : "tar");
        // Cancel is answered first and must write nothing. OK then writes the archive once, so
        // each kind appears once at the end.
        for (const TModalResult answer : {TModalResult::Cancel, TModalResult::OK}) {
            dialogs.Log.clear();
            dialogs.Results = {answer};
            Select({"pack"});
            zip ? form.ZipSelection() : form.TarSelection();
            ASSERT_EQ(dialogs.Log.size(), 1u);
            const ScriptedDialogs::Asked &asked = dialogs.Log.front();
            EXPECT_EQ(asked.Caption, rsWarning);
            EXPECT_EQ(asked.Buttons, unsigned(mbOK | mbCancel));
            // The warning names both same.txt files and the empty folder void.
            for (const QString &named : {Path("pack/a/same.txt"), Path("pack/b/same.txt"), Path("pack/void")})
                EXPECT_TRUE(asked.Text.contains(named)) << asked.Text.toStdString();
            EXPECT_EQ(form.variablelistStatus->currentMessage(), QString());
        }
    }
    EXPECT_EQ(Shown(), (QStringList{"pack", "pack.tar", "pack.zip"})) << "written only once agreed to";
}

TEST_F(DirectoryViewerTest, PipesAreLeftOutOfArchivesAndPastesAndNamed)
{
    MakeTree(dir.path(), {"data/a.txt", "to/"});
    const QString inner = Path("data/pipe");
    const QString selected = Path("fifo");
    ASSERT_TRUE(MakeNamedPipe(inner) && MakeNamedPipe(selected));
    Dump(dir.path());
    {
        // The guard watches both pipes; Finished is false if anything opened one, and nothing may
        // block on a pipe.
        TPipeGuard guard({inner, selected});
        Select({"fifo"});
        // Zipping the pipe alone still writes fifo.zip, without the pipe.
        form.ZipSelection();
        Select({"data", "fifo"});
        form.TarSelection();
        Select({"data", "fifo"});
        form.CopySelectedFiles();
        // The paste goes into "to", so Shown at the end lists that folder: only data, the pipe
        // left out.
        Dump(Path("to"));
        form.PasteFilesHere();
        ASSERT_TRUE(guard.Finished()) << "a pipe was opened";
    }
    EXPECT_EQ(Shown(), QStringList{"data"});
    EXPECT_TRUE(QFileInfo::exists(Path("to/data/a.txt")));
    EXPECT_TRUE(QFileInfo::exists(Path("fifo.zip")));
    EXPECT_TRUE(QFileInfo::exists(Path("data.tar")));
    // Three notes: zip, tar and paste. The zip note names only the selected pipe; the other two
    // name both pipes.
    ASSERT_EQ(dialogs.Log.size(), 3u);
    const QString note = QStringLiteral("Pipes, sockets and devices are never read; these were left out:\n");
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Information"));
    EXPECT_EQ(dialogs.Log[0].Text, note + selected);
    for (const ScriptedDialogs::Asked &asked : {dialogs.Log[1], dialogs.Log[2]}) {
        EXPECT_EQ(asked.Caption, QStringLiteral("Information"));
        EXPECT_TRUE(asked.Text.startsWith(note)) << asked.Text.toStdString();
        // The names after the heading are sorted, as the order in which the pipes were met may
        // vary.
        QStringList named = asked.Text.mid(note.size()).split(u'\n');
        named.sort();
        EXPECT_EQ(named, (QStringList{inner, selected}));
    }
}

class PathBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // data has two subfolders (other and proj), proj has one (deep), and leaf has none; the
        // path bar tests rely on this shape.
        MakeTree(dir.path(), {"data/proj/", "data/other/", "data/proj/deep/", "leaf/"});
    }
    QStringList Captions() const
    {
        QStringList captions;
        for (Tmyfolderbutton *button : bar.Buttons())
            captions << button->text();
        return captions;
    }
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Tmyfolderselection bar;
};

TEST_F(PathBarTest, OneButtonPerComponentAndAClickGoesThere)
{
    const QString proj = dir.path() + "/data/proj";
    bar.SetPath(proj);
    // The bar stores the folder with a trailing slash.
    EXPECT_EQ(bar.Path(), proj + u'/');
    QStringList expected{"/"};
    // One button for the root, then one for each part of the path. For a temporary folder /tmp/x
    // the captions would be "/", "tmp", "x", "data", "proj".
    expected << dir.path().mid(1).split(u'/') << "data" << "proj";
    EXPECT_EQ(Captions(), expected);

    bar.SetPath(dir.path() + "/missing");
    EXPECT_EQ(bar.Path(), proj + u'/') << "a missing folder leaves the bar unchanged";

    QSignalSpy chosen(&bar, &Tmyfolderselection::OnpathSet);
    // The second-to-last button is data. The click at (3,3) lands on the button's left side.
    Tmyfolderbutton *data = bar.Buttons().at(bar.Buttons().size() - 2);
    QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), dir.path() + "/data/");
    EXPECT_EQ(bar.Path(), dir.path() + "/data/");
    // The buttons are rebuilt after the click returns, through the event loop. The wait ends once
    // proj's button is gone, one fewer than before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.Buttons().size() == expected.size() - 1; }, 60000));
}

// Each workspace refresh names the shown folder again.
TEST_F(PathBarTest, TheShownFolderKeepsItsButtonsUntilItsEntriesChange)
{
    const QString leaf = dir.path() + "/leaf";
    // The folder is dated an hour back, so adding sub later moves its modification time by a clear
    // margin.
    ASSERT_TRUE(SetModificationTime(leaf, QDateTime::currentDateTime().addSecs(-3600)));
    bar.SetPath(leaf);
    const QList<Tmyfolderbutton *> first = bar.Buttons();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.last()->menu(), nullptr);
    bar.SetPath(leaf);
    // The same button objects come back, so the second SetPath of an unchanged folder built
    // nothing new.
    EXPECT_EQ(bar.Buttons(), first) << "the same folder made its buttons again";

    ASSERT_TRUE(QDir(leaf).mkdir(QStringLiteral("sub")));
    bar.SetPath(leaf);
    ASSERT_FALSE(bar.Buttons().isEmpty());
    // Once leaf gains a subfolder, the bar is rebuilt and its deepest button gets a menu.
    EXPECT_NE(bar.Buttons().last()->menu(), nullptr) << "a new subfolder gives the deepest button its drop-down";
}

TEST_F(PathBarTest, DropDownsListSubfolders)
{
    bar.SetPath(dir.path() + "/data");
    Tmyfolderbutton *deepest = bar.Buttons().last();
    ASSERT_NE(deepest->menu(), nullptr);
    // The menu is filled on demand; the items come in name order: other, then proj.
    deepest->FillMenu();
    QStringList items;
    for (QAction *item : deepest->menu()->actions())
        items << item->text();
    EXPECT_EQ(items, (QStringList{"other", "proj"}));

    QSignalSpy chosen(&bar, &Tmyfolderselection::OnpathSet);
    // Item 1 is proj; choosing it reports and sets that folder with a trailing slash.
    deepest->menu()->actions().at(1)->trigger();
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), dir.path() + "/data/proj/");
    EXPECT_EQ(bar.Path(), dir.path() + "/data/proj/");

    bar.SetPath(dir.path() + "/leaf");
    EXPECT_EQ(bar.Buttons().last()->menu(), nullptr) << "a folder without subfolders is a plain button";
    // A button made directly for a folder with no subfolders shows its empty state as a tool tip
    // after filling.
    Tmyfolderbutton empty(QStringLiteral("leaf"), dir.path() + "/leaf/", true, nullptr);
    empty.FillMenu();
    EXPECT_EQ(empty.toolTip(), QStringLiteral("No paths found."));
}

TEST_F(PathBarTest, PickingAnUpperFolderFromARealDropDownRebuildsTheBar)
{
    // The chosen item belongs to a menu of a button that the new path
    // replaces: the bar must outlive the menu's own handling of the click.
    bar.SetPath(dir.path() + "/data/proj");
    bar.show();
    // Counting back from proj and data, this is the temporary folder's own button, so its menu
    // lists data and leaf.
    Tmyfolderbutton *top = bar.Buttons().at(bar.Buttons().size() - 3);
    ASSERT_EQ(top->path(), dir.path() + u'/');
    QMenu *menu = top->menu();
    ASSERT_NE(menu, nullptr);
    QSignalSpy chosen(&bar, &Tmyfolderselection::OnpathSet);
    // The timer and the connection are tied to this object, so both are dropped when the test
    // ends.
    QObject picker;
    // Qt's own code goes on using the menu after the chosen folder's action
    // has returned (freed memory: heap corruption in a real session). Its
    // menu must still be there when the bar reports the folder.
    const QPointer<QMenu> openMenu(menu);
    bool menuKeptUnderItsAction = false;
    QObject::connect(&bar, &Tmyfolderselection::OnpathSet, &picker,
                     [&] { menuKeptUnderItsAction = !openMenu.isNull(); });
    QTimer::singleShot(0, &picker, [menu] {
        // The menu runs its own loop from here on; a miss must close it.
        QAction *leaf = nullptr;
        for (QAction *item : menu->actions()) {
            if (item->text() == QStringLiteral("leaf"))
                leaf = item;
        }
        // If the menu is not open or lacks leaf, the menu's own loop would never end, so it is
        // closed after recording the failure.
        if (!menu->isVisible() || !leaf) {
            ADD_FAILURE() << "the drop-down did not open with the subfolders";
            menu->close();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(leaf).center());
    });
    // Pressed on its arrow as a user does: the press handler is still
    // running when the chosen folder arrives.
    QTest::mousePress(top, Qt::LeftButton, {}, QPoint(top->width() - 3, top->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.count() == 1; }, 60000));
    EXPECT_EQ(chosen.at(0).at(0).toString(), dir.path() + "/leaf/");
    EXPECT_EQ(bar.Path(), dir.path() + "/leaf/");
    EXPECT_EQ(bar.Buttons().last()->text(), QStringLiteral("leaf"));
    EXPECT_TRUE(menuKeptUnderItsAction) << "the menu was deleted under its own action";
    ASSERT_TRUE(QTest::qWaitFor([&] { return openMenu.isNull(); }, 60000)) << "the old menu is deleted later";
}

TEST_F(PathBarTest, RecentFoldersList)
{
    // Two of the three recent folders do not exist. They must stay until the list is clicked at
    // the end.
    bar.AddItems({dir.path() + "/gone1", dir.path() + "/leaf", dir.path() + "/gone2"});
    bar.SetPath(dir.path() + "/data");
    bar.show();
    bar.ToggleList();
    EXPECT_TRUE(bar.PathList()->isVisible());
    // Setting a path puts it first among the recent folders, with its trailing slash.
    EXPECT_EQ(bar.Items().first(), dir.path() + "/data/");

    QSignalSpy chosen(&bar, &Tmyfolderselection::OnpathSet);
    // Keys reach the list itself: its edit field is only a part of it.
    bar.PathList()->setEditText(dir.path() + "/nowhere");
    QTest::keyClick(bar.PathList(), Qt::Key_Return);
    // Enter on a missing folder puts the shown path back, reports nothing, and leaves the list
    // open.
    EXPECT_EQ(bar.PathList()->currentText(), dir.path() + "/data/") << "Enter on a missing folder restores the path";
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_TRUE(bar.PathList()->isVisible());

    bar.PathList()->setEditText(dir.path() + "/leaf");
    QTest::keyClick(bar.PathList(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1) << "Enter on a folder goes there";
    // The typed folder is reported as typed, without a trailing slash, and the list closes.
    EXPECT_EQ(chosen.takeFirst().at(0).toString(), dir.path() + "/leaf");
    EXPECT_FALSE(bar.PathList()->isVisible());

    // A typed folder name counts from the folder shown, as cd counts it.
    bar.SetPath(dir.path() + "/data");
    for (const char *typed : {"proj", "../leaf"}) {
        bar.ToggleList();
        bar.PathList()->setEditText(QString::fromUtf8(typed));
        QTest::keyClick(bar.PathList(), Qt::Key_Return);
        ASSERT_EQ(chosen.count(), 1) << typed;
        // The paths are compared through QDir, so "data/../leaf" and "leaf" count as the same
        // folder.
        EXPECT_EQ(QDir(chosen.takeFirst().at(0).toString()), QDir(dir.path() + "/data/" + typed)) << typed;
        // The shown folder is set back to data, so both typed names count from the same place.
        bar.SetPath(dir.path() + "/data");
    }
    bar.ToggleList();

    // The recent entry was added without a slash, so it is found by that exact text.
    bar.PathList()->setCurrentIndex(bar.Items().indexOf(dir.path() + "/leaf"));
    bar.ListChosen(true);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toString(), dir.path() + "/leaf");
    EXPECT_FALSE(bar.PathList()->isVisible());

    bar.ToggleList();
    QTest::mouseClick(bar.PathList(), Qt::LeftButton);
    // Opening and clicking the list drops the two missing folders from it.
    EXPECT_EQ(bar.Items().filter(QStringLiteral("gone")), QStringList()) << "missing folders leave the list";
}

} // namespace
