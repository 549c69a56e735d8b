// File and text helpers.
#include "core/FileUtilities.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A name in a fresh temporary folder can't be opened until a file exists there; an empty file is
// enough for both CanOpenFile and FileIsUsable, while the folder's own path is refused.
TEST(FileUtilities, CanOpenFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("reply.txt");
    EXPECT_FALSE(CanOpenFile(name));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(CanOpenFile(name));
    EXPECT_TRUE(FileIsUsable(name));
    EXPECT_FALSE(CanOpenFile(dir.path()));  // a folder is no reply file
}

TEST(FileUtilities, ForceFileExtension)
{
    // Only the last extension is replaced: x.old.csv keeps ".old" and ends in ".txt".
    EXPECT_EQ(ForceFileExtension("/a/x.old.csv", "txt"), QStringLiteral("/a/x.old.txt"));
    EXPECT_EQ(ForceFileExtension("/a/x", "txt"), QStringLiteral("/a/x.txt"));
    // A dot in a folder name is no extension: "/a.b/x" has none, so ".txt" is appended, and the
    // next line shows the same with backslash separators.
    EXPECT_EQ(ForceFileExtension("/a.b/x", "txt"), QStringLiteral("/a.b/x.txt"));
    EXPECT_EQ(ForceFileExtension("C:\\a.b\\x", "csv"), QStringLiteral("C:\\a.b\\x.csv"));
}

// Fields are counted from 1; a number past the last field, an empty field between two separators,
// an empty text or field 0 all give an empty string, and a trailing separator doesn't hide the
// last field.
TEST(FileUtilities, GetField)
{
    EXPECT_EQ(GetField("|", "a|b|c", 3), QStringLiteral("c"));
    EXPECT_EQ(GetField("|", "a|b|c", 4), QString());
    EXPECT_EQ(GetField("|", "a|b|c|", 3), QStringLiteral("c"));
    EXPECT_EQ(GetField("|", "a||c", 2), QString());
    EXPECT_EQ(GetField("|", "", 1), QString());
    EXPECT_EQ(GetField("|", "a", 0), QString());
}

TEST(FileUtilities, SortPairsByKey)
{
    std::vector<TKeyValuePair> two = {{5, 0}, {3, 1}};
    SortPairsByKey(two);
    EXPECT_EQ(two, (std::vector<TKeyValuePair>{{3, 1}, {5, 0}}));

    std::vector<TKeyValuePair> many;
    // 37 and 101 share no factor, so i from 0 to 100 gives each remainder once: the keys are -50
    // to 50, shuffled (i=1 gives -13, i=3 gives 111%101-50 = -40).
    for (int i = 0; i < 101; ++i)
        many.push_back({(i * 37) % 101 - 50, i});
    SortPairsByKey(many);
    EXPECT_TRUE(std::is_sorted(many.begin(), many.end(),
                               [](const auto &a, const auto &b) { return a.first < b.first; }));
    std::vector<TKeyValuePair> none;
    // Sorting an empty vector must simply return.
    SortPairsByKey(none);
}

} // namespace
