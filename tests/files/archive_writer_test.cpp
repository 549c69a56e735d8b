// Zip and tar archives of a selection, listed back with libarchive and with
// the system's unzip and tar: flat entry names, hidden files and hidden
// folders included, links stored as links, pipes and sockets left out and
// never opened, free archive names that never reuse a folder's or a link's,
// an unpadded zip, a failed write that leaves nothing behind, and the
// question that names what unpacking would not give back.
#include "FileTreeSupport.h"

#include "files/ArchiveWriter.h"
#include "files/FileBrowserStrings.h"
#include "support/SpecialFiles.h"
#include "support/TestFiles.h"

#include <QLocalServer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <archive.h>
#include <archive_entry.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

namespace {

// One entry as read back: a file's contents or a link's target text.
struct TStored {
    // Content holds a file's bytes and Link a link's target; an entry is only ever one of the two.
    QByteArray Content;
    QString Link;
    bool operator==(const TStored &) const = default;
};

// Lets gtest print a TStored in failure messages: a link as "-> target", otherwise the content in
// quotes.
void PrintTo(const TStored &stored, std::ostream *out)
{
    if (stored.Link.isEmpty())
        *out << '"' << stored.Content.toStdString() << '"';
    else
        *out << "-> " << stored.Link.toStdString();
}

TStored File(const QByteArray &content)
{
    return {content, QString()};
}

TStored Link(const QString &target)
{
    return {QByteArray(), target};
}

// Entry name to what it holds, read back from the archive.
std::map<QString, TStored> ReadArchive(const QString &path)
{
    // Opens the archive with every libarchive format and filter. If it cannot be opened, the map
    // comes back empty. Two entries with one name share a key, so their contents are appended
    // under it.
    std::map<QString, TStored> entries;
    struct archive *reader = archive_read_new();
    archive_read_support_format_all(reader);
    archive_read_support_filter_all(reader);
    if (archive_read_open_filename(reader, QFile::encodeName(path).constData(), 10240) == ARCHIVE_OK) {
        struct archive_entry *entry = nullptr;
        while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
            TStored &stored = entries[QString::fromUtf8(archive_entry_pathname_utf8(entry))];
            // For a link only its target text is kept, and its data is never read.
            if (archive_entry_filetype(entry) == AE_IFLNK) {
                stored.Link = QString::fromUtf8(archive_entry_symlink_utf8(entry));
                continue;
            }
            // The buffer is sized from the entry header, and archive_read_data fills it.
            QByteArray content(static_cast<qsizetype>(archive_entry_size(entry)), '\0');
            archive_read_data(reader, content.data(), static_cast<size_t>(content.size()));
            stored.Content += content;
        }
    }
    archive_read_free(reader);
    return entries;
}

QString ListingTool(TArchiveKind kind)
{
    return kind == TArchiveKind::Zip ? QStringLiteral("unzip") : QStringLiteral("tar");
}

// The names of "unzip -l": the last column of the rows between its two
// dashed rules.
QStringList UnzipListedNames(const QString &listing)
{
    // One listed row: size, date and time, then the name, which may hold spaces, as the rest of
    // the line.
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+\\S+\\s+\\S+\\s+(.*)$"));
    QStringList names;
    // Counts dashed rules; names are taken only from the rows after the first rule and before the
    // second.
    int rules = 0;
    for (const QString &line : listing.split(u'\n')) {
        if (line.startsWith(QStringLiteral("---")))
            ++rules;
        else if (rules == 1)
            names << row.match(line).captured(1);
    }
    return names;
}

// The entry names as the system's own tool lists them ("unzip -l", "tar tf"),
// sorted; nothing when the tool is not installed.
std::optional<QStringList> ListWithTool(TArchiveKind kind, const QString &archive)
{
    const QString tool = ListingTool(kind);
    if (QStandardPaths::findExecutable(tool).isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(tool, kind == TArchiveKind::Zip ? QStringList{"-l", archive} : QStringList{"tf", archive});
    // A timeout or a non-zero exit returns a one-line list carrying stderr, so the later
    // comparison fails and shows it instead of being skipped.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringList{QStringLiteral("tool failed: ") + QString::fromUtf8(process.readAllStandardError())};
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    QStringList names =
        kind == TArchiveKind::Zip ? UnzipListedNames(output) : output.split(u'\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
}

// Every TEST_P runs once for zip and once for tar.
class ArchiveWriterTest : public ::testing::TestWithParam<TArchiveKind> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // MakeTree writes each file's relative path as its contents, which is why the expected
        // entries are File("data/a.txt") and the like. data/empty is the only folder without
        // files.
        MakeTree(dir.path(), {"data/a.txt", "data/sub/b.txt", "data/sub/.hidden", "data/x.m", "other/x.m",
                              "notes.txt", "data/empty/", "data/.hid/h.txt", "data/.hid/.deeper/d.txt"});
    }
    QString Path(const QString &relative) const { return dir.path() + u'/' + relative; }
    QString Ext() const { return GetParam() == TArchiveKind::Zip ? QStringLiteral(".zip") : QStringLiteral(".tar"); }

    // Packs the selection as the browser does; the archive's path.
    QString Pack(const QStringList &selection)
    {
        // The archive is named after the first selected entry, then moved to a free name, so
        // repeated packs never overwrite one another.
        const TArchiveContent content = CollectArchiveContent(selection);
        const QString target = UniqueArchiveName(ArchivePathFor(selection.first(), GetParam()), GetParam());
        const std::optional<QString> error = WriteArchive(GetParam(), target, content.Files);
        EXPECT_FALSE(error) << error.value_or(QString()).toStdString();
        return target;
    }
    QTemporaryDir dir;
};

// Files deep in the tree are stored under their bare names (data/sub/b.txt as b.txt), hidden files
// and those in hidden folders included. The empty folder adds no entry, and neither notes.txt nor
// other/ is selected.
TEST_P(ArchiveWriterTest, StoresEveryFileOfTheTreeUnderItsBareNameHiddenFoldersToo)
{
    const QString archive = Pack({Path("data")});
    EXPECT_EQ(archive, Path("data") + Ext());
    const std::map<QString, TStored> expected{{"a.txt", File("data/a.txt")},
                                              {"b.txt", File("data/sub/b.txt")},
                                              {".hidden", File("data/sub/.hidden")},
                                              {"h.txt", File("data/.hid/h.txt")},
                                              {"d.txt", File("data/.hid/.deeper/d.txt")},
                                              {"x.m", File("data/x.m")}};
    EXPECT_EQ(ReadArchive(archive), expected);
    // When the system's tool is installed, its listing must give the same sorted names.
    if (const std::optional<QStringList> listed = ListWithTool(GetParam(), archive)) {
        QStringList names;
        for (const auto &[name, stored] : expected)
            names << name;
        names.sort();
        EXPECT_EQ(*listed, names);
    }
}

// What a flat archive cannot give back is named before writing: the files
// that share an entry name, those of one name together and sorted, and the
// empty folders.
TEST_P(ArchiveWriterTest, FilesSharingAnEntryNameAndEmptyFoldersAreNamedBeforeWriting)
{
    MakeTree(dir.path(), {"pack/a/same.txt", "pack/b/same.txt", "pack/b/own.txt", "pack/void/", "lone/"});
    // Builds one block of the question: the heading, one path per line, then a blank line.
    const auto section = [](const QString &heading, const QStringList &paths) {
        return heading + u'\n' + paths.join(u'\n') + QStringLiteral("\n\n");
    };
    const QString anyway = QStringLiteral("Write the archive anyway?");
    // Files sharing an entry name are listed by full path, sorted, under rsArchiveSharedNames;
    // empty folders come under rsArchiveEmptyFolders; the question ends with "anyway". A clash
    // counts between a selected file and a file in a selected folder. A selected empty folder
    // (lone) is listed itself. With nothing lost, there is no question at all.
    const struct {
        const char *What;
        QStringList Selection;
        std::optional<QString> Question;
    } cases[] = {
        {"two same.txt and an empty folder", {Path("pack")},
         section(rsArchiveSharedNames, {Path("pack/a/same.txt"), Path("pack/b/same.txt")})
             + section(rsArchiveEmptyFolders, {Path("pack/void")}) + anyway},
        {"a selected file and one in a selected folder", {Path("pack/b/same.txt"), Path("pack/a")},
         section(rsArchiveSharedNames, {Path("pack/a/same.txt"), Path("pack/b/same.txt")}) + anyway},
        {"distinct names in three folders", {Path("data/sub"), Path("data/.hid"), Path("other")}, std::nullopt},
        {"x.m in two selected folders, one with an empty folder", {Path("data"), Path("other")},
         section(rsArchiveSharedNames, {Path("data/x.m"), Path("other/x.m")})
             + section(rsArchiveEmptyFolders, {Path("data/empty")}) + anyway},
        {"an empty folder alone", {Path("lone")}, section(rsArchiveEmptyFolders, {Path("lone")}) + anyway},
        {"nothing lost", {Path("pack/b")}, std::nullopt},
    };
    for (const auto &c : cases) {
        const std::optional<QString> question = ArchiveLossQuestion(CollectArchiveContent(c.Selection));
        EXPECT_EQ(question.has_value(), c.Question.has_value()) << c.What;
        EXPECT_EQ(question.value_or(QString()).toStdString(), c.Question.value_or(QString()).toStdString()) << c.What;
    }
    // The shared-names heading has to tell the user that unpacking keeps only one of the files.
    EXPECT_TRUE(rsArchiveSharedNames.contains(QStringLiteral("unpacking it keeps only one")));
}

TEST_P(ArchiveWriterTest, ALongListOfLossesIsCut)
{
    QStringList tree;
    // Names f00 to f29 are zero-padded so that sorting follows the numbers.
    for (int i = 0; i < 30; ++i)
        tree << QStringLiteral("many/f%1/same.txt").arg(i, 2, 10, QChar(u'0'));
    MakeTree(dir.path(), tree);
    const std::optional<QString> question = ArchiveLossQuestion(CollectArchiveContent({Path("many")}));
    ASSERT_TRUE(question);
    // Only 20 of the 30 paths are shown, and the line "... and 10 more." stands for the rest.
    EXPECT_EQ(question->count(QStringLiteral("same.txt")), 20);
    EXPECT_TRUE(question->contains(QStringLiteral("\n... and 10 more.\n"))) << question->toStdString();
}

// The flat layout stays: both files go in under the one name, as the
// system's unzip and tar list it.
TEST_P(ArchiveWriterTest, FilesSharingAnEntryNameAreBothStored)
{
    MakeTree(dir.path(), {"pack/a/same.txt", "pack/b/same.txt", "pack/b/own.txt", "pack/void/"});
    const QString archive = Pack({Path("pack")});
    // The system tool is used here because ReadArchive would merge the two same.txt entries under
    // one key.
    const std::optional<QStringList> listed = ListWithTool(GetParam(), archive);
    if (!listed)
        GTEST_SKIP() << ListingTool(GetParam()).toStdString() << " is not installed";
    EXPECT_EQ(*listed, (QStringList{"own.txt", "same.txt", "same.txt"}));
}

TEST_P(ArchiveWriterTest, LinksAreStoredAsLinksNeverWithWhatTheyPointTo)
{
    MakeTree(dir.path(), {"outside/secret.txt", "outside/more.txt", "sel/.hid/"});
    const QString secret = Path("outside/secret.txt");
    // Covers an absolute link, a relative one, a link to a folder, a dangling one, one inside a
    // hidden folder, and a selected link at the top level.
    const std::pair<const char *, QString> links[] = {
        {"sel/shadowlink", secret},
        {"sel/relative", QStringLiteral("../outside/secret.txt")},
        {"sel/folderlink", Path("outside")},
        {"sel/dangling", Path("nowhere")},
        {"sel/.hid/inner", QStringLiteral("../../outside/more.txt")},
        {"toplink", Path("outside")},
    };
    // QFile::link takes the target first and the link's name second.
    for (const auto &[name, target] : links)
        ASSERT_TRUE(QFile::link(target, Path(QString::fromLatin1(name)))) << name;
    const QString archive = Pack({Path("sel"), Path("toplink")});
    const std::map<QString, TStored> expected{
        {"shadowlink", Link(secret)},
        {"relative", Link("../outside/secret.txt")},
        {"folderlink", Link(Path("outside"))},
        {"dangling", Link(Path("nowhere"))},
        {"inner", Link("../../outside/more.txt")},
        {"toplink", Link(Path("outside"))},
    };
    // Each link becomes a link entry holding its target text; nothing from outside/ is stored as
    // file contents.
    EXPECT_EQ(ReadArchive(archive), expected) << "no entry holds the contents of a file outside the selection";
}

TEST_P(ArchiveWriterTest, PipesAndSocketsAreLeftOutByNameAndNeverOpened)
{
    const QString pipe = Path("data/.hid/pipe");
    const QString selectedPipe = Path("pipe.m");
    ASSERT_TRUE(MakeNamedPipe(pipe) && MakeNamedPipe(selectedPipe));
    QLocalServer socket;
    // Listening creates a socket file at this path inside the selected tree.
    ASSERT_TRUE(socket.listen(Path("data/sub/socket")));

    // guard.Finished() has to hold after both writes, otherwise the assertion reports that a pipe
    // was opened.
    TPipeGuard guard({pipe, selectedPipe});
    const TArchiveContent content = CollectArchiveContent({selectedPipe, Path("data")});
    const QString target = Path("piped") + Ext();
    const std::optional<QString> error = WriteArchive(GetParam(), target, content.Files);
    // Handed a pipe all the same, the writer refuses it instead of waiting.
    const std::optional<QString> refusal = WriteArchive(GetParam(), Path("direct") + Ext(), {pipe});
    ASSERT_TRUE(guard.Finished()) << "a pipe was opened";

    // Skipped holds the pipe in the hidden folder, the socket and the selected pipe; it is sorted
    // before the comparison.
    QStringList skipped = content.Skipped;
    skipped.sort();
    EXPECT_EQ(skipped, (QStringList{pipe, Path("data/sub/socket"), selectedPipe}));
    EXPECT_FALSE(error) << error.value_or(QString()).toStdString();
    // The six regular files of data are stored, and none of the special files.
    EXPECT_EQ(ReadArchive(target).size(), 6u);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->contains(pipe + ": it is a pipe, socket or device, which is never read"))
        << refusal->toStdString();
    EXPECT_TRUE(refusal->contains(Path("direct") + Ext())) << refusal->toStdString();
    // A refused write creates no file at the target.
    EXPECT_FALSE(QFileInfo::exists(Path("direct") + Ext()));
}

// Whether the planted name is a file, a folder, a dangling link or a link to a folder, it takes
// the name. So base.c is packed to base_1 and then to base_2, and the dangling link's target
// elsewhere must never be created by writing through it.
TEST_P(ArchiveWriterTest, AFreeNameIsNeverAFolderNorALinkDanglingOrNot)
{
    const QString elsewhere = Path("elsewhere") + Ext();
    const struct {
        const char *What;
        std::function<bool(const QString &name)> Plant;
    } cases[] = {
        {"file", [](const QString &name) { return QFile(name).open(QIODevice::WriteOnly); }},
        {"folder", [](const QString &name) { return QDir().mkpath(name); }},
        {"dangling link", [&](const QString &name) { return QFile::link(elsewhere, name); }},
        {"link to a folder", [&](const QString &name) { return QFile::link(Path("other"), name); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // The base name comes from the case label, with spaces made underscores, so each case
        // works on its own names.
        const QString base = Path(QString::fromLatin1(c.What).replace(u' ', u'_'));
        ASSERT_TRUE(c.Plant(base + Ext()));
        // A source file base.c is created for Pack to read; the archive name drops its .c.
        MakeTree(dir.path(), {QFileInfo(base).fileName() + ".c"});
        EXPECT_EQ(UniqueArchiveName(base + ".c", GetParam()), base + "_1" + Ext());
        ASSERT_TRUE(c.Plant(base + "_1" + Ext()));
        EXPECT_EQ(UniqueArchiveName(base + ".c", GetParam()), base + "_2" + Ext());
        EXPECT_EQ(Pack({base + ".c"}), base + "_2" + Ext());
        EXPECT_FALSE(QFileInfo::exists(elsewhere)) << "written through a link";
    }
}

TEST(ZipArchiveTest, AZipEndsWithItsDirectoryUnpadded)
{
    QTemporaryDir dir;
    MakeTree(dir.path(), {"a.txt"});
    const QString target = dir.path() + "/a.zip";
    ASSERT_FALSE(WriteArchive(TArchiveKind::Zip, target, {dir.path() + "/a.txt"}));
    const QByteArray zip = ReadBytes(target);
    // The central directory ends where its end record (22 bytes, no
    // comment) begins, and that record closes the file: nothing follows.
    const qsizetype end = zip.size() - 22;
    ASSERT_GT(end, 0);
    EXPECT_EQ(zip.mid(end, 4), QByteArray("PK\x05\x06", 4)) << "size " << zip.size();
    // The central directory's size and offset are read little-endian at offsets 12 and 16 of the
    // end record. Their sum equal to end shows that no bytes lie between the directory and the end
    // record.
    const quint32 directorySize = qFromLittleEndian<quint32>(zip.constData() + end + 12);
    const quint32 directoryOffset = qFromLittleEndian<quint32>(zip.constData() + end + 16);
    EXPECT_EQ(qint64(directoryOffset) + directorySize, end);
}

TEST_P(ArchiveWriterTest, NamesFollowTheFirstSelectedEntry)
{
    // Repeated packs of one folder take data, data_1 and data_2; a trailing slash names the
    // archive the same way.
    EXPECT_EQ(Pack({Path("data")}), Path("data") + Ext());
    EXPECT_EQ(Pack({Path("data")}), Path("data_1") + Ext());
    EXPECT_EQ(Pack({Path("data/")}), Path("data_2") + Ext());
    // With several entries selected, the name follows the first, while both are packed: notes.txt
    // and other/x.m give 2 entries.
    const QString notes = Pack({Path("notes.txt"), Path("other")});
    EXPECT_EQ(notes, Path("notes") + Ext());
    EXPECT_EQ(ReadArchive(notes).size(), 2u);
    QDir().mkpath(Path("clash") + Ext());
    MakeTree(dir.path(), {"clash.c"});
    EXPECT_EQ(Pack({Path("clash.c")}), Path("clash_1") + Ext()) << "a folder takes the name too";
}

// The callback reports running counts of folders and files. The last report equals the totals: 5
// folders (data, sub, empty, .hid, .deeper) and 7 files (notes.txt plus six in data).
TEST_P(ArchiveWriterTest, CountsFoldersAndFilesAsTheyAreFound)
{
    QList<std::pair<int, int>> reports;
    const TArchiveContent content =
        CollectArchiveContent({Path("notes.txt"), Path("data")}, [&](int folders, int files) {
            reports.append({folders, files});
        });
    EXPECT_EQ(content.Folders.size(), 5);
    EXPECT_EQ(content.Files.size(), 7);
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), std::make_pair(5, 7));
}

// A missing input makes the write fail with an error naming the file; neither the target nor any
// temporary file containing "broken" is left. A failed write over an existing file leaves it byte
// for byte, and a target in a folder that does not exist also fails.
TEST_P(ArchiveWriterTest, AFailedWriteLeavesNoArchiveAndSaysWhy)
{
    const QString target = Path("broken") + Ext();
    const std::optional<QString> error =
        WriteArchive(GetParam(), target, {Path("notes.txt"), Path("data/missing.txt")});
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(QStringLiteral("missing.txt"))) << error->toStdString();
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(ListTree(dir.path()).filter(QStringLiteral("broken")), QStringList()) << "no temporary file left";

    MakeTree(dir.path(), {"old" + Ext()});
    EXPECT_TRUE(WriteArchive(GetParam(), Path("old") + Ext(), {Path("data/missing.txt")}));
    EXPECT_EQ(ReadBytes(Path("old") + Ext()), ("old" + Ext()).toUtf8()) << "an existing file is kept as it was";

    const QString noFolder = Path("nowhere/x") + Ext();
    EXPECT_TRUE(WriteArchive(GetParam(), noFolder, {Path("notes.txt")}));
}

// Names the instances Zip and Tar in test names.
INSTANTIATE_TEST_SUITE_P(Kinds, ArchiveWriterTest, ::testing::Values(TArchiveKind::Zip, TArchiveKind::Tar),
                         [](const auto &kind) { return kind.param == TArchiveKind::Zip ? "Zip" : "Tar"; });

} // namespace
