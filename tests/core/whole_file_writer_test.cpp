// Writing a file whole or not at all: on a full disk the old content stays
// and the message names the file; the program's own files are never written
// through a link and are readable by their owner only; devices and pipes are
// never written.
#include "core/WholeFileWriter.h"

#include "support/FullDisk.h"
#include "support/SpecialFiles.h"
#include "support/TestFiles.h"
#include "support/Unprivileged.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray OldContent = "old line 1\nold line 2\n";
const QByteArray NewContent(TFullDisk::TooMuch, 'n');

struct TWriteCase {
    const char *Name;
    std::function<TWriteFailure(const QString &)> Write;
};

const std::vector<TWriteCase> WriteCases = {
    {"bytes", [](const QString &f) { return WriteWholeFile(f, NewContent); }},
    {"program bytes", [](const QString &f) { return WriteWholeFile(f, NewContent, TFileOwner::Program); }},
    {"writer in pieces",
     [](const QString &f) {
         return WriteWholeFile(f, [](QIODevice &out) -> std::optional<QString> {
             for (qsizetype at = 0; at < NewContent.size(); at += 100) {
                 if (out.write(NewContent.mid(at, 100)) < 0)
                     return out.errorString();
             }
             return std::nullopt;
         });
     }},
    // A writer that ignores its write results must not get a short file committed.
    {"careless writer",
     [](const QString &f) {
         return WriteWholeFile(f, [](QIODevice &out) -> std::optional<QString> {
             out.write(NewContent);
             return std::nullopt;
         });
     }},
    {"append", [](const QString &f) { return AppendWholeFile(f, NewContent); }},
    {"program append", [](const QString &f) { return AppendWholeFile(f, NewContent, TFileOwner::Program); }},
};

class WholeFileOnFullDisk : public ::testing::TestWithParam<TFullDiskKind> {};

TEST_P(WholeFileOnFullDisk, KeepsTheOldContentAndNamesTheFile)
{
    for (const TWriteCase &c : WriteCases) {
        SCOPED_TRACE(c.Name);
        TFullDisk disk(GetParam());
        if (!disk.Usable())
            GTEST_SKIP() << FullDiskName(GetParam()) << " cannot be set up here";
        ASSERT_TRUE(disk.Put("t1.m", OldContent));
        ASSERT_TRUE(disk.Fill());
        const QString file = disk.FilePath("t1.m");
        const TWriteFailure failure = c.Write(file);
        ASSERT_TRUE(failure.has_value());
        EXPECT_TRUE(failure->contains(file)) << failure->toStdString();
        const char *reason = GetParam() == TFullDiskKind::Tmpfs ? "No space left on device" : "File too large";
        EXPECT_TRUE(failure->contains(reason)) << failure->toStdString();
        EXPECT_EQ(ReadBytes(file), OldContent);
        EXPECT_EQ(QDir(disk.Folder()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"filler", "t1.m"}).mid(GetParam() == TFullDiskKind::Tmpfs ? 0 : 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WholeFileOnFullDisk, ::testing::Values(TFullDiskKind::Tmpfs, TFullDiskKind::SizeBound),
                         [](const auto &kind) { return FullDiskName(kind.param); });

TEST(WholeFileWriter, WritesWhenThereIsRoom)
{
    for (const TWriteCase &c : WriteCases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString file = WriteFile(dir, "t1.m", OldContent);
        EXPECT_EQ(c.Write(file), std::nullopt);
        const bool append = QByteArray(c.Name).contains("append");
        EXPECT_EQ(ReadBytes(file), append ? OldContent + NewContent : NewContent);
    }
}

TEST(WholeFileWriter, AWriterFailureKeepsTheOldContent)
{
    QTemporaryDir dir;
    const QString file = WriteFile(dir, "export.csv", OldContent);
    const TWriteFailure failure = WriteWholeFile(file, [](QIODevice &out) -> std::optional<QString> {
        out.write("half");
        return QStringLiteral("the grid could not be read");
    });
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->contains(file) && failure->contains("the grid could not be read"))
        << failure->toStdString();
    EXPECT_EQ(ReadBytes(file), OldContent);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"export.csv"});
}

// A link named like one of the program's files points at some other file:
// that file keeps its content and its mode, and the link stays a link. The
// user's own files are written at the link's target, as editors do.
TEST(WholeFileWriter, LinksAreFollowedForTheUserOnly)
{
    struct TLinkCase {
        const char *Name;
        TFileOwner Owner;
        bool Append;
    };
    const TLinkCase cases[] = {
        {"user write", TFileOwner::User, false},
        {"user append", TFileOwner::User, true},
        {"program write", TFileOwner::Program, false},
        {"program append", TFileOwner::Program, true},
    };
    for (const TLinkCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString target = WriteFile(dir, "notes.txt", OldContent);
        const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        ASSERT_TRUE(QFile::setPermissions(target, mode));
        const QString link = dir.filePath("local.ini");
        ASSERT_TRUE(QFile::link(target, link));

        const TWriteFailure failure = c.Append ? AppendWholeFile(link, "x=1\n", c.Owner)
                                               : WriteWholeFile(link, QByteArrayView("x=1\n"), c.Owner);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFile::permissions(target) & 0x7077, mode);
        if (c.Owner == TFileOwner::User) {
            EXPECT_EQ(failure, std::nullopt);
            EXPECT_EQ(ReadBytes(target), c.Append ? OldContent + "x=1\n" : QByteArray("x=1\n"));
        } else {
            ASSERT_TRUE(failure.has_value());
            EXPECT_TRUE(failure->contains(link) && failure->contains("symbolic link")) << failure->toStdString();
            EXPECT_EQ(ReadBytes(target), OldContent);
        }
    }
}

TEST(WholeFileWriter, ProgramFilesAreTheOwnersOnly)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath("history.hst");
    const QString shared = WriteFile(dir, "local.ini", OldContent);
    const QString appended = dir.filePath("history_backup.hst");
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_EQ(WriteWholeFile(fresh, QByteArrayView("a\n"), TFileOwner::Program), std::nullopt);
    ASSERT_EQ(WriteWholeFile(shared, QByteArrayView("b\n"), TFileOwner::Program), std::nullopt);
    ASSERT_EQ(AppendWholeFile(appended, QByteArrayView("c\n"), TFileOwner::Program), std::nullopt);
    for (const QString &file : {fresh, shared, appended})
        EXPECT_EQ(QFile::permissions(file) & 0x7077, QFile::ReadOwner | QFile::WriteOwner) << file.toStdString();

    // The user's file keeps the mode he gave it.
    const QString script = WriteFile(dir, "s.m", OldContent);
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(script, mode));
    ASSERT_EQ(WriteWholeFile(script, QByteArrayView("d\n")), std::nullopt);
    EXPECT_EQ(QFile::permissions(script) & 0x7077, mode);
}

// What stat says of a file's mode (octal) and owner, read by the system's own tool.
QString StatOf(const QString &file)
{
    QProcess stat;
    stat.start(QStringLiteral("stat"), {QStringLiteral("-c"), QStringLiteral("%a %u:%g"), file});
    stat.waitForFinished();
    return QString::fromLocal8Bit(stat.readAllStandardOutput()).trimmed();
}

// A user's file written over is a new file in its place: it keeps the mode
// (a read-only file stays read-only, special bits included) and, as the
// administrator, the owner and group of the file it replaces.
TEST(WholeFileWriter, AUserFileKeepsItsModeAndOwner)
{
    const bool root = TUnprivileged::Needed();
    for (const char *mode : {"444", "600", "755", "2750", "604"}) {
        SCOPED_TRACE(mode);
        QTemporaryDir dir;
        const QString file = WriteFile(dir, "s.m", OldContent);
        if (root) {
            ASSERT_EQ(QProcess::execute(QStringLiteral("chown"), {QStringLiteral("65534:65534"), file}), 0);
        }
        ASSERT_EQ(QProcess::execute(QStringLiteral("chmod"), {QString::fromLatin1(mode), file}), 0);
        const QString before = StatOf(file);
        ASSERT_TRUE(before.startsWith(QString::fromLatin1(mode) + u' ')) << before.toStdString();
        ASSERT_EQ(WriteWholeFile(file, QByteArrayView("new\n")), std::nullopt);
        EXPECT_EQ(ReadBytes(file), QByteArray("new\n"));
        EXPECT_EQ(StatOf(file), before);
    }
}

// A device or a pipe under the name is never written: a rename would put a
// plain file in the device's place, and a pipe would block the write.
TEST(WholeFileWriter, DevicesAndPipesAreRefused)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.m");
    ASSERT_TRUE(MakeNamedPipe(pipe));
    const QString linkToDevice = dir.filePath("full.csv");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), linkToDevice));
    TPipeGuard guard({pipe});
    for (const QString &file : {QStringLiteral("/dev/full"), pipe, linkToDevice, dir.path()}) {
        for (const bool append : {false, true}) {
            SCOPED_TRACE(file.toStdString() + (append ? " append" : " write"));
            const TWriteFailure failure =
                append ? AppendWholeFile(file, "x") : WriteWholeFile(file, QByteArrayView("x"));
            ASSERT_TRUE(failure.has_value());
            EXPECT_TRUE(failure->contains(file) && failure->contains("no plain file")) << failure->toStdString();
        }
    }
    EXPECT_TRUE(guard.Finished());
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile());
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
    EXPECT_TRUE(QFileInfo(linkToDevice).isSymLink());
}

} // namespace
