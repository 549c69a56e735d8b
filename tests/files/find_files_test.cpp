// The find-files search without a window: masks, the text test with and
// without case, binary files left out, subfolders, the status texts, cancel
// at the next check, and the same search on its worker thread.
#include "FileTreeSupport.h"

#include "files/FindFilesStrings.h"
#include "files/TFileSearch.h"
#include "files/TFileSearchEngine.h"
#include "support/TestFiles.h"

#include <QSignalSpy>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs TFileSearchEngine directly on a temporary folder and checks what it reports, with no window
// involved. Search gives a TFileSearchObserver two callbacks, Status and Found, that append into
// one TRun, so each test sees the found files, the status texts and the returned
// TFileSearchOutcome together. InRoot builds a request limited to the temporary root. Tests turn
// on WithSubfolders and ReportProgress themselves. Relative strips the root so that expectations
// do not depend on where the temporary folder was made. The fixture stops in SetUp if that folder
// could not be created.
class FindFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The trailing separator keeps startsWith in Relative from matching a sibling folder whose
    // name only starts like the root. It also lets mid(Root().size()) drop the separator along
    // with the root.
    QString Root() const { return dir.path() + u'/'; }
    QString Path(const QString &relative) const { return Root() + relative; }

    // The found files as paths below the root, in the order found.
    QStringList Relative(const QStringList &paths) const
    {
        QStringList relative;
        for (const QString &path : paths)
            relative << (path.startsWith(Root()) ? path.mid(Root().size()) : QStringLiteral("outside: ") + path);
        return relative;
    }

    struct TRun {
        TFileSearchOutcome Outcome;
        QStringList Found;
        QStringList Statuses;
    };
    // Each call makes its own engine and observer. The callbacks capture run by reference, which
    // only works because Run returns after the search has ended and before run goes out of scope.
    TRun Search(TFileSearchRequest request)
    {
        TRun run;
        TFileSearchEngine engine;
        TFileSearchObserver observer;
        observer.Status = [&run](const QString &status) { run.Statuses << status; };
        observer.Found = [&run](const QStringList &paths) { run.Found << paths; };
        run.Outcome = engine.Run(request, observer);
        return run;
    }
    // matchCase defaults to true, so a text search is case-sensitive unless a case passes false.
    // Without text the search goes by name alone: the mask test finds files whatever their
    // content.
    TFileSearchRequest InRoot(const QString &pattern, const QString &text = QString(), bool matchCase = true) const
    {
        TFileSearchRequest request;
        request.Folders = {dir.path()};
        request.Pattern = pattern;
        request.FindText = text;
        request.MatchCase = matchCase;
        return request;
    }

    QTemporaryDir dir;
};

TEST_F(FindFilesTest, MasksMatchFileNamesOfTheFolderOnly)
{
    // The folder "dir.m" and "sub/e.m" both match "*.m", but neither is found. Only files directly
    // in the root pass the mask. ".hidden.m" is found, so hidden files count. "D.M" is missed by
    // "*.m", so masks are case-sensitive.
    MakeTree(dir.path(), {"a.m", "b.m", ".hidden.m", "D.M", "c.txt", "data1.txt", "data12.txt", "dir.m/",
                          "sub/e.m"});
    const struct {
        const char *Pattern;
        QStringList Expected;
    } cases[] = {
        {"*.m", {".hidden.m", "a.m", "b.m"}},
        {"*.M", {"D.M"}},
        {"data?.txt", {"data1.txt"}},
        {"*.txt", {"c.txt", "data1.txt", "data12.txt"}},
        {"*", {".hidden.m", "D.M", "a.m", "b.m", "c.txt", "data1.txt", "data12.txt"}},
        {"nothing*", {}},
    };
    for (const auto &c : cases) {
        const TRun run = Search(InRoot(QString::fromLatin1(c.Pattern)));
        QStringList found = Relative(run.Found);
        found.sort();
        EXPECT_EQ(found, c.Expected) << c.Pattern;
        // With subfolders off, exactly one folder is searched. In a name-only search FilesSearched
        // equals the matches, so a file counts as searched only after it passes the mask.
        EXPECT_EQ(run.Outcome.FoldersSearched, 1) << c.Pattern;
        EXPECT_EQ(run.Outcome.FilesSearched, c.Expected.size()) << c.Pattern;
        EXPECT_EQ(run.Outcome.FilesFound, c.Expected.size()) << c.Pattern;
        EXPECT_FALSE(run.Outcome.Cancelled);
        EXPECT_TRUE(run.Statuses.isEmpty()) << "the plain folder scope shows no progress";
    }
}

TEST_F(FindFilesTest, TextIsSoughtWithOrWithoutCaseInTextFilesOnly)
{
    // 100-byte lines repeated 3100 times give 310000 bytes. Writing six bytes at 262144 - 3 puts
    // "needle" on offsets 262141 to 262146. That is three bytes on each side of 256 KiB. Within a
    // line these are columns 41 to 46, clear of the newline at column 99.
    QByteArray big = QByteArray(99, 'x').append('\n').repeated(3100);
    big.replace(256 * 1024 - 3, 6, "needle");  // across the first read's end, within a line
    // With WriteBom the UTF-16 file starts with a byte order mark. The case that finds "World" in
    // wide.txt shows that the text test compares decoded text, not raw bytes.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
    WriteFile(dir, QStringLiteral("plain.txt"), "first line\nHello World\nlast\n");
    WriteFile(dir, QStringLiteral("umlaut.txt"), "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln\n");
    WriteFile(dir, QStringLiteral("lines.txt"), "Hello\nWorld\n");
    WriteFile(dir, QStringLiteral("big.txt"), big);
    WriteFile(dir, QStringLiteral("wide.txt"), QByteArray(utf16(QStringLiteral("Hello World\n"))));
    // The explicit length of 20 keeps the NUL and the bytes after it: 11 + 1 + 1 + 1 + 6. The file
    // holds "Hello World" yet is never found.
    WriteFile(dir, QStringLiteral("binary.txt"), QByteArray("Hello World\0\x01\x02 World", 20));
    const struct {
        const char *Text;
        bool MatchCase;
        QStringList Expected;
    } cases[] = {
        {"World", true, {"plain.txt", "lines.txt", "wide.txt"}},
        {"world", true, {}},
        {"world", false, {"plain.txt", "lines.txt", "wide.txt"}},
        {"hello world", false, {"plain.txt", "wide.txt"}},
        {"o\nW", false, {}},
        {"needle", true, {"big.txt"}},
        {"NEEDLE", false, {"big.txt"}},
        {"K\xC3\xB6ln", true, {"umlaut.txt"}},
        {"gr\xC3\xBC\xC3\x9F" "e", true, {}},
        {"GR\xC3\x9C\xC3\x9F" "E AUS", false, {"umlaut.txt"}},
    };
    // "o\nW" finds nothing although lines.txt holds "Hello\nWorld", so the text is tested one line
    // at a time. The case-insensitive cases with non-ASCII letters find umlaut.txt, so case is
    // ignored beyond ASCII. The case-sensitive one that differs only in its first letter finds
    // nothing.
    for (const auto &c : cases) {
        const TRun run = Search(InRoot(QStringLiteral("*.txt"), QString::fromUtf8(c.Text), c.MatchCase));
        QStringList found = Relative(run.Found);
        QStringList expected = c.Expected;
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected) << c.Text << " match case " << c.MatchCase;
        // Six files match "*.txt", but every case reports five searched. The binary file is set
        // aside before it is counted.
        EXPECT_EQ(run.Outcome.FilesSearched, 5) << "the binary file is no text file";
    }
}

TEST_F(FindFilesTest, SubfoldersAreSearchedAtEveryDepthWithTheFolderItself)
{
    // The folder "empty/" holds no match but still counts. The 6 folders searched are root, a,
    // a/deep, a/deep/er, b and empty.
    MakeTree(dir.path(), {"top.m", "a/one.m", "a/deep/er/two.m", "b/three.m", "b/note.txt", "empty/"});
    QTemporaryDir outside;
    MakeTree(outside.path(), {"elsewhere.m"});
    // The link points at a folder outside the tree that holds a matching file. The ASSERT makes
    // sure the link exists, so that "not entered" is really tested.
    ASSERT_TRUE(QFile::link(outside.path(), Path(QStringLiteral("a/link"))));

    TFileSearchRequest request = InRoot(QStringLiteral("*.m"));
    request.WithSubfolders = true;
    request.ReportProgress = true;
    const TRun run = Search(request);
    QStringList found = Relative(run.Found);
    found.sort();
    EXPECT_EQ(found, (QStringList{"a/deep/er/two.m", "a/one.m", "b/three.m", "top.m"}))
        << "a link to a folder is not entered";
    EXPECT_EQ(run.Outcome.FoldersSearched, 6);
    EXPECT_EQ(run.Outcome.FilesSearched, 4);
    // Reported paths are absolute and name regular files, not links or folders.
    for (const QString &path : run.Found)
        EXPECT_TRUE(QFileInfo(path).isAbsolute() && QFileInfo(path).isFile()) << path.toStdString();
    // Five subfolders are collected below the root. In the files-located status, the second
    // argument is the count of files so far, here 4 at the end.
    EXPECT_TRUE(run.Statuses.contains(rsDirectoriesFound.arg(5)));
    EXPECT_TRUE(run.Statuses.contains(rsFilesLocated.arg(0).arg(4)));
}

TEST_F(FindFilesTest, ProgressNamesEachFileOfATextSearch)
{
    MakeTree(dir.path(), {"x/a.m", "x/b.m"});
    // The text sought is "b.m". According to the message below, MakeTree writes each file's path
    // as its content, so only x/b.m holds it.
    TFileSearchRequest request = InRoot(QStringLiteral("*.m"), QStringLiteral("b.m"));
    request.WithSubfolders = true;
    request.ReportProgress = true;
    const TRun run = Search(request);
    EXPECT_EQ(Relative(run.Found), QStringList{"x/b.m"}) << "each test file holds its own path as text";
    // The order is: one folder collected, then files located at 0 and then at 2, then one
    // searching status per file. Each searching status carries the file's position (1 or 2), the
    // total of 2 and its full path.
    const QStringList expected{rsDirectoriesFound.arg(1), rsFilesLocated.arg(0).arg(0),
                               rsFilesLocated.arg(0).arg(2), rsSearchingFile.arg(1).arg(2).arg(Path("x/a.m")),
                               rsSearchingFile.arg(1 + 1).arg(2).arg(Path("x/b.m"))};
    EXPECT_EQ(run.Statuses, expected);
}

TEST_F(FindFilesTest, CancelStopsAtTheNextCheckAndKeepsWhatWasFound)
{
    QStringList tree;
    for (int i = 0; i < 10; ++i)
        tree << QStringLiteral("f%1.txt").arg(i);
    MakeTree(dir.path(), tree);
    // The three subfolders do not count in the first run, which has subfolders off. They give the
    // second run something to collect.
    MakeTree(dir.path(), {"s1/x.txt", "s2/y.txt", "s3/z.txt"});

    // Cancelled when the first file is found: no other file is read.
    TFileSearchEngine engine;
    QStringList found;
    TFileSearchObserver observer;
    observer.Found = [&](const QStringList &paths) {
        found << paths;
        // Cancelling from inside Found takes effect before the next file is read, so FilesFound
        // stays at 1 and the run reports Cancelled.
        engine.Cancel();
    };
    const TFileSearchOutcome outcome = engine.Run(InRoot(QStringLiteral("*.txt"), QStringLiteral(".txt")), observer);
    EXPECT_TRUE(outcome.Cancelled);
    EXPECT_EQ(Relative(found), QStringList{"f0.txt"});
    EXPECT_EQ(outcome.FilesFound, 1);

    // Cancelled while the subfolders are collected: no folder is searched.
    TFileSearchEngine collecting;
    TFileSearchRequest request = InRoot(QStringLiteral("*.txt"));
    request.WithSubfolders = true;
    QStringList statuses;
    // The observer is reused. Found no longer cancels anything, and Status now cancels the second
    // engine. This run does not set ReportProgress, yet collecting subfolders still reports a
    // status.
    observer.Found = [&](const QStringList &paths) { found << paths; };
    observer.Status = [&](const QString &status) {
        statuses << status;
        collecting.Cancel();
    };
    found.clear();
    const TFileSearchOutcome early = collecting.Run(request, observer);
    EXPECT_TRUE(early.Cancelled);
    // Only the first folder-count status arrives, at 1. The cancel made from it stops collection
    // before s2 and s3 are counted and before any folder is searched.
    EXPECT_EQ(statuses, QStringList{rsDirectoriesFound.arg(1)});
    EXPECT_TRUE(found.isEmpty());
    EXPECT_EQ(early.FoldersSearched, 0);
}

TEST_F(FindFilesTest, TheThreadedSearchReportsEveryFileBeforeItEnds)
{
    QStringList tree;
    // i % 7 spreads the 200 files over the folders d0 to d6. The synchronous run of the same
    // request, direct, is the reference for the threaded one.
    for (int i = 0; i < 200; ++i)
        tree << QStringLiteral("d%1/f%2.m").arg(i % 7).arg(i);
    MakeTree(dir.path(), tree);
    TFileSearchRequest request = InRoot(QStringLiteral("*.m"), QStringLiteral("f1"));
    request.WithSubfolders = true;
    request.ReportProgress = true;
    const TRun direct = Search(request);

    TFileSearch search;
    QStringList found;
    QObject::connect(&search, &TFileSearch::FilesFound, [&found](const QStringList &paths) { found << paths; });
    QSignalSpy statuses(&search, &TFileSearch::StatusChanged);
    QSignalSpy finished(&search, &TFileSearch::Finished);
    search.Start(request);
    EXPECT_TRUE(search.IsRunning());
    // QSignalSpy::wait runs an event loop until Finished arrives or 30 seconds pass.
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_FALSE(search.IsRunning());
    // Finished carries the outcome as its first argument, which value<> takes back out of the
    // QVariant.
    const auto outcome = finished.at(0).at(0).value<TFileSearchOutcome>();
    EXPECT_FALSE(outcome.Cancelled);
    EXPECT_EQ(outcome.FilesFound, direct.Outcome.FilesFound);
    EXPECT_EQ(outcome.FilesSearched, 200);
    // The lists must match in order, not only in content, so the worker reports files in the same
    // order as the direct run.
    EXPECT_EQ(found, direct.Found);
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.last().at(0).toString(), direct.Statuses.last()) << "the last status is shown last";

    // Cancelled before its end was reported: it ends as cancelled, with a
    // part of the files at most.
    found.clear();
    // Cancel right after Start. The second Finished is entry 1 of the spy, and any files reported
    // before it must come from the full result.
    search.Start(request);
    search.Cancel();
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_TRUE(finished.at(1).at(0).value<TFileSearchOutcome>().Cancelled);
    for (const QString &path : std::as_const(found))
        EXPECT_TRUE(direct.Found.contains(path)) << path.toStdString();
    EXPECT_FALSE(search.IsRunning());
}

} // namespace
