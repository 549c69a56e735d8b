// The private file clipboard format: what a copy or cut writes, and which
// data a paste accepts.
#include "files/FileClipboardData.h"

#include <gtest/gtest.h>

namespace {

TEST(FileClipboard, WritesTheModeLetterAndOneLinePerPath)
{
    EXPECT_EQ(EncodeFileClipboard({true, {"/a/b.txt", "/a/dir/"}}), QByteArray("c/a/b.txt\r\n/a/dir\r\n"));
    EXPECT_EQ(EncodeFileClipboard({false, {"/x y/\xc3\xa9.m"}}), QByteArray("x/x y/\xc3\xa9.m\r\n"));
    EXPECT_EQ(EncodeFileClipboard({true, {}}), QByteArray());
}

TEST(FileClipboard, ReadsBackWhatItWrote)
{
    const TFileClipboardList list{false, {"/a/b.txt", "/c d/e'f"}};
    const std::optional<TFileClipboardList> read = DecodeFileClipboard(EncodeFileClipboard(list));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->Copy);
    EXPECT_EQ(read->Paths, list.Paths);
}

TEST(FileClipboard, AcceptsEveryLineEnd)
{
    for (const char *data : {"c/a\r\n/b\r\n", "c/a\n/b", "c/a\r/b\r"}) {
        const std::optional<TFileClipboardList> read = DecodeFileClipboard(QByteArray(data));
        ASSERT_TRUE(read) << data;
        EXPECT_EQ(read->Paths, (QStringList{"/a", "/b"})) << data;
    }
}

TEST(FileClipboard, RefusesDataNotInTheFormat)
{
    const char *refused[] = {
        "",                      // empty
        "c",                     // no path
        "c\r\n",                 // no path
        "m/a/b\r\n",             // another mode letter
        "/a/b\r\n",              // no mode letter
        "crelative/b\r\n",       // relative path
        "c/a\r\n../b\r\n",       // relative later path
        "c/a\tb\r\n",            // control character
    };
    for (const char *data : refused)
        EXPECT_FALSE(DecodeFileClipboard(QByteArray(data))) << data;
}

} // namespace
