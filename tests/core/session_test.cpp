// The session object: its folders, the log file's name and line format,
// cascading, help pages and removing the callback folder.
#include "core/CallbackFolder.h"
#include "core/TkelmoraSession.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, and every session built from it uses "data/kelmora" for
// settings, "program" for the program files, and the temporary folder itself as the shared folder
// that logs go into.
class SessionTest : public testing::Test {
protected:
    // This can be called more than once in a test. Each call builds a separate session over the
    // same folders, so later sessions see the log files of earlier ones.
    std::unique_ptr<TkelmoraSession> Make()
    {
        return std::make_unique<TkelmoraSession>(
            TkelmoraSession::Folders{dir.filePath("data/kelmora"), dir.filePath("program"), dir.path()});
    }
    QTemporaryDir dir;
};

TEST_F(SessionTest, FoldersEndWithSeparatorAndSettingsFolderIsCreated)
{
    const auto session = Make();
    // The settings folder is given a trailing separator. The check after this one shows that the
    // constructor creates it, along with its missing "data" parent.
    EXPECT_EQ(session->SettingsFolder(), dir.filePath("data/kelmora/"));
    EXPECT_TRUE(QFileInfo(session->SettingsFolder()).isDir());
    EXPECT_EQ(session->SettingsFile(), dir.filePath("data/kelmora/local.ini"));
    EXPECT_EQ(session->ProgramFolder(), dir.filePath("program/"));
    // The help folder is the program folder plus "help/html/".
    EXPECT_EQ(session->HelpFolder(), dir.filePath("program/help/html/"));
}

TEST_F(SessionTest, LogTakesFirstFreeNumberAndWritesEntries)
{
    QDir(dir.path()).mkdir("~kelmorasessionlog1.tmp");  // a folder of that name counts as taken
    const auto session = Make();
    // Number 1 is taken, so this session gets 2. The second session finds that file already there
    // and takes 3, so a name is claimed by creating the file when the session is built.
    EXPECT_EQ(session->GetLogFileName(), dir.filePath("~kelmorasessionlog2.tmp"));
    const auto second = Make();
    EXPECT_EQ(second->GetLogFileName(), dir.filePath("~kelmorasessionlog3.tmp"));

    session->LogText("Connecting to Octave...");
    session->LogNumber(2143);
    // Three lines are expected: the start line written at construction, then the two entries.
    const QStringList lines = ReadText(session->GetLogFileName()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // Each line holds a date and a time down to milliseconds, then the "[ Info]" level tag, then
    // the text, which is captured.
    const QRegularExpression format(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[ Info\] (.*)$)");
    // 2143 is 0x85F, and LogNumber writes it as ten upper-case hex digits padded with zeros.
    const QStringList texts = {"--- Session Start ---", "Connecting to Octave...", "000000085F"};
    for (int i = 0; i < 3; ++i) {
        const auto match = format.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(match.captured(1), texts[i]);
    }
}

TEST_F(SessionTest, LogInTheSharedTemporaryFolderIsTheUsersAlone)
{
    const auto session = Make();
    ASSERT_TRUE(QFileInfo::exists(session->GetLogFileName()));
    // This mask holds every group and other bit. None of them may be set on the log, while the
    // owner must still be able to read it.
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(session->GetLogFileName()) & others, QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(session->GetLogFileName()).testFlag(QFile::ReadOwner));
}

// Links planted in the shared folder, leading nowhere or to a file of the
// user's, are passed over: the log takes the next free name and never
// writes through a link.
TEST_F(SessionTest, LinksPlantedAtTheLogsNameArePassedOver)
{
    const QString target = WriteFile(dir, "victim.txt", "kept\n");
    // A dangling link takes number 1, and a link to the user's file takes number 2.
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("~kelmorasessionlog1.tmp")));
    ASSERT_TRUE(QFile::link(target, dir.filePath("~kelmorasessionlog2.tmp")));
    const auto session = Make();
    EXPECT_EQ(session->GetLogFileName(), dir.filePath("~kelmorasessionlog3.tmp"));
    session->LogText("written");
    EXPECT_TRUE(ReadText(session->GetLogFileName()).contains("written"));
    EXPECT_EQ(ReadText(target), "kept\n");
    // Opening the log did not create the dangling link's target.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("nowhere")));
}

TEST_F(SessionTest, UnwritableTempFolderMeansNoLog)
{
    // The temporary folder does not exist, so no log can be created in it.
    const TkelmoraSession session(
        TkelmoraSession::Folders{dir.filePath("data/kelmora"), dir.filePath("program"), dir.filePath("missing")});
    // Given up at the first name, not after trying every number.
    EXPECT_TRUE(session.GetLogFileName().endsWith("~kelmorasessionlog1.tmp")) << session.GetLogFileName().toStdString();
    // No file is left at the given-up name, and the session does not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(session.GetLogFileName()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing")));
}

TEST_F(SessionTest, CascadeAndDefaultFolder)
{
    const QRect screen(0, 0, 1000, 800);
    // A 400 by 300 rectangle is centred on the screen: (1000-400)/2 = 300 and (800-300)/2 = 250.
    // Each cascade step moves it 30 right and 30 down, so step 2 gives 360, 310.
    EXPECT_EQ(TkelmoraSession::CascadeRect(screen, 0), QRect(300, 250, 400, 300));
    EXPECT_EQ(TkelmoraSession::CascadeRect(screen, 2), QRect(360, 310, 400, 300));
    const auto session = Make();
    // A folder that exists comes back unchanged. A missing one falls back to the settings folder.
    EXPECT_EQ(session->DefaultFolder(dir.path()), dir.path());
    EXPECT_EQ(session->DefaultFolder(dir.filePath("nowhere")), session->SettingsFolder());
}

TEST_F(SessionTest, HelpPagesOpenOnlyWhenPresent)
{
    const auto session = Make();
    QList<QUrl> opened;
    // The opener is replaced so that no browser starts, and each URL asked for is recorded.
    session->SetUrlOpener([&](const QUrl &url) { opened << url; return true; });
    QDir().mkpath(session->HelpFolder());
    QFile page(session->HelpFolder() + "Console.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();

    session->ShowHelpPage("Missing.html");
    // An empty name asks for the index page, which is also absent here.
    session->ShowHelpPage("");  // the index is not there either
    EXPECT_TRUE(opened.isEmpty());
    session->ShowHelpPage("Console.html");
    ASSERT_EQ(opened.size(), 1);
    // The page is opened as a local-file URL to its full path in the help folder.
    EXPECT_EQ(opened[0].toLocalFile(), session->HelpFolder() + "Console.html");
}

TEST_F(SessionTest, CallbackFolderIsRemovedOrWarnedAbout)
{
    // Dialogs are collected in Log instead of being shown.
    ScriptedDialogs dialogs;
    const auto session = Make();
    const QString folder = session->SettingsFolder() + "scripts1/";
    QDir().mkpath(folder);
    for (const char *name : {"a.m", "b.m"}) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The empty folder the requests run in.
    QDir().mkpath(folder + RequestFolderName);
    session->SetCallbackFolder(folder);
    // Files and the empty request folder go, the folder itself is removed, and no dialog appears.
    EXPECT_TRUE(session->DeleteSessionScriptsFolder());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(dialogs.Log.empty());

    // A subfolder cannot be removed file by file: the folder stays, one warning.
    QDir().mkpath(folder + "sub");
    // mkpath has recreated the callback folder along with "sub". The callback folder is still set,
    // so this second removal runs on it and fails.
    EXPECT_FALSE(session->DeleteSessionScriptsFolder());
    EXPECT_TRUE(QFileInfo::exists(folder));
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Text, QStringLiteral("Some of temporary files / folders cant be removed."));
}

} // namespace
