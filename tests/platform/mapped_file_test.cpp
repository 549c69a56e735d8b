// Reply files taken over by mapping: the bytes stay readable after the file
// has left its folder, and a file that is refused stays as it was.
#include "platform/MappedFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A failed write is recorded as a test failure, but the path is still returned so that the case
// runs on.
QString Write(const QTemporaryDir &dir, const char *name, const QByteArray &content)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

} // namespace

TEST(MappedFile, TakesTheBytesAndTheFileLeavesItsFolder)
{
    QTemporaryDir dir;
    struct Case {
        const char *Name;
        QByteArray Content;
    };
    const Case cases[] = {
        {"text", "3 4\n1 1 0.5\n"},
        {"empty", ""},
        {"binary", QByteArray("1 1 1 1 real %f\n") + QByteArray(8, '\0')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Write(dir, c.Name, c.Content);
        std::unique_ptr<TMappedFile> mapped = TMappedFile::Take(path, 1024);
        ASSERT_NE(mapped, nullptr);
        EXPECT_EQ(mapped->Bytes(), QByteArrayView(c.Content));
#ifndef Q_OS_WIN
        EXPECT_FALSE(QFile::exists(path));
#endif
        mapped.reset();
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(MappedFile, RefusesWhatItCannotTakeAndLeavesIt)
{
    QTemporaryDir dir;
    const QString large = Write(dir, "large", QByteArray(2048, 'x'));
    // The bound is inclusive: 2048 bytes are refused under a bound of 2047 and taken under 2048,
    // and a refused file stays where it was.
    EXPECT_EQ(TMappedFile::Take(large, 2047), nullptr);
    EXPECT_TRUE(QFile::exists(large));
    EXPECT_NE(TMappedFile::Take(large, 2048), nullptr);
    EXPECT_EQ(TMappedFile::Take(dir.filePath("missing"), 1024), nullptr);
    // A folder is refused and left in place.
    EXPECT_EQ(TMappedFile::Take(dir.path(), 1024), nullptr);
    EXPECT_TRUE(QDir(dir.path()).exists());
}
