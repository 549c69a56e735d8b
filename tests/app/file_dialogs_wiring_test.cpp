// The wired program without an interpreter: the folder browser's and the
// find-files dialog's actions reach their dialogs, and a found file opens as
// the folder browser would open it.
#include "WiredAppFixture.h"

#include "core/WorkspaceState.h"
#include "editor/Tscriptsform.h"
#include "files/TFileSearch.h"
#include "files/Tdirectoryviewerform.h"
#include "files/Tfilepropertyform.h"
#include "files/TsearcherForm.h"
#include "files/TviewcontentsForm.h"
#include "packages/TPathsform.h"
#include "support/TestFiles.h"
#include "workspace/VariableCommands.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Fixture over the wired program whose SetUp makes the running-only actions available. Each test
// replaces a dialog's ShowModal with a lambda that plays the user's part, so one trigger runs the
// dialog's whole scripted session before returning.
class FileDialogsWiringTest : public WiredAppTest {
protected:
    void SetUp() override
    {
        WiredAppTest::SetUp();
        // As if an interpreter ran, so that the running-only actions are enabled.
        octave.emplace();
        // Runs the main window's periodic update once now, so every action's enabled state already
        // reflects the engaged interpreter when the first test step runs.
        MainIDE->Timer1Timer();
    }
    void TearDown() override
    {
        // CurrentDirectory is program-wide state that several tests set; clearing it before the
        // interpreter object is reset keeps one test's folder out of the next.
        CurrentDirectory.clear();
        octave.reset();
        WiredAppTest::TearDown();
    }

    // Gives each action's object name, with "-" for a separator, so a menu's layout compares as
    // one QStringList; an action without a name gives an empty string.
    static QStringList MenuItems(const QMenu *menu)
    {
        QStringList items;
        for (const QAction *action : menu->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
        return items;
    }

    // Engaged in SetUp and reset in TearDown, so the interpreter counts as present for the whole
    // test.
    std::optional<RecordingInput> octave;
};

TEST_F(FileDialogsWiringTest, FindInFilesSearchesTheCurrentFolderAndOpensAFoundScript)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.path() + QStringLiteral("/sub"));
    // The script lies in a subfolder, so the search set up in the lambda must reach into sub to
    // give the one result the lambda asserts.
    const QString script = WriteFile(folder.path(), QStringLiteral("sub/found.m"), "x = 1;\n");
    CurrentDirectory = folder.path();
    ASSERT_NE(searcherForm, nullptr);
    // Pins the pop-up's order, because the lambda triggers its first action by index, which must
    // be SF_loadopen.
    EXPECT_EQ(MenuItems(searcherForm->PopupMenu1),
              (QStringList{"SF_loadopen", "SF_import", "SF_OSExecute", "-", "SF_ShowContents"}));

    QString shownFor;
    // Records the folder the dialog was opened on, runs the search, waits for
    // TFileSearch::Finished and opens the single result, all while the trigger below is still
    // running.
    searcherForm->ShowModal = [&shownFor](TsearcherForm &form) {
        shownFor = form.SearchFolder();
        form.SearchForCombo->setEditText(QStringLiteral("*.m"));
        form.SearchInCombo->setCurrentIndex(1);
        // The spy is attached before the click so that a search finishing at once is not missed.
        QSignalSpy finished(form.Search(), &TFileSearch::Finished);
        form.Button1->click();
        // An ASSERT here only returns from the lambda; the test is still marked failed, and the
        // checks after the trigger then fail too.
        ASSERT_TRUE(finished.wait(30000));
        ASSERT_EQ(form.resultslist->topLevelItemCount(), 1);
        form.resultslist->topLevelItem(0)->setSelected(true);
        // The pop-up's item, as the user would pick it.
        form.PopupMenu1->actions().at(0)->trigger();
    };
    QAction *find = MainIDE->Action(QStringLiteral("DF_SearchinFiles"));
    // Enabled only because SetUp engaged the interpreter and ran the timer.
    ASSERT_TRUE(find->isEnabled());
    find->trigger();
    // shownFor was filled during the trigger, so this check runs after the dialog's scripted
    // session is over.
    EXPECT_EQ(shownFor, folder.path());
    EXPECT_GE(scriptsform->FindScriptByPath(script), 0) << "the found script is open in a tab";
}

TEST_F(FileDialogsWiringTest, OctaveSearchPathsComeFromTheSearchPathWindow)
{
    QTemporaryDir folder;
    QStringList rows;
    for (int i = 0; i < 5; ++i) {
        QDir().mkpath(folder.path() + QStringLiteral("/p%1").arg(i));
        rows << folder.path() + QStringLiteral("/p%1").arg(i);
    }
    WriteFile(folder.path(), QStringLiteral("p3/on_path.m"), "y = 2;\n");
    // Filling the search-path window is the only setup; the searcher must read these rows back, in
    // the same order, through its SearchPathRows callable.
    Pathsform->Fill(rows);
    // SearchPathRows tests as false until the wiring sets it, so it is checked before it is
    // called.
    ASSERT_TRUE(searcherForm->SearchPathRows);
    EXPECT_EQ(searcherForm->SearchPathRows(), rows);
}

TEST_F(FileDialogsWiringTest, TheFolderBrowsersSelectionReachesThePropertiesAndTheViewer)
{
    QTemporaryDir folder;
    const QString notes = WriteFile(folder.path(), QStringLiteral("notes.txt"), "one\n");
    WriteFile(folder.path(), QStringLiteral("other.txt"), "two\n");
    CurrentDirectory = folder.path();
    // Fills the browser's list directly, so the selections below can name both files at once.
    directoryviewerform->FillFileList(folder.path());
    QStringList shownPages;
    viewcontentsForm->ShowModal = [&shownPages](TviewcontentsForm &form) {
        for (int page = 0; page < form.PageControl->count(); ++page)
            shownPages << form.PageControl->tabText(page);
    };
    QString propertiesOf;
    const auto showModal = FilePropertiesShowModal;
    // FilePropertiesShowModal is a global hook; the captured old value is put back by the scope
    // guard on every way out of the test, a failed ASSERT included.
    const auto restore = qScopeGuard([showModal] { FilePropertiesShowModal = showModal; });
    // Label6 holds the path the properties dialog was opened for; the last check compares it with
    // the full path of notes.txt.
    FilePropertiesShowModal = [&propertiesOf](Tfilepropertyform &form) { propertiesOf = form.Label6->text(); };
    QAction *contents = MainIDE->Action(QStringLiteral("Df_showcontents"));
    QAction *properties = MainIDE->Action(QStringLiteral("DF_Showfilepropertes"));

    directoryviewerform->SelectNames({QStringLiteral("notes.txt"), QStringLiteral("other.txt")});
    // Enabled states are recomputed only by Timer1Timer, so each new selection is followed by a
    // call before the actions are checked.
    MainIDE->Timer1Timer();
    EXPECT_TRUE(contents->isEnabled());
    EXPECT_FALSE(properties->isEnabled()) << "properties of one file only";
    contents->trigger();
    // One viewer page per selected file, titled by file name, in selection order.
    EXPECT_EQ(shownPages, (QStringList{"notes.txt", "other.txt"}));

    directoryviewerform->SelectNames({QStringLiteral("notes.txt")});
    MainIDE->Timer1Timer();
    ASSERT_TRUE(properties->isEnabled());
    properties->trigger();
    EXPECT_EQ(propertiesOf, notes);
}

TEST_F(FileDialogsWiringTest, FoundFilesReachTheViewerAndTheImportWizard)
{
    QTemporaryDir folder;
    const QString table = WriteFile(folder.path(), QStringLiteral("table.csv"), "1,2\n3,4\n");
    CurrentDirectory = folder.path();
    QStringList shownPages;
    viewcontentsForm->ShowModal = [&shownPages](TviewcontentsForm &form) {
        for (int page = 0; page < form.PageControl->count(); ++page)
            shownPages << form.PageControl->tabText(page);
    };
    // The import is watched as a signal of the shared command events object, so no import wizard
    // has to open.
    QSignalSpy imports(&VariableCommandEvents(), &TVariableCommandEvents::ImportTextFileRequested);
    searcherForm->ShowModal = [](TsearcherForm &form) {
        form.SearchForCombo->setEditText(QStringLiteral("*.csv"));
        form.SearchInCombo->setCurrentIndex(0);
        QSignalSpy finished(form.Search(), &TFileSearch::Finished);
        form.Button1->click();
        ASSERT_TRUE(finished.wait(30000));
        ASSERT_EQ(form.resultslist->topLevelItemCount(), 1);
        form.resultslist->topLevelItem(0)->setSelected(true);
        // The SF_ actions are reached through the main window by name while the found file is
        // still selected in the results list.
        MainIDE->Action(QStringLiteral("SF_ShowContents"))->trigger();
        MainIDE->Action(QStringLiteral("SF_import"))->trigger();
    };
    MainIDE->Action(QStringLiteral("DF_SearchinFiles"))->trigger();
    EXPECT_EQ(shownPages, QStringList{"table.csv"});
    ASSERT_EQ(imports.count(), 1);
    // The first argument of the single emission is the found file's full path.
    EXPECT_EQ(imports.at(0).at(0).toString(), table);
}

} // namespace
