// Start-up and shut-down of the whole program, headless: the forms in their
// order, the layout cases, the connection, and what closing saves and in
// which order.
#include "AppFixture.h"

#include "app/DockForms.h"
#include "app/PanelWiring.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/ReplyLines.h"
#include "core/SettingsStore.h"
#include "core/TIniFile.h"
#include "core/kelmorastrings.h"
#include "dialogs/Tsplashform.h"
#include "editor/Tmytoolbar.h"
#include "editor/UserToolbarFile.h"
#include "files/Thistoryform.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {

// Adds to AppTest the helpers these tests share: registering panels before StartUp, writing the
// settings file that StartUp reads, and listing which panels ended up visible.
class StartupTest : public AppTest {
protected:
    // Plain windows in place of the six panels.
    void RegisterPanels()
    {
        for (const QString &name : TFormRegistry::PanelNames())
            Forms().Register(name, [] { return new QWidget; });
    }

    // The default text only turns the splash screen off. Its mere existence makes the start one
    // with settings, which is the case that cascades the panels. An ASSERT here returns from this
    // helper only; the calling test goes on.
    void WriteLocalIni(const QString &text = QStringLiteral("[General]\nshowsplashscreen=0\n"))
    {
        QFile file(Session->SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    // Walks PanelNames in its own order, so the result keeps that order. A panel not yet created
    // (Find gives null) or a hidden one is left out.
    QStringList VisiblePanels() const
    {
        QStringList visible;
        for (const QString &name : TFormRegistry::PanelNames()) {
            if (QWidget *panel = Forms().Find(name); panel && panel->isVisible())
                visible << name;
        }
        return visible;
    }
};

// With no settings file and no shipped layout, start-up still finishes: the window shows,
// StartupComplete is set and the timer runs. Yet every panel stays hidden, and the show-console
// action then brings up exactly the console.
TEST_F(StartupTest, FirstStartWithoutShippedLayoutShowsNoPanel)
{
    RegisterPanels();
    StartUp();
    ASSERT_NE(MainIDE, nullptr);
    EXPECT_TRUE(MainIDE->isVisible());
    EXPECT_TRUE(StartupComplete);
    EXPECT_TRUE(MainIDE->Timer1->isActive());
    EXPECT_TRUE(VisiblePanels().isEmpty());
    EXPECT_NE(Forms().Find("consoleform"), nullptr) << "created, only not shown";
    EXPECT_TRUE(MainIDE->Action("Action_showconsole")->isEnabled());
    MainIDE->Action("Action_showconsole")->trigger();
    EXPECT_EQ(VisiblePanels(), QStringList{"consoleform"});
}

TEST_F(StartupTest, PanelsCascadeWhenSettingsExistWithoutAutostartLayout)
{
    RegisterPanels();
    WriteLocalIni();
    StartUp();
    const QStringList order{"consoleform", "variablelistform", "directoryviewerform",
                            "historyform", "scriptsform",      "variableviewerform"};
    EXPECT_EQ(VisiblePanels().size(), 6);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (int index = 0; index < order.size(); ++index) {
        // CascadeRect gives the place and size for one index. The order list fixes which panel
        // takes which index, so changing the show order moves panels to other rectangles. For
        // example, the console takes CascadeRect(screen, 0).
        const QRect expected = TkelmoraSession::CascadeRect(screen, index);
        // Each panel in a floating site of its own, which took the panel's
        // place with its frame and the panel's size inside.
        QWidget *window = Forms().Find(order[index])->window();
        // The window differing from the panel proves the panel was wrapped in a floating site of
        // its own rather than shown as a top-level widget.
        EXPECT_NE(window, Forms().Find(order[index])) << index;
        EXPECT_EQ(window->frameGeometry().topLeft(), expected.topLeft()) << index;
        EXPECT_EQ(window->size(), expected.size()) << index;
    }
}

// With Loadatstart=1 and a File in [Layout], StartUp passes exactly that file to the
// LoadLayoutFromFile hook and shows no panel itself. LoadSettings must run first so that Settings
// carries those values when StartUp reads them.
TEST_F(StartupTest, AutostartLayoutGoesToTheLayoutLoader)
{
    RegisterPanels();
    WriteLocalIni(QStringLiteral("[Layout]\nFile=/some/where.xml\nLoadatstart=1\n"));
    LoadSettings(Settings, Session->SettingsFile());
    QStringList loaded;
    ProgramHooks().LoadLayoutFromFile = [&loaded](const QString &file) {
        loaded << file;
        return true;
    };
    StartUp();
    EXPECT_EQ(loaded, QStringList{"/some/where.xml"});
    EXPECT_TRUE(VisiblePanels().isEmpty()) << "the loader places the panels";
}

// A local.ini that is a link to some other file is not read: the start is
// a first one, as without the file.
TEST_F(StartupTest, FirstStartLoadsTheShippedLayoutAndKeepsIt)
{
    // Both passes use the same empty file in the program folder's layouts folder. Only its path
    // matters, because the hook below records the file instead of loading it.
    QDir(Folder("program")).mkpath("layouts");
    const QString shipped = Folder("program") + QStringLiteral("layouts/default.xml");
    QFile(shipped).open(QIODevice::WriteOnly);
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.ini"));
    QFile(elsewhere).open(QIODevice::WriteOnly);
    // The second pass turns local.ini into a link and expects the same outcome as having no file.
    // This can only hold if the link is not read.
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "local.ini is a link" : "no local.ini");
        if (linked) {
            ASSERT_TRUE(QFile::link(elsewhere, Session->SettingsFile()));
        }
        // Resets the fields so the checks below can pass only if StartUp itself chose the shipped
        // file and turned Loadatstart on.
        Settings.LayoutFile.clear();
        Settings.LoadLayoutAtStart = false;
        QStringList loaded;
        ProgramHooks().LoadLayoutFromFile = [&loaded](const QString &file) {
            loaded << file;
            return true;
        };
        StartUp();
        EXPECT_EQ(loaded, QStringList{shipped});
        EXPECT_EQ(Settings.LayoutFile, shipped);
        EXPECT_TRUE(Settings.LoadLayoutAtStart);
        // Frees the forms so the next pass builds them anew through a fresh StartUp.
        FreeForms();
    }
}

TEST_F(StartupTest, ConnectsAtTheEndOfStartUpWhenSet)
{
    bool completeAtConnect = true;
    int connects = 0;
    ProgramHooks().Connect = [&] {
        ++connects;
        // Records StartupComplete at the moment of connecting. The expectation that it is false
        // shows Connect runs before start-up is marked complete.
        completeAtConnect = StartupComplete;
    };
    Settings.AutoConnectAtStartup = true;
    StartUp();
    EXPECT_EQ(connects, 1);
    EXPECT_FALSE(completeAtConnect);
    FreeForms();

    // With the setting off, a second StartUp leaves the count at 1, so no connection is made.
    Settings.AutoConnectAtStartup = false;
    StartUp();
    EXPECT_EQ(connects, 1);
}

// Start-up with a local.ini beyond its bounds: the tool bar and the plug-ins
// are cut, each cut goes to the session log, and the console names the log.
TEST_F(StartupTest, SettingsCutAtStartAreLoggedAndTheConsoleNamesTheLog)
{
    // Every value is beyond its bounds. The prompt is 1024 * 1024 characters long and the tool bar
    // count is two billion. The loop below writes MaxUserButtons + 1 captions, and the plug-in
    // claims 5000 buttons.
    QString ini = QStringLiteral("[General]\nshowsplashscreen=0\n[Local]\nAuto_connect_at_startup=0\n"
                                 "[Connection]\nOctave_prompt=%1\n[usertoolbar]\ncount=2000000000\n")
                      .arg(QString(1024 * 1024, u'>'));
    for (int i = 1; i <= MaxUserButtons + 1; ++i)
        ini += QStringLiteral("caption%1=b\n").arg(i);
    ini += QStringLiteral("[Plugins]\ncount=1\n[plugin_item0]\nname=p\n[plugin_item0_buttons]\ncount=5000\n");
    WriteLocalIni(ini);
    InitializeGlobals({Folder("settings"), Folder("program"), Folder("temp")});
    WirePanels();
    StartUp();
    // The over-long prompt is not kept; the setting falls back to ">>".
    EXPECT_EQ(Settings.ConsolePrompt, ">>");
    EXPECT_EQ(MainIDE->UserToolbar->Buttons().size(), MaxUserButtons);
    const QString log = ReadText(Session->GetLogFileName());
    // Each of the three cuts names its key or section in the session log. SettingsCuts counts
    // exactly three, one per cut.
    for (const char *named : {"Octave_prompt", "[usertoolbar]", "plugin_item0_buttons"})
        EXPECT_TRUE(log.contains(QString::fromLatin1(named))) << named << "\n" << log.toStdString();
    EXPECT_EQ(Session->SettingsCuts(), 3);
    EXPECT_TRUE(consoleform->Console()->text().contains(rsSettingsCutNote.arg(Session->GetLogFileName())))
        << consoleform->Console()->text().toStdString();
}

TEST_F(StartupTest, ExceptionDuringStartUpIsReported)
{
    // Runs twice. Answering Yes to the exception question goes on with the program; answering No
    // ends it through the EndProgram hook with code 1.
    for (const bool goOn : {true, false}) {
        SCOPED_TRACE(goOn ? "go on" : "end");
        int endedWith = -1;
        ProgramHooks().EndProgram = [&endedWith](int code) { endedWith = code; };
        // The connection at the end of start-up meets a malformed reply.
        ProgramHooks().Connect = [] { TReplyLines(QByteArrayLiteral("no number\n")).NextInteger(); };
        Settings.AutoConnectAtStartup = true;
        dialogs.Log.clear();
        // The first result answers the exception question and decides between going on and ending.
        dialogs.Results = {goOn ? TModalResult::Yes : TModalResult::No, TModalResult::OK};

        EXPECT_EQ(ReportedStartUp(), goOn);
        ASSERT_FALSE(dialogs.Log.empty());
        EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Program Exception"));
        EXPECT_TRUE(dialogs.Log[0].Text.contains("Exception class: EReplyFileError"));
        EXPECT_TRUE(dialogs.Log[0].Text.contains("TReplyLines::NextInteger")) << "where it was raised";
        EXPECT_TRUE(ReadText(Session->GetLogFileName()).contains("___________DumpExceptionCallStack"));
        // EndProgram is reached only on No, with 1. On Yes the hook is never called, so the value
        // stays -1.
        EXPECT_EQ(endedWith, goOn ? -1 : 1);
        if (goOn) {
            // Usable although start-up was cut short.
            EXPECT_TRUE(StartupComplete);
            EXPECT_TRUE(MainIDE->isVisible());
            EXPECT_TRUE(MainIDE->Timer1->isActive());
        }
        FreeForms();
    }
}

TEST_F(StartupTest, FileServerPathsWaitForTheEndOfStartUp)
{
    QStringList opened;
    bool completeWhenOpened = false;
    ProgramHooks().OpenFiles = [&](const QStringList &files) {
        opened << files;
        completeWhenOpened = StartupComplete;
    };
    // A path that arrives while the forms are being created.
    Forms().Register("historyform", [] {
        MainIDE->ReceiveFileServerPath(QStringLiteral("/early/a.m"));
        MainIDE->ReceiveFileServerPath(QStringLiteral("/early/b.m"));
        return new QWidget;
    });
    StartUp();
    EXPECT_EQ(opened, (QStringList{"/early/a.m", "/early/b.m"}));
    EXPECT_TRUE(completeWhenOpened);
    // Once start-up is complete, a path is opened at once rather than queued.
    MainIDE->ReceiveFileServerPath(QStringLiteral("/late/c.m"));
    EXPECT_EQ(opened.last(), QStringLiteral("/late/c.m"));
}

TEST_F(StartupTest, SplashOnlyWhenTheSettingIsOn)
{
    bool splashDuringCreation = true;
    // The console factory notes whether the splash form exists while the forms are being created.
    Forms().Register("consoleform", [&] {
        splashDuringCreation = splashform != nullptr;
        return new QWidget;
    });
    Settings.ShowSplashScreen = false;
    StartUp();
    EXPECT_FALSE(splashDuringCreation);
    FreeForms();

    Settings.ShowSplashScreen = true;
    StartUp();
    EXPECT_TRUE(splashDuringCreation);
    // The splash form exists during creation but is reset to null once start-up ends.
    EXPECT_EQ(splashform, nullptr) << "freed at the end of start-up";
}

TEST_F(StartupTest, ClosingSavesInOrderAndWritesTheSettingsSections)
{
    RecordShutdownHooks();
    StartUp();
    EXPECT_TRUE(MainIDE->close());
    // Closing runs the shutdown hooks in this order. The settings file then holds exactly these
    // sections in exactly this order, so adding or moving a section breaks the check.
    EXPECT_EQ(Calls, (QStringList{"history", "toolbar", "interpreter"}));
    const QStringList sections = TIniFile(Session->SettingsFile()).ReadSections();
    EXPECT_EQ(sections, (QStringList{"Connection", "Console", "Local", "History", "Settings", "Editor", "Scripts",
                                     "Advanced", "PreviousNavigationDirs", "UserDirs", "Editor_font", "Layout",
                                     "General", "ScriptOpen", "PreviousFiles", "ScriptHighlighter",
                                     "ConsoleHighlighter", "Pagesetup"}));
}

// A history file of some 10 KB: UTF-8 lines, and one line of bytes that
// are no text.
QByteArray HistoryOfTenKilobytes()
{
    // The disp line holds UTF-8 text. After start-up it is read back, decoded, from the history
    // form as its second line.
    QByteArray history = "%  Session Started 2026-12-13 09:00\r\ndisp('na\xc3\xafve \xc3\xa9t\xc3\xa9')\r\n";
    // A five-byte line that is no text. The byte-for-byte comparison at the end requires that it
    // is written back unchanged.
    history += QByteArray("\x00\x01\xff\xfe\x80", 5) + "\r\n";
    // Adds numbered assignment lines until the buffer reaches 10153 bytes. Each line is built from
    // i and i * i, so no two lines are the same.
    for (int i = 0; history.size() < 10153; ++i)
        history += "x" + QByteArray::number(i) + " = " + QByteArray::number(i * i) + ";\r\n";
    return history;
}

// Started and ended without a command typed, the program writes the history
// file back as it read it; also when [History] names no file, which means
// the settings folder's history.hst.
TEST_F(StartupTest, TheHistoryFileComesBackByteForByteThroughAStartAndAnExit)
{
    const QString file = Folder("settings") + QStringLiteral("history.hst");
    // One pass names the file with File= in [History]; the other names none, which must fall back
    // to history.hst in the settings folder.
    for (const QString &named : {QStringLiteral("File=") + file + u'\n', QString()}) {
        SCOPED_TRACE(named.isEmpty() ? "no File= in [History]" : "File= names it");
        const QByteArray history = HistoryOfTenKilobytes();
        WriteFile(Folder("settings"), QStringLiteral("history.hst"), history);
        WriteLocalIni(QStringLiteral("[General]\nshowsplashscreen=0\n[Local]\nAuto_connect_at_startup=0\n[History]\n")
                      + named + QStringLiteral("Maxlinecount=5000\n"));
        InitializeGlobals({Folder("settings"), Folder("program"), Folder("temp")});
        WirePanels();
        StartUp();
        ASSERT_GE(historyform->Lines().size(), 2);
        // Index 1 is the disp line. Matching the accented text shows the UTF-8 bytes were decoded
        // as UTF-8.
        EXPECT_EQ(historyform->Lines()[1], QStringLiteral("disp('naïve été')"));
        EXPECT_TRUE(MainIDE->close());
        // Compares raw bytes, so the CRLF endings and the non-text line must survive both reading
        // and writing.
        EXPECT_EQ(ReadBytes(file), history);
        FreeForms();
        // Clears the registry and the hooks, so the next pass wires panels and hooks afresh.
        Forms().Clear();
        ProgramHooks() = TProgramHooks{};
    }
}

TEST_F(StartupTest, SettingsSavedByHandAreNotOverwritten)
{
    StartUp();
    // SkipSettingsSave makes close leave no settings file behind.
    MainIDE->SkipSettingsSave = true;
    EXPECT_TRUE(MainIDE->close());
    EXPECT_FALSE(QFile::exists(Session->SettingsFile()));
}

TEST_F(StartupTest, CallbackFolderIsDeletedAtExit)
{
    const QString callbacks = Folder("temp") + QStringLiteral("callbacks/");
    QDir().mkpath(callbacks);
    // The folder is registered with the session before start-up; closing the main window removes
    // it along with its contents.
    Session->SetCallbackFolder(callbacks);
    StartUp();
    EXPECT_TRUE(MainIDE->close());
    EXPECT_FALSE(QFileInfo::exists(callbacks));
}

TEST_F(StartupTest, RestartProgramStartsLastOfAll)
{
    RecordShutdownHooks();
    const QString restart = Folder("program") + QStringLiteral("kelmoramultilang");
    QFile(restart).open(QIODevice::WriteOnly);
    StartUp();
    MainIDE->Action("Action_Restart")->trigger();
    EXPECT_FALSE(MainIDE->isVisible());
    // The restart hides the window, runs the shutdown hooks in their usual order, and only then
    // starts the restart program with --kelmora. The settings file is already written by that
    // point.
    EXPECT_EQ(Calls, (QStringList{"history", "toolbar", "interpreter", "start " + restart + " --kelmora"}));
    EXPECT_TRUE(QFile::exists(Session->SettingsFile())) << "settings saved before the restart";
}

TEST_F(StartupTest, MissingRestartProgramAnsweredNoKeepsTheProgramOpen)
{
    RecordShutdownHooks();
    StartUp();
    // With no restart program in the program folder, an Error question asks whether to close.
    // Answering No keeps the window, clears RestartRequested and runs no shutdown hook.
    dialogs.Results = {TModalResult::No};
    MainIDE->Action("Action_Restart")->trigger();
    EXPECT_TRUE(MainIDE->isVisible());
    EXPECT_FALSE(RestartRequested);
    EXPECT_TRUE(Calls.isEmpty()) << "nothing saved yet";
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Error"));
    EXPECT_TRUE(dialogs.Log[0].Text.startsWith("Error : Kelmora can't find kelmoramultilang executable under\r\n"));
    EXPECT_TRUE(dialogs.Log[0].Text.endsWith("\r\nWould you like to close Kelmora?"));

    dialogs.Results = {TModalResult::Yes};
    // Setting the flag by hand shows that a close answered Yes still starts nothing when the
    // restart program is missing.
    RestartRequested = true;
    EXPECT_TRUE(MainIDE->close());
    EXPECT_EQ(Calls, (QStringList{"history", "toolbar", "interpreter"})) << "closed, nothing restarted";
}

TEST_F(StartupTest, RefusedCloseKeepsEverythingAndForgetsTheRestart)
{
    RecordShutdownHooks();
    bool allowClose = false;
    // While CloseQueryScripts refuses, the restart is dropped: the window stays, no hook runs and
    // RestartRequested is cleared. A later allowed close therefore does not restart.
    ProgramHooks().CloseQueryScripts = [&allowClose] { return allowClose; };
    const QString restart = Folder("program") + QStringLiteral("kelmoramultilang");
    QFile(restart).open(QIODevice::WriteOnly);
    StartUp();
    dialogs.Results = {TModalResult::Yes};
    MainIDE->Action("I_restart")->trigger();
    EXPECT_TRUE(MainIDE->isVisible());
    EXPECT_FALSE(RestartRequested);
    EXPECT_TRUE(Calls.isEmpty());

    allowClose = true;
    EXPECT_TRUE(MainIDE->close());
    EXPECT_EQ(Calls, (QStringList{"history", "toolbar", "interpreter"})) << "a later close does not restart";
}

// The panels' own windows stay open at exit (their close buttons only close
// the panel inside): the event loop still ends when the main window closes.
TEST_F(StartupTest, EventLoopEndsWhenTheMainWindowClosesBesideFloatingPanels)
{
    RegisterPanels();
    WriteLocalIni();
    StartUp();
    ASSERT_EQ(VisiblePanels().size(), 6);
    // The close is queued so it runs only after exec has started the loop. Exec returning 0 shows
    // the loop ended on the main window's close, even with the floating panel windows still open.
    QTimer::singleShot(0, MainIDE, [] { MainIDE->close(); });
    // Only so that a loop that does not end fails instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    // After 30 seconds the guard exits the loop with 1, which fails the expectation instead of
    // hanging.
    guard.start(30000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(MainIDE->isVisible());
}

TEST(FormRegistry, CreatesInOrderWithOneStepPerForm)
{
    TFormRegistry registry;
    QStringList created;
    for (const char *name : {"pluginsForm", "consoleform", "configform"})
        registry.Register(QString::fromLatin1(name), [&created, name] {
            created << QString::fromLatin1(name);
            return new QWidget;
        });
    // Forms are created in the registry's own order, not in the order they were registered. A name
    // the registry does not know is refused.
    EXPECT_FALSE(registry.Register("nosuchform", [] { return new QWidget; }));
    int steps = 0;
    registry.CreateAll([&steps] { ++steps; });
    EXPECT_EQ(created, (QStringList{"consoleform", "configform", "pluginsForm"}));
    // For these three forms, the step callback runs 27 times.
    EXPECT_EQ(steps, 27);
    // Each created widget takes its registered name as its objectName. FreeAll drops the forms, so
    // Find returns null afterwards.
    EXPECT_EQ(registry.Find("configform")->objectName(), QStringLiteral("configform"));
    EXPECT_EQ(registry.Find("historyform"), nullptr);
    registry.FreeAll();
    EXPECT_EQ(registry.Find("consoleform"), nullptr);
}

TEST_F(StartupTest, ShowDockFormKnowsOnlyCreatedPanels)
{
    // Before start-up no panel exists, so ShowDockForm returns null. Once the panels exist it
    // shows the panel and returns it, and UnDockAll leaves all six visible.
    EXPECT_EQ(ShowDockForm("consoleform"), nullptr);
    RegisterPanels();
    StartUp();
    QWidget *panel = ShowDockForm("historyform");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    UnDockAll();
    EXPECT_EQ(VisiblePanels().size(), 6);
}

} // namespace
