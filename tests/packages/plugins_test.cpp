// The plug-in registry in local.ini, installation from archives built here
// (a good plug-in and a table of hostile ones), the pages and buttons the
// registry makes, the plug-ins' part of a connection, and the plug-ins
// window, with a recorder in place of the interpreter.
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/TIniFile.h"
#include "core/TWorkspaceNotifier.h"
#include "core/TkelmoraSession.h"
#include "editor/Tmytoolbutton.h"
#include "packages/PluginArchive.h"
#include "packages/PluginRegistry.h"
#include "packages/T_plugin.h"
#include "packages/T_pluginManager.h"
#include "packages/TpluginsForm.h"
#include "support/PluginArchives.h"
#include "support/RecordingInput.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class RecordingOctave : public RecordingInput {
public:
    // Tests read this recorder's Writes to see what buttons and the manager sent to the
    // interpreter, and compare each entry with an exact string such as "bare()".
    RecordingOctave() : RecordingInput(Keep::Trimmed) {}
};

// Every file and folder below the folder, relative, sorted.
QStringList Tree(const QString &folder)
{
    // QDir::Hidden and QDir::System are included so that dot files, links and special files left
    // behind by an unpacking also appear. For example, a folder holding kel.plug/info.ini yields
    // "kel.plug" and "kel.plug/info.ini".
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    // QDirIterator gives no fixed order, so the list is sorted before it is compared with an
    // expected QStringList.
    entries.sort();
    return entries;
}

// These sections have nothing to do with plug-ins. Tests check that every registry rewrite leaves
// them in place at the start of local.ini, byte for byte.
const char *OtherSections = "[Local]\nOctave_executible=/usr/bin/octave-cli\nConnectioncheck=1\n"
                            "[usertoolbar]\ncount=1\ncaption_0=Mine\nimage_0=2\nfunction_0=disp(1)\n";

// Each test gets its own temporary folder holding a settings folder, a session and a plug-ins
// folder. A test writes local.ini first and only then builds the manager or the window, because
// both read the registry when they are made.
class PluginsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settings = dir.path() + QStringLiteral("/settings/");
        // The settings folder must exist before the session is built over it and before any test
        // writes local.ini into it.
        QDir().mkpath(settings);
        Session = std::make_unique<TkelmoraSession>(TkelmoraSession::Folders{settings, dir.path(), dir.path()});
        pluginsFolder = settings + QStringLiteral("plugins");
        // The menu starts hidden, so a test can tell whether the manager showed it, which it does
        // only when the registry lists plug-ins.
        menu.menuAction()->setVisible(false);
    }

    void TearDown() override
    {
        // The form goes first, then the manager, and the session last, after everything built
        // while it existed.
        delete form;
        form = nullptr;
        manager.reset();
        Session.reset();
    }

    // Every registry read and write in these tests goes through the session's settings file, which
    // lives in the settings folder.
    QString IniFile() const { return Session->SettingsFile(); }

    void WriteIni(const QByteArray &text) { WriteFile(settings, QStringLiteral("local.ini"), text); }

    // Each call builds a fresh manager that reads local.ini as it is now and replaces any earlier
    // manager. StartProgram only records "program arguments" and reports success, so no process
    // starts. For example, ".../on/on" with {"-kelmora4242"} is recorded as ".../on/on
    // -kelmora4242".
    T_pluginManager &Manager()
    {
        manager = std::make_unique<T_pluginManager>(&pages, &menu, IniFile(), pluginsFolder);
        manager->StartProgram = [this](const QString &program, const QStringList &arguments) {
            started << program + u' ' + arguments.join(u' ');
            return true;
        };
        return *manager;
    }

    // The window makes its own manager, which the tests reach through PluginManager. That
    // StartProgram records only the program, and ShowModal does nothing, so Execute returns at
    // once. The raw pointer is deleted in TearDown.
    TpluginsForm &Form()
    {
        form = new TpluginsForm(&pages, &menu, IniFile(), pluginsFolder);
        PluginManager->StartProgram = [this](const QString &program, const QStringList &) {
            started << program;
            return true;
        };
        form->ShowModal = [](TpluginsForm &) {};
        return *form;
    }

    // A registry item written by hand, as an earlier run would have.
    static QByteArray Item(int number, const QString &name, const QString &path, bool enabled,
                           const QByteArray &buttons = "count=0\n")
    {
        // For example, Item(2, "third", "/p/third", false) gives [plugin_item2] with name=third,
        // scriptspath=/p/third/scripts and enabled=0, followed by [plugin_item2_buttons] with
        // count=0. The author, version and other fields are always the same letters.
        const QByteArray n = QByteArray::number(number);
        return "[plugin_item" + n + "]\nname=" + name.toUtf8() + "\npath=" + path.toUtf8() + "\nscriptspath=" +
               path.toUtf8() + "/scripts\nenabled=" + (enabled ? "1" : "0") +
               "\nauthor=A\nversion=2.0\nweb=w\nlicense=L\ndepenson=d\ndescription=D\n[plugin_item" + n +
               "_buttons]\n" + buttons;
    }

    QString Archive(const QString &fileName, const std::vector<TZipEntry> &entries)
    {
        const QString archive = dir.path() + u'/' + fileName;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void, and this one returns the archive's path.
        EXPECT_TRUE(WriteZip(archive, entries));
        return archive;
    }

    QTemporaryDir dir;
    QString settings;
    QString pluginsFolder;
    // It answers message boxes and open dialogs from the queued Results and OpenAnswers, and logs
    // each one in Log with its caption, text and kind.
    ScriptedDialogs dialogs;
    RecordingOctave octave;
    QTabWidget pages;
    QMenu menu;
    std::unique_ptr<T_pluginManager> manager;
    TpluginsForm *form = nullptr;
    // Collects every command line that a manager's StartProgram was asked to run.
    QStringList started;
};

TEST_F(PluginsTest, RegistryIsReadSkippingMissingItemsAndRewrittenKeepingOtherSections)
{
    // The count says 3, but plugin_item1 is missing and plugin_item3 lies past the count. Loading
    // should therefore give two plug-ins, first and third.
    WriteIni(QByteArray(OtherSections) + "[Plugins]\ncount=3\n" +
             Item(0, "first", "/p/first", true, "count=1\ncaption_0=Go\nimage_0=/p/go.png\nfunction_0=go()\n") +
             Item(2, "third", "/p/third", false) + Item(3, "beyond the count", "/p/beyond", true) +
             "[PreviousFiles]\ncount=0\n");
    TIniFile ini(IniFile());
    TPluginRegistry registry = LoadPluginsFromIni(ini);
    ASSERT_EQ(registry.Plugins.size(), 2);
    EXPECT_EQ(registry.Plugins[0].name, "first");
    EXPECT_TRUE(registry.Plugins[0].enabled);
    EXPECT_EQ(registry.Plugins[0].scriptspath, "/p/first/scripts");
    EXPECT_EQ(registry.Plugins[0].buttons, (QList<T_pluginbutton>{{"Go", "/p/go.png", "go()"}}));
    EXPECT_EQ(registry.Plugins[1].name, "third");
    EXPECT_FALSE(registry.Plugins[1].enabled);
    EXPECT_EQ(registry.Plugins[1].description, "D");

    // Saving renumbers the plug-ins without gaps, so "third" becomes plugin_item1. The old
    // plugin_item2 section and its buttons section go away, while plugin_item3 is left as it was,
    // since it lies past the old count.
    SavePluginsToIni(ini, registry.Plugins);
    ASSERT_TRUE(ini.UpdateFile());
    const QString text = ReadText(IniFile());
    EXPECT_TRUE(text.startsWith(QString::fromLatin1(OtherSections))) << text.toStdString();
    EXPECT_TRUE(text.contains("[PreviousFiles]\ncount=0\n"));
    const TIniFile again(IniFile());
    EXPECT_EQ(again.ReadInteger("Plugins", "count", -1), 2);
    EXPECT_EQ(again.ReadString("plugin_item1", "name", ""), "third");
    EXPECT_FALSE(again.SectionExists("plugin_item2"));
    EXPECT_FALSE(again.SectionExists("plugin_item2_buttons"));
    EXPECT_EQ(again.ReadString("plugin_item3", "name", ""), "beyond the count") << "not counted, not touched";
    EXPECT_EQ(LoadPluginsFromIni(again).Plugins, registry.Plugins) << "round trip";
    // The keys of an item section are written in this fixed order, and no others.
    EXPECT_EQ(again.ReadSection("plugin_item0"),
              (QStringList{"name", "path", "scriptspath", "enabled", "author", "version", "web", "license",
                           "depenson", "description"}));

    // An item marked removed is left out of the next save. The count drops to 1 and "third" moves
    // down to plugin_item0, while the usertoolbar section survives.
    registry.Plugins[0].removed = true;
    SavePluginsToIni(ini, registry.Plugins);
    ASSERT_TRUE(ini.UpdateFile());
    const TIniFile last(IniFile());
    EXPECT_EQ(last.ReadInteger("Plugins", "count", -1), 1);
    EXPECT_EQ(last.ReadString("plugin_item0", "name", ""), "third");
    EXPECT_FALSE(last.SectionExists("plugin_item1"));
    EXPECT_EQ(last.ReadString("usertoolbar", "function_0", ""), "disp(1)");
}

TEST_F(PluginsTest, HugeCountsAreReadQuicklyAndCutDown)
{
    // Neither count is used to loop blindly. A count of 999999999999 must still load quickly, and
    // 2000000000 buttons are cut to MaxPluginButtons. The cut is reported once, naming the buttons
    // section.
    WriteIni("[Plugins]\ncount=999999999999\n" + Item(0, "big", "/p/big", true, "count=2000000000\n") +
             "[plugin_item007]\nname=padded\n");
    const TPluginRegistry registry = LoadPluginsFromIni(TIniFile(IniFile()));
    // Sections are matched by their exact number, so a padded name such as plugin_item007 is not
    // read as item 7.
    ASSERT_EQ(registry.Plugins.size(), 1) << "plugin_item007 is not item 7";
    EXPECT_EQ(registry.Plugins[0].buttons.size(), MaxPluginButtons);
    ASSERT_EQ(registry.Problems.size(), 1);
    EXPECT_TRUE(registry.Problems[0].contains("plugin_item0_buttons"));
}

// The bound on buttons holds for the registry as a whole, not only per
// section, and so does one on the number of plug-ins.
TEST_F(PluginsTest, ManySectionsAreCutToTheRegistrysTotals)
{
    QByteArray ini = "[Plugins]\ncount=200\n";
    for (int i = 0; i < 200; ++i)
        ini += Item(i, QStringLiteral("p%1").arg(i), QStringLiteral("/p/%1").arg(i), true, "count=1000\n");
    WriteIni(ini);
    const TPluginRegistry registry = LoadPluginsFromIni(TIniFile(IniFile()));
    ASSERT_EQ(registry.Plugins.size(), MaxPlugins);
    qsizetype buttons = 0;
    for (const TPluginInfo &plugin : registry.Plugins)
        buttons += plugin.buttons.size();
    EXPECT_EQ(buttons, MaxPluginButtonsTotal);
    // Item 0 takes MaxPluginButtons and item 1 takes what remains of the total. Every item from 2
    // on gets none, which is why the problem names the section from plugin_item2_buttons on.
    EXPECT_EQ(registry.Plugins[1].buttons.size(), MaxPluginButtonsTotal - MaxPluginButtons);
    EXPECT_TRUE(registry.Plugins[2].buttons.isEmpty());
    const QString problems = registry.Problems.join(u'\n');
    EXPECT_TRUE(problems.contains(QStringLiteral("lists 200 plugins"))) << problems.toStdString();
    EXPECT_TRUE(problems.contains(QStringLiteral("from section plugin_item2_buttons on"))) << problems.toStdString();
}

TEST_F(PluginsTest, EntryNamesAreCheckedAsPaths)
{
    // Backslashes are read as slashes, and "." and empty parts are dropped. A name is refused if
    // it climbs above the top, is absolute, names a drive or leaves nothing. "a/..b" passes
    // because "..b" is an ordinary name, not a parent step.
    const struct {
        const char *stored;
        const char *relative;  // nullptr: refused
    } cases[] = {
        {"info.ini", "info.ini"},         {"scripts/f.m", "scripts/f.m"}, {"scripts\\f.m", "scripts/f.m"},
        {"./a//b", "a/b"},                {"../x", nullptr},              {"a/../../x", nullptr},
        {"a\\..\\..\\x", nullptr},        {"/etc/x", nullptr},            {"\\etc\\x", nullptr},
        {"C:\\x", nullptr},               {"c:x", nullptr},               {"", nullptr},
        {"./", nullptr},                  {"a/..b", "a/..b"},
    };
    for (const auto &c : cases) {
        QString relative;
        const std::optional<QString> refusal = CheckEntryName(QString::fromLatin1(c.stored), &relative);
        if (c.relative) {
            EXPECT_FALSE(refusal) << c.stored;
            EXPECT_EQ(relative, c.relative) << c.stored;
        } else {
            EXPECT_TRUE(refusal) << c.stored;
        }
    }
}

TEST_F(PluginsTest, GoodArchiveInstallsIntoItsFolderAndJoinsTheRegistry)
{
    WriteIni(QByteArray(OtherSections) + "[Plugins]\ncount=3\n" + Item(0, "old", "/p/old", true));
    T_pluginManager &m = Manager();
    // The registry says count=3 but holds only item 0, so one plug-in is loaded.
    ASSERT_EQ(m.plugins().size(), 1);
    QSignalSpy installed(&m, &T_pluginManager::PluginInstalled);
    const QString archive = Archive("kel.plug.zip", GoodPlugin("kelplug"));

    // On failure, the last dialog's text is printed so the refusal can be seen.
    ASSERT_TRUE(m.InstallPlugin(archive)) << (dialogs.Log.empty() ? "" : dialogs.Log.back().Text.toStdString());
    EXPECT_TRUE(dialogs.Log.empty());
    EXPECT_EQ(installed.count(), 1);
    // The folder takes the archive's name minus ".zip". For example, kel.plug.zip unpacks into
    // plugins/kel.plug.
    const QString target = pluginsFolder + QStringLiteral("/kel.plug");
    EXPECT_EQ(Tree(pluginsFolder), (QStringList{"kel.plug", "kel.plug/images", "kel.plug/images/seven.png",
                                                "kel.plug/info.ini", "kel.plug/kelplug", "kel.plug/scripts",
                                                "kel.plug/scripts/kelplug_fn.m"}))
        << "nothing left of the staging folder";
    // The mask 0x7077 keeps the owner, group and other bits and drops the QFile user bits. So
    // 0x6044 means rw-r--r-- for files, and 0x7055 means rwxr-xr-x for folders and for the
    // plug-in's program.
    const auto mode = [](const QString &path) { return int(QFile::permissions(path)) & 0x7077; };
    EXPECT_EQ(mode(target + "/info.ini"), 0x6044);
    EXPECT_EQ(mode(target + "/scripts"), 0x7055);
    EXPECT_EQ(mode(target), 0x7055);
    EXPECT_EQ(mode(target + "/kelplug"), 0x7055);

    ASSERT_EQ(m.plugins().size(), 2);
    const T_plugin *plugin = m.plugins().last();
    EXPECT_TRUE(plugin->enabled);
    EXPECT_EQ(plugin->path, target);
    EXPECT_EQ(plugin->scriptspath, target + "/scripts");
    // Image paths given in info.ini are resolved inside the installed folder.
    EXPECT_EQ(plugin->buttons.value(0).image, target + "/images/seven.png");
    // A page is added at once, making two, but its buttons are only made at the next start.
    EXPECT_TRUE(plugin->toolbar->actions().isEmpty()) << "its buttons come with the next start";
    EXPECT_EQ(pages.count(), 2);

    const TIniFile ini(IniFile());
    // The new item is written at the old declared count, so it becomes plugin_item3 and count
    // becomes 4, even though only one item was loaded.
    EXPECT_EQ(ini.ReadInteger("Plugins", "count", 0), 4);
    EXPECT_EQ(ini.ReadString("plugin_item3", "name", ""), "kelplug");
    EXPECT_EQ(ini.ReadString("plugin_item3", "author", ""), "Kel Tester");
    EXPECT_EQ(ini.ReadString("plugin_item3_buttons", "function_0", ""), "kelplug_seven = kelplug_fn();");
    EXPECT_TRUE(ini.ReadBool("plugin_item3", "enabled", false));
    EXPECT_EQ(ini.ReadString("Local", "Connectioncheck", ""), "1");
}

TEST_F(PluginsTest, HostileOrFaultyArchivesLeaveNothingBehind)
{
    std::vector<TZipEntry> good = GoodPlugin("kelplug");
    // The extra entry goes right after info.ini, so the refusal comes partway through an otherwise
    // good archive that has already begun to unpack.
    const auto with = [&](std::vector<TZipEntry> entries, const TZipEntry &extra) {
        entries.insert(entries.begin() + 1, extra);
        return entries;
    };
    std::vector<TZipEntry> noWeb = good;
    noWeb[0].Data = PluginInfo("kelplug", {"web"});
    std::vector<TZipEntry> noName = good;
    noName[0].Data = PluginInfo("kelplug", {"name"});
    std::vector<TZipEntry> badName = good;
    badName[0].Data = PluginInfo("../evil");
    std::vector<TZipEntry> noSection = good;
    noSection[0].Data = "[other]\nname=x\n";
    const std::vector<TZipEntry> noInfo(good.begin() + 1, good.end());
    const QString outside = dir.path() + QStringLiteral("/x");
    const TPluginArchiveLimits limits;
    std::vector<TZipEntry> crowded = good;
    // The good entries plus MaxEntries more make sure the entry bound is passed.
    for (qsizetype n = 0; n < limits.MaxEntries; ++n)
        crowded.push_back(ZipFile(QStringLiteral("many/%1.m").arg(n), "%"));

    const struct {
        const char *what;
        QString file;
        std::vector<TZipEntry> entries;
        QString message;  // the error box's text holds it
    } cases[] = {
        {"parent folder", "p1.zip", with(good, ZipFile("../x", "escaped")), "\"../x\" is refused"},
        {"parent in a backslash name", "p2.zip", with(good, ZipFile("scripts\\..\\..\\x", "escaped")),
         "refused: it leads out"},
        {"absolute path", "p3.zip", with(good, ZipFile(outside, "escaped")), "refused: it names an absolute path"},
        {"drive letter", "p4.zip", with(good, ZipFile("C:\\x", "escaped")), "refused: it names a drive"},
        {"symbolic link", "p5.zip", with(good, ZipLink("scripts/link", outside)), "symbolic link"},
        {"device", "p6.zip", with(good, ZipDevice("dev")), "\"dev\" is refused: it is neither a file nor a folder"},
        {"pipe", "p13.zip", with(good, ZipPipe("scripts/fifo")),
         "\"scripts/fifo\" is refused: it is neither a file nor a folder"},
        {"name given twice", "p14.zip", with(good, ZipFile("scripts/kelplug_fn.m", "disp(6)")),
         "\"scripts/kelplug_fn.m\" is refused: another entry has the same name"},
        {"name given twice, spelt otherwise", "p15.zip", with(good, ZipFile(".\\images\\seven.png", "x")),
         "\"images/seven.png\" is refused: another entry has the same name"},
        {"size bomb", "p16.zip", with(good, ZipClaiming("big.bin", QByteArray(4096, '\0'), 0xFFFFFFF0u)),
         "it unpacks to more than 256 MB, far more than a plugin needs"},
        {"entry bomb", "p17.zip", crowded, "it holds more than 10000 entries, far more than a plugin has"},
        {"missing web", "p7.zip", noWeb, "Web url does not exist"},
        {"missing name", "p8.zip", noName, "Plugin name does not exist"},
        {"no plugin section", "p9.zip", noSection, "plugin does not exist"},
        {"no info.ini", "p10.zip", noInfo, "File \"" + pluginsFolder + "/p10/info.ini\" does not exist."},
        {"name that is no file name", "p11.zip", badName, "The plugin name \"../evil\" cannot be used"},
        {"already installed name", "p12.zip", good,
         "Plugin already installed. Please remove it before you upgrade/install."},
        {"folder of another plug-in", "taken.zip", GoodPlugin("fresh"),
         "The plugin folder " + pluginsFolder + "/taken already exists"},
        {"no base name", ".zip", good, "has no name to give the plugin's folder"},
        {"not a zip", "junk.zip", {}, "cannot be read"},
        {"missing archive", "absent.zip", {}, "File \"" + dir.path() + "/absent.zip\" does not exist."},
    };
    // The registry already names "kelplug" at plugins/taken. This covers the "already installed"
    // case and the taken-folder case.
    const QByteArray registry = QByteArray(OtherSections) + "[Plugins]\ncount=1\n" +
                                Item(0, "kelplug", pluginsFolder + "/taken", true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from the same registry bytes, a plugins folder holding only
        // taken/mine.txt, and no file at the outside path.
        WriteIni(registry);
        QDir(pluginsFolder).removeRecursively();
        QDir().mkpath(pluginsFolder + "/taken");
        WriteFile(pluginsFolder + "/taken", "mine.txt", "kept");
        QFile::remove(outside);
        // This file begins with the zip signature but cannot be read as an archive. Cases with no
        // entries and no special handling, such as absent.zip, get no file at all.
        if (QStringLiteral("junk.zip") == c.file)
            WriteFile(dir.path(), c.file, "PK\x03\x04 not really a zip");
        else if (!c.entries.empty())
            Archive(c.file, c.entries);
        T_pluginManager &m = Manager();
        dialogs.Log.clear();

        EXPECT_FALSE(m.InstallPlugin(dir.path() + u'/' + c.file));
        // Each refusal shows exactly one error box.
        ASSERT_EQ(dialogs.Log.size(), 1u);
        EXPECT_EQ(dialogs.Log[0].Caption, "Error");
        EXPECT_TRUE(dialogs.Log[0].Text.contains(c.message)) << dialogs.Log[0].Text.toStdString();
        // After any refusal, the plugins folder, the other plug-in's file and local.ini are
        // exactly as before. Nothing is written outside either, whether at dir/x or at settings/x,
        // where "../x" below the plugins folder would lead.
        EXPECT_EQ(Tree(pluginsFolder), (QStringList{"taken", "taken/mine.txt"}));
        EXPECT_EQ(ReadText(pluginsFolder + "/taken/mine.txt"), "kept");
        EXPECT_FALSE(QFileInfo::exists(outside));
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/settings/x"));
        EXPECT_EQ(ReadBytes(IniFile()), registry);
        EXPECT_EQ(m.plugins().size(), 1);
    }
}

TEST_F(PluginsTest, UnpackedBytesAndEntriesAreCountedAsTheyComeNotAsTheArchiveDeclares)
{
    // The limits here are 5 entries and 1 MiB. half is 600 KiB, or 614400 bytes, so two halves
    // make 1228800, which is over 1048576.
    const TPluginArchiveLimits limits{5, 1 << 20};
    const QByteArray half(600 << 10, 'z');
    const char *tooLarge = "it unpacks to more than 1 MB, far more than a plugin needs.";
    const struct {
        const char *What;
        std::vector<TZipEntry> Entries;
        const char *Refusal;  // the end of the refusal; nullptr: unpacked
    } cases[] = {
        {"claims little, unpacks much", {ZipClaiming("big.bin", QByteArray(2 << 20, '\0'), 1000)}, tooLarge},
        {"each small, together too much", {ZipFile("a", half), ZipFile("b", half)}, tooLarge},
        {"exactly the bound", {ZipFile("a", half), ZipFile("b", QByteArray((1 << 20) - half.size(), 'y'))},
         nullptr},
        {"entries at the bound", {ZipFolder("d/"), ZipFile("d/1", "1"), ZipFile("2", "2"), ZipFile("3", "3"),
                                  ZipFile("4", "4")}, nullptr},
        {"one entry more", {ZipFolder("d/"), ZipFile("d/1", "1"), ZipFile("2", "2"), ZipFile("3", "3"),
                            ZipFile("4", "4"), ZipFile("5", "5")},
         "it holds more than 5 entries, far more than a plugin has."},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        const QString archive = Archive(QStringLiteral("u%1.zip").arg(++n), c.Entries);
        const QString folder = dir.path() + QStringLiteral("/unpacked%1").arg(n);
        ASSERT_TRUE(QDir().mkpath(folder));
        const std::optional<QString> refusal = UnpackPluginArchive(archive, folder, limits);
        ASSERT_EQ(refusal.has_value(), c.Refusal != nullptr) << refusal.value_or(QString()).toStdString();
        if (refusal) {
            EXPECT_TRUE(refusal->endsWith(QString::fromLatin1(c.Refusal))) << refusal->toStdString();
        }
        qint64 written = 0;
        for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();)
            written += files.nextFileInfo().size();
        // Even when unpacking is refused, no more than MaxBytes has reached the disk, because
        // unpacking stops at the bound.
        EXPECT_LE(written, limits.MaxBytes);
    }
}

TEST_F(PluginsTest, RegistryThatCannotBeWrittenUndoesTheInstallationAndKeepsAFolder)
{
    WriteIni(QByteArray(OtherSections) + "[Plugins]\ncount=1\n" + Item(0, "kept", pluginsFolder + "/kept", true));
    QDir().mkpath(pluginsFolder + "/kept");
    T_pluginManager &m = Manager();
    // A folder in the settings file's place: it can be neither read nor written.
    QFile::rename(IniFile(), dir.path() + "/saved.ini");
    QDir().mkpath(IniFile());

    EXPECT_FALSE(m.InstallPlugin(Archive("kelplug.zip", GoodPlugin("kelplug"))));
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_TRUE(dialogs.Log[0].Text.startsWith("The plugin registry cannot be written"))
        << dialogs.Log[0].Text.toStdString();
    // The installation is undone: the new plug-in's folder is gone and the loaded list is
    // unchanged.
    EXPECT_EQ(Tree(pluginsFolder), QStringList{"kept"});
    EXPECT_EQ(m.plugins().size(), 1);

    dialogs.Log.clear();
    // The removal cannot be saved either. One dialog is shown, and the folder stays because the
    // registry still lists it.
    EXPECT_TRUE(m.RemovePlugin("kept"));
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_TRUE(QFileInfo(pluginsFolder + "/kept").isDir()) << "the registry still names it";
}

TEST_F(PluginsTest, RegistryMakesPagesButtonsAndMenuItemsEnabledOrNot)
{
    const QString folder = dir.path() + QStringLiteral("/p");
    QDir().mkpath(folder);
    // One real picture, one file that is no picture, and one missing path cover all three image
    // cases.
    WriteFile(folder, "go.png", PngImage());
    WriteFile(folder, "broken.png", "no picture");
    WriteIni("[Plugins]\ncount=2\n" +
             Item(0, "first", folder, true,
                  "count=3\ncaption_0=Go\nimage_0=" + folder.toUtf8() + "/go.png\nfunction_0=go($file$)\n"
                  "caption_1=Bare\nimage_1=" + folder.toUtf8() + "/none.png\nfunction_1=bare()\n"
                  "caption_2=Broken\nimage_2=" + folder.toUtf8() + "/broken.png\nfunction_2=broken()\n") +
             Item(1, "second", folder, false, "count=1\ncaption_0=Off\nfunction_0=off()\n"));
    T_pluginManager &m = Manager();
    ASSERT_EQ(m.plugins().size(), 2);
    EXPECT_EQ(pages.count(), 2);
    // Two plug-ins give two pages and a visible menu with one item each, in registry order.
    EXPECT_TRUE(menu.menuAction()->isVisible());
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[1]->text(), "second");

    const auto buttons = [](const T_plugin *plugin) { return plugin->toolbar->findChildren<Tmytoolbutton *>(); };
    const QList<Tmytoolbutton *> first = buttons(m.plugins()[0]);
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[0]->text(), "Go");
    EXPECT_EQ(first[0]->toolTip(), "go($file$)");
    // A picture that loads gets image index 0. A missing or unreadable one gets -1 and no icon.
    EXPECT_EQ(first[0]->ImageIndex(), 0);
    EXPECT_FALSE(first[0]->icon().isNull());
    EXPECT_EQ(first[1]->ImageIndex(), -1);
    EXPECT_TRUE(first[1]->icon().isNull());
    EXPECT_EQ(first[2]->ImageIndex(), -1) << "a file that is no picture gives no image";
    EXPECT_EQ(buttons(m.plugins()[1]).size(), 1) << "a disabled plug-in keeps its page and buttons";

    // Clicking a button sends its function text to the interpreter unchanged.
    first[1]->click();
    EXPECT_EQ(octave.Writes, QStringList{"bare()"});

    QSignalSpy selected(&m, &T_pluginManager::PageSelected);
    // Triggering a menu item makes that plug-in's page current and emits PageSelected with the
    // page itself.
    menu.actions()[1]->trigger();
    EXPECT_EQ(pages.currentWidget(), m.plugins()[1]);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].value<QWidget *>(), m.plugins()[1]);
}

TEST_F(PluginsTest, EmptyRegistryKeepsTheMenuHidden)
{
    WriteIni(OtherSections);
    EXPECT_TRUE(Manager().plugins().isEmpty());
    EXPECT_FALSE(menu.menuAction()->isVisible());
    EXPECT_EQ(pages.count(), 0);
}

TEST_F(PluginsTest, ConnectionStartsOnlyEnabledProgramsInsideTheirFoldersAndAddsTheirScripts)
{
    // Each plug-in gets a scripts folder and, if asked, a program named after it in its folder,
    // made executable by its owner.
    const auto makePlugin = [&](const QString &name, bool program) {
        const QString folder = pluginsFolder + u'/' + name;
        QDir().mkpath(folder + "/scripts");
        if (program) {
            WriteFile(folder, name, CompanionScript());
            QFile::setPermissions(folder + u'/' + name, QFile::permissions(folder + u'/' + name) | QFile::ExeOwner);
        }
        return folder;
    };
    const QString on = makePlugin("on", true);
    const QString off = makePlugin("off", true);
    const QString missing = makePlugin("missing", false);
    const QString linked = makePlugin("linked", false);
    WriteFile(dir.path(), "elsewhere", CompanionScript());
    // linked/linked is a link to a file outside the plug-in's folder, so it must be refused even
    // though it is present and executable.
    ASSERT_TRUE(QFile::link(dir.path() + "/elsewhere", linked + "/linked"));
    const QString noScripts = pluginsFolder + "/bare";
    QDir().mkpath(noScripts);
    WriteIni("[Plugins]\ncount=5\n" + Item(0, "missing", missing, true) + Item(1, "on", on, true) +
             Item(2, "off", off, false) + Item(3, "linked", linked, true) + Item(4, "bare", noScripts, true));
    T_pluginManager &m = Manager();

    // Only "on" is started, with the given text after a dash. "off" is disabled; "missing" has no
    // program and "linked" leads outside, and both are only logged. "bare" has no program at all.
    m.StartPluginExecutables(QStringLiteral("kelmora4242"));
    EXPECT_EQ(started, QStringList{on + "/on -kelmora4242"});
    const QString log = ReadText(Session->GetLogFileName());
    EXPECT_TRUE(log.contains("Plugin program not found: " + missing + "/missing")) << log.toStdString();
    EXPECT_TRUE(log.contains("outside its plugin folder: " + linked + "/linked"));

    // addpath is sent for each enabled plug-in with a scripts folder, in registry order. "off" is
    // skipped because it is disabled, and "bare" because it has no scripts folder.
    m.AddPluginPaths();
    ASSERT_EQ(octave.Writes.size(), 3);
    EXPECT_TRUE(octave.Writes[0].contains(missing + "/scripts"));
    EXPECT_TRUE(octave.Writes[1].contains(on + "/scripts"));
    EXPECT_TRUE(octave.Writes[2].contains(linked + "/scripts"));
    EXPECT_TRUE(octave.Writes[0].startsWith("addpath")) << octave.Writes[0].toStdString();
}

TEST_F(PluginsTest, ARemovedPluginsScriptsLeaveOctavesPathBeforeItsFolderGoes)
{
    const auto makePlugin = [&](const QString &folder) {
        QDir().mkpath(folder + "/scripts");
        return folder;
    };
    const QString added = makePlugin(pluginsFolder + "/added");
    const QString other = makePlugin(pluginsFolder + "/other");
    const QString off = makePlugin(pluginsFolder + "/off");
    const QString outside = makePlugin(dir.path() + "/outside");
    WriteIni("[Plugins]\ncount=4\n" + Item(0, "added", added, true) + Item(1, "off", off, false) +
             Item(2, "outside", outside, true) + Item(3, "other", other, true));
    T_pluginManager &m = Manager();
    // Three paths go in: added, outside and other. "off" is disabled and gets none.
    m.AddPluginPaths();
    ASSERT_EQ(octave.Writes.size(), 3);
    const struct {
        const char *Name;
        QString Folder;
        bool Waits;    // for the refresh after its rmpath
        bool Deleted;  // at last
        QStringList Sent;
    } cases[] = {
        // Off at the connection: its scripts never reached the path.
        {"off", off, false, true, {}},
        // Kept on the disk: its scripts go on working until the restart.
        {"outside", outside, false, false, {}},
        {"added", added, true, true, {"rmpath('" + added + "/scripts');"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        octave.Writes.clear();
        // RefreshAtPrompt is shared state; it is cleared before each case and at the end so later
        // cases and tests start from false.
        RefreshAtPrompt = false;
        EXPECT_TRUE(m.RemovePlugin(QString::fromLatin1(c.Name)));
        EXPECT_EQ(octave.Writes, c.Sent);
        // A folder that waits is still there after the removal. Only the WorkspaceChanged that
        // follows the refresh lets it be deleted.
        EXPECT_EQ(QFileInfo::exists(c.Folder), !c.Deleted || c.Waits);
        EXPECT_EQ(RefreshAtPrompt, c.Waits) << "a refresh follows the rmpath";
        // This notification plays the part of the refresh after the rmpath. It deletes a waiting
        // folder, and it changes nothing for one that was already deleted or is kept.
        emit WorkspaceNotifier().WorkspaceChanged();
        EXPECT_EQ(QFileInfo::exists(c.Folder), !c.Deleted);
    }
    RefreshAtPrompt = false;

    // Waiting when the interpreter goes: the next connection deletes it.
    EXPECT_TRUE(m.RemovePlugin(QStringLiteral("other")));
    EXPECT_TRUE(QFileInfo::exists(other));
    // The next AddPluginPaths, as at a new connection, deletes the folder still waiting from
    // before.
    m.AddPluginPaths();
    EXPECT_FALSE(QFileInfo::exists(other));
    RefreshAtPrompt = false;
}

TEST_F(PluginsTest, WindowListsAndChangesTheFirstPluginOfTheName)
{
    const QString twin = pluginsFolder + "/twin";
    QDir().mkpath(twin);
    const QString outsider = dir.path() + "/outsider";
    QDir().mkpath(outsider);
    // Two items share the name "twin", one inside the plugins folder and one outside it. "other"
    // also points outside.
    WriteIni(QByteArray(OtherSections) + "[Plugins]\ncount=3\n" + Item(0, "twin", twin, false) +
             Item(1, "twin", outsider, false) + Item(2, "other", outsider, true));
    TpluginsForm &f = Form();
    QSignalSpy restart(PluginManager, &T_pluginManager::RestartAccepted);
    f.Execute();
    ASSERT_EQ(f.RowCount(), 3);
    // The columns are name, version, author, path, web, license, depends on, description and
    // enabled, shown as Yes or No.
    EXPECT_EQ(f.Row(0), (QStringList{"twin", "2.0", "A", twin, "w", "L", "d", "D", "No"}));
    // The buttons stay off until a row is selected.
    EXPECT_FALSE(f.BitBtn_enable->isEnabled());

    ASSERT_TRUE(f.SelectPlugin("twin"));
    EXPECT_TRUE(f.BitBtn_enable->isEnabled() && f.BitBtn_disable->isEnabled() && f.BitBtn_rem->isEnabled());
    // Yes answers the restart question, which emits RestartAccepted once.
    dialogs.Results = {TModalResult::Yes};
    f.BitBtn_enableClick();
    // Only the first plug-in of the name is changed; the second twin stays disabled, both on
    // screen and in local.ini.
    EXPECT_TRUE(PluginManager->plugins()[0]->enabled);
    EXPECT_FALSE(PluginManager->plugins()[1]->enabled);
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, "Information");
    EXPECT_EQ(dialogs.Log[0].Text, "Please restart Kelmora in order to apply changes. Would you like to restart?");
    EXPECT_EQ(restart.count(), 1);
    EXPECT_TRUE(TIniFile(IniFile()).ReadBool("plugin_item0", "enabled", false));
    EXPECT_FALSE(TIniFile(IniFile()).ReadBool("plugin_item1", "enabled", true));

    // Remove: No to the question changes nothing; Yes and No to the restart.
    dialogs.Log.clear();
    // No to "remove?" leaves the registry as it was.
    dialogs.Results = {TModalResult::No};
    f.BitBtn_remClick();
    EXPECT_EQ(TIniFile(IniFile()).ReadInteger("Plugins", "count", 0), 3);
    // The first answer is for the removal question and the second for the restart, so this time no
    // restart is accepted.
    dialogs.Results = {TModalResult::Yes, TModalResult::No};
    f.BitBtn_remClick();
    ASSERT_EQ(dialogs.Log.size(), 3u);
    EXPECT_EQ(dialogs.Log[1].Text, "Would you like to remove the following plugin?\ntwin");
    EXPECT_EQ(restart.count(), 1);
    // The first twin's folder lay inside the plugins folder and is deleted. The other twin moves
    // down to plugin_item0.
    EXPECT_FALSE(QFileInfo::exists(twin));
    const TIniFile ini(IniFile());
    EXPECT_EQ(ini.ReadInteger("Plugins", "count", 0), 2);
    EXPECT_EQ(ini.ReadString("plugin_item0", "path", ""), outsider);
    EXPECT_FALSE(ini.SectionExists("plugin_item2"));
    EXPECT_EQ(ini.ReadString("usertoolbar", "caption_0", ""), "Mine");
    EXPECT_EQ(f.RowCount(), 3) << "the list keeps it until refreshed";
    EXPECT_EQ(pages.count(), 3) << "its page stays until the next start";

    // A folder outside the plugins folder is never deleted.
    ASSERT_TRUE(f.SelectPlugin("other"));
    dialogs.Results = {TModalResult::Yes, TModalResult::No};
    f.BitBtn_remClick();
    EXPECT_TRUE(QFileInfo(outsider).isDir());
    EXPECT_EQ(TIniFile(IniFile()).ReadInteger("Plugins", "count", 0), 1);
}

TEST_F(PluginsTest, RegistryWriteKeepsWhatAnotherWriterSavedMeanwhile)
{
    WriteIni(QByteArray(OtherSections) + "[Plugins]\ncount=1\n" + Item(0, "one", "/p/one", false));
    T_pluginManager &m = Manager();
    // A second writer saves a new key after the manager has read local.ini.
    TIniFile other(IniFile());
    other.WriteString("Local", "Saved_meanwhile", "yes");
    ASSERT_TRUE(other.UpdateFile());
    // Enabling rewrites the registry without dropping the key saved meanwhile.
    ASSERT_TRUE(m.SetPluginEnabled("one", true));
    const TIniFile ini(IniFile());
    EXPECT_EQ(ini.ReadString("Local", "Saved_meanwhile", ""), "yes");
    EXPECT_TRUE(ini.ReadBool("plugin_item0", "enabled", false));
}

TEST_F(PluginsTest, WindowWithoutPluginsSaysSoAndAddOffersRestartOnlyAfterAnInstallation)
{
    WriteIni(OtherSections);
    TpluginsForm &f = Form();
    EXPECT_EQ(f.RowCount(), 0);
    EXPECT_TRUE(dialogs.Log.empty()) << "creating the window asks nothing";
    f.Execute();
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Text, "No plugins installed.");

    dialogs.Log.clear();
    f.BitBtn_addpluginClick();
    ASSERT_EQ(dialogs.Log.size(), 1u);
    // The open dialog was cancelled, so only it is logged.
    EXPECT_EQ(dialogs.Log[0].Kind, "open") << "cancelled: nothing more";

    // A refused archive shows its refusal and nothing else: no restart is
    // offered for a plug-in that was not installed.
    const std::vector<TZipEntry> good = GoodPlugin("tools");
    std::vector<TZipEntry> noWeb = good;
    noWeb[0].Data = PluginInfo("tools", {"web"});
    std::vector<TZipEntry> escaping = good;
    escaping.push_back(ZipFile("../x", "escaped"));
    std::vector<TZipEntry> bomb = good;
    bomb.push_back(ZipClaiming("big.bin", QByteArray(4096, '\0'), 0xFFFFFFF0u));
    const struct {
        const char *what;
        std::vector<TZipEntry> entries;
        QString refusal;
    } refused[] = {
        {"missing web", noWeb, "Web url does not exist"},
        {"no info.ini", std::vector<TZipEntry>(good.begin() + 1, good.end()), "info.ini\" does not exist."},
        {"parent folder", escaping, "\"../x\" is refused"},
        {"size bomb", bomb, "far more than a plugin needs"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        // The plugins folder is emptied each time, so every archive meets the same state.
        QDir(pluginsFolder).removeRecursively();
        dialogs.Log.clear();
        dialogs.OpenAnswers = {{Archive("tools.zip", c.entries)}};
        // The queued answers would cover an error box and a restart question. Exactly two log
        // entries, the open dialog and the error, prove no restart is offered.
        dialogs.Results = {TModalResult::OK, TModalResult::No};
        f.BitBtn_addpluginClick();
        ASSERT_EQ(dialogs.Log.size(), 2u) << dialogs.Log.back().Text.toStdString();
        EXPECT_EQ(dialogs.Log[1].Caption, "Error");
        EXPECT_TRUE(dialogs.Log[1].Text.contains(c.refusal)) << dialogs.Log[1].Text.toStdString();
        EXPECT_EQ(f.RowCount(), 0);
    }

    dialogs.Log.clear();
    dialogs.OpenAnswers = {{Archive("good.zip", GoodPlugin("good"))}};
    // No answers the restart question that follows the successful installation.
    dialogs.Results = {TModalResult::No};
    f.BitBtn_addpluginClick();
    ASSERT_EQ(dialogs.Log.size(), 2u);
    EXPECT_EQ(dialogs.Log[1].Text,
              "Plugin installation completed. Would you like to restart Kelmora to apply changes?");
    // After an installation the list is refilled, showing the new plug-in as enabled.
    ASSERT_EQ(f.RowCount(), 1) << "the list is refilled after an installation";
    EXPECT_EQ(f.Row(0).value(8), "Yes");
}

} // namespace
