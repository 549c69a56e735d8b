// The search for Octave executables over real temporary trees.
#include "dialogs/OctaveSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class OctaveSearchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString Path(const QString &relative) const { return dir.path() + u'/' + relative; }

    void Folder(const QString &relative) const { ASSERT_TRUE(QDir().mkpath(Path(relative))); }

    // Creates an empty file with owner read and write, plus execute only when asked, so executable
    // and plain files with the same names can be told apart.
    void File(const QString &relative, bool executable) const
    {
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        ASSERT_TRUE(file.setPermissions(permissions));
    }

    // Every folder scanned, in order, and every executable offered.
    void Walk(const QString &root, QStringList &folders, QStringList &found) const
    {
        // Runs the search one folder at a time until AtEnd. Each ScanNext adds that folder's
        // finds, and Current names the folder. The name is stored with the temporary root cut off,
        // for example "/a/". Searched must equal the number of rounds.
        TOctaveSearch search(root);
        while (!search.AtEnd()) {
            found << search.ScanNext();
            folders << search.Current().mid(dir.path().size());
        }
        EXPECT_EQ(search.Searched(), folders.size());
    }

    QTemporaryDir dir;
};

TEST(OctaveExecutableNameTest, OctavesNamesOnly)
{
    // Accepted names are "octave" or "octave-cli", optionally followed by "-" and a dotted number.
    // Other suffixes, changed case, extensions and the empty name are rejected.
    for (const char *name : {"octave", "octave-cli", "octave-7.3.0", "octave-cli-7.3.0", "octave-cli-10"})
        EXPECT_TRUE(IsOctaveExecutableName(QString::fromLatin1(name))) << name;
    for (const char *name : {"kelmora", "octave.m", "octave-gui", "myoctave", "octave-cli-", "octave-cli-7.x",
                             "Octave", "octave-cli.sh", ""})
        EXPECT_FALSE(IsOctaveExecutableName(QString::fromLatin1(name))) << name;
}

TEST_F(OctaveSearchTest, OffersExecutableFilesWithOctavesNamesOnly)
{
    Folder("usr/local/bin");
    Folder("opt/tools/octave-cli");  // a folder of that name is not offered
    File("usr/local/bin/octave-cli-7.3.0", true);
    File("usr/local/bin/octave", true);
    File("usr/local/bin/octave-cli", false);
    File("opt/tools/octave.txt", true);
    QStringList folders, found;
    Walk(dir.path(), folders, found);
    // The non-executable octave-cli and the executable octave.txt must both be left out.
    EXPECT_EQ(found, (QStringList{Path("usr/local/bin/octave"), Path("usr/local/bin/octave-cli-7.3.0")}));
}

TEST_F(OctaveSearchTest, FoldersNamingOctaveOrBinComeFirst)
{
    for (const char *folder : {"a", "b", "c/bin", "d/Octave"})
        Folder(QString::fromLatin1(folder));
    QStringList folders, found;
    Walk(dir.path(), folders, found);
    // Root, a, b, c, c/bin, d and d/Octave make 7 folders.
    ASSERT_EQ(folders.size(), 7);
    // A folder naming Octave or "bin" is scanned as soon as it is known,
    // before the plain folders already waiting.
    const auto at = [&folders](const char *folder) { return folders.indexOf(QString::fromLatin1(folder)); };
    EXPECT_EQ(at("/"), 0);
    EXPECT_EQ(at("/d/Octave/"), at("/d/") + 1);
    EXPECT_EQ(at("/c/bin/"), at("/c/") + 1);
}

TEST_F(OctaveSearchTest, LinkedFoldersAreNotEnteredAndNoFolderIsScannedTwice)
{
    Folder("top/inner");
    File("top/inner/octave-cli", true);
    // loop points back up to top, and shortcut points at inner from the root. If links are not
    // entered, only root, top and inner are scanned, each once.
    ASSERT_TRUE(QFile::link(Path("top"), Path("top/inner/loop")));
    ASSERT_TRUE(QFile::link(Path("top/inner"), Path("shortcut")));
    QStringList folders, found;
    Walk(dir.path(), folders, found);
    EXPECT_EQ(found, QStringList{Path("top/inner/octave-cli")});
    EXPECT_EQ(folders.size(), 3);
    EXPECT_EQ(folders.removeDuplicates(), 0);
}

TEST_F(OctaveSearchTest, ALinkToAnExecutableIsOffered)
{
    Folder("real");
    Folder("links");
    File("real/interpreter", true);
    // The link has an octave name but its target does not; the find is offered under the link's
    // own path.
    ASSERT_TRUE(QFile::link(Path("real/interpreter"), Path("links/octave-cli")));
    QStringList folders, found;
    Walk(dir.path(), folders, found);
    EXPECT_EQ(found, QStringList{Path("links/octave-cli")});
}

TEST_F(OctaveSearchTest, AnUnreadableOrMissingRootEndsAfterNothing)
{
    QStringList folders, found;
    // A missing root must be AtEnd at once, with no rounds and nothing found.
    Walk(Path("missing"), folders, found);
    EXPECT_TRUE(folders.isEmpty());
    EXPECT_TRUE(found.isEmpty());
}

}  // namespace
