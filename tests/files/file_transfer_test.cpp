// Copy, cut and delete on real temporary trees: free copy names, folder
// trees with time stamps, links copied and deleted as links, pipes and
// sockets left out by name, and the refusals and failures that a paste
// gathers into one message.
#include "FileTreeSupport.h"

#include "files/FileTransfer.h"
#include "platform/FileLinks.h"
#include "support/SpecialFiles.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QLocalServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder; Path and Tree resolve names relative to it, and Tree
// with no argument lists the whole folder.
class FileTransferTest : public ::testing::Test {
protected:
    // Without a valid temporary folder every path below would point nowhere, so the test stops at
    // once.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString &relative) const { return dir.path() + u'/' + relative; }
    QStringList Tree(const QString &relative = QString()) const
    {
        return ListTree(relative.isEmpty() ? dir.path() : Path(relative));
    }
    QTemporaryDir dir;
    TTransferReport report;
    // Refers to the report's own member, so the report = {} further down clears the failures too
    // while this name still reaches them.
    QString &failures = report.Failures;
};

TEST_F(FileTransferTest, UniqueCopyNames)
{
    MakeTree(dir.path(), {"a.txt", "a_copy.txt", "noext", "data/", "data_copy/", "data_copy (1)/", "arch.tar.gz"});
    // "data" and "data/" both give data_copy (2) because data_copy and data_copy (1) are taken and
    // a trailing slash is ignored; a clash adds _copy before the last extension only, so
    // arch.tar.gz becomes arch.tar_copy.gz, and a further clash numbers it, as a_copy.txt being
    // taken turns a.txt into a_copy (1).txt. A free name comes back unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"free.txt", "free.txt"},
        {"a.txt", "a_copy (1).txt"},
        {"noext", "noext_copy"},
        {"data", "data_copy (2)"},
        {"data/", "data_copy (2)"},
        {"arch.tar.gz", "arch.tar_copy.gz"},
    };
    for (const auto &[target, expected] : cases)
        EXPECT_EQ(UniqueCopyName(Path(QString::fromLatin1(target))), Path(QString::fromLatin1(expected))) << target;
}

TEST_F(FileTransferTest, CopiesIntoTheOwnFolderUnderFreeNames)
{
    MakeTree(dir.path(), {"a.txt"});
    // Pasting into the file's own folder clashes every time, so the three pastes take a_copy,
    // a_copy (1) and a_copy (2) in turn.
    for (int paste = 0; paste < 3; ++paste)
        ASSERT_TRUE(CopyFileList({Path("a.txt")}, dir.path(), report)) << failures.toStdString();
    EXPECT_EQ(Tree(), (QStringList{"a.txt", "a_copy (1).txt", "a_copy (2).txt", "a_copy.txt"}));
    EXPECT_EQ(failures, QString());
}

TEST_F(FileTransferTest, CutMovesAndTakesAFreeNameOnAClash)
{
    MakeTree(dir.path(), {"from/a.txt", "from/tree/x.m", "from/tree/empty/", "to/a.txt"});
    // to/a.txt already exists, so the moved a.txt must take the name a_copy.txt; the content check
    // below tells that it is the file from from/, not the one already there.
    ASSERT_TRUE(MoveFileList({Path("from/a.txt"), Path("from/tree")}, Path("to"), report)) << failures.toStdString();
    EXPECT_EQ(Tree("from"), QStringList());
    EXPECT_EQ(Tree("to"), (QStringList{"a.txt", "a_copy.txt", "tree/", "tree/empty/", "tree/x.m"}));
    EXPECT_EQ(ReadBytes(Path("to/a_copy.txt")), QByteArray("from/a.txt"));

    MakeTree(dir.path(), {"own/b.txt"});
    // Source and target name clash here, and the test expects the original to be gone once its
    // copy exists.
    ASSERT_TRUE(MoveFileList({Path("own/b.txt")}, Path("own"), report));
    EXPECT_EQ(Tree("own"), QStringList{"b_copy.txt"}) << "a cut into its own folder keeps only the copy";
}

TEST_F(FileTransferTest, FolderCopyKeepsTimeStampsAndEmptyFolders)
{
    MakeTree(dir.path(), {"src/.hidden", "src/deep/er/f.txt", "src/void/"});
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1'500'000'000);
    for (const char *entry : {"src/.hidden", "src/deep/er/f.txt"}) {
        QFile file(Path(QString::fromLatin1(entry)));
        // QFile::setFileTime works only on an open file, hence the open before it.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QStringList skipped;
    ASSERT_TRUE(CopyFolder(Path("src"), Path("dst"), skipped));
    EXPECT_EQ(skipped, QStringList());
    // Comparing the whole trees checks that the hidden file and the empty folder void came along
    // as well.
    EXPECT_EQ(Tree("dst"), Tree("src"));
    EXPECT_EQ(QFileInfo(Path("dst/deep/er/f.txt")).lastModified(), old);
    EXPECT_EQ(QFileInfo(Path("dst/.hidden")).lastModified(), old);
    // Folder times are compared with the source rather than a fixed value, because making the tree
    // set them.
    EXPECT_EQ(QFileInfo(Path("dst/deep")).lastModified(), QFileInfo(Path("src/deep")).lastModified());
}

TEST_F(FileTransferTest, LinksAreCopiedAndDeletedAsLinks)
{
    MakeTree(dir.path(), {"tree/sub/f.txt", "outside/keep.txt"});
    // loop points back at tree itself, so a copy that followed links would never end; out points
    // outside the copied tree.
    ASSERT_TRUE(QFile::link(Path("tree"), Path("tree/sub/loop")));
    ASSERT_TRUE(QFile::link(Path("outside"), Path("tree/out")));
    ASSERT_TRUE(CopyFileList({Path("tree")}, Path("copies"), report)) << failures.toStdString();
    // Both links appear as single entries, with nothing from outside listed below out.
    EXPECT_EQ(Tree("copies"), (QStringList{"tree/", "tree/out", "tree/sub/", "tree/sub/f.txt", "tree/sub/loop"}));
    EXPECT_TRUE(QFileInfo(Path("copies/tree/sub/loop")).isSymLink());

    EXPECT_TRUE(DeleteEntry(Path("tree/out")));
    EXPECT_TRUE(QFileInfo::exists(Path("outside/keep.txt"))) << "deleting a link leaves its target";
    ASSERT_TRUE(QFile::link(Path("outside"), Path("tree/out")));
    // The link is made again because the previous step deleted it; deleting tree must remove out
    // without descending into outside.
    EXPECT_TRUE(DeleteEntry(Path("tree")));
    EXPECT_FALSE(QFileInfo::exists(Path("tree")));
    EXPECT_EQ(Tree("outside"), QStringList{"keep.txt"}) << "a link inside a deleted folder is not followed";
}

TEST_F(FileTransferTest, ASelectedLinkIsPastedAsALinkNeverAsWhatItPointsTo)
{
    MakeTree(dir.path(), {"outside/secret.txt", "sel/", "to/", "moved/"});
    // An absolute file link, a relative one, a folder link and a dangling one; each must come
    // through a copy and a move as a link with the same target text.
    const std::pair<const char *, QString> links[] = {
        {"sel/shadowlink", Path("outside/secret.txt")},
        {"sel/relative", QStringLiteral("../outside/secret.txt")},
        {"sel/folderlink", Path("outside")},
        {"sel/dangling", Path("nowhere")},
    };
    QStringList selected;
    for (const auto &[name, target] : links) {
        ASSERT_TRUE(QFile::link(target, Path(QString::fromLatin1(name)))) << name;
        selected << Path(QString::fromLatin1(name));
    }
    const auto pastedAsLinks = [&](const QString &folder) {
        for (const auto &[name, target] : links) {
            const QString pasted = folder + u'/' + QFileInfo(QString::fromLatin1(name)).fileName();
            // Comparing the read link text with the target as written shows that a relative link
            // stays relative rather than being resolved.
            EXPECT_EQ(ReadSymbolicLink(pasted), std::optional<QString>(target)) << pasted.toStdString();
        }
    };
    ASSERT_TRUE(CopyFileList(selected, Path("to"), report)) << failures.toStdString();
    pastedAsLinks(Path("to"));
    // The same selection is moved after being copied, so the links are still in sel at this point.
    ASSERT_TRUE(MoveFileList(selected, Path("moved"), report)) << failures.toStdString();
    pastedAsLinks(Path("moved"));
    EXPECT_EQ(Tree("sel"), QStringList());
    EXPECT_EQ(Tree("outside"), QStringList{"secret.txt"}) << "moving links leaves what they point to";
    EXPECT_EQ(ReadBytes(Path("outside/secret.txt")), QByteArray("outside/secret.txt"));
}

TEST_F(FileTransferTest, FolderIntoItselfIsRefusedAndNothingIsLost)
{
    MakeTree(dir.path(), {"data/a.txt", "data/sub/"});
    // Both operations and both targets, the folder itself and a folder inside it, must be refused
    // with the one message and leave data as it was.
    for (const bool move : {false, true}) {
        for (const char *into : {"data", "data/sub"}) {
            // The report gathers messages across calls, so each round starts from an empty text.
            failures.clear();
            const bool ok = move ? MoveFileList({Path("data")}, Path(QString::fromLatin1(into)), report)
                                 : CopyFileList({Path("data")}, Path(QString::fromLatin1(into)), report);
            EXPECT_FALSE(ok) << into;
            EXPECT_EQ(failures, Path("data") + QStringLiteral(" cannot be pasted into itself.\n"));
            EXPECT_EQ(Tree("data"), (QStringList{"a.txt", "sub/"}));
        }
    }
}

TEST_F(FileTransferTest, FailuresAreGatheredAndACutKeepsWhatWasNotCopied)
{
    // A name one "_copy" short of the longest a file system takes: its copy
    // beside a namesake cannot be made, whatever the user's rights.
    const QString longName = QString(251, u't');
    MakeTree(dir.path(), {"src/a.txt", "src/" + longName + "/b.txt", "to/" + longName + "/"});
    const QString tree = Path("src/" + longName);

    // a.txt moves, the long-named folder fails because its copy beside the namesake in to needs
    // the _copy suffix, and gone.txt does not exist; the messages follow list order and the result
    // is false because entries failed.
    EXPECT_FALSE(MoveFileList({Path("src/a.txt"), tree, Path("src/gone.txt")}, Path("to"), report));
    EXPECT_EQ(failures, tree + " cannot be copied.\n" + Path("src/gone.txt") + " is not found on disk.\n");
    EXPECT_EQ(Tree("src"), (QStringList{longName + "/", longName + "/b.txt"}))
        << "the folder whose copy failed stays whole";
    EXPECT_TRUE(QFileInfo::exists(Path("to/a.txt")));

    failures.clear();
    // Without a trailing slash MakeTree makes blocked a file, so the paste has no folder to go
    // into.
    MakeTree(dir.path(), {"blocked"});
    EXPECT_FALSE(CopyFileList({Path("to/a.txt")}, Path("blocked"), report)) << "a file where the folder should be";
    EXPECT_EQ(failures, Path("to/a.txt") + " cannot be copied.\n");
}

TEST_F(FileTransferTest, PipesAndSocketsAreLeftOutByNameAndNeverOpened)
{
    MakeTree(dir.path(), {"src/a.txt", "src/tree/b.txt", "src/tree/.hid/c.txt", "to/", "moved/"});
    const QString selected = Path("src/pipe");
    const QString inner = Path("src/tree/.hid/pipe");
    // One pipe is selected directly and one lies in a hidden folder inside a selected tree, with a
    // socket beside them.
    ASSERT_TRUE(MakeNamedPipe(selected) && MakeNamedPipe(inner));
    QLocalServer socket;
    ASSERT_TRUE(socket.listen(Path("src/tree/socket")));
    const QStringList expected{selected, inner, Path("src/tree/socket")};  // sorted
    const QStringList list{Path("src/a.txt"), selected, Path("src/tree")};

    {
        // The guard watches both pipes while the paste runs; Finished is expected true only when
        // no pipe was opened.
        TPipeGuard guard({selected, inner});
        EXPECT_TRUE(CopyFileList(list, Path("to"), report)) << failures.toStdString();
        ASSERT_TRUE(guard.Finished()) << "a pipe was opened";
    }
    // The order in which left-out entries are found is not fixed, so the list is sorted before
    // comparing.
    report.Skipped.sort();
    EXPECT_EQ(report.Skipped, expected);
    EXPECT_EQ(Tree("to"), (QStringList{"a.txt", "tree/", "tree/.hid/", "tree/.hid/c.txt", "tree/b.txt"}));

    // The second paste starts from an empty report so that Skipped holds only its own entries.
    report = {};
    {
        TPipeGuard guard({selected, inner});
        EXPECT_TRUE(MoveFileList(list, Path("moved"), report)) << failures.toStdString();
        ASSERT_TRUE(guard.Finished()) << "a pipe was opened";
    }
    report.Skipped.sort();
    EXPECT_EQ(report.Skipped, expected);
    EXPECT_EQ(Tree("moved"), Tree("to"));
    // A cut removes only what it moved: the pipe stays in src, and tree with .hid stays because
    // entries in them were left out.
    EXPECT_EQ(Tree("src"), (QStringList{"pipe", "tree/", "tree/.hid/", "tree/.hid/c.txt", "tree/.hid/pipe",
                                        "tree/b.txt", "tree/socket"}))
        << "what was left out stays, and the folder it lies in with it";
}

TEST_F(FileTransferTest, AReadOnlyTargetRefusesTheCopy)
{
    MakeTree(dir.path(), {"a.txt", "ro/"});
    // Takes away the owner's write right; the probe then tells whether this user can still create
    // files there.
    QFile::setPermissions(Path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool writable = QFile(Path("ro/probe")).open(QIODevice::WriteOnly);
    QFile::remove(Path("ro/probe"));
    if (!writable) {
        EXPECT_FALSE(CopyFileList({Path("a.txt")}, Path("ro"), report));
        EXPECT_EQ(failures, Path("a.txt") + " cannot be copied.\n");
        EXPECT_EQ(Tree("ro"), QStringList());
    }
    // Write access is given back before any skip so the temporary folder can be removed
    // afterwards; GTEST_SKIP ends the test, so it comes last.
    QFile::setPermissions(Path("ro"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (writable)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
}

} // namespace
