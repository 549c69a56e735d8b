// The callback folder made at each connection: numbering, the copied scripts
// and relay, kelmoraserver.m, the report when copying fails, and the check
// that keeps reply files inside the folder.
#include "RelayFixtures.h"

#include "core/CallbackFolder.h"
#include "core/IpcServers.h"
#include "core/RequestGuard.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

using namespace RelayFixtures;

namespace {

// Session plus link server, with the server started for this test process's own id; the first test
// expects that id in each written kelmoraserver.m.
class CallbackFolder : public SessionFixture {
protected:
    void SetUp() override
    {
        // The base set-up makes the session and its callback folder before the server is started.
        SessionFixture::SetUp();
        OctaveLinkServer = std::make_unique<Tkelmora_octave_communication>();
        ASSERT_TRUE(OctaveLinkServer->StartServer(QCoreApplication::applicationPid()));
    }
    void TearDown() override
    {
        // Torn down in reverse order of set-up: the server goes before the session.
        OctaveLinkServer.reset();
        SessionFixture::TearDown();
    }

    // Records every dialog shown; a clean install must leave Log empty, and a failed copy must add
    // exactly one entry.
    ScriptedDialogs dialogs;
};

// A folder holds everything a connection needs; the next connection's
// folder replaces the previous one, which goes.
TEST_F(CallbackFolder, EachConnectionGetsTheNextFolderWithScriptsRelayAndServer)
{
    // A folder is complete when it holds every file of the built scripts folder, an executable
    // kmsg, and a kelmoraserver.m whose first line ends in CRLF and whose relay call names that
    // folder's kmsg followed by this process's id.
    const auto expectComplete = [&](const QString &folder) {
        for (const QString &name : QDir(ScriptsPath()).entryList(QDir::Files))
            EXPECT_TRUE(QFileInfo::exists(folder + name)) << name.toStdString();
        EXPECT_TRUE(QFileInfo(folder + QStringLiteral("kmsg")).isExecutable());
        const QString server = ReadText(folder + QStringLiteral("kelmoraserver.m"));
        EXPECT_TRUE(server.startsWith(QStringLiteral("function varargout = kelmoraserver(m,t)\r\n")));
        EXPECT_TRUE(server.contains(QStringLiteral("q('") + folder + QStringLiteral("kmsg') ' ")
                                    + QString::number(QCoreApplication::applicationPid()) + u' '));
    };
    // Folders are numbered per connection: the first is scripts0/ under the settings folder, the
    // next scripts1/.
    const TCallbackInstall first = InstallCallbackScript(ScriptsPath());
    EXPECT_EQ(first.Folder, Session->SettingsFolder() + QStringLiteral("scripts0/"));
    EXPECT_TRUE(first.Error.isEmpty()) << first.Error.toStdString();
    expectComplete(first.Folder);

    // The scripts folder given here is missing, yet no error comes and the folder is complete,
    // because the program's own scripts folder still exists to copy from.
    const TCallbackInstall second = InstallCallbackScript(Outside("no such folder/"));
    EXPECT_EQ(second.Folder, Session->SettingsFolder() + QStringLiteral("scripts1/"));
    EXPECT_TRUE(second.Error.isEmpty()) << second.Error.toStdString();
    // With no user folders configured, the path holds only the new callback folder.
    EXPECT_EQ(second.PathFolders, QStringList{second.Folder});
    EXPECT_EQ(Session->CallbackFolder(), second.Folder);
    expectComplete(second.Folder);
    EXPECT_FALSE(QFileInfo::exists(first.Folder)) << "the previous connection's folder is gone";
    EXPECT_TRUE(dialogs.Log.empty());
}

// Each connection's request entry, refresh mark and main prompt mark hold a
// random word of their own: no folder, data file or program's output made
// for one connection knows the next one's.
TEST_F(CallbackFolder, EachConnectionHasWordsOfItsOwn)
{
    // Each word is 16 lowercase letters or digits; both marks are wrapped in an escape-bracket
    // opening and a bell closing.
    const QRegularExpression entry(QStringLiteral("^Kelmora_enter_([a-z0-9]{16})$"));
    const QRegularExpression refresh(QStringLiteral("^\x1b\\]kelmora-refresh;([a-z0-9]{16})\x07$"));
    const QRegularExpression prompt(QStringLiteral("^\x1b\\]kelmora-prompt;([a-z0-9]{16})\x07$"));
    QSet<QString> words;
    // Three connections give nine words, which the set below must keep apart.
    constexpr int connections = 3;
    for (int i = 0; i < connections; ++i) {
        const TCallbackInstall install = InstallCallbackScript(ScriptsPath());
        const QRegularExpressionMatch entryWord = entry.match(install.EntryName);
        const QRegularExpressionMatch refreshWord = refresh.match(install.RefreshMark);
        const QRegularExpressionMatch promptWord = prompt.match(NewMainPromptMark());
        ASSERT_TRUE(entryWord.hasMatch()) << install.EntryName.toStdString();
        ASSERT_TRUE(refreshWord.hasMatch()) << install.RefreshMark.toStdString();
        ASSERT_TRUE(promptWord.hasMatch());
        words << entryWord.captured(1) << refreshWord.captured(1) << promptWord.captured(1);
        EXPECT_TRUE(QFileInfo::exists(install.Folder + install.EntryName + QStringLiteral(".m")));
        // The refresh mark reaches Octave octal-escaped inside a double-quoted string, so its
        // control characters survive the script file.
        EXPECT_TRUE(ReadText(install.Folder + QStringLiteral("Kelmora_refreshmark.m"))
                        .contains(u'"' + OctalEscaped(install.RefreshMark) + u'"'));
    }
    EXPECT_EQ(words.size(), 3 * connections) << "every word differs";
}

TEST_F(CallbackFolder, PathCommandQuotesTheFolder)
{
    // Members in order: folder, path folders, and the rest left empty. The quote in it's is
    // doubled inside the single-quoted addpath argument.
    const TCallbackInstall install{QStringLiteral("/a/it's/"), {QStringLiteral("/s/"), QStringLiteral("/a/it's/")}, {}};
    // One addpath per path folder, in list order, between switching the shadowed-function warning
    // off and back on.
    EXPECT_EQ(install.AddPathCommand(), QStringLiteral("warning('off','Octave:shadowed-function');"
                                                       "addpath('/s/');addpath('/a/it''s/');"
                                                       "warning('on','Octave:shadowed-function');"));
}

TEST_F(CallbackFolder, AFolderWithThePathSeparatorIsLeftOffThePath)
{
    // /a:b/ holds the path separator and would split into two entries, so only /s/ is added.
    const TCallbackInstall install{QStringLiteral("/s/"), {QStringLiteral("/s/"), QStringLiteral("/a:b/")}, {}};
    EXPECT_EQ(install.AddPathCommand(), QStringLiteral("warning('off','Octave:shadowed-function');"
                                                       "addpath('/s/');"
                                                       "warning('on','Octave:shadowed-function');"));
}

TEST_F(CallbackFolder, FailedCopyStillWritesTheServerAndReportsIt)
{
    // Neither the configured scripts folder nor the program's one exists.
    Session = std::make_unique<TkelmoraSession>(TkelmoraSession::Folders{
        Outside("settings2"), Outside("program"), Outside("tmp")});
    const TCallbackInstall install = InstallCallbackScript(Outside("missing/"));
    EXPECT_EQ(install.Folder, Session->SettingsFolder() + QStringLiteral("scripts0/"));
    // The copy fails, but kelmoraserver.m is still written and the folder still ends the path and
    // becomes the callback folder.
    EXPECT_FALSE(install.Error.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(install.Folder + QStringLiteral("kelmoraserver.m")));
    EXPECT_EQ(install.PathFolders.last(), install.Folder);
    EXPECT_EQ(Session->CallbackFolder(), install.Folder);
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Error"));
    // One Error dialog names the program folder that was looked in.
    EXPECT_TRUE(dialogs.Log[0].Text.contains(Outside("program")));
}

TEST_F(CallbackFolder, CopyStopsAtTheFirstFailure)
{
    const QString source = Outside("source/");
    const QString target = Outside("target/");
    QDir().mkpath(source);
    // A directory named b.m in the target makes that one file impossible to write.
    QDir().mkpath(target + QStringLiteral("b.m"));
    for (const char *name : {"a.m", "b.m", "c.m"})
        ASSERT_TRUE(WriteFile(source + QString::fromLatin1(name), "x"));
    QString error;
    // Copying in name order: a.m succeeds, b.m fails, and c.m is never tried; the error message
    // begins with the failing name.
    EXPECT_FALSE(CopyDirectoryFiles(source, target, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("b.m")));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("a.m")));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("c.m")));
}

TEST_F(CallbackFolder, OnlyFilesReallyInsideTheFolderCount)
{
    // IsInCallbackFolder is true only for an existing regular file directly in the folder once ..
    // is resolved. A symlink out, an escape by .., a file in a subfolder, the subfolder itself and
    // a missing name are all false.
    ASSERT_TRUE(WriteFile(InCallback("reply"), "x"));
    ASSERT_TRUE(WriteFile(Outside("secret"), "x"));
    ASSERT_TRUE(QFile::link(Outside("secret"), InCallback("link")));
    QDir().mkpath(InCallback("sub"));
    ASSERT_TRUE(WriteFile(InCallback("sub/deeper"), "x"));
    EXPECT_TRUE(IsInCallbackFolder(InCallback("reply")));
    EXPECT_TRUE(IsInCallbackFolder(InCallback("sub/../reply")));
    EXPECT_FALSE(IsInCallbackFolder(InCallback("link")));
    EXPECT_FALSE(IsInCallbackFolder(InCallback("../../secret")));
    EXPECT_FALSE(IsInCallbackFolder(InCallback("sub/deeper")));
    EXPECT_FALSE(IsInCallbackFolder(InCallback("sub")));
    EXPECT_FALSE(IsInCallbackFolder(InCallback("missing")));
    // With no callback folder set, nothing counts as inside.
    Session->SetCallbackFolder({});
    EXPECT_FALSE(IsInCallbackFolder(InCallback("reply")));
}

} // namespace
