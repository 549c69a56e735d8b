// local.ini: the round trip of settings and lists, the when-missing values
// and the file written beside other writers' sections.
#include "core/SettingsStore.h"
#include "core/TIniFile.h"
#include "core/TkelmoraSession.h"
#include "support/TestFiles.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

class SettingsFile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session = std::make_unique<TkelmoraSession>(TkelmoraSession::Folders{
            dir.filePath(QStringLiteral("settings")), dir.filePath(QStringLiteral("program")),
            dir.filePath(QStringLiteral("tmp"))});
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        ini = session->SettingsFile();
    }

    void Write(const QString &text)
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    QString Read() const
    {
        return ReadText(ini);
    }

    QString MakeFolder(const QString &name)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    QString MakeFile(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

    TSettings Loaded()
    {
        TSettings s;
        SetDefaultSettings(s, *session);
        LoadSettings(s, ini);
        return s;
    }

    QTemporaryDir dir;
    std::unique_ptr<TkelmoraSession> session;
    QString ini;
};

TEST_F(SettingsFile, NewFileHasSectionsInSaveOrder)
{
    TSettings s;
    SetDefaultSettings(s, *session);
    ASSERT_TRUE(SaveSettings(s, ini));
    const QStringList expected = {
        "Connection", "Console", "Local", "History", "Settings", "Editor", "Scripts", "Advanced",
        "PreviousNavigationDirs", "UserDirs", "Editor_font", "Layout", "General", "ScriptOpen",
        "PreviousFiles", "ScriptHighlighter", "ConsoleHighlighter", "Pagesetup"};
    EXPECT_EQ(TIniFile(ini).ReadSections(), expected);
    const QString text = Read();
    EXPECT_TRUE(text.contains("Octave_output_reading_interval_(msec)=10\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Auto_connect_at_startup=1\n"));
    EXPECT_TRUE(text.contains("NoinitialFile=0\n"));
}

TEST_F(SettingsFile, RoundTripKeepsValuesAndBackslashPaths)
{
    TSettings s;
    SetDefaultSettings(s, *session);
    s.OctaveExecutable = QStringLiteral("C:\\Octave\\bin\\octave-cli.exe");
    s.ConsolePrompt = QStringLiteral(">>>");
    s.MaximumConsoleLines = 77;
    s.ConnectionCheck = false;
    s.ScriptHighlighter.KeywordsColor = WinRGB(1, 2, 3);
    s.ScriptHighlighter.GutterColor = clBtnFace;
    s.EditorFont.Quality = 5;
    s.EditorFont.Charset = 238;
    s.EditorFont.font.setBold(true);
    ASSERT_TRUE(SaveSettings(s, ini));

    const TSettings r = Loaded();
    EXPECT_EQ(r.OctaveExecutable, s.OctaveExecutable);
    EXPECT_EQ(r.ConsolePrompt, QStringLiteral(">>>"));
    EXPECT_EQ(r.MaximumConsoleLines, 77);
    EXPECT_FALSE(r.ConnectionCheck);
    EXPECT_EQ(r.ScriptHighlighter.KeywordsColor, WinRGB(1, 2, 3));
    EXPECT_EQ(r.ScriptHighlighter.GutterColor, clBtnFace);
    EXPECT_EQ(r.EditorFont.Quality, 5);
    EXPECT_EQ(r.EditorFont.Charset, 238);
    EXPECT_TRUE(r.EditorFont.font.bold());
    EXPECT_TRUE(Read().contains("Octave_executible=C:\\Octave\\bin\\octave-cli.exe\n"));
}

TEST_F(SettingsFile, WhenMissingValues)
{
    Write("[History]\nMaxlinecount=12\n[Connection]\nStartup_directory=/no/such/folder\nLine_separator=40\n"
          "[Settings]\nScriptsfolder=/opt/kelmora/scripts\n");
    const TSettings s = Loaded();
    EXPECT_EQ(s.MaxHistoryLines, 12);
    EXPECT_EQ(s.HistoryFile, QString());
    EXPECT_TRUE(QFileInfo(s.StartupDirectory).isDir()) << s.StartupDirectory.toStdString();
    EXPECT_EQ(s.LineSeparator, 10);
    EXPECT_EQ(s.ScriptsFolder, QStringLiteral("/opt/kelmora/scripts/"));

    ASSERT_TRUE(SaveSettings(s, ini));
    EXPECT_TRUE(Read().contains("Line_separator=10\n"));
}

// The start-up folder falls back to the documents folder, or to the home
// folder on an account that has none.
TEST_F(SettingsFile, MissingStartupFolderFallsBackToDocumentsElseHome)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    Write("[Connection]\nStartup_directory=/no/such/folder\n");
    const QString withoutDocuments = Loaded().StartupDirectory;
    QDir(home.path()).mkdir(QStringLiteral("Documents"));
    const QString withDocuments = Loaded().StartupDirectory;
    qputenv("HOME", savedHome);
    savedConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", savedConfig);

    EXPECT_EQ(QDir(withoutDocuments), QDir(home.path()));
    EXPECT_EQ(QDir(withDocuments), QDir(home.filePath(QStringLiteral("Documents"))));
}

TEST_F(SettingsFile, OutOfRangeValuesAreClamped)
{
    Write("[Scripts]\nModificationalpha=900\n[Editor_font]\nCharset=-4\nQuality=9\n"
          "[Connection]\nOctave_output_reading_interval_(msec)=-5\nOctave_executible_hider_interval_(msec)=abc\n"
          "[Console]\nConnectioncheckfreq=-1\n");
    const TSettings s = Loaded();
    EXPECT_EQ(s.ModifiedTabAlpha, 255);
    EXPECT_EQ(s.EditorFont.Charset, 0);
    EXPECT_EQ(s.EditorFont.Quality, 0);
    EXPECT_EQ(s.OutputReadingInterval, 0);
    EXPECT_EQ(s.HiderInterval, 5000);
    EXPECT_EQ(s.ConnectionCheckFreq, 0);
}

TEST_F(SettingsFile, UnusableLimitsAndPromptsReadAsTheirDefaults)
{
    const struct {
        const char *ini;
        int consoleLines;
        int historyLines;
        const char *prompt;
        const char *debugPrompt;
    } cases[] = {
        {"[Connection]\nMaximum_console_lines=0\nOctave_prompt=\n[History]\nMaxlinecount=-3\n"
         "[Console]\nDebugstring=  \n",
         5000, 5000, ">>", "debug>"},
        {"[Connection]\nMaximum_console_lines=-1\nOctave_prompt=   \n[History]\nMaxlinecount=0\n", 5000, 5000,
         ">>", "debug>"},
        {"[Connection]\nMaximum_console_lines=1\nOctave_prompt=oct>\n[History]\nMaxlinecount=1\n"
         "[Console]\nDebugstring=dbg>\n",
         1, 1, "oct>", "dbg>"},
    };
    for (const auto &c : cases) {
        Write(c.ini);
        const TSettings s = Loaded();
        EXPECT_EQ(s.MaximumConsoleLines, c.consoleLines) << c.ini;
        EXPECT_EQ(s.MaxHistoryLines, c.historyLines) << c.ini;
        EXPECT_EQ(s.ConsolePrompt, QString::fromLatin1(c.prompt)) << c.ini;
        EXPECT_EQ(s.DebugPrompt, QString::fromLatin1(c.debugPrompt)) << c.ini;
    }
}

TEST_F(SettingsFile, FileListsSkipMissingEntriesInOrder)
{
    const QString a = MakeFile("a.m");
    const QString c = MakeFile("c.m");
    Write(QStringLiteral("[ScriptOpen]\ncount=3\n1=%1\n3=%2\nActive=%3\n[PreviousFiles]\ncount=2\n1=%4\n2=%2\n")
              .arg(a, c, dir.filePath("gone.m"), dir.filePath("missing.m")));
    const TSettings s = Loaded();
    EXPECT_EQ(s.ScriptOpenList, QStringList({a, c}));
    EXPECT_EQ(s.ScriptOpenActive, QString());
    EXPECT_EQ(s.PreviousFilesLoadList, QStringList({c}));
}

TEST_F(SettingsFile, OpenScriptsSaveWithGapsAndActive)
{
    const QString a = MakeFile("a.m");
    TSettings s;
    SetDefaultSettings(s, *session);
    s.ScriptOpenList = {QString(), a};
    s.ScriptOpenActive = a;
    ASSERT_TRUE(SaveSettings(s, ini));
    const TIniFile file(ini);
    EXPECT_EQ(file.ReadInteger("ScriptOpen", "count", -1), 2);
    EXPECT_FALSE(file.ValueExists("ScriptOpen", "1"));
    EXPECT_EQ(file.ReadString("ScriptOpen", "2", {}), a);
    EXPECT_EQ(file.ReadString("ScriptOpen", "Active", {}), a);
}

TEST_F(SettingsFile, DeletedUserFolderDropsOutOnSave)
{
    const QString keep = MakeFolder("keep");
    const QString gone = MakeFolder("gone");
    TSettings s;
    SetDefaultSettings(s, *session);
    s.UserPathList = {keep, gone};
    ASSERT_TRUE(SaveSettings(s, ini));
    EXPECT_EQ(TIniFile(ini).ReadInteger("UserDirs", "count", -1), 2);

    QDir(gone).removeRecursively();
    ASSERT_TRUE(SaveSettings(s, ini));
    const TIniFile file(ini);
    EXPECT_EQ(file.ReadInteger("UserDirs", "count", -1), 1);
    EXPECT_EQ(file.ReadString("UserDirs", "dir_1", {}), keep + u'/');
    EXPECT_EQ(Loaded().UserPathList, QStringList({keep + u'/'}));
}

TEST_F(SettingsFile, FolderListLoadDropsDuplicatesIgnoringCase)
{
    const QString folder = MakeFolder("Data");
    Write(QStringLiteral("[UserDirs]\ncount=3\ndir_1=%1\ndir_2=%2/\ndir_3=%3\n")
              .arg(folder, folder, dir.filePath("none")));
    EXPECT_EQ(Loaded().UserPathList, QStringList({folder + u'/'}));
}

TEST_F(SettingsFile, OtherWritersSectionsSurviveASave)
{
    TSettings s;
    SetDefaultSettings(s, *session);
    TIniFile toolbar(ini);  // opened before the settings save, written after it
    ASSERT_TRUE(SaveSettings(s, ini));
    toolbar.WriteString("usertoolbar", "count", "1");
    ASSERT_TRUE(toolbar.UpdateFile());
    // The tool bar's save kept what the settings wrote after it was opened.
    EXPECT_TRUE(TIniFile(ini).SectionExists("Connection"));
    ASSERT_TRUE(SaveSettings(s, ini));
    const TIniFile file(ini);
    EXPECT_EQ(file.ReadString("usertoolbar", "count", {}), QStringLiteral("1"));
    EXPECT_TRUE(file.SectionExists("Connection"));
}

TEST_F(SettingsFile, HugeCountsCostOnlyTheKeysPresent)
{
    const QString a = MakeFile("a.m");
    const QString c = MakeFile("c.m");
    const QString folder = MakeFolder("folder");
    Write(QStringLiteral("[ScriptOpen]\ncount=2147483647\n1=%1\n7=%2\n[UserDirs]\ncount=2147483647\ndir_2=%3\n"
                         "[PreviousFiles]\ncount=2147483647\n")
              .arg(a, c, folder));
    const TSettings s = Loaded();
    EXPECT_EQ(s.ScriptOpenList, QStringList({a, c}));
    EXPECT_EQ(s.UserPathList, QStringList{folder + u'/'});
    EXPECT_TRUE(s.PreviousFilesLoadList.isEmpty());
}

TEST_F(SettingsFile, LinesItDoesNotWriteKeepTheirBytes)
{
    // Latin-1 text, a section of another program, odd lines and CR LF ends.
    const QByteArray comment = "; Einstellungen f\xfcr caf\xe9\r\n";
    const QByteArray unknownKey = "Octave_fremd=gr\xfc\xdf\r\n";
    const QByteArray otherSection = "[Fremd]\r\nname=M\xfcller\r\n\xff\xfe odd line\r\n";
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(comment + "[Connection]\r\nOctave_prompt=>>\r\n" + unknownKey + "\r\n" + otherSection);
    }
    TSettings s = Loaded();
    s.ConsolePrompt = QStringLiteral("ok>");
    ASSERT_TRUE(SaveSettings(s, ini));
    const QByteArray saved = ReadBytes(ini);
    EXPECT_TRUE(saved.startsWith(comment + "[Connection]\r\n")) << saved.left(80).toStdString();
    EXPECT_TRUE(saved.contains(unknownKey));
    EXPECT_TRUE(saved.contains(otherSection));
    EXPECT_TRUE(saved.contains("Octave_prompt=ok>\n"));
    EXPECT_EQ(Loaded().ConsolePrompt, QStringLiteral("ok>"));
}

TEST_F(SettingsFile, FileThatCannotBeReadIsNeverOverwritten)
{
    const QByteArray original = "[Connection]\nOctave_prompt=mine>\n";
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    ASSERT_TRUE(QFile::setPermissions(ini, QFile::Permissions()));
    // Root reads anything: act as an ordinary user meanwhile, in folders
    // that user may write to, as the owner of local.ini could.
    std::optional<TUnprivileged> unprivileged;
    if (TUnprivileged::Needed()) {
        for (const QString &folder : {dir.path(), session->SettingsFolder()})
            ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
        unprivileged.emplace();
        ASSERT_TRUE(unprivileged->Active());
    }
    const TSettings s = Loaded();
    EXPECT_EQ(s.ConsolePrompt, QStringLiteral(">>"));
    QString error;
    EXPECT_FALSE(SaveSettings(s, ini, &error));
    unprivileged.reset();
    EXPECT_TRUE(error.contains(ini)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be read"))) << error.toStdString();
    ASSERT_TRUE(QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(ReadBytes(ini), original);
}

TEST(IniFile, KeysWithParenthesesCaseAndBooleans)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("x.ini");
    {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; comment kept\r\n[Connection]\r\nOctave_output_reading_interval_(msec)=25\r\nflag=1\r\n"
                "path=C:\\x\\y\\\r\ntext=a, b = c\r\n");
    }
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadInteger("connection", "OCTAVE_OUTPUT_READING_INTERVAL_(MSEC)", 0), 25);
    EXPECT_TRUE(ini.ReadBool("Connection", "flag", false));
    EXPECT_EQ(ini.ReadString("Connection", "path", {}), QStringLiteral("C:\\x\\y\\"));
    EXPECT_EQ(ini.ReadString("Connection", "text", {}), QStringLiteral("a, b = c"));
    EXPECT_EQ(ini.ReadInteger("Connection", "text", 7), 7);
    ini.WriteBool("Connection", "flag", false);
    ini.WriteString("Connection", "multi", "one\ntwo");
    ASSERT_TRUE(ini.UpdateFile());
    const TIniFile again(name);
    EXPECT_FALSE(again.ReadBool("Connection", "flag", true));
    EXPECT_EQ(again.ReadString("Connection", "multi", {}), QStringLiteral("one two"));
    // Lines that no edit touched keep their bytes, line ends included.
    EXPECT_TRUE(again.ToBytes().startsWith("; comment kept\r\n[Connection]\r\n"));
}

TEST(IniFile, UnwritableFileReportsAndKeepsEdits)
{
    QTemporaryDir dir;
    TIniFile ini(dir.filePath("missing-folder/local.ini"));
    ini.WriteString("A", "b", "c");
    QString error;
    EXPECT_FALSE(ini.UpdateFile(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ini.ReadString("A", "b", {}), QStringLiteral("c"));
}

} // namespace
