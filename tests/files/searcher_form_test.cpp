// The find-files dialog, headless: the scopes with their messages and status
// texts, the rows that keep their full paths, Cancel, the custom folders, the
// remembered patterns and what the result actions hand on.
#include "FileTreeSupport.h"

#include "core/WorkspaceState.h"
#include "files/FindFilesStrings.h"
#include "files/TFileSearch.h"
#include "files/TsearcherForm.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <functional>

namespace {

class SearcherFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The tree has three folders (the root, sub and sub/deep) and five .m files once blob.m is
        // added below.
        MakeTree(dir.path(), {"a.m", "b.m", "notes.txt", "sub/c.m", "sub/deep/d.m", "sub/readme.txt"});
        // Only d.m holds the lowercase text and b.m holds it capitalised, so the scope tests see
        // b.m scanned but not listed.
        WriteFile(dir, QStringLiteral("sub/deep/d.m"), "x = 1; % needle\n");
        WriteFile(dir, QStringLiteral("b.m"), "y = 2; % Needle\n");
        // blob.m holds the text followed by two zero bytes; it is listed by pattern but not when a
        // text is searched, and Import refuses it as not a text file.
        WriteFile(dir, QStringLiteral("blob.m"), QByteArray("needle\0\0", 8));
        // Result captions are shortened to ".../" plus the part below this folder.
        form.SetSearchFolder(dir.path());
    }

    // Builds the absolute path the form hands on for a file in the tree.
    QString Path(const QString &relative) const { return dir.path() + u'/' + relative; }

    // Runs the search as the Search button does and waits for its end.
    void SearchFor(const QString &pattern, int scope, const QString &text = QString())
    {
        // The checkbox is ticked only for a non-empty text, so an empty text searches by pattern
        // alone.
        form.SearchForCombo->setEditText(pattern);
        form.findtextCheck->setChecked(!text.isEmpty());
        form.FindTextCombo->setEditText(text);
        form.SearchInCombo->setCurrentIndex(scope);
        // The spy must exist before the click so that a Finished emitted during the search is
        // recorded.
        QSignalSpy finished(form.Search(), &TFileSearch::Finished);
        form.Button1->click();
        // A search that never started or already ended inside the click emits no further Finished,
        // and waiting for one would fail after 30 seconds.
        if (form.Search()->IsRunning()) {
            ASSERT_TRUE(finished.wait(30000));
        }
    }
    QStringList Captions() const
    {
        QStringList captions;
        // Captions come back in row order, so comparisons also check the order of results.
        for (int row = 0; row < form.resultslist->topLevelItemCount(); ++row)
            captions << form.resultslist->topLevelItem(row)->text(0);
        return captions;
    }
    void SelectRows(const QStringList &captions)
    {
        form.resultslist->clearSelection();
        for (int row = 0; row < form.resultslist->topLevelItemCount(); ++row) {
            QTreeWidgetItem *item = form.resultslist->topLevelItem(row);
            // Selection is by exact caption; an empty list leaves no row selected.
            item->setSelected(captions.contains(item->text(0)));
        }
    }
    QString Status() const { return form.StatusBar->currentMessage(); }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    TsearcherForm form;
};

// Scope 0 searches only the search folder and scope 1 adds its subfolders; status arguments are
// rows found, folders and files scanned.
TEST_F(SearcherFormTest, ScopesListTheirFilesShortenedBelowTheSearchFolder)
{
    const struct {
        int Scope;
        const char *Text;
        QStringList Expected;
        int Folders;
        int Files;
    } cases[] = {
        {0, "", {".../a.m", ".../b.m", ".../blob.m"}, 1, 3},
        {1, "", {".../a.m", ".../b.m", ".../blob.m", ".../sub/c.m", ".../sub/deep/d.m"}, 3, 5},
        {1, "needle", {".../sub/deep/d.m"}, 3, 4},
        {0, "needle", {}, 1, 2},
    };
    // Scope 1 with "needle": three folders, four files counted (blob.m is left out of the count)
    // and only d.m matches, giving rsSearchDone with 1, 3 and 4.
    for (const auto &c : cases) {
        SearchFor(QStringLiteral("*.m"), c.Scope, QString::fromLatin1(c.Text));
        EXPECT_EQ(Captions(), c.Expected) << c.Scope << c.Text;
        EXPECT_EQ(Status(), rsSearchDone.arg(c.Expected.size()).arg(c.Folders).arg(c.Files)) << c.Scope << c.Text;
    }
}

TEST_F(SearcherFormTest, AFoundFileOpensByItsFullPathWhateverTheCurrentFolder)
{
    // The current folder points into sub, yet the opened path must still be the full path under
    // the search folder.
    CurrentDirectory = Path(QStringLiteral("sub"));
    SearchFor(QStringLiteral("*.m"), 1);
    QSignalSpy open(&form, &TsearcherForm::OpenRequested);
    SelectRows({QStringLiteral(".../sub/deep/d.m")});
    form.LoadOrOpenFoundFile();
    ASSERT_EQ(open.count(), 1);
    EXPECT_EQ(open.at(0).at(0).value<TOpenKind>(), TOpenKind::Script);
    EXPECT_EQ(open.at(0).at(1).toString(), Path(QStringLiteral("sub/deep/d.m")));

    // With two rows selected LoadOrOpenFoundFile sends nothing, while ShowFoundFileContents hands
    // on every selected full path in row order.
    SelectRows({QStringLiteral(".../a.m"), QStringLiteral(".../b.m")});
    form.LoadOrOpenFoundFile();
    EXPECT_EQ(open.count(), 1) << "only one selected row opens";
    QSignalSpy view(&form, &TsearcherForm::ShowContentsRequested);
    form.ShowFoundFileContents();
    ASSERT_EQ(view.count(), 1);
    EXPECT_EQ(view.at(0).at(0).toStringList(), (QStringList{Path(QStringLiteral("a.m")), Path(QStringLiteral("b.m"))}));
    // CurrentDirectory is shared state and is cleared so later tests do not start inside sub.
    CurrentDirectory.clear();
}

TEST_F(SearcherFormTest, ImportTakesOneTextFile)
{
    // Pattern "*" in scope 0 lists every top-level file, including notes.txt and blob.m.
    SearchFor(QStringLiteral("*"), 0);
    QSignalSpy open(&form, &TsearcherForm::OpenRequested);
    const struct {
        QStringList Rows;
        QString Error;
    } cases[] = {
        {{".../notes.txt"}, QString()},
        {{".../blob.m"}, rsNotTextFile.arg(Path(QStringLiteral("blob.m")))},
        {{".../a.m", ".../notes.txt"}, rsOnlyOneImport},
        {{}, rsOnlyOneImport},
    };
    // Exactly one text-file row opens as TextFile with no message; a binary file, two rows or no
    // row each give one message and no open request.
    for (const auto &c : cases) {
        // Log and spy are reset per case so each case's counts stand alone.
        dialogs.Log.clear();
        open.clear();
        SelectRows(c.Rows);
        form.ImportFoundFile();
        if (c.Error.isEmpty()) {
            ASSERT_EQ(open.count(), 1);
            EXPECT_EQ(open.at(0).at(0).value<TOpenKind>(), TOpenKind::TextFile);
            EXPECT_EQ(open.at(0).at(1).toString(), Path(QStringLiteral("notes.txt")));
            EXPECT_TRUE(dialogs.Log.empty());
        } else {
            EXPECT_EQ(open.count(), 0);
            ASSERT_EQ(dialogs.Log.size(), 1u);
            EXPECT_EQ(dialogs.Log[0].Text, c.Error);
        }
    }
}

TEST_F(SearcherFormTest, CancelEndsTheSearchWithTheRowsFoundSoFar)
{
    form.SearchForCombo->setEditText(QStringLiteral("*.m"));
    form.SearchInCombo->setCurrentIndex(1);
    QSignalSpy finished(form.Search(), &TFileSearch::Finished);
    form.Button1->click();
    // The search is still running straight after the click, so Cancel can be pressed before it
    // ends.
    ASSERT_TRUE(form.Search()->IsRunning());
    EXPECT_FALSE(form.Button1->isEnabled()) << "no second search while one runs";
    form.Button2->click();
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(Status(), rsSearchCanceled);
    EXPECT_TRUE(form.Button1->isEnabled());
    const QStringList all{Path("a.m"), Path("b.m"), Path("blob.m"), Path("sub/c.m"), Path("sub/deep/d.m")};
    // If the search was cancelled before any row was added the loop checks nothing; any row
    // present must be an unshortened full path.
    for (const QString &caption : Captions())
        EXPECT_TRUE(all.contains(caption)) << "a cancelled search keeps whole paths: " << caption.toStdString();
}

TEST_F(SearcherFormTest, NothingIsSearchedWithoutAPatternOrAText)
{
    SearchFor(QStringLiteral("*.m"), 0);
    const QStringList before = Captions();
    // A blank pattern, or a blank text while the text checkbox is ticked, starts no search, keeps
    // the old rows and shows no message.
    for (const auto &[pattern, text] : {std::pair{"  ", ""}, std::pair{"*.txt", " "}}) {
        form.SearchForCombo->setEditText(QString::fromLatin1(pattern));
        form.findtextCheck->setChecked(true);
        form.FindTextCombo->setEditText(QString::fromLatin1(text));
        form.Button1->click();
        EXPECT_FALSE(form.Search()->IsRunning()) << pattern;
        EXPECT_EQ(Captions(), before) << pattern;
    }
    EXPECT_TRUE(dialogs.Log.empty());
}

TEST_F(SearcherFormTest, OctaveSearchPathsNeedAListedPathAndReportMissingFolders)
{
    SearchFor(QStringLiteral("*.m"), 0);
    // The search-path scope reads its folders from this function; here sub and sub/deep appear
    // twice each and "gone" does not exist.
    form.SearchPathRows = [this] {
        return QStringList{Path("sub"), Path("sub/deep"), Path("gone"), Path("sub/deep"), Path("sub")};
    };
    // Each listed folder is searched without its subfolders and duplicates are not merged: sub
    // gives c.m twice and sub/deep gives d.m twice, so 4 rows, 4 folders read and 4 files.
    SearchFor(QStringLiteral("*.m"), 2);
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Error"));
    // The missing folder is reported once under rsFoldersNotRead, one path per line after it.
    EXPECT_EQ(dialogs.Log[0].Text, rsFoldersNotRead + u'\n' + Path("gone"));
    EXPECT_EQ(Captions(), (QStringList{".../sub/c.m", ".../sub/c.m", ".../sub/deep/d.m", ".../sub/deep/d.m"}));
    EXPECT_EQ(Status(), rsSearchDone.arg(4).arg(4).arg(4));

    form.SearchPathRows = [this] { return QStringList{Path("sub"), Path("sub/deep")}; };
    dialogs.Log.clear();
    // With only existing folders listed, the form shows rsUpdateOctavePaths and the four rows of
    // the last search remain.
    SearchFor(QStringLiteral("*.m"), 2);
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Text, rsUpdateOctavePaths);
    EXPECT_EQ(Captions().size(), 4) << "the rows stay";
}

// A new search clears the last one's rows and "found" status at once: the
// message about missing search-path folders already sees them gone.
TEST_F(SearcherFormTest, ANewSearchClearsTheLastFoundStatusAtOnce)
{
    // Calls Seen before answering, so the test captures the form's state at the moment the message
    // appears.
    struct SeeingDialogs : ScriptedDialogs {
        std::function<void()> Seen;
        TModalResult MessageDlg(const QString &caption, const QString &text, TMsgDlgType type,
                                TMsgDlgButtons buttons) override
        {
            if (Seen)
                Seen();
            return ScriptedDialogs::MessageDlg(caption, text, type, buttons);
        }
    };
    SearchFor(QStringLiteral("*.m"), 0);
    ASSERT_TRUE(Status().contains(QStringLiteral("files found"))) << Status().toStdString();
    SeeingDialogs seeing;
    // The starting values differ from the expected ones, so a message that never appears fails
    // both checks.
    QString statusSeen = QStringLiteral("not asked");
    int rowsSeen = -1;
    seeing.Seen = [&] {
        statusSeen = Status();
        rowsSeen = form.resultslist->topLevelItemCount();
    };
    form.SearchPathRows = [this] {
        // Three missing folders still give the captured status and row count of a single message.
        return QStringList{Path("sub"), Path("sub/deep"), Path("gone"), Path("gone/1"), Path("gone/2")};
    };
    SearchFor(QStringLiteral("*.m"), 2);
    EXPECT_EQ(statusSeen, QString());
    EXPECT_EQ(rowsSeen, 0);
    // sub and sub/deep are each listed once here, so each file appears once.
    EXPECT_EQ(Captions(), (QStringList{".../sub/c.m", ".../sub/deep/d.m"}));
}

TEST_F(SearcherFormTest, CustomFoldersAreChosenOnceAndSearchedWithTheirSubfolders)
{
    SearchFor(QStringLiteral("*.m"), 0);
    const QStringList before = Captions();
    // Cancelled: "Custom ..." stays and a search leaves the rows.
    form.SearchInCombo->setCurrentIndex(3);
    form.SearchInComboChange(3);
    EXPECT_EQ(form.SearchInCombo->currentIndex(), 3);
    SearchFor(QStringLiteral("*.m"), 3);
    EXPECT_EQ(Captions(), before);

    // The same folder is chosen twice; the second choice adds no new entry, leaving the four fixed
    // entries plus one folder.
    for (int time = 0; time < 2; ++time) {
        dialogs.Inputs.push_back(Path("sub"));
        form.SearchInCombo->setCurrentIndex(3);
        form.SearchInComboChange(3);
    }
    EXPECT_EQ(form.SearchInCombo->count(), 5) << "a folder is listed once";
    EXPECT_EQ(form.SearchInCombo->currentText(), Path("sub"));
    // The added folder at index 4 is searched with its subfolders, giving c.m and d.m.
    SearchFor(QStringLiteral("*.m"), 4);
    EXPECT_EQ(Captions(), (QStringList{".../sub/c.m", ".../sub/deep/d.m"}));
}

TEST_F(SearcherFormTest, SearchedPatternsAndTextsMoveToTheTopOfTheirLists)
{
    // Three searches with "*.m", "*.txt", "*.m" leave "*.m" on top and list it once; the text "x"
    // used three times is kept once.
    for (const char *pattern : {"*.m", "*.txt", "*.m"})
        SearchFor(QString::fromLatin1(pattern), 0, QStringLiteral("x"));
    QStringList patterns;
    for (int item = 0; item < form.SearchForCombo->count(); ++item)
        patterns << form.SearchForCombo->itemText(item);
    EXPECT_EQ(patterns, (QStringList{"*.m", "*.txt"}));
    EXPECT_EQ(form.FindTextCombo->count(), 1);

    // Unchecking ToggleBox1 removes both combos' completers and checking it gives FindTextCombo
    // one again.
    form.ToggleBox1->setChecked(false);
    EXPECT_EQ(form.SearchForCombo->completer(), nullptr);
    EXPECT_EQ(form.FindTextCombo->completer(), nullptr);
    form.ToggleBox1->setChecked(true);
    EXPECT_NE(form.FindTextCombo->completer(), nullptr);

    form.findtextCheck->setChecked(false);
    EXPECT_FALSE(form.FindTextCombo->isEnabled());
    form.findtextCheck->setChecked(true);
    EXPECT_TRUE(form.FindTextCombo->isEnabled());
}

} // namespace
