// The program's own folders and files are the user's alone: the settings
// folder (also one an earlier version left open), each callback folder with
// its copies and kelmoraserver.m, and local.ini, even one that was open.
#include "RelayFixtures.h"

#include "core/CallbackFolder.h"
#include "core/IpcServers.h"
#include "core/TIniFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QCoreApplication>

using namespace RelayFixtures;

namespace {

// Every group and other bit, so a result of none means only the owner has access.
const QFile::Permissions Others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                  QFile::WriteOther | QFile::ExeOther;

// The bits others hold on the entry (empty for the user's alone).
QFile::Permissions OthersOf(const QString &path)
{
    return QFile::permissions(path) & Others;
}

class PrivateFiles : public SessionFixture {
protected:
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(PrivateFiles, SettingsFolderIsClosedToOthersAlsoWhenItWasOpen)
{
    EXPECT_EQ(OthersOf(Session->SettingsFolder()), QFile::Permissions());
    const QString older = dir.filePath("older");
    ASSERT_TRUE(QDir().mkpath(older));
    // In Qt's hex flags 0x7755 gives group and others read and execute, standing for a folder left
    // open.
    ASSERT_TRUE(QFile::setPermissions(older, QFile::Permissions(0x7755)));
    ASSERT_NE(OthersOf(older), QFile::Permissions());
    // Making a session on the open folder removes those bits yet leaves it writable to the owner.
    MakeSession(QStringLiteral("older"));
    EXPECT_EQ(OthersOf(older), QFile::Permissions());
    EXPECT_TRUE(QFileInfo(older).isWritable());
}

TEST_F(PrivateFiles, CallbackFolderAndItsFilesAreTheUsersAlone)
{
    // The install runs while a link server is up; the server is dropped right after, and only the
    // files left behind are checked.
    OctaveLinkServer = std::make_unique<Tkelmora_octave_communication>();
    ASSERT_TRUE(OctaveLinkServer->StartServer(QCoreApplication::applicationPid()));
    const TCallbackInstall install = InstallCallbackScript(ScriptsPath());
    OctaveLinkServer.reset();
    ASSERT_FALSE(install.Folder.isEmpty());
    EXPECT_EQ(OthersOf(install.Folder), QFile::Permissions());
    // install.Folder ends in a separator, which the plain concatenation of Folder and name below
    // relies on.
    const QStringList files = QDir(install.Folder).entryList(QDir::Files);
    EXPECT_TRUE(files.contains(QStringLiteral("kelmoraserver.m")));
    EXPECT_TRUE(files.contains(QStringLiteral("Kelmora_GetVars.m")));
    for (const QString &name : files)
        EXPECT_EQ(OthersOf(install.Folder + name), QFile::Permissions()) << name.toStdString();
    // Closing kmsg to others must not take away its execute permission.
    EXPECT_TRUE(QFileInfo(install.Folder + QStringLiteral("kmsg")).isExecutable());
}

TEST_F(PrivateFiles, SettingsFileIsTheUsersAloneAfterEachWrite)
{
    const QString file = WriteFile(Session->SettingsFolder(), QStringLiteral("local.ini"), "[Local]\r\na=1\r\n");
    // 0x6644 gives group and others read access; a single WriteString followed by UpdateFile must
    // clear it and still write the new key.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::Permissions(0x6644)));
    TIniFile ini(file);
    ini.WriteString(QStringLiteral("Local"), QStringLiteral("b"), QStringLiteral("2"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(OthersOf(file), QFile::Permissions());
    EXPECT_TRUE(ReadText(file).contains(QStringLiteral("b=2")));
}
