// The main window: its strip on the screen, the page selection of the top
// bar, the enabling of actions and the keys that work from other windows.
#include "AppFixture.h"

#include "docking/TDockHeader.h"
#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"

#include <QAction>
#include <QGuiApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using MainWindowTest = AppTest;

TEST_F(MainWindowTest, StripAcrossTheTopOfTheScreen)
{
    // Worked numbers: the full-width strip is the screen's own left, top and width at height 100.
    // The dockable strip is 1601 / 2 = 800 wide, and (1601 - 800) / 2 = 400 in from the left, so
    // it is centred.
    const QRect screen(10, 20, 1601, 900);
    EXPECT_EQ(TMainIDE::Placement(screen, false), QRect(10, 20, 1601, 100));
    EXPECT_EQ(TMainIDE::Placement(screen, true), QRect(10 + 400, 20, 800, 100));

    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    for (const bool dockable : {false, true}) {
        // The setting is changed before each window is built, so each pass constructs its window
        // under that mode.
        Settings.IDEdockable = dockable;
        TMainIDE window;
        const QRect placement = TMainIDE::Placement(primary, dockable);
        // Dockable: the window is a host site around the main window, without a header.
        QWidget *frame = window.window();
        if (dockable) {
            auto *site = qobject_cast<TDockHostSite *>(DockMaster->GetSite(&window));
            ASSERT_NE(site, nullptr);
            EXPECT_EQ(frame, site);
            // isVisibleTo(site) asks whether the header is hidden within the site itself, which
            // holds even before the site is shown.
            EXPECT_FALSE(site->Header()->isVisibleTo(site));
        }
        frame->show();
        // Geometry is compared only after the window is exposed, once the window system has placed
        // it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        // The frame, title bar included, starts at the top of the screen.
        EXPECT_EQ(frame->frameGeometry().topLeft(), placement.topLeft()) << dockable;
        EXPECT_EQ(frame->size(), placement.size()) << dockable;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Kelmora"));
    }
}

TEST_F(MainWindowTest, PageSelectionPressesTheRightButton)
{
    TMainIDE window;
    window.show();
    // A new window opens on the view page. menu_others then carries the name of whichever page
    // outside the main buttons is shown, and falls back to "Others" with its check cleared when a
    // main button is chosen.
    EXPECT_EQ(window.ActivePage(), QStringLiteral("Tab_view"));
    EXPECT_TRUE(window.menu_view->isChecked());

    window.Action("I_showHistory")->trigger();
    EXPECT_EQ(window.ActivePage(), QStringLiteral("Tab_history"));
    EXPECT_EQ(window.menu_others->text(), QStringLiteral("History"));
    EXPECT_TRUE(window.menu_others->isChecked());
    EXPECT_FALSE(window.menu_view->isChecked());

    window.menu_run->click();
    EXPECT_EQ(window.ActivePage(), QStringLiteral("Tab_run"));
    EXPECT_TRUE(window.menu_run->isChecked());
    EXPECT_EQ(window.menu_others->text(), QStringLiteral("Others"));
    EXPECT_FALSE(window.menu_others->isChecked());

    window.Action("I_showDirFiles")->trigger();
    EXPECT_EQ(window.menu_others->text(), QStringLiteral("Directory Contents"));
    EXPECT_EQ(window.ActivePage(), QStringLiteral("Tab_directoryfiles"));
}

TEST_F(MainWindowTest, ActionsWithoutHandlerStayDisabled)
{
    TMainIDE window;
    // Nothing runs: the handlers of these commands are not wired in.
    for (const char *name : {"SE_Run", "S_NewFile", "Action_showconsole", "Action_showpaths", "DF_refresh"})
        EXPECT_FALSE(window.Action(name)->isEnabled()) << name;
    for (const char *name : {"I_exit", "I_showHistory", "Action_Restart", "he_help", "Action_SaveLayout",
                             "Action_LoadLayout"})
        EXPECT_TRUE(window.Action(name)->isEnabled()) << name;

    // The contributor marks a command as running. With no handler wired in, the next timer tick
    // still leaves S_NewFile disabled.
    window.AddStateContributor([](TActionState &state) { state.Running = true; });
    window.Timer1Timer();
    EXPECT_FALSE(window.Action("S_NewFile")->isEnabled());

    int runs = 0;
    window.SetActionHandler("S_NewFile", [&runs] { ++runs; });
    window.SetActionHandler("SE_Run", [&runs] { ++runs; });
    // The tick after the handlers are set re-evaluates enabling. S_NewFile turns on even while the
    // contributor reports Running, but SE_Run also needs an active script.
    window.Timer1Timer();
    EXPECT_TRUE(window.Action("S_NewFile")->isEnabled());
    EXPECT_FALSE(window.Action("SE_Run")->isEnabled()) << "no active script";
    window.Action("S_NewFile")->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowTest, FolderButtonsOfTheTopBarShowTheirWholeImage)
{
    TMainIDE window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const char *name : {"SpeedButton4", "SpeedButton2", "SpeedButton1"}) {
        auto *button = window.findChild<QToolButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        // The same button without its image, in the same place and style:
        // the pixels that differ are the image as the user sees it.
        auto *bare = new QToolButton(button->parentWidget());
        bare->setObjectName(button->objectName());
        bare->setAutoRaise(true);
        bare->setFixedSize(button->size());
        bare->setEnabled(button->isEnabled());
        bare->move(button->pos());
        bare->show();
        const QImage shown = button->grab().toImage();
        const QImage empty = bare->grab().toImage();
        // The bare button is grabbed first and removed right away, so it does not stay on top of
        // the real one.
        delete bare;
        ASSERT_EQ(shown.size(), empty.size()) << name;
        // left starts past the last column and right before the first. If no pixel differs, right
        // - left + 1 is at most zero and the check fails; with a 24-pixel-wide grab it is -1 - 24
        // + 1 = -24.
        int left = shown.width(), right = -1;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != empty.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // At least 12 columns must differ between the two grabs, so padding that squeezes the
        // image narrower fails here.
        EXPECT_GE(right - left + 1, 12) << name << ": the image is squeezed by the button's padding";
    }
}

TEST_F(MainWindowTest, NarrowWindowCutsTheTopBarOffInsteadOfPilingItsButtons)
{
    TMainIDE window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const int width : {1600, 420, 120}) {
        window.resize(width, 100);
        // The resize reaches the window asynchronously, so the test waits up to a minute for the
        // new width before measuring.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() == width; }, 60000));
        QWidget *previous = nullptr;
        for (QWidget *item : std::initializer_list<QWidget *>{window.menu_file, window.menu_edit, window.menu_view,
                                                              window.menu_run, window.menu_others, window.menu_help,
                                                              window.zabel2}) {
            // Each item keeps at least its preferred width and starts at or after the right edge
            // of the item before it. A narrow window must clip the bar at its end rather than
            // shrink or overlap buttons.
            EXPECT_GE(item->width(), item->sizeHint().width()) << width << ' ' << item->objectName().toStdString();
            if (previous) {
                EXPECT_GE(item->x(), previous->x() + previous->width())
                    << width << ' ' << item->objectName().toStdString() << " lies on the button before it";
            }
            previous = item;
        }
    }
}

TEST_F(MainWindowTest, TimerIsOffUntilStartUpEnds)
{
    TMainIDE window;
    // The timer is built stopped with a one-second interval.
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(window.Timer1->interval(), 1000);
}

TEST_F(MainWindowTest, ShortcutsWorkFromAPanelWindow)
{
    TMainIDE window;
    window.show();
    int runs = 0;
    window.SetActionHandler("SE_Run", [&runs] { ++runs; });
    QWidget panel;
    panel.setWindowTitle(QStringLiteral("a panel"));
    panel.show();
    panel.activateWindow();
    QApplication::setActiveWindow(&panel);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    // F5 pressed while another top-level window is active still runs SE_Run's handler, so the
    // shortcut is not limited to the main window.
    QTest::keyClick(&panel, Qt::Key_F5);
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowTest, ExitAsksAndNoLeavesEverything)
{
    TMainIDE window;
    window.show();
    // The scripted No answers the exit question; the window must stay shown and exactly one
    // question must be logged.
    dialogs.Results = {TModalResult::No};
    window.Action("I_exit")->trigger();
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Text, QStringLiteral("Do you want to exit?"));
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Question"));

    // A fresh No answers the restart question, which must leave RestartRequested unset.
    dialogs.Results = {TModalResult::No};
    window.Action("I_restart")->trigger();
    EXPECT_FALSE(RestartRequested);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowTest, DroppedLocalFilesGoToTheDropHandler)
{
    QStringList opened;
    ProgramHooks().OpenFiles = [&opened](const QStringList &files) { opened << files; };
    TMainIDE window;
    QMimeData data;
    // Only the local file survives. An http URL is dropped even when it points at localhost.
    data.setUrls({QUrl::fromLocalFile("/x/a.m"), QUrl("http://localhost/b.m")});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drop is delivered straight to the window's event handler, without a preceding drag
    // enter.
    static_cast<QObject *>(&window)->event(&drop);
    EXPECT_EQ(opened, QStringList{"/x/a.m"});
}

TEST(CommandLineFiles, OnlyExistingFilesAfterTheProgramPath)
{
    QTemporaryDir dir;
    const QString script = dir.filePath("a.m");
    QFile(script).open(QIODevice::WriteOnly);
    // The first entry counts as the program path and is skipped. The second copy of the script is
    // kept, while the missing file and the folder are dropped, leaving just the script.
    EXPECT_EQ(TMainIDE::CommandLineFiles({script, script, dir.filePath("missing.m"), dir.path()}),
              QStringList{script});
    // A list holding only the program name yields no files.
    EXPECT_TRUE(TMainIDE::CommandLineFiles({QStringLiteral("kelmora")}).isEmpty());
}

TEST(CommandLineFiles, ARelativeNameComesBackWhole)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("data"));
    QFile(dir.filePath("data/m.mat")).open(QIODevice::WriteOnly);
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QStringList files = TMainIDE::CommandLineFiles({QStringLiteral("kelmora"), QStringLiteral("data/m.mat")});
    // The starting folder is restored before the check, so a failing expectation does not leave
    // later tests in the temporary folder.
    QDir::setCurrent(started);
    // The relative name given on the command line comes back as the absolute path of the file
    // under the folder that was current when it was read.
    EXPECT_EQ(files, QStringList{QFileInfo(dir.filePath("data/m.mat")).absoluteFilePath()});
}

} // namespace
