// The package-list, package-descriptions and search-path replies over tables
// of good and malformed files.
#include "core/ReplyLines.h"
#include "packages/PackageCommands.h"
#include "packages/PackageDescriptions.h"
#include "packages/PackageListReply.h"
#include "packages/PathListReply.h"

#include <gtest/gtest.h>

namespace {

// Sixteen fields of a package named name, its flags autoload and loaded.
QByteArray Record(const char *name, const char *autoload = "0", const char *loaded = "1")
{
    // A record is the name, thirteen filler fields "f2" to "f14", then the two flags: sixteen
    // lines, with the flags at indexes 14 and 15.
    QByteArray record = QByteArray(name) + '\n';
    for (int field = 2; field <= 14; ++field)
        record += "f" + QByteArray::number(field) + '\n';
    return record + autoload + '\n' + loaded + '\n';
}

// Each good reply gives one row per record, and every row has PackageFieldCount fields with the
// name first.
TEST(PackageListReply, GoodRepliesGiveOneRowPerRecord)
{
    // A count of 0 or -1 gives no rows, words after the count are ignored, CRLF endings are
    // accepted and a name keeps its surrounding spaces.
    struct Case {
        QByteArray content;
        QStringList names;
    } cases[] = {
        {"0\n", {}},
        {"-1\n", {}},
        {"1 trailing words\n" + Record("signal"), {"signal"}},
        {"2\r\n" + Record("a").replace("\n", "\r\n") + Record("b").replace("\n", "\r\n"), {"a", "b"}},
        {"1\n" + Record(" spaced "), {" spaced "}},
    };
    for (const Case &c : cases) {
        const QList<TInstalledPackage> packages = ParsePackageList(c.content);
        QStringList names;
        for (const TInstalledPackage &package : packages) {
            EXPECT_EQ(package.size(), PackageFieldCount);
            names << package.first();
        }
        EXPECT_EQ(names, c.names) << c.content.toStdString();
    }
}

TEST(PackageListReply, FlagFieldsAreTranslated)
{
    // Both flag fields map 1 to Yes, 0 to No and -1 to Undefined; any other value, empty included,
    // passes through unchanged.
    const char *flags[][2] = {{"1", "Yes"}, {"0", "No"}, {"-1", "Undefined"}, {"2", "2"}, {"", ""}};
    for (const auto &flag : flags) {
        const TInstalledPackage package = ParsePackageList("1\n" + Record("p", flag[0], flag[0])).first();
        EXPECT_EQ(package[14], QString::fromLatin1(flag[1]));
        EXPECT_EQ(package[15], QString::fromLatin1(flag[1]));
        EXPECT_EQ(package[13], "f14") << "other fields stay as they are";
    }
}

TEST(PackageListReply, MalformedRepliesAreRefused)
{
    // Refused: an empty reply, a count that is not a number, fewer or more records than the count,
    // a record cut short, and a second record with only two fields.
    const QByteArray malformed[] = {
        "",
        "two\n" + Record("a"),
        "2\n" + Record("a"),
        "2\n" + Record("a") + Record("b") + Record("c"),
        "0\n" + Record("a"),
        "1\n" + Record("a").left(40),
        "2\n" + Record("a") + "b\nf2\n",
    };
    for (const QByteArray &content : malformed)
        EXPECT_THROW(ParsePackageList(content), EReplyFileError) << content.left(30).toStdString();
}

TEST(PackageDescriptionsReply, GoodRepliesKeepPackagesCategoriesAndFunctions)
{
    const QList<T_packagefunction_main> none = ParsePackageDescriptions("0\n");
    EXPECT_TRUE(none.isEmpty());

    // Layout: a count line, then per package its name, version, description and category count,
    // then per category its name, function count and function names.
    const QList<T_packagefunction_main> packages = ParsePackageDescriptions("2 packages\n"
                                                                            "kpkg\n1.0\nA tiny package.\n2\n"
                                                                            "Cat one\n2\nf1\nf2\n"
                                                                            "Empty cat\n0\n"
                                                                            "other\n0.1\n\n0\n");
    ASSERT_EQ(packages.size(), 2);
    EXPECT_EQ(packages[0].name, "kpkg");
    EXPECT_EQ(packages[0].version, "1.0");
    EXPECT_EQ(packages[0].description, "A tiny package.");
    ASSERT_EQ(packages[0].categories.size(), 2);
    EXPECT_EQ(packages[0].categories[0].category, "Cat one");
    EXPECT_EQ(packages[0].categories[0].functions, (QStringList{"f1", "f2"}));
    EXPECT_TRUE(packages[0].categories[1].functions.isEmpty());
    // An empty description line stays an empty string, and a category count of 0 gives no
    // categories.
    EXPECT_EQ(packages[1].description, "");
    EXPECT_TRUE(packages[1].categories.isEmpty());
}

TEST(PackageDescriptionsReply, MalformedRepliesAreRefused)
{
    // Refused: empty or non-numeric counts, a package cut short, a negative or non-numeric
    // category count, fewer functions than counted, trailing lines, and counts too large for the
    // data or for 32 bits.
    const QByteArray malformed[] = {
        "",
        "x\n",
        "1\nkpkg\n1.0\n",
        "1\nkpkg\n1.0\nd\nmany\n",
        "1\nkpkg\n1.0\nd\n-1\n",
        "1\nkpkg\n1.0\nd\n1\ncat\n3\nf1\nf2\n",
        "1\nkpkg\n1.0\nd\n0\nextra\n",
        "2147483647\nkpkg\n1.0\nd\n0\n",
        "1\nkpkg\n1.0\nd\n99999999999\n",
    };
    for (const QByteArray &content : malformed)
        EXPECT_THROW(ParsePackageDescriptions(content), EReplyFileError) << content.toStdString();
}

TEST(PathListReply, OneFolderALineAndOwnFoldersAreHidden)
{
    // Folders that match these, after normalising, are left out of the parsed list.
    const QStringList hidden{"/opt/kelmora/scripts/", "/tmp/cb"};
    struct Case {
        QByteArray content;
        QStringList folders;
    } cases[] = {
        {"/a\n/b\n/c", {"/a", "/b", "/c"}},
        {".\n/x\n", {"/x"}},
        {"/x\n.\n", {"/x"}},
        {"", {}},
        {"\n/y\n", {"/y"}},
        {"/a\n/opt/kelmora/scripts\n/opt/kelmora/scripts/\n/tmp/cb/\n/tmp/./cb\n/b\n", {"/a", "/b"}},
        {"/with blank/it's\n\n/z\r\n", {"/with blank/it's", "/z"}},
        {"/tmp/semi;colon\n/a;b;\n;\n", {"/tmp/semi;colon", "/a;b;", ";"}},
        {" /blank first\n/blank last \n", {" /blank first", "/blank last "}},
        {"/t\u00e4st/\xe2\x82\xac\n", {QString::fromUtf8("/t\u00e4st/\xe2\x82\xac")}},
    };
    // Lines holding only "." and empty lines are dropped; a CR before the newline is removed, but
    // other spaces, semicolons and UTF-8 text are kept as written.
    for (const Case &c : cases)
        EXPECT_EQ(ParsePathList(c.content, hidden), c.folders) << c.content.toStdString();
}

TEST(PathListReply, FoldersCompareNormalised)
{
    // Trailing slashes, "." and ".." parts and doubled slashes do not affect the comparison; case
    // and extra characters do.
    const char *same[][2] = {{"/a/b", "/a/b/"}, {"/a/./b", "/a/b"}, {"/a/c/../b//", "/a/b"}, {"/", "/"}};
    for (const auto &pair : same)
        EXPECT_TRUE(SameFolder(pair[0], pair[1])) << pair[0];
    // An empty path never matches, not even another empty path.
    const char *different[][2] = {{"/a/b", "/a/B"}, {"/a/b", "/a/bc"}, {"", ""}, {"/a", ""}};
    for (const auto &pair : different)
        EXPECT_FALSE(SameFolder(pair[0], pair[1])) << pair[0];
    // IndexOfFolder returns the first matching index (1, not 2) and -1 when none matches.
    EXPECT_EQ(IndexOfFolder({"/x/", "/a/b/", "/a/b"}, "/a/./b"), 1);
    EXPECT_EQ(IndexOfFolder({"/x/"}, "/a"), -1);
}

TEST(PackageCommands, NamesAreQuotedArguments)
{
    // The name goes in as a single-quoted argument with embedded quotes doubled; a name holding a
    // newline gives no command.
    EXPECT_EQ(PackageLoadCommand("signal", true), "pkg('load','signal');");
    EXPECT_EQ(PackageLoadCommand("it's", false), "pkg('unload','it''s');");
    EXPECT_EQ(PackageLoadCommand("a\nb", true), std::nullopt);
}

} // namespace
