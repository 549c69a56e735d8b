// Zip and tar archives of a selection, listed back with libarchive: flat
// entry names, hidden files included, free archive names, and a failed write
// that leaves nothing behind.
#include "FileTreeSupport.h"

#include "files/ArchiveWriter.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <map>

namespace {

// Entry name to content, read back from the archive.
std::map<QString, QByteArray> ReadArchive(const QString &path)
{
    std::map<QString, QByteArray> entries;
    struct archive *reader = archive_read_new();
    archive_read_support_format_all(reader);
    archive_read_support_filter_all(reader);
    if (archive_read_open_filename(reader, QFile::encodeName(path).constData(), 10240) == ARCHIVE_OK) {
        struct archive_entry *entry = nullptr;
        while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
            QByteArray content(static_cast<qsizetype>(archive_entry_size(entry)), '\0');
            archive_read_data(reader, content.data(), static_cast<size_t>(content.size()));
            entries[QString::fromUtf8(archive_entry_pathname_utf8(entry))] += content;
        }
    }
    archive_read_free(reader);
    return entries;
}

class ArchiveWriterTest : public ::testing::TestWithParam<TArchiveKind> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        MakeTree(dir.path(), {"data/a.txt", "data/sub/b.txt", "data/sub/.hidden", "data/x.m", "other/x.m",
                              "notes.txt", "data/empty/"});
    }
    QString Path(const QString &relative) const { return dir.path() + u'/' + relative; }
    QString Ext() const { return GetParam() == TArchiveKind::Zip ? QStringLiteral(".zip") : QStringLiteral(".tar"); }

    // Packs the selection as the browser does; the archive's path.
    QString Pack(const QStringList &selection)
    {
        const TArchiveContent content = CollectArchiveContent(selection);
        const QString target = UniqueArchiveName(ArchivePathFor(selection.first(), GetParam()), GetParam());
        const std::optional<QString> error = WriteArchive(GetParam(), target, content.Files);
        EXPECT_FALSE(error) << error.value_or(QString()).toStdString();
        return target;
    }
    QTemporaryDir dir;
};

TEST_P(ArchiveWriterTest, StoresEveryFileOfTheTreeUnderItsBareName)
{
    const QString archive = Pack({Path("data")});
    EXPECT_EQ(archive, Path("data") + Ext());
    const std::map<QString, QByteArray> entries = ReadArchive(archive);
    std::map<QString, QByteArray> expected{{"a.txt", "data/a.txt"},
                                           {"b.txt", "data/sub/b.txt"},
                                           {".hidden", "data/sub/.hidden"},
                                           {"x.m", "data/x.m"}};
    EXPECT_EQ(entries, expected);
}

TEST_P(ArchiveWriterTest, NamesFollowTheFirstSelectedEntry)
{
    EXPECT_EQ(Pack({Path("data")}), Path("data") + Ext());
    EXPECT_EQ(Pack({Path("data")}), Path("data_1") + Ext());
    EXPECT_EQ(Pack({Path("data/")}), Path("data_2") + Ext());
    const QString notes = Pack({Path("notes.txt"), Path("other")});
    EXPECT_EQ(notes, Path("notes") + Ext());
    EXPECT_EQ(ReadArchive(notes).size(), 2u);
    QDir().mkpath(Path("clash") + Ext());
    MakeTree(dir.path(), {"clash.c"});
    EXPECT_EQ(Pack({Path("clash.c")}), Path("clash_1") + Ext()) << "a folder takes the name too";
}

TEST_P(ArchiveWriterTest, CountsFoldersAndFilesAsTheyAreFound)
{
    QList<std::pair<int, int>> reports;
    const TArchiveContent content =
        CollectArchiveContent({Path("notes.txt"), Path("data")}, [&](int folders, int files) {
            reports.append({folders, files});
        });
    EXPECT_EQ(content.Folders.size(), 3);
    EXPECT_EQ(content.Files.size(), 5);
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), std::make_pair(3, 5));
}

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

INSTANTIATE_TEST_SUITE_P(Kinds, ArchiveWriterTest, ::testing::Values(TArchiveKind::Zip, TArchiveKind::Tar),
                         [](const auto &kind) { return kind.param == TArchiveKind::Zip ? "Zip" : "Tar"; });

} // namespace
