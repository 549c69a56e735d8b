// The script editor's file logic: reading with the right encoding and line
// ends, safe writing, the on-disk stamp, and the names shown and proposed.
#include "editor/ScriptFiles.h"
#include "platform/FileTimes.h"
#include "support/SpecialFiles.h"
#include "support/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Fixture giving each test its own temporary folder, so every path a test writes lives there and
// goes away with the fixture.
class ScriptFilesTest : public ::testing::Test {
protected:
    // Writes the bytes under the name in Folder, checks that they read back unchanged and returns
    // the full path; the check also confirms that writing an existing name again replaces its
    // content, which later tests rely on to reuse one path.
    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = WriteFile(Folder, name, bytes);
        EXPECT_EQ(ReadBytes(path), bytes);
        return path;
    }

    // QTemporaryDir makes a unique folder when built and removes it with its contents when
    // destroyed.
    QTemporaryDir Folder;
};

// Both byte forms must give one and the same string, so the encoding is chosen for the file as a
// whole rather than byte by byte.
TEST_F(ScriptFilesTest, ReadsUtf8AndFallsBackToLatin1)
{
    EXPECT_EQ(ReadScriptText(Write("u.m", "a = 'gr\xc3\xbc\xc3\x9f';\n")).Text, QStringLiteral("a = 'grüß';\n"));
    // 0xFC alone is not UTF-8: the whole file is Latin-1, nothing is replaced.
    EXPECT_EQ(ReadScriptText(Write("l.m", "a = 'gr\xfc\xdf';\n")).Text, QStringLiteral("a = 'grüß';\n"));
}

// A script written back after an edit keeps the bytes of its encoding: the
// edit is all that changes on disk.
TEST_F(ScriptFilesTest, WritingBackKeepsTheEncodingOfTheFile)
{
    // Each case pairs the bytes on disk with the encoding the reader must report, the text the
    // editor shows, a suffix as typed in the editor and the exact bytes expected after saving the
    // text with that suffix.
    const struct {
        QByteArray Bytes;
        TTextEncoding Encoding;
        QString Shown;
        QString Added;
        QByteArray Written;
    } cases[] = {
        {"s = 'caf\xc3\xa9';\n", TTextEncoding::Utf8, "s = 'café';\n", "x", "s = 'caf\xc3\xa9';\nx"},
        {"\xef\xbb\xbfs = 'caf\xc3\xa9';\n", TTextEncoding::Utf8Bom, "s = 'café';\n", "x",
         "\xef\xbb\xbfs = 'caf\xc3\xa9';\nx"},
        {"\xef\xbb\xbf", TTextEncoding::Utf8Bom, "", "", "\xef\xbb\xbf"},
        {"s = 'caf\xe9';\r\n", TTextEncoding::Latin1, "s = 'café';\r\n", "% \u00fc", "s = 'caf\xe9';\r\n% \xfc"},
        // Valid characters beside a stray byte: the file stays UTF-8, the
        // characters show as themselves and the stray byte stays as it was.
        {"s = '\xc3\xa9 \xe2\x9c\x93 \xff';\n", TTextEncoding::Utf8, "s = 'é ✓ \ufffd';\n", "% \u20ac",
         "s = '\xc3\xa9 \xe2\x9c\x93 \xff';\n% \xe2\x82\xac"},
        {QByteArray("\xff\xfex\0=\0'\0\xe9\0\x14\x27'\0\r\0\n\0", 18), TTextEncoding::Utf16Le, "x='é✔'\r\n",
         "% \u20ac", QByteArray("\xff\xfex\0=\0'\0\xe9\0\x14\x27'\0\r\0\n\0%\0 \0\xac\x20", 24)},
        {QByteArray("\xfe\xff\0x\0\n\xd8\x34\xdd\x1e", 10), TTextEncoding::Utf16Be, "x\n\U0001D11E", "y",
         QByteArray("\xfe\xff\0x\0\n\xd8\x34\xdd\x1e\0y", 12)},
        {QByteArray("\xff\xfe", 2), TTextEncoding::Utf16Le, "", "", QByteArray("\xff\xfe", 2)},
    };
    // EditorBytes are handed back together with a suffix encoded with toUtf8, so the writer takes
    // editor bytes as UTF-8 and converts them to the file's encoding; in the UTF-16LE case the
    // three typed characters add two bytes each, taking the file from 18 to 24 bytes.
    for (const auto &c : cases) {
        // The hex of the input labels every failure inside the loop with the case it came from.
        SCOPED_TRACE(c.Bytes.toHex().toStdString());
        const QString path = Write("e.m", c.Bytes);
        const TScriptText read = ReadScriptText(path);
        EXPECT_EQ(read.Encoding, c.Encoding);
        EXPECT_EQ(read.Text, c.Shown) << "the byte order mark is no part of the text";
        QString error;
        // The untouched save must restore the original file exactly, byte order mark, CRLF ends
        // and the stray byte shown as a replacement character included.
        ASSERT_TRUE(WriteScriptText(path, read.EditorBytes, read.Encoding, &error)) << error.toStdString();
        EXPECT_EQ(ReadBytes(path), c.Bytes) << "untouched, every byte is written back as read";
        ASSERT_TRUE(WriteScriptText(path, read.EditorBytes + c.Added.toUtf8(), read.Encoding, &error));
        // Comparing hex makes a mismatch print readable byte values.
        EXPECT_EQ(ReadBytes(path).toHex(), c.Written.toHex());
    }
}

// Each input starts with a UTF-16 byte order mark but does not go on as valid UTF-16, as the odd
// three-byte length of the first input shows; reading must throw instead of falling back to UTF-8
// or Latin-1.
TEST_F(ScriptFilesTest, BytesThatAreNotTheUtf16TheyStartAsAreNotOpened)
{
    for (const QByteArray &bytes : {QByteArray("\xff\xfe" "a", 3), QByteArray("\xff\xfe\0\xd8" "a\0", 6),
                                    QByteArray("\xfe\xff\xdc\0", 4)}) {
        const QString path = Write("w.m", bytes);
        // ADD_FAILURE lets the loop go on, so one unexpected read does not hide the remaining
        // inputs.
        try {
            ReadScriptText(path);
            ADD_FAILURE() << "read " << bytes.toHex().toStdString();
        } catch (const std::runtime_error &error) {
            // The message must carry the full path of the refused file.
            EXPECT_EQ(QString::fromStdString(error.what()),
                      QStringLiteral("The file \"%1\" starts like UTF-16 but is not UTF-16 text: it is not opened, "
                                     "so that it stays as it is.").arg(path));
        }
    }
}

// UTF-32 and UTF-16 without its mark would show as text with NULs, and what
// is typed would be saved in another encoding: they are refused by name and
// encoding. A script holding a few NUL bytes is no such file.
TEST_F(ScriptFilesTest, OtherWideEncodingsAreRefusedAndScriptsWithNulBytesAreNot)
{
    // Inputs paired with the encoding name the refusal must give; the third holds only a four-byte
    // mark, so detection needs no text after it.
    const struct {
        QByteArray Bytes;
        const char *Encoding;
    } refused[] = {
        {QByteArray("\xff\xfe\0\0x\0\0\0=\0\0\0", 12), "UTF-32 (little-endian)"},
        {QByteArray("\0\0\xfe\xff\0\0\0x", 8), "UTF-32 (big-endian)"},
        {QByteArray("\xff\xfe\0\0", 4), "UTF-32 (little-endian)"},
        {QByteArray("x\0 \0=\0 \0" "1\0;\0\n\0", 14), "UTF-16 (little-endian) without byte order mark"},
        {QByteArray("\0x\0=\0'\0\xe9\x27\x13\0'\0\n", 14), "UTF-16 (big-endian) without byte order mark"},
    };
    for (const auto &c : refused) {
        const QString path = Write("wide.m", c.Bytes);
        try {
            ReadScriptText(path);
            ADD_FAILURE() << "read " << c.Bytes.toHex().toStdString();
        } catch (const std::runtime_error &error) {
            EXPECT_EQ(QString::fromStdString(error.what()),
                      QStringLiteral("The file \"%1\" is written in %2, which the editor does not read: it is not "
                                     "opened, so that it stays as it is.").arg(path, c.Encoding));
        }
    }
    // Files with NUL bytes that must still open, in the encoding given, and come back byte for
    // byte from an untouched save; four zero bytes alone are read as UTF-8, and a Latin-1 byte
    // beside a NUL keeps the file Latin-1.
    const struct {
        QByteArray Bytes;
        TTextEncoding Encoding;
    } opened[] = {
        {QByteArray("x = 1;\0\n", 8), TTextEncoding::Utf8},
        {QByteArray("a = 1;\0\0b\n", 10), TTextEncoding::Utf8},
        {QByteArray("\0\0\0\0", 4), TTextEncoding::Utf8},
        {QByteArray("a\0b\0cd = 1;\n", 12), TTextEncoding::Utf8},
        {QByteArray("s = '\xc3\xa9';\0\0\n", 12), TTextEncoding::Utf8},
        {QByteArray("s = '\xe9\0';\n", 10), TTextEncoding::Latin1},
    };
    // The round trip shows NUL bytes are kept as data and not taken as the end of the text.
    for (const auto &c : opened) {
        const QString path = Write("nul.m", c.Bytes);
        const TScriptText read = ReadScriptText(path);
        EXPECT_EQ(read.Encoding, c.Encoding) << c.Bytes.toHex().toStdString();
        QString error;
        ASSERT_TRUE(WriteScriptText(path, read.EditorBytes, read.Encoding, &error)) << error.toStdString();
        EXPECT_EQ(ReadBytes(path).toHex(), c.Bytes.toHex());
    }
}

// FirstCharacterOutside takes editor bytes as UTF-8 and returns the first character the encoding
// cannot hold, or an empty string when all fit: Latin-1 stops at the euro sign before the later
// check mark, a character above U+FFFF comes back whole, and the UTF-8 and UTF-16 encodings hold
// all the valid text given.
TEST(ScriptEncodings, TheFirstCharacterTheEncodingCannotSpell)
{
    const struct {
        QString Text;
        TTextEncoding Encoding;
        QString Outside;
    } cases[] = {
        {"caf\u00e9 \u00ff", TTextEncoding::Latin1, ""},
        {"a \u20ac b \u2713", TTextEncoding::Latin1, "\u20ac"},
        {"\U0001D11E", TTextEncoding::Latin1, "\U0001D11E"},
        {"\u20ac \U0001D11E", TTextEncoding::Utf8, ""},
        {"\u20ac", TTextEncoding::Utf8Bom, ""},
        {"\u20ac \U0001D11E", TTextEncoding::Utf16Le, ""},
        {"\u20ac", TTextEncoding::Utf16Be, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FirstCharacterOutside(c.Text.toUtf8(), c.Encoding), c.Outside) << c.Text.toStdString();
    // A byte that is not UTF-8 is a character of its own, which neither
    // Latin-1 nor UTF-16 can spell.
    const QByteArray stray("a\xff\xc3\xa9");
    // The stray byte, not the valid character after it, is reported, as the single code unit
    // 0xDCFF.
    for (const TTextEncoding encoding : {TTextEncoding::Latin1, TTextEncoding::Utf16Le, TTextEncoding::Utf16Be})
        EXPECT_EQ(FirstCharacterOutside(stray, encoding), QString(QChar(0xDCFF))) << EncodingName(encoding).toStdString();
    // UTF-8 targets keep a stray byte as it was, so nothing counts as outside them.
    for (const TTextEncoding encoding : {TTextEncoding::Utf8, TTextEncoding::Utf8Bom})
        EXPECT_EQ(FirstCharacterOutside(stray, encoding), QString()) << EncodingName(encoding).toStdString();
    // EncodingName gives the readable name used in the trace messages above.
    EXPECT_EQ(EncodingName(TTextEncoding::Latin1), "Latin-1 (ISO 8859-1)");
    EXPECT_EQ(EncodingName(TTextEncoding::Utf8), "UTF-8");
}

// The line end is the first one found in the file: "a\nb\r\n" gives Lf though CRLF follows, and a
// file with no line end, or an empty one, gets Lf.
TEST_F(ScriptFilesTest, TakesTheFirstLineEndOfTheFile)
{
    const struct {
        QByteArray Bytes;
        TLineEnd LineEnd;
    } cases[] = {
        {"a\r\nb\r\n", TLineEnd::CrLf}, {"a\nb\r\n", TLineEnd::Lf}, {"a\rb\r", TLineEnd::Cr},
        {"one line", TLineEnd::Lf},    {"a\r", TLineEnd::Cr},      {"", TLineEnd::Lf},
    };
    // In UTF-16 the line end is found in the text, not among the bytes.
    EXPECT_EQ(ReadScriptText(Write("w.m", QByteArray("\xff\xfe" "a\0\r\0\n\0", 8))).LineEnd, TLineEnd::CrLf);
    // EditorBytes equal the file's bytes for these inputs, so mixed line ends are not normalised
    // on reading.
    for (const auto &c : cases) {
        const TScriptText text = ReadScriptText(Write("e.m", c.Bytes));
        EXPECT_EQ(text.LineEnd, c.LineEnd) << c.Bytes.toStdString();
        EXPECT_EQ(text.EditorBytes, c.Bytes) << "line ends are kept as they are";
    }
}

// A missing path and a folder are refused with different messages, each naming the path.
TEST_F(ScriptFilesTest, ReadingAMissingFileThrowsWithItsName)
{
    const QString missing = Folder.filePath("gone.m");
    try {
        ReadScriptText(missing);
        FAIL() << "no exception";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("File \"%1\" does not exist.").arg(missing));
    }
    try {
        ReadScriptText(Folder.path());
        FAIL() << "no exception";
    } catch (const std::runtime_error &error) {
        EXPECT_EQ(QString::fromStdString(error.what()),
                  QStringLiteral("\"%1\" is a folder, not a file: it is not opened.").arg(Folder.path()));
    }
}

// A named pipe with a script-like name and /dev/null as a device must both be refused by name;
// opening a pipe for reading can block until a writer appears, so neither may be opened.
TEST_F(ScriptFilesTest, PipesAndDevicesAreRefusedByNameAndNeverRead)
{
    const QString pipe = Folder.filePath("x.m");
    ASSERT_TRUE(MakeNamedPipe(pipe));
    // guard is asked at the end whether the pipe stayed unopened.
    TPipeGuard guard({pipe});
    for (const QString &special : {pipe, QStringLiteral("/dev/null")}) {
        const QString refusal = QStringLiteral("\"%1\" is a pipe, socket or device, not a file: it is not opened.").arg(special);
        EXPECT_EQ(SpecialScriptRefusal(special), refusal);
        try {
            ReadScriptText(special);
            ADD_FAILURE() << "no exception for " << special.toStdString();
        } catch (const std::runtime_error &error) {
            EXPECT_EQ(QString::fromStdString(error.what()), refusal);
        }
    }
    EXPECT_TRUE(guard.Finished()) << "the pipe was opened";
    // An ordinary file, a missing path and a folder get an empty refusal, leaving those cases to
    // the messages ReadScriptText gives itself.
    for (const QString &plain : {Write("plain.m", "x\n"), Folder.filePath("gone.m"), Folder.path()})
        EXPECT_TRUE(SpecialScriptRefusal(plain).isEmpty()) << plain.toStdString();
}

// A save into a missing folder fails and fills the error string; a save over a folder fails and
// leaves the folder standing.
TEST_F(ScriptFilesTest, WritesUtf8AndLeavesTheOldFileOnFailure)
{
    const QString path = Folder.filePath("w.m");
    QString error;
    ASSERT_TRUE(WriteScriptText(path, QByteArray("x = '\xc3\xbc';\r\n"), TTextEncoding::Utf8, &error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("x = '\xc3\xbc';\r\n"));

    EXPECT_FALSE(WriteScriptText(Folder.filePath("no/such/folder/w.m"), QByteArray("x"), TTextEncoding::Utf8, &error));
    EXPECT_FALSE(error.isEmpty());
    // A folder in the file's place cannot be replaced.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("sub.m"));
    EXPECT_FALSE(WriteScriptText(Folder.filePath("sub.m"), QByteArray("x"), TTextEncoding::Utf8, &error));
    EXPECT_TRUE(QFileInfo(Folder.filePath("sub.m")).isDir());
}

// Two saves of one file from two tabs can fall into one millisecond with one
// size: each save is a new file, and that tells them apart.
TEST_F(ScriptFilesTest, StampTellsTimeSizeAndReplacedFiles)
{
    const QString path = Write("s.m", "abc");
    // The time is set ten seconds back so it cannot match the test's own writes, and every later
    // stamp is pinned to it or one millisecond after it.
    const QDateTime time = QDateTime::currentDateTime().addSecs(-10);
    ASSERT_TRUE(SetModificationTime(path, time));
    const TFileStamp first = FileStampOf(path);
    EXPECT_TRUE(first.Exists);
    EXPECT_EQ(first.Size, 3);

    ASSERT_TRUE(SetModificationTime(path, time.addMSecs(1)));
    // The stamp keeps milliseconds: a 1 ms shift already differs.
    EXPECT_NE(FileStampOf(path), first) << "a change within the same second counts";

    Write("s.m", "abd");
    ASSERT_TRUE(SetModificationTime(path, time));
    EXPECT_EQ(FileStampOf(path), first) << "written in place, same time and size: no change seen";
    Write("s.m", "abcd");
    ASSERT_TRUE(SetModificationTime(path, time));
    EXPECT_NE(FileStampOf(path), first) << "same time, other size";

    // Write rewrites the file in place, while WriteScriptText puts a new file at the path; with
    // time and size equal to the first stamp, only that replacement is left for the stamp to
    // detect.
    Write("s.m", "abc");
    QString error;
    ASSERT_TRUE(WriteScriptText(path, "abc", TTextEncoding::Utf8, &error));
    ASSERT_TRUE(SetModificationTime(path, time));
    EXPECT_NE(FileStampOf(path), first) << "same time and size, but another file in its place";

    // A missing path and a folder both give a stamp with Exists false.
    EXPECT_FALSE(FileStampOf(Folder.filePath("none.m")).Exists);
    EXPECT_FALSE(FileStampOf(Folder.path()).Exists);
}

// Only the last extension goes: "data.v2.sci" shows as "data.v2", and a name without one is kept
// whole.
TEST(ScriptNames, ShownNameDropsFolderAndLastExtension)
{
    EXPECT_EQ(ScriptDisplayName("/a/b/myfun.m"), "myfun");
    EXPECT_EQ(ScriptDisplayName("/a/b/data.v2.sci"), "data.v2");
    EXPECT_EQ(ScriptDisplayName("/a/b/noext"), "noext");
}

// Cases cover a function line after a comment line, a name spaced from its parenthesis, a name in
// a trailing comment, no function at all (the current name kept, or empty when there is none) and
// a capitalised keyword, which is not matched; a proposal is the bare name plus ".m", without the
// current folder.
TEST(ScriptNames, ProposesTheFunctionName)
{
    const struct {
        QStringList Lines;
        QString Current;
        QString Proposed;
    } cases[] = {
        {{"% a function that adds", "function [a,b] = myfun(x)"}, {}, "myfun.m"},
        {{"# function here", "  function run"}, {}, "run.m"},
        {{"function r = f2 (x, y)"}, "/old/x.m", "f2.m"},
        {{"x = 1;", "y = 2;"}, "/old/x.m", "/old/x.m"},
        {{"x = 1;"}, {}, {}},
        {{"Function f(x)"}, {}, {}},
        {{"y = 1; % function g(x)"}, {}, "g.m"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProposeScriptFileName(c.Lines, c.Current), c.Proposed) << c.Lines.join('|').toStdString();
}

// Filter 1 forces ".m", filter 2 ".sci" and filter 3 leaves the name alone; a dot in a folder name
// is no extension, so "/d/a.b/test" gains ".m".
TEST(ScriptNames, ForcesTheExtensionOfTheChosenFilter)
{
    const struct {
        QString Name;
        int Filter;
        QString Result;
    } cases[] = {
        {"/d/test.txt", 1, "/d/test.m"}, {"/d/test.txt", 2, "/d/test.sci"}, {"/d/test.txt", 3, "/d/test.txt"},
        {"/d/test", 1, "/d/test.m"},     {"/d/a.b/test", 1, "/d/a.b/test.m"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ForceScriptExtension(c.Name, c.Filter), c.Result) << c.Name.toStdString() << c.Filter;
}

// The filter ScriptFilterIndex picks for a name must leave that name unchanged when forced, so
// saving through the preselected filter never renames; the last name has an upper-case extension
// under a folder whose name ends in ".m".
TEST(ScriptNames, FilterThatKeepsTheOwnExtension)
{
    for (const QString name : {"/d/test.m", "/d/test.sci", "/d/test.txt", "/d/test", "/d/a.m/test.M"}) {
        const int filter = ScriptFilterIndex(name);
        EXPECT_EQ(ForceScriptExtension(name, filter), name) << name.toStdString();
    }
    EXPECT_EQ(ScriptFilterIndex("/d/x.m"), 1);
    EXPECT_EQ(ScriptFilterIndex("/d/x.sci"), 2);
}

// Re-adding a path moves it to the end instead of listing it twice, and a path that does not exist
// is not added: adding a, b, a and a missing file leaves b then a.
TEST_F(ScriptFilesTest, PreviousFilesMoveToTheEndAndTheMenuShowsTheNewest)
{
    QStringList list;
    const QString a = Write("a.m", "a");
    const QString b = Write("b.m", "b");
    AddfiletoPreviousFiles(list, a);
    AddfiletoPreviousFiles(list, b);
    AddfiletoPreviousFiles(list, a);
    AddfiletoPreviousFiles(list, Folder.filePath("missing.m"));
    EXPECT_EQ(list, (QStringList{b, a}));

    QStringList fifteen;
    for (int i = 1; i <= 15; ++i)
        fifteen << QString::number(i);
    // Menu entries run newest first and keep the last ten of the list: from 1 to 15 they go from
    // 15 down to 6.
    const QStringList menu = PreviousFilesMenuEntries(fifteen, 10);
    ASSERT_EQ(menu.size(), 10);
    EXPECT_EQ(menu.first(), "15");
    EXPECT_EQ(menu.last(), "6");
}

// An older entry naming the same file in other case is dropped and the new spelling is appended,
// so the list keeps one entry per file.
TEST(PreviousFiles, EntriesDifferingInCaseAreOneFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Mixed.m");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList list{folder.filePath("MIXED.M"), "other"};
    AddfiletoPreviousFiles(list, path);
    EXPECT_EQ(list, (QStringList{"other", path}));
}

} // namespace
