// The folder browser's rows: size texts, the refill decision behind each
// dump, the column sorts and the folder one step back.
#include "FileTreeSupport.h"

#include "files/FolderTree.h"
#include "files/TFolderListing.h"
#include "platform/FileTimes.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the model behind the folder browser's rows, TFolderListing, on real temporary folders,
// along with the free helpers for size texts and folder trees. A listing is filled by Refill and
// then read through Rows and PathOf. NeedsRefill decides, before a new dump of a folder, whether
// the rows must be rebuilt. It compares the folder name and, when asked to, the folder's entries.
// SortByColumn reorders the rows and reverses them when the same column is chosen again. Names
// turns the current rows into their names in display order so tests can compare them.
QStringList Names(const TFolderListing &listing)
{
    QStringList names;
    for (const TFolderRow &row : listing.Rows())
        names << row.Name;
    return names;
}

TEST(FolderListing, SizeTextsInWholeUnits)
{
    // Units step at 1024 and round down: 1048575 bytes is 1023.999 kB and shows as "1023 kB". MB
    // is the largest unit, so 5368709120 bytes shows as "5120 MB".
    const std::pair<qint64, const char *> cases[] = {
        {0, "0 bytes"},     {1023, "1023 bytes"}, {1024, "1 kB"},          {1048575, "1023 kB"},
        {1048576, "1 MB"}, {2097152, "2 MB"},    {5368709120LL, "5120 MB"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(SizeText(bytes), QString::fromLatin1(text)) << bytes;
}

TEST(FolderListing, RowsShowEveryEntryWithSizeAndType)
{
    QTemporaryDir dir;
    MakeTree(dir.path(), {"b.m", ".hidden", "noext", "sub/", "A.txt"});
    TFolderListing listing;
    listing.Refill(dir.path());
    // The hidden entry is listed, and the folder "sub" is not grouped first; every entry takes its
    // place in name order.
    EXPECT_EQ(Names(listing), (QStringList{".hidden", "A.txt", "b.m", "noext", "sub"}));
    const TFolderRow &script = listing.Rows().at(2);
    EXPECT_EQ(script.SizeText, QStringLiteral("3 bytes"));
    EXPECT_EQ(script.Type, QStringLiteral(".m"));
    // Type is the extension with its dot. A name without one has an empty type, and a folder has
    // the type "Folder" and an empty size text.
    EXPECT_EQ(listing.Rows().at(3).Type, QString());
    EXPECT_EQ(listing.Rows().at(4).Type, QStringLiteral("Folder"));
    EXPECT_EQ(listing.Rows().at(4).SizeText, QString());
    // PathOf takes a row index in the current order and joins it to the folder filled.
    EXPECT_EQ(listing.PathOf(2), dir.path() + QStringLiteral("/b.m"));
}

TEST(FolderListing, RefillsOnlyForAnotherFolderOrChangedContent)
{
    QTemporaryDir dir;
    MakeTree(dir.path(), {"a.txt", "sub/"});
    const QString folder = dir.path();
    TFolderListing listing;
    // A listing that has never been filled always needs a refill.
    EXPECT_TRUE(listing.NeedsRefill(folder, true));
    listing.Refill(folder);

    EXPECT_FALSE(listing.NeedsRefill(folder, true));
    EXPECT_FALSE(listing.NeedsRefill(folder + u'/', true)) << "a trailing separator names the same folder";
    EXPECT_TRUE(listing.NeedsRefill(folder.toUpper(), true)) << "letter case makes another folder";
    // With false as the second argument the entries are not compared, and any dump refills.
    EXPECT_TRUE(listing.NeedsRefill(folder, false)) << "without the comparison every dump refills";

    MakeTree(folder, {"new.m"});
    EXPECT_TRUE(listing.NeedsRefill(folder, true)) << "a file created from outside";
    listing.Refill(folder);
    QFile::rename(folder + "/new.m", folder + "/renamed.m");
    // The rename keeps two entries, so the check compares names and not only their number.
    EXPECT_TRUE(listing.NeedsRefill(folder, true)) << "same count, other name";
    listing.Refill(folder);
    QFile::remove(folder + "/renamed.m");
    EXPECT_TRUE(listing.NeedsRefill(folder, true)) << "an entry removed";
}

TEST(FolderListing, AFolderChangedLongAfterItsListingIsStillSeen)
{
    QTemporaryDir dir;
    MakeTree(dir.path(), {"a.txt"});
    const QString folder = dir.path();
    ASSERT_TRUE(SetModificationTime(folder, QDateTime::currentDateTime().addDays(-1)));
    TFolderListing listing;
    listing.Refill(folder);
    EXPECT_FALSE(listing.NeedsRefill(folder, true));
    for (const char *name : {"b.txt", "c.txt"}) {
        MakeTree(folder, {QString::fromLatin1(name)});
        EXPECT_TRUE(listing.NeedsRefill(folder, true)) << name;
        listing.Refill(folder);
        // Moving the folder's time back a day after each refill means every later change happens
        // to a folder whose time lies in the past. The change must still be seen.
        ASSERT_TRUE(SetModificationTime(folder, QDateTime::currentDateTime().addDays(-1)));
    }
    ASSERT_TRUE(QFile::rename(folder + "/a.txt", folder + "/z.txt"));
    EXPECT_TRUE(listing.NeedsRefill(folder, true));
}

TEST(FolderListing, ColumnSorts)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    const std::pair<const char *, int> files[] = {{"b.txt", 1023}, {"a.m", 1024}, {"c.dat", 2097152}};
    for (const auto &[name, size] : files) {
        QFile file(folder + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // resize on the open file sets its length without writing content, giving sizes of 1023
        // bytes, 1 kB and 2 MB.
        file.resize(size);
    }
    TFolderListing listing;
    listing.Refill(folder);
    // Refill leaves the rows sorted by name, ascending. SortByColumn(0) is therefore a repeat of
    // the current column and reverses them.
    EXPECT_EQ(Names(listing), (QStringList{"a.m", "b.txt", "c.dat"}));
    listing.SortByColumn(0);
    EXPECT_EQ(Names(listing), (QStringList{"c.dat", "b.txt", "a.m"})) << "a second click reverses";
    // A new column starts ascending. Size sorts by bytes, so 1023 bytes comes before 1 kB.
    listing.SortByColumn(1);
    EXPECT_EQ(Names(listing), (QStringList{"b.txt", "a.m", "c.dat"})) << "1023 bytes, 1 kB, 2 MB ascending";
    listing.SortByColumn(1);
    EXPECT_EQ(Names(listing), (QStringList{"c.dat", "a.m", "b.txt"}));
    // Moving from a descending column to the type column starts ascending again: ".dat", ".m",
    // ".txt".
    listing.SortByColumn(2);
    EXPECT_EQ(Names(listing), (QStringList{"c.dat", "a.m", "b.txt"})) << "by type: .dat, .m, .txt";
}

TEST(FolderListing, PreviousFolderIsTheOneShownBefore)
{
    QTemporaryDir dir;
    MakeTree(dir.path(), {"A/", "B/"});
    TFolderListing listing;
    listing.Refill(dir.path() + "/A");
    // Before a second folder is filled, the previous folder is the first one filled.
    EXPECT_EQ(listing.PreviousFolder(), dir.path() + "/A") << "the first fill";
    listing.Refill(dir.path() + "/B");
    EXPECT_EQ(listing.PreviousFolder(), dir.path() + "/A");
    listing.Refill(dir.path() + "/B/");
    EXPECT_EQ(listing.PreviousFolder(), dir.path() + "/A") << "the same folder is no step";
}

TEST(FolderTree, CollectsEveryDepthWithoutFollowingLinksOrEnteringHiddenFolders)
{
    QTemporaryDir dir;
    MakeTree(dir.path(), {"top/a/b/c/", "top/x/", "top/file.txt", "top/.git/objects/", "top/x/.cache/"});
    // The link "a/loop" points back at "top" and makes a cycle. Following it would collect the
    // same folders again and again.
    ASSERT_TRUE(QFile::link(dir.path() + "/top", dir.path() + "/top/a/loop"));
    QStringList tree = CollectFolderTree(dir.path() + "/top");
    for (QString &folder : tree)
        folder = folder.mid(dir.path().size() + 5);
    tree.sort();
    // The result does not include "top" itself, the hidden folders ".git" and ".cache" with
    // everything below them, or the link.
    EXPECT_EQ(tree, (QStringList{"a", "a/b", "a/b/c", "x"}));
    // ListSubfolders gives names one level deep, and it does include the link.
    EXPECT_EQ(ListSubfolders(dir.path() + "/top/a"), (QStringList{"b", "loop"}));
    EXPECT_TRUE(IsSameOrBelow(dir.path() + "/top/a/b", dir.path() + "/top"));
    EXPECT_TRUE(IsSameOrBelow(dir.path() + "/top/a/loop", dir.path() + "/top")) << "a link into the tree";
    EXPECT_FALSE(IsSameOrBelow(dir.path() + "/top", dir.path() + "/top/a"));
    MakeTree(dir.path(), {"topper/"});
    // "topper" starts with the characters of "top" but is not below it, so the check goes by whole
    // path parts.
    EXPECT_FALSE(IsSameOrBelow(dir.path() + "/topper", dir.path() + "/top")) << "a name that only starts alike";
}

} // namespace
