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
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Each test gets a session over its own settings, program and tmp folders. `ini` is that session's
// local.ini path inside the settings folder.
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

    // This replaces the whole file with UTF-8 text. A failed ASSERT here leaves only this helper,
    // not the test.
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

    // The path comes back without a trailing separator. Settings store folders with one, so tests
    // compare against folder + '/'.
    QString MakeFolder(const QString &name)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }

    // This creates an empty file so that list entries naming it count as present. The open result
    // is not checked.
    QString MakeFile(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

    // Loading works as the program does: defaults from the session first, then LoadSettings lays
    // the file's values over them. The texts it returns report values that were cut or rejected,
    // and they reach the caller through `cut` when given.
    TSettings Loaded(QStringList *cut = nullptr)
    {
        TSettings s;
        SetDefaultSettings(s, *session);
        const QStringList texts = LoadSettings(s, ini);
        if (cut)
            *cut = texts;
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
    // Saving with no file yet creates it, writing the sections in this order.
    ASSERT_TRUE(SaveSettings(s, ini));
    const QStringList expected = {
        "Connection", "Console", "Local", "History", "Settings", "Editor", "Scripts", "Advanced",
        "PreviousNavigationDirs", "UserDirs", "Editor_font", "Layout", "General", "ScriptOpen",
        "PreviousFiles", "ScriptHighlighter", "ConsoleHighlighter", "Pagesetup"};
    // ReadSections gives the headers in the order they appear in the file.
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
    // Backslashes are stored as they are. The last check of this test shows the saved line has no
    // escaping.
    s.OctaveExecutable = QStringLiteral("C:\\Octave\\bin\\octave-cli.exe");
    s.ConsolePrompt = QStringLiteral(">>>");
    s.MaximumConsoleLines = 77;
    s.ConnectionCheck = false;
    s.ScriptHighlighter.KeywordsColor = WinRGB(1, 2, 3);
    // A named system colour round-trips as the same constant.
    s.ScriptHighlighter.GutterColor = clBtnFace;
    s.EditorFont.Quality = 5;
    // Charset and Quality within their ranges survive the round trip.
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
    // Only some keys are present. The rest keep their defaults, and the present ones are checked
    // against their rules.
    Write("[History]\nMaxlinecount=12\n[Connection]\nStartup_directory=/no/such/folder\nLine_separator=40\n"
          "[Settings]\nScriptsfolder=/opt/kelmora/scripts\n");
    const TSettings s = Loaded();
    EXPECT_EQ(s.MaxHistoryLines, 12);
    // With no HistoryFile key the value reads as an empty string.
    EXPECT_EQ(s.HistoryFile, QString());
    // A start-up folder that does not exist is replaced by one that does.
    EXPECT_TRUE(QFileInfo(s.StartupDirectory).isDir()) << s.StartupDirectory.toStdString();
    // Line_separator=40 is not accepted and reads as 10. The save below writes the 10 back.
    EXPECT_EQ(s.LineSeparator, 10);
    // The scripts folder gains a trailing separator.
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
    // HOME and XDG_CONFIG_HOME point into a temporary home so that Qt's standard locations resolve
    // there. Both are restored before any expectation is checked.
    const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    Write("[Connection]\nStartup_directory=/no/such/folder\n");
    // This loads before Documents exists, so the fallback is the home folder.
    const QString withoutDocuments = Loaded().StartupDirectory;
    QDir(home.path()).mkdir(QStringLiteral("Documents"));
    const QString withDocuments = Loaded().StartupDirectory;
    qputenv("HOME", savedHome);
    // An unset variable is unset again rather than left set to an empty value.
    savedConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", savedConfig);

    // Comparing as QDir makes a trailing separator irrelevant.
    EXPECT_EQ(QDir(withoutDocuments), QDir(home.path()));
    EXPECT_EQ(QDir(withDocuments), QDir(home.filePath(QStringLiteral("Documents"))));
}

// Drawn with the font the settings give: the font the system offers as its
// fixed-pitch one, every glyph as wide as the next, which the console's
// columns and the highlighters' styles rely on. (Font files do not always
// tell their pitch: QFontInfo::fixedPitch() says no for Noto Sans Mono.)
bool DrawnFixedPitch(const QFont &font)
{
    const QFontMetricsF metrics(font);
    // The width of 'M' is the reference that every other glyph must match.
    const qreal width = metrics.horizontalAdvance(u'M');
    // The font must resolve to the system fixed font's family, and each of the seven characters
    // must be as wide as 'M'. end() - 1 skips the literal's terminating null.
    return QFontInfo(font).family() == QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family() &&
           width > 0 && std::all_of(std::begin(u"il.W m0"), std::end(u"il.W m0") - 1, [&](char16_t c) {
               return metrics.horizontalAdvance(QChar(c)) == width;
           });
}

TEST_F(SettingsFile, TheDefaultEditorFontIsTheSystemsFixedPitchFont)
{
    // No font section, "default" in either case, and an empty name all mean the system's
    // fixed-pitch font.
    const struct {
        const char *name;
        QString section;
    } cases[] = {
        {"no font section", "[Console]\nConnectioncheck=1\n"},
        {"Name=default", "[Editor_font]\nName=default\nSize=12\n"},
        {"Name=Default", "[Editor_font]\nName=Default\nSize=12\n"},
        {"an empty name", "[Editor_font]\nName=\nSize=12\n"},
    };
    for (const auto &c : cases) {
        Write(c.section);
        const QFont font = Loaded().EditorFont.font;
        EXPECT_TRUE(DrawnFixedPitch(font)) << c.name << ": " << QFontInfo(font).family().toStdString();
        // The size comes from Size when it is given, else the default of 10.
        EXPECT_EQ(font.pointSize(), c.section.contains("Size=12") ? 12 : 10) << c.name;
    }
    // A font the user chose by name stays, even a proportional one.
    const QString proportional = QFontInfo(QFont(QStringLiteral("DejaVu Sans"))).family();
    Write("[Editor_font]\nName=" + proportional + "\nBold=1\n");
    const QFont chosen = Loaded().EditorFont.font;
    EXPECT_EQ(QFontInfo(chosen).family(), proportional);
    EXPECT_TRUE(chosen.bold());
}

TEST_F(SettingsFile, OutOfRangeValuesAreClamped)
{
    // Values beyond their ranges, and one that is not a number.
    Write("[Scripts]\nModificationalpha=900\n[Editor_font]\nCharset=-4\nQuality=9\n"
          "[Connection]\nOctave_output_reading_interval_(msec)=-5\nOctave_executible_hider_interval_(msec)=abc\n"
          "[Console]\nConnectioncheckfreq=-1\n");
    const TSettings s = Loaded();
    // 900 clamps to 255. Charset -4 and Quality 9 both read 0. The interval -5 reads as its
    // default 10, "abc" for the hider reads as 5000, and -1 for the check frequency reads 0.
    EXPECT_EQ(s.ModifiedTabAlpha, 255);
    EXPECT_EQ(s.EditorFont.Charset, 0);
    EXPECT_EQ(s.EditorFont.Quality, 0);
    EXPECT_EQ(s.OutputReadingInterval, 10);
    EXPECT_EQ(s.HiderInterval, 5000);
    EXPECT_EQ(s.ConnectionCheckFreq, 0);
}

// The console's output poll takes what the preferences offer, 5 to 500 ms:
// 0 (or a negative value read as 0) would stop it for good, the console
// showing nothing. Any other value, or one that is no whole number, reads as
// the default, is named in what the loader reports, and is what the next
// save writes.
TEST_F(SettingsFile, AnOutputReadingIntervalOutsideThePreferencesRangeReadsAsTheDefault)
{
    // %1 is the value as written in the file.
    const QString outside = QStringLiteral("= %1 is outside 5 to 500; the default 10 was used.");
    const QString noNumber = QStringLiteral("= %1 is not a whole number; the default 10 was used.");
    const struct {
        const char *Value;
        int Read;
        QString Note;  // after the setting's name; empty for none
    } cases[] = {{"-5", 10, outside.arg("-5")},
                 {"0", 10, outside.arg("0")},
                 {"4", 10, outside.arg("4")},
                 {"5", 5, {}},
                 {"500", 500, {}},
                 {"501", 10, outside.arg("501")},
                 {"25", 25, {}},
                 // Beyond 32 bits it is still the number written, not a
                 // wrapped one.
                 {"4294967295", 10, outside.arg("4294967295")},
                 {"abc", 10, noNumber.arg("abc")},
                 {"7.5", 10, noNumber.arg("7.5")},
                 {"", 10, noNumber.arg("")},
                 {"123456789012345678901234567890", 10, noNumber.arg(QStringLiteral("12345678901234567890\u2026"))}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Value);
        // Each case rewrites the whole file, so no value from an earlier case carries over.
        Write(QStringLiteral("[Connection]\nOctave_output_reading_interval_(msec)=%1\n").arg(c.Value));
        QStringList cut;
        const TSettings s = Loaded(&cut);
        EXPECT_EQ(s.OutputReadingInterval, c.Read);
        // This picks the report lines that name this key: exactly one when a note is expected,
        // none otherwise. A value over 20 characters appears as its first 20 plus an ellipsis.
        const QStringList named = cut.filter(QStringLiteral("Octave_output_reading_interval_(msec)"));
        EXPECT_EQ(named.size(), c.Note.isEmpty() ? 0 : 1) << cut.join(u'\n').toStdString();
        if (!c.Note.isEmpty()) {
            // A report names the file, the section in brackets and the key, then the note.
            EXPECT_EQ(named.value(0),
                      QStringLiteral("local.ini: [Connection] Octave_output_reading_interval_(msec) ") + c.Note);
        }
        ASSERT_TRUE(SaveSettings(s, ini));
        // The save writes the value that was read, so a rejected value is replaced on disk by the
        // default.
        EXPECT_TRUE(Read().contains(QStringLiteral("Octave_output_reading_interval_(msec)=%1\n").arg(c.Read)));
    }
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
    // Zero or negative line limits read as 5000, and empty or all-blank prompts read as ">>" and
    // "debug>". The last case shows that 1 is accepted for both limits and that non-empty prompts
    // stay.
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
    // ScriptOpen claims three entries but has no key 2, and Active names a file that does not
    // exist. The first PreviousFiles entry names a missing file.
    Write(QStringLiteral("[ScriptOpen]\ncount=3\n1=%1\n3=%2\nActive=%3\n[PreviousFiles]\ncount=2\n1=%4\n2=%2\n")
              .arg(a, c, dir.filePath("gone.m"), dir.filePath("missing.m")));
    const TSettings s = Loaded();
    // A missing key or a missing file is skipped, and the rest keep their order. An Active that
    // names a missing file reads as empty.
    EXPECT_EQ(s.ScriptOpenList, QStringList({a, c}));
    EXPECT_EQ(s.ScriptOpenActive, QString());
    EXPECT_EQ(s.PreviousFilesLoadList, QStringList({c}));
}

TEST_F(SettingsFile, OpenScriptsSaveWithGapsAndActive)
{
    const QString a = MakeFile("a.m");
    TSettings s;
    SetDefaultSettings(s, *session);
    // The empty first entry writes no key "1" but still counts toward count=2, so key numbers keep
    // each entry's position.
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
    // Both folders exist at this first save, so both are written.
    s.UserPathList = {keep, gone};
    ASSERT_TRUE(SaveSettings(s, ini));
    EXPECT_EQ(TIniFile(ini).ReadInteger("UserDirs", "count", -1), 2);

    QDir(gone).removeRecursively();
    // The same list saved again drops the deleted folder. Entries are written as dir_N with a
    // trailing separator, and they load back that way.
    ASSERT_TRUE(SaveSettings(s, ini));
    const TIniFile file(ini);
    EXPECT_EQ(file.ReadInteger("UserDirs", "count", -1), 1);
    EXPECT_EQ(file.ReadString("UserDirs", "dir_1", {}), keep + u'/');
    EXPECT_EQ(Loaded().UserPathList, QStringList({keep + u'/'}));
}

TEST_F(SettingsFile, FolderListLoadDropsDuplicatesIgnoringCase)
{
    const QString folder = MakeFolder("Data");
    // dir_1 and dir_2 name the same folder, with and without a trailing separator, and dir_3 does
    // not exist.
    Write(QStringLiteral("[UserDirs]\ncount=3\ndir_1=%1\ndir_2=%2/\ndir_3=%3\n")
              .arg(folder, folder, dir.filePath("none")));
    EXPECT_EQ(Loaded().UserPathList, QStringList({folder + u'/'}));
}

TEST_F(SettingsFile, OtherWritersSectionsSurviveASave)
{
    TSettings s;
    SetDefaultSettings(s, *session);
    // This object holds the file as it stood before the save. Its UpdateFile still has to keep the
    // sections written meanwhile, as the next checks show.
    TIniFile toolbar(ini);  // opened before the settings save, written after it
    ASSERT_TRUE(SaveSettings(s, ini));
    toolbar.WriteString("usertoolbar", "count", "1");
    ASSERT_TRUE(toolbar.UpdateFile());
    // The tool bar's save kept what the settings wrote after it was opened.
    EXPECT_TRUE(TIniFile(ini).SectionExists("Connection"));
    // A later settings save in turn keeps the tool bar's section.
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
    // Each count is 2147483647. Loading visits only the keys present, so this stays cheap:
    // ScriptOpen keys 1 and 7, UserDirs dir_2 alone, and nothing for PreviousFiles.
    Write(QStringLiteral("[ScriptOpen]\ncount=2147483647\n1=%1\n7=%2\n[UserDirs]\ncount=2147483647\ndir_2=%3\n"
                         "[PreviousFiles]\ncount=2147483647\n")
              .arg(a, c, folder));
    const TSettings s = Loaded();
    EXPECT_EQ(s.ScriptOpenList, QStringList({a, c}));
    EXPECT_EQ(s.UserPathList, QStringList{folder + u'/'});
    EXPECT_TRUE(s.PreviousFilesLoadList.isEmpty());
}

// Hostile files: each count and length has a bound, what lies beyond it is
// left out or cut, and the texts returned for the session log say what.
TEST_F(SettingsFile, CountsAndLengthsBeyondTheirBoundsAreCutAndReported)
{
    const QString script = MakeFile("s.m");
    const QString folder = MakeFolder("d");
    // This builds lines "<prefix>1=value" up to "<prefix>n=value".
    const auto numbered = [](const char *prefix, int n, const QString &value) {
        QString keys;
        for (int i = 1; i <= n; ++i)
            keys += QStringLiteral("%1%2=%3\n").arg(QString::fromLatin1(prefix)).arg(i).arg(value);
        return keys;
    };
    // Lists beyond MaxFileListEntries are cut, and 9000 copies of one folder still collapse to a
    // single entry. A prompt longer than MaxPromptLength is rejected whole, not shortened, while
    // one exactly that long stays. Limits and the font size clamp to their maximums, and a value
    // over TIniFile::MaxValueLength is dropped.
    const struct {
        QString ini;
        std::function<bool(const TSettings &)> read;
        const char *reported;  // a text the report must hold; empty: nothing reported
    } cases[] = {
        {"[ScriptOpen]\ncount=2000000000\n" + numbered("", 60000, script),
         [](const TSettings &s) { return s.ScriptOpenList.size() == MaxFileListEntries; }, "[ScriptOpen]"},
        {"[PreviousFiles]\ncount=900\n" + numbered("", 900, script),
         [](const TSettings &s) { return s.PreviousFilesLoadList.size() == MaxFileListEntries; }, "[PreviousFiles]"},
        // Only the keys present count: a huge count alone cuts nothing.
        {"[ScriptOpen]\ncount=2000000000\n" + numbered("", 3, script),
         [](const TSettings &s) { return s.ScriptOpenList.size() == 3; }, ""},
        {"[UserDirs]\ncount=9000\n" + numbered("dir_", 9000, folder),
         [](const TSettings &s) { return s.UserPathList.size() == 1; }, "[UserDirs]"},
        {"[Connection]\nOctave_prompt=" + QString(1024 * 1024, u'>') + u'\n',
         [](const TSettings &s) { return s.ConsolePrompt == ">>"; }, "Octave_prompt"},
        {"[Connection]\nOctave_prompt=" + QString(MaxPromptLength + 1, u'>') + u'\n',
         [](const TSettings &s) { return s.ConsolePrompt == ">>"; }, "Octave_prompt"},
        {"[Connection]\nOctave_prompt=" + QString(MaxPromptLength, u'>') + u'\n',
         [](const TSettings &s) { return s.ConsolePrompt.size() == MaxPromptLength; }, ""},
        {"[Connection]\nOctave_prompt2=" + QString(MaxPromptLength + 1, u'+') + u'\n',
         [](const TSettings &s) { return s.ConsolePrompt2.isEmpty(); }, "Octave_prompt2"},
        {"[Console]\nDebugstring=" + QString(5000, u'd') + u'\n',
         [](const TSettings &s) { return s.DebugPrompt == "debug>"; }, "Debugstring"},
        {"[Connection]\nMaximum_console_lines=2000000000\n[History]\nMaxlinecount=2000000000\n",
         [](const TSettings &s) { return s.MaximumConsoleLines == MaxLineLimit && s.MaxHistoryLines == MaxLineLimit; },
         "Maxlinecount"},
        {"[Editor_font]\nSize=2000000\n",
         [](const TSettings &s) { return s.EditorFont.font.pointSize() == MaxFontSize; }, "Size"},
        {"[Editor]\nPreviousfilecount=2000000000\n",
         [](const TSettings &s) { return s.MaxPreviousFiles == MaxFileListEntries; }, "Previousfilecount"},
        {"[Connection]\nOctave_executible=" + QString(TIniFile::MaxValueLength + 1, u'x') + u'\n',
         [](const TSettings &s) { return s.OctaveExecutable.isEmpty(); }, "Octave_executible"},
    };
    for (const auto &c : cases) {
        Write(c.ini);
        QStringList cut;
        const TSettings s = Loaded(&cut);
        // Some of these files run to megabytes, so the failure label is only the first 60
        // characters.
        const QString label = c.ini.left(60);
        EXPECT_TRUE(c.read(s)) << label.toStdString();
        // An empty `reported` means the loader must report nothing at all.
        if (*c.reported)
            EXPECT_TRUE(cut.join(u'\n').contains(QString::fromLatin1(c.reported))) << cut.join(u'\n').toStdString();
        else
            EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    }
}

TEST_F(SettingsFile, FileBeyondItsBoundIsNeitherReadNorWrittenOver)
{
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Connection]\nOctave_prompt=mine>\n");
        // resize pads the file past MaxFileSize. Its valid first lines are not read either,
        // because the whole file is refused.
        ASSERT_TRUE(file.resize(TIniFile::MaxFileSize + 1));
    }
    QStringList cut;
    const TSettings s = Loaded(&cut);
    EXPECT_EQ(s.ConsolePrompt, ">>");
    // A single report names the file, and the prompt keeps its default.
    ASSERT_EQ(cut.size(), 1);
    EXPECT_TRUE(cut[0].contains(ini)) << cut[0].toStdString();
    QString error;
    // The save is refused too, and the unchanged size shows the file was not touched.
    EXPECT_FALSE(SaveSettings(s, ini, &error));
    EXPECT_TRUE(error.contains(ini));
    EXPECT_EQ(QFileInfo(ini).size(), TIniFile::MaxFileSize + 1);
}

// local.ini as a link to some other file (or to nowhere): that file is not
// read as settings, and saving neither rewrites it, nor changes its mode,
// nor replaces the link; the message names local.ini and says why.
TEST_F(SettingsFile, LinkedFileIsNeitherReadNorWrittenThrough)
{
    const QByteArray original = "[Connection]\nOctave_prompt=linked>\n";
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    // This runs once with a link to an existing file and once with a dangling link.
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling" : "to a file");
        const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
        // This clears the previous run. Removing `ini` removes the link, not what it points to.
        QFile::remove(target);
        QFile::remove(ini);
        if (!dangling) {
            WriteFile(dir, QStringLiteral("elsewhere.txt"), original);
            ASSERT_TRUE(QFile::setPermissions(target, mode));
        }
        ASSERT_TRUE(QFile::link(target, ini));

        QStringList cut;
        TSettings s = Loaded(&cut);
        EXPECT_EQ(s.ConsolePrompt, ">>");
        ASSERT_EQ(cut.size(), 1);
        EXPECT_TRUE(cut[0].contains(ini) && cut[0].contains("symbolic link")) << cut[0].toStdString();

        s.ConsolePrompt = QStringLiteral("ok>");
        QString error;
        EXPECT_FALSE(SaveSettings(s, ini, &error));
        EXPECT_TRUE(error.contains(ini) && error.contains("symbolic link")) << error.toStdString();
        // After the failed save local.ini is still a link, and a dangling link's target has not
        // been created.
        EXPECT_TRUE(QFileInfo(ini).isSymLink());
        EXPECT_EQ(QFileInfo::exists(target), !dangling);
        if (!dangling) {
            EXPECT_EQ(ReadBytes(target), original);
            // 0x7077 takes the owner, group and other bits and leaves out Qt's user bits, which
            // describe the running user's access rather than the file's mode.
            EXPECT_EQ(QFile::permissions(target) & QFileDevice::Permissions(0x7077), mode);
        }
    }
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
        // The Connection section holds an unknown key and a blank line before the other program's
        // section.
        file.write(comment + "[Connection]\r\nOctave_prompt=>>\r\n" + unknownKey + "\r\n" + otherSection);
    }
    TSettings s = Loaded();
    s.ConsolePrompt = QStringLiteral("ok>");
    ASSERT_TRUE(SaveSettings(s, ini));
    const QByteArray saved = ReadBytes(ini);
    // The file's start is unchanged, and the rewritten prompt line takes the file's CR LF ending.
    EXPECT_TRUE(saved.startsWith(comment + "[Connection]\r\n")) << saved.left(80).toStdString();
    EXPECT_TRUE(saved.contains(unknownKey));
    EXPECT_TRUE(saved.contains(otherSection));
    EXPECT_TRUE(saved.contains("Octave_prompt=ok>\r\n"));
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
    // This removes every permission, so even the owner cannot read the file.
    ASSERT_TRUE(QFile::setPermissions(ini, QFile::Permissions()));
    // Root reads anything: act as an ordinary user meanwhile, in folders
    // that user may write to, as the owner of local.ini could.
    std::optional<TUnprivileged> unprivileged;
    // When Needed() holds, both folders are opened to every permission so the unprivileged
    // identity can still write in them, and that identity lasts until reset.
    if (TUnprivileged::Needed()) {
        for (const QString &folder : {dir.path(), session->SettingsFolder()})
            ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
        unprivileged.emplace();
        ASSERT_TRUE(unprivileged->Active());
    }
    const TSettings s = Loaded();
    // An unreadable file loads as defaults.
    EXPECT_EQ(s.ConsolePrompt, QStringLiteral(">>"));
    QString error;
    // The save is refused, so defaults never replace values that could not be read. The identity
    // is reset straight after, before permissions are restored.
    EXPECT_FALSE(SaveSettings(s, ini, &error));
    unprivileged.reset();
    EXPECT_TRUE(error.contains(ini)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be read"))) << error.toStdString();
    // Owner read and write are given back only so the bytes can be compared.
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
        // The lines end with CR LF and cover a key with parentheses, a path ending in a backslash,
        // and a value holding a comma and '='.
        f.write("; comment kept\r\n[Connection]\r\nOctave_output_reading_interval_(msec)=25\r\nflag=1\r\n"
                "path=C:\\x\\y\\\r\ntext=a, b = c\r\n");
    }
    TIniFile ini(name);
    // Section and key names are matched without case.
    EXPECT_EQ(ini.ReadInteger("connection", "OCTAVE_OUTPUT_READING_INTERVAL_(MSEC)", 0), 25);
    EXPECT_TRUE(ini.ReadBool("Connection", "flag", false));
    EXPECT_EQ(ini.ReadString("Connection", "path", {}), QStringLiteral("C:\\x\\y\\"));
    // The value runs from the first '=' to the end of the line, and any later '=' is kept.
    EXPECT_EQ(ini.ReadString("Connection", "text", {}), QStringLiteral("a, b = c"));
    // A value that is not a number reads as the default given.
    EXPECT_EQ(ini.ReadInteger("Connection", "text", 7), 7);
    ini.WriteBool("Connection", "flag", false);
    // A newline in a value is written as a space, as the read-back below shows, so the value stays
    // on one line.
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
    // The folder does not exist, so the file cannot be written.
    TIniFile ini(dir.filePath("missing-folder/local.ini"));
    ini.WriteString("A", "b", "c");
    QString error;
    EXPECT_FALSE(ini.UpdateFile(&error));
    EXPECT_FALSE(error.isEmpty());
    // The edit stays in memory after the failed write.
    EXPECT_EQ(ini.ReadString("A", "b", {}), QStringLiteral("c"));
}

} // namespace

namespace {

TEST(IniFile, LookupIsByNameWithoutCaseOverRepeatedSectionsAndKeys)
{
    QTemporaryDir dir;
    // Section A appears twice, once as "a". Its first header holds both k and K, and its second
    // holds a later k.
    const QString name = WriteFile(dir, "x.ini",
                                   "[A]\nk=1\nK=2\n[b]\nx=3\n[a]\nlater=4\nk=5\n");
    TIniFile ini(name);
    // The first line of a key is the one read, across repeated headers.
    EXPECT_EQ(ini.ReadString("a", "K", {}), "1");
    // A key under the second header of the same section is found too.
    EXPECT_EQ(ini.ReadString("A", "LATER", {}), "4");
    // ReadSection lists the keys of every matching header in order, repeats included.
    EXPECT_EQ(ini.ReadSection("A"), QStringList({"k", "K", "later", "k"}));
    // ReadSections lists every header as written, with its case and repeats.
    EXPECT_EQ(ini.ReadSections(), QStringList({"A", "b", "a"}));
    // An existing key is changed at its first line only, so k=5 under the second header stays. A
    // new key goes at the end of the first matching header. DeleteKey removes the key from
    // whichever header holds it, and "B" matches "b".
    ini.WriteString("A", "k", "one");
    ini.WriteString("a", "new", "n");
    ini.DeleteKey("A", "later");
    ini.WriteString("B", "y", "4");
    EXPECT_EQ(ini.ReadString("A", "k", {}), "one");
    EXPECT_FALSE(ini.ValueExists("a", "later"));
    EXPECT_EQ(ini.ToBytes(), "[A]\nk=one\nK=2\nnew=n\n[b]\nx=3\ny=4\n[a]\nk=5\n");
    // EraseSection removes every header that matches without case. A new section goes at the end,
    // after a blank line.
    ini.EraseSection("a");
    ini.WriteString("c", "z", "1");
    EXPECT_FALSE(ini.SectionExists("A"));
    EXPECT_EQ(ini.ReadSections(), QStringList({"b", "c"}));
    EXPECT_EQ(ini.ToBytes(), "[b]\nx=3\ny=4\n\n[c]\nz=1\n");
}

// A rewritten section keeps the file's encoding and line ends, and the
// lines around it their bytes.
TEST(IniFile, RewrittenSectionsKeepTheFilesEncodingAndLineEnds)
{
    // As the user tool bar writes its section: erased, then every key.
    const auto rewrite = [](TIniFile &ini) {
        ini.EraseSection("usertoolbar");
        ini.WriteInteger("usertoolbar", "count", 1);
        ini.WriteString("usertoolbar", "caption1", QStringLiteral("Caf\u00e9"));
        ini.WriteInteger("usertoolbar", "image1", 1);
        ini.WriteString("usertoolbar", "function1", QStringLiteral("disp('\u00e9')"));
    };
    const struct {
        const char *name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        // The section erased and written again goes to the end.
        {"UTF-8, LF", "; caf\xc3\xa9\n[usertoolbar]\ncount=0\n[Other]\nname=M\xc3\xbcller\n",
         "; caf\xc3\xa9\n[Other]\nname=M\xc3\xbcller\n\n[usertoolbar]\ncount=1\ncaption1=Caf\xc3\xa9\nimage1=1\n"
         "function1=disp('\xc3\xa9')\n"},
        {"Latin-1, LF", "; caf\xe9\n[usertoolbar]\ncount=0\n[Other]\nname=M\xfcller\n",
         "; caf\xe9\n[Other]\nname=M\xfcller\n\n[usertoolbar]\ncount=1\ncaption1=Caf\xe9\nimage1=1\n"
         "function1=disp('\xe9')\n"},
        {"Latin-1, CR LF", "; caf\xe9\r\n[usertoolbar]\r\ncount=0\r\n[Other]\r\nname=M\xfcller\r\n",
         "; caf\xe9\r\n[Other]\r\nname=M\xfcller\r\n\r\n[usertoolbar]\r\ncount=1\r\ncaption1=Caf\xe9\r\nimage1=1\r\n"
         "function1=disp('\xe9')\r\n"},
        {"UTF-8, CR LF", "[Other]\r\nname=M\xc3\xbcller\r\n",
         "[Other]\r\nname=M\xc3\xbcller\r\n\r\n[usertoolbar]\r\ncount=1\r\ncaption1=Caf\xc3\xa9\r\nimage1=1\r\n"
         "function1=disp('\xc3\xa9')\r\n"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString name = WriteFile(dir, "local.ini", c.before);
        // The same text reads back from the file in each encoding.
        EXPECT_EQ(TIniFile(name).ReadString("Other", "name", {}), QStringLiteral("M\u00fcller")) << c.name;
        TIniFile ini(name);
        rewrite(ini);
        ASSERT_TRUE(ini.UpdateFile()) << c.name;
        EXPECT_EQ(ReadBytes(name), c.after) << c.name << "\n" << ReadBytes(name).toStdString();
        const TIniFile again(name);
        EXPECT_EQ(again.ReadString("usertoolbar", "caption1", {}), QStringLiteral("Caf\u00e9")) << c.name;
        EXPECT_EQ(again.ReadString("usertoolbar", "function1", {}), QStringLiteral("disp('\u00e9')")) << c.name;
    }
}

// Text Latin-1 cannot hold turns the whole file UTF-8, its old lines with it.
TEST(IniFile, TextBeyondLatin1TurnsALatin1FileUtf8)
{
    QTemporaryDir dir;
    const QString name = WriteFile(dir, "local.ini", "[Other]\nname=M\xfcller\n");
    TIniFile ini(name);
    // The new character cannot be held by Latin-1, so the old line is rewritten in UTF-8 along
    // with the new section.
    ini.WriteString("usertoolbar", "caption1", QStringLiteral("\u20ac"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadBytes(name), "[Other]\nname=M\xc3\xbcller\n\n[usertoolbar]\ncaption1=\xe2\x82\xac\n");
}

} // namespace
