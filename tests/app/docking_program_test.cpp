// The program's docked panels: the first start with the shipped layout, the
// layout actions with their dialogs and boxes, undocking all panels, and a
// panel dragged by its header onto another panel's window or just beyond
// its border.
#include "DockingProgramFixture.h"

#include "app/DockForms.h"
#include "app/LayoutFiles.h"
#include "core/SettingsStore.h"
#include "core/kelmorastrings.h"
#include "dialogs/DialogOwner.h"
#include "dialogs/TQtDialogService.h"
#include "docking/DockScreenFit.h"
#include "docking/TDockCloseButton.h"
#include "docking/TDockHeader.h"
#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"
#include "docking/TDockOptionsFrame.h"
#include "docking/TDockPage.h"
#include "docking/TDockPageControl.h"
#include "docking/TDockSplitter.h"
#include "support/FullDisk.h"
#include "support/Unprivileged.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Frames as a window manager gives them: only to windows on the screen, so
// none to a window before it is first shown.
class TFramesOfShownWindows {
public:
    // Swaps the global frame function for one that frames only visible windows, and keeps the old
    // one. The destructor puts the old one back, so a test holding this as a local restores it
    // however the test ends.
    explicit TFramesOfShownWindows(QMargins frame)
        : saved_(WindowSystemFrame())
    {
        WindowSystemFrame() = [frame](const QWidget &window) { return window.isVisible() ? frame : QMargins(); };
    }
    ~TFramesOfShownWindows() { WindowSystemFrame() = saved_; }

private:
    TWindowSystemFrame saved_;
};

// A title bar of 20 pixels, borders of 1 and a bottom border of 5.
const QMargins WindowManagerFrame(1, 20, 1, 5);

TEST_F(DockingProgramTest, FirstStartShowsTheShippedLayoutAndKeepsItForTheNextStart)
{
    RegisterPanels({QStringLiteral("directoryviewerform")});
    ShipDefaultLayout();
    StartUp();
    // The console's window must be a dock host site, and the three other panels of the shipped
    // layout share it.
    QWidget *window = Panel("consoleform")->window();
    ASSERT_NE(qobject_cast<TDockHostSite *>(window), nullptr);
    for (const char *name : {"variablelistform", "scriptsform", "historyform"})
        EXPECT_EQ(Panel(name)->window(), window) << name;
    // The shipped layout leaves the variable viewer out, so it stays hidden.
    EXPECT_FALSE(Panel("variableviewerform")->isVisible());
    // Centred across the screen: with a screen 1920 wide and a window 1000 wide, the left edge is
    // at 460.
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // The window as a whole, frame included, sits just below the strip's
    // whole frame.
    EXPECT_EQ(window->frameGeometry().topLeft(),
              QPoint((screenWidth - window->width()) / 2, MainIDE->frameGeometry().bottom() + 1));
    // Variable list left (taking the missing folder browser's place),
    // console in the middle, scripts right, history below all three.
    const QRect list = InWindow("variablelistform");
    const QRect console = InWindow("consoleform");
    const QRect scripts = InWindow("scriptsform");
    const QRect history = InWindow("historyform");
    // These comparisons use places within the window, so they hold wherever the window was put.
    EXPECT_LT(list.right(), console.left());
    EXPECT_LT(console.right(), scripts.left());
    EXPECT_EQ(list.bottom(), console.bottom());
    EXPECT_LT(console.bottom(), history.top());
    EXPECT_EQ(history.width(), window->width());

    // Closing writes the settings; they are read back into a fresh TSettings, as the next start
    // would read them.
    ASSERT_TRUE(MainIDE->FormClose());
    TSettings saved;
    // Defaults first, so only what the file holds can differ from them.
    SetDefaultSettings(saved, *Session);
    LoadSettings(saved, Session->SettingsFile());
    EXPECT_TRUE(saved.LoadLayoutAtStart);
    EXPECT_EQ(saved.LayoutFile, ShippedLayout());
}

TEST_F(DockingProgramTest, SavedLayoutLoadsBackAndTheAutostartQuestionIsAskedOnce)
{
    RegisterPanels();
    ShipDefaultLayout();
    StartUp();
    const QRect console = InWindow("consoleform");
    const QString file = Folder("settings") + QStringLiteral("mine");
    // The name without its extension, which the save adds. Yes answers the autostart question that
    // follows a save that went through.
    dialogs.Inputs.push_back(file);
    dialogs.Results.push_back(TModalResult::Yes);
    MainIDE->Action(QStringLiteral("Action_SaveLayout"))->trigger();
    ASSERT_TRUE(QFile::exists(file + QStringLiteral(".xml")));
    EXPECT_EQ(Settings.LayoutFile, file + QStringLiteral(".xml"));
    ASSERT_FALSE(dialogs.Log.empty());
    // The last box after the first save is the autostart question.
    EXPECT_EQ(dialogs.Log.back().Caption, QStringLiteral("Question"));

    // Saved again under the autostart name: replacing the file is agreed
    // to, and the autostart question is not asked.
    const size_t asked = dialogs.Log.size();
    // This time the name is the current autostart file, extension included, so the save asks only
    // whether to replace it.
    dialogs.Inputs.push_back(file + QStringLiteral(".xml"));
    dialogs.Results.push_back(TModalResult::Yes);
    MainIDE->Action(QStringLiteral("Action_SaveLayout"))->trigger();
    ASSERT_EQ(dialogs.Log.size(), asked + 2) << "the save dialog and the replace question only";
    const QString replace = dialogs.Log.back().Text;
    EXPECT_TRUE(replace.contains(QStringLiteral("already exists"))) << replace.toStdString();

    // With the panels split apart, loading the file must bring history and console back into one
    // window, with the console where it stood.
    UnDockAll();
    // SimplifyPendingLayouts does at once the simplification otherwise left in the event queue, so
    // windows emptied by a change are gone before the checks.
    DockMaster->SimplifyPendingLayouts();
    EXPECT_NE(Panel("historyform")->window(), Panel("consoleform")->window());
    dialogs.OpenAnswers.push_back({file + QStringLiteral(".xml")});
    MainIDE->Action(QStringLiteral("Action_LoadLayout"))->trigger();
    DockMaster->SimplifyPendingLayouts();
    EXPECT_EQ(Panel("historyform")->window(), Panel("consoleform")->window());
    EXPECT_EQ(InWindow("consoleform"), console);
}

TEST_F(DockingProgramTest, ALayoutSavedOverAnExistingFileOnlyWithTheUsersYes)
{
    RegisterPanels();
    ShipDefaultLayout();
    StartUp();
    // Typed without its extension, as the file shows in the dialog's list.
    const QString file = Folder("settings") + QStringLiteral("kept");
    // What the file holds before any save, to tell whether a save replaced it.
    const QByteArray kept = "<CONFIG/>";
    {
        QFile existing(file + QStringLiteral(".xml"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write(kept);
    }
    // Reads the file at each check; an unreadable file gives an empty array, which differs from
    // kept.
    const auto contents = [&file] {
        QFile saved(file + QStringLiteral(".xml"));
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    };
    const struct {
        TModalResult Answer;
        bool Replaced;
    } cases[] = {{TModalResult::No, false}, {TModalResult::Yes, true}};
    for (const auto &c : cases) {
        // Log and Results start empty each round, so Log[1] is this round's replace question.
        dialogs.Log.clear();
        dialogs.Results.clear();
        dialogs.Inputs.push_back(file);
        dialogs.Results.push_back(c.Answer);
        // The second answer is for the autostart question, which is asked only after a save that
        // went through.
        dialogs.Results.push_back(TModalResult::No);
        MainIDE->Action(QStringLiteral("Action_SaveLayout"))->trigger();
        // Log[0] is the save dialog; the replace question must name the full path with .xml.
        ASSERT_GE(dialogs.Log.size(), 2u);
        EXPECT_EQ(dialogs.Log[1].Caption, QStringLiteral("Question"));
        EXPECT_TRUE(dialogs.Log[1].Text.contains(file + QStringLiteral(".xml"))) << dialogs.Log[1].Text.toStdString();
        EXPECT_EQ(contents() != kept, c.Replaced);
        // Refused: nothing saved, so nothing to offer for the start.
        EXPECT_EQ(dialogs.Log.size(), c.Replaced ? 3u : 2u);
    }
}

// A layout that could not be written, on a full disk or in a folder the user
// may not write to, is reported and the autostart question is not asked: the
// name would load nothing at the next start.
TEST_F(DockingProgramTest, ALayoutSaveThatFailedAsksNoAutostartQuestion)
{
    RegisterPanels();
    ShipDefaultLayout();
    StartUp();
    // Remembered to check that a failed save leaves it untouched.
    const QString autostart = Settings.LayoutFile;
    const QString locked = Folder("temp") + QStringLiteral("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    const struct {
        const char *Place;
        std::optional<TFullDiskKind> Disk;  // none: the locked folder
    } cases[] = {{"tmpfs", TFullDiskKind::Tmpfs}, {"size bound", TFullDiskKind::SizeBound}, {"locked folder", {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Place);
        // Both are optional so each case builds only what it needs, and reset ends them before the
        // checks.
        std::optional<TFullDisk> disk;
        std::optional<TUnprivileged> unprivileged;
        QString file;
        if (c.Disk) {
            disk.emplace(*c.Disk);
            // A disk kind that cannot be set up on this machine is skipped, not failed.
            if (!disk->Usable())
                continue;
            ASSERT_TRUE(disk->Fill());
            file = disk->FilePath(QStringLiteral("mine"));
        } else {
            // Readable and enterable by the owner and others, but writable by no one.
            ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                          | QFileDevice::ReadOther | QFileDevice::ExeOther));
            // Root writes anywhere: an ordinary user meanwhile, who may
            // reach the folder but not write in it.
            if (TUnprivileged::Needed()) {
                for (const QString &folder : {dir.path(), Folder("temp")})
                    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
                unprivileged.emplace();
                ASSERT_TRUE(unprivileged->Active());
            }
            file = locked + QStringLiteral("/mine");
        }
        dialogs.Log.clear();
        dialogs.Inputs.push_back(file);
        // Yes would answer the autostart question if it were asked; the log below shows it is not.
        dialogs.Results.push_back(TModalResult::Yes);  // were the question asked
        MainIDE->Action(QStringLiteral("Action_SaveLayout"))->trigger();
        // The user and the disk are put back right after the save, so the checks and the next
        // round run as before.
        unprivileged.reset();
        disk.reset();
        ASSERT_EQ(dialogs.Log.size(), 2u) << "the save dialog and the error box only";
        EXPECT_EQ(dialogs.Log.back().Caption, QStringLiteral("Error"));
        // The message begins with the full name, .xml included, followed by a colon and then the
        // reason.
        EXPECT_TRUE(dialogs.Log.back().Text.startsWith(QStringLiteral("Error saving layout to file ") + file
                                                         + QStringLiteral(".xml:")))
            << dialogs.Log.back().Text.toStdString();
        EXPECT_EQ(Settings.LayoutFile, autostart);
        // The unused Yes is dropped so it answers no box in the next round.
        dialogs.Results.clear();
    }
}

TEST_F(DockingProgramTest, ALayoutFileThatFailsSaysWhyAndChangesNothing)
{
    RegisterPanels();
    ShipDefaultLayout();
    StartUp();
    QWidget *window = Panel("consoleform")->window();
    const QString bad = Folder("settings") + QStringLiteral("bad.xml");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The top node claims two children but holds none, so the load is refused and no panel moves.
    file.write("<CONFIG><MainConfig><Nodes ChildCount=\"2\"/></MainConfig></CONFIG>");
    file.close();
    dialogs.OpenAnswers.push_back({bad});
    MainIDE->Action(QStringLiteral("Action_LoadLayout"))->trigger();
    ASSERT_FALSE(dialogs.Log.empty());
    const ScriptedDialogs::Asked &box = dialogs.Log.back();
    EXPECT_EQ(box.Caption, QStringLiteral("Error"));
    // The error box offers only Cancel.
    EXPECT_EQ(box.Buttons, TMsgDlgButtons(mbCancel));
    EXPECT_TRUE(box.Text.startsWith(QStringLiteral("Error loading layout from file ") + bad + QStringLiteral(":\r\n")))
        << box.Text.toStdString();
    // The top node has no Name, so the reason names Node="".
    EXPECT_TRUE(box.Text.endsWith(QStringLiteral("Layout file refused: Node=\"\" has ChildCount=\"2\", items found: 0")))
        << box.Text.toStdString();
    // The panels stay in the window they had before the failed load.
    for (const QString &name : {QStringLiteral("historyform"), QStringLiteral("scriptsform")})
        EXPECT_EQ(Forms().Find(name)->window(), window) << name.toStdString();
}

TEST_F(DockingProgramTest, StartUpPlacesTheWindowsAgainOnceTheStripIsOnTheScreen)
{
    // Before the strip is on the screen a window manager has not framed it
    // yet, and a window placed below it then lands under its title bar.
    RegisterPanels();
    ShipDefaultLayout();
    StartUp();
    QWidget *window = Panel("consoleform")->window();
    // Right after start-up the strip is not yet exposed, so no frame has been given to it.
    ASSERT_FALSE(MainIDE->windowHandle()->isExposed()) << "the strip is shown after start-up returns";
    // Puts the window's top at the strip's frame top, as a placement made before the strip was
    // framed would.
    window->move(window->x(), MainIDE->frameGeometry().top());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainIDE));
    // Once the strip is exposed, start-up places the window again below it; up to 60 seconds are
    // allowed for that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->frameGeometry().top() > MainIDE->frameGeometry().bottom(); },
                                60000));
}

TEST_F(DockingProgramTest, ALayoutsWindowLargerThanTheScreenComesBackBelowTheStrip)
{
    RegisterPanels();
    ShipDefaultLayout();
    StartUp();
    const QString huge = Folder("settings") + QStringLiteral("huge.xml");
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Bounds larger than the screen, starting far off it to the top left.
    file.write("<CONFIG><MainConfig><Nodes ChildCount=\"1\"><Item1 Name=\"consoleform\" Type=\"Control\">"
               "<Bounds Left=\"-29491\" Top=\"-29492\" Width=\"32767\" Height=\"32767\"/></Item1></Nodes>"
               "</MainConfig></CONFIG>");
    file.close();
    dialogs.OpenAnswers.push_back({huge});
    MainIDE->Action(QStringLiteral("Action_LoadLayout"))->trigger();
    QWidget *window = Panel("consoleform")->window();
    ASSERT_NE(window, MainIDE);
    // The strip stays free to use: the window takes the screen below it.
    const QRect area = window->screen()->availableGeometry();
    // The window fills the available area from its left edge, starting one pixel below the strip's
    // frame, down to the area's bottom right.
    EXPECT_EQ(window->frameGeometry(),
              QRect(QPoint(area.left(), MainIDE->frameGeometry().bottom() + 1), area.bottomRight()));
}

TEST_F(DockingProgramTest, AWindowMovedBelowTheStripShrinksToTheScreenLeftBelowIt)
{
    RegisterPanels();
    ShipDefaultLayout();
    StartUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainIDE));
    QWidget *window = Panel("consoleform")->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QRect screen = window->screen()->availableGeometry();
    // The first row below the strip; no window may start above it.
    const int below = BelowTheStrip();
    ASSERT_GT(below, screen.top());
    // For example, an available area with top 0 and height 1080, and below at 60, gives a room
    // 1020 tall starting at y 60.
    const QRect room(screen.left(), below, screen.width(), screen.bottom() - below + 1);
    // Placed is the frame the window is given; Expected is the frame KeepBelowTheStrip must leave.
    // A window starting above the room moves down to below, one reaching past the screen is cut to
    // the room's height, and the last case already fits and must not change.
    const struct {
        const char *Name;
        QRect Placed;
        QRect Expected;
    } cases[] = {
        {"as tall as the screen, over the strip", QRect(40, screen.top(), 500, screen.height()),
         QRect(40, below, 500, room.height())},
        {"small, over the strip", QRect(40, screen.top() + 10, 300, 200), QRect(40, below, 300, 200)},
        {"below the strip, reaching past the screen", QRect(40, below + 40, 300, screen.height()),
         QRect(40, below, 300, room.height())},
        {"below the strip and on the screen", QRect(40, below + 40, 300, 200), QRect(40, below + 40, 300, 200)},
    };
    // The window's frames, before and after.
    const QMargins frame = window->windowHandle()->frameMargins();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // setGeometry takes the area inside the frame, so the margins are removed to make the
        // frame land on Placed.
        window->setGeometry(c.Placed.marginsRemoved(frame));
        KeepBelowTheStrip(window, below);
        EXPECT_EQ(window->frameGeometry(), c.Expected);
        // Whatever the start, the frame ends inside the room.
        EXPECT_TRUE(room.contains(window->frameGeometry()));
    }
}

TEST_F(DockingProgramTest, WithTheMainWindowDockedThePanelsWindowsStayBelowItsStrip)
{
    RegisterPanels();
    ShipDefaultLayout();
    // The main window docked in a site of its own.
    Settings.IDEdockable = true;
    StartUp();
    // Docked, the main window lives inside a site, and that site is the window on screen.
    QWidget *strip = MainIDE->window();
    ASSERT_NE(strip, MainIDE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strip));
    // The strip's bottom comes from the main window's own last row mapped to the screen, not from
    // the frame of the site around it.
    const int stripBottom = MainIDE->mapToGlobal(QPoint(0, MainIDE->height() - 1)).y();
    const QRect stripPlace = strip->frameGeometry();
    EXPECT_GT(BelowTheStrip(), stripBottom);
    QWidget *panels = Panel("consoleform")->window();
    ASSERT_NE(panels, strip);
    EXPECT_GT(panels->frameGeometry().top(), stripBottom);
    // After every panel floats, none may share the strip's window or reach up to its bottom.
    UnDockAll();
    DockMaster->SimplifyPendingLayouts();
    for (const QString &name : TFormRegistry::PanelNames()) {
        QWidget *window = Forms().Find(name)->window();
        EXPECT_NE(window, strip) << name.toStdString();
        EXPECT_GT(window->frameGeometry().top(), stripBottom) << name.toStdString();
    }
    // Floating the panels must neither move nor resize the strip's window.
    EXPECT_EQ(strip->frameGeometry(), stripPlace);
}

TEST_F(DockingProgramTest, WithTheMainWindowDockedWindowsArePlacedByTheirFramesBelowTheStripAndOnTheScreen)
{
    // Started with the panels cascaded, then the shipped layout loaded into
    // a new window, then every panel floated: no window's frame, title bar
    // included, covers the strip or reaches past the screen.
    const TFramesOfShownWindows frames(WindowManagerFrame);
    RegisterPanels();
    ShipDefaultLayout();
    WriteLocalIni(QStringLiteral("[General]\nshowsplashscreen=0\nIDEdockable=1\n"));
    Settings.IDEdockable = true;
    StartUp();
    QWidget *strip = MainIDE->window();
    ASSERT_NE(strip, MainIDE);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(strip));
    // Frame geometry here includes the frame that the window system is made to give above.
    const int stripBottom = WindowFrameGeometry(strip).bottom();
    const QRect screen = strip->screen()->availableGeometry();
    // Checks each visible panel's window by its frame: below the strip and wholly on the available
    // area. Hidden windows are skipped, since they get no frame.
    const auto placedByFrames = [&] {
        for (const QString &name : TFormRegistry::PanelNames()) {
            QWidget *window = Forms().Find(name)->window();
            if (!window->isVisible())
                continue;
            const QRect frame = WindowFrameGeometry(window);
            EXPECT_GT(frame.top(), stripBottom) << name.toStdString();
            EXPECT_TRUE(screen.contains(frame)) << name.toStdString();
        }
    };
    dialogs.OpenAnswers.push_back({ShippedLayout()});
    MainIDE->Action(QStringLiteral("Action_LoadLayout"))->trigger();
    // A load may go on after trigger returns, so the test waits until restoring ends.
    ASSERT_TRUE(QTest::qWaitFor([] { return !DockMaster->Restoring(); }, 60000));
    DockMaster->SimplifyPendingLayouts();
    // The shipped layout puts console and history in one window.
    ASSERT_EQ(Panel("historyform")->window(), Panel("consoleform")->window());
    {
        SCOPED_TRACE("the shipped layout loaded");
        placedByFrames();
    }
    MainIDE->Action(QStringLiteral("Action_undockall"))->trigger();
    DockMaster->SimplifyPendingLayouts();
    ASSERT_NE(Panel("historyform")->window(), Panel("consoleform")->window());
    {
        SCOPED_TRACE("every panel floated");
        placedByFrames();
    }
}

TEST_F(DockingProgramTest, ATabDroppedOnEmptyScreenNearItsCornerFloatsWithItsWholeFrameOnTheScreen)
{
    const TFramesOfShownWindows frames(WindowManagerFrame);
    TDockHostSite *console = nullptr;
    TDockHostSite *history = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithSeparateWindows(console, history));
    console->setGeometry(100, 200, 400, 250);
    // Client docking makes the history a tab beside the console.
    ASSERT_TRUE(console->ExecuteDock(history, console, TDockAlign::Client));
    DockMaster->SimplifyPendingLayouts();
    TDockHostSite *tab = DockMaster->GetAnchorSite(Panel("historyform"));
    ASSERT_NE(qobject_cast<TDockPage *>(tab->parentWidget()), nullptr);
    const QRect screen = console->screen()->availableGeometry();
    // Twenty pixels in from the bottom right corner of the available area, where no site lies.
    const QPoint corner = screen.bottomRight() - QPoint(20, 20);
    TDockDragOperation &drag = DockMaster->DragOperation();
    drag.Start(tab, tab->mapToGlobal(QPoint(5, 5)));
    drag.MoveTo(corner);
    // With no visible preview, the drop floats the panel rather than docking it.
    ASSERT_FALSE(drag.Preview() && drag.Preview()->isVisible()) << "no site under the corner";
    drag.Drop(corner);
    DockMaster->SimplifyPendingLayouts();
    QWidget *window = Panel("historyform")->window();
    ASSERT_NE(window, Panel("consoleform")->window());
    // The floated window must be placed so its frame, title bar included, lies within the
    // available area; on failure the message prints its place and size.
    EXPECT_TRUE(screen.contains(WindowFrameGeometry(window)))
        << WindowFrameGeometry(window).x() << "," << WindowFrameGeometry(window).y() << " "
        << WindowFrameGeometry(window).width() << "x" << WindowFrameGeometry(window).height();
}

TEST_F(DockingProgramTest, UnDockAllFloatsEveryPanelInAWindowOfItsOwn)
{
    RegisterPanels();
    ShipDefaultLayout();
    StartUp();
    // The user moved the panels' window up, over the strip.
    Panel("consoleform")->window()->move(40, 0);
    UnDockAll();
    DockMaster->SimplifyPendingLayouts();
    QSet<QWidget *> windows;
    for (const QString &name : TFormRegistry::PanelNames()) {
        QWidget *panel = Forms().Find(name);
        EXPECT_TRUE(panel->isVisible()) << name.toStdString();
        EXPECT_NE(qobject_cast<TDockHostSite *>(panel->window()), nullptr) << name.toStdString();
        // Each floated window starts below the strip, even though it came from a window that was
        // over it.
        EXPECT_GT(panel->window()->frameGeometry().top(), MainIDE->frameGeometry().bottom()) << name.toStdString();
        windows.insert(panel->window());
    }
    // As many distinct windows as panels, so no two panels share one.
    EXPECT_EQ(windows.size(), TFormRegistry::PanelNames().size());
}

// Runs the step once the first message box is shown, from inside its own
// event loop.
class TBoxShownWatch : public QObject {
public:
    explicit TBoxShownWatch(std::function<void(QMessageBox &)> step) : step_(std::move(step))
    {
        // The application's filter sees events of every object, so the box is caught wherever it
        // is created.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && event->type() == QEvent::Show) {
            // Removed at the first box, so later boxes, including any the step opens, do not run
            // it again.
            qApp->removeEventFilter(this);
            // Queued, the step runs after the Show event is handled, inside the box's own event
            // loop while it is on screen.
            QMetaObject::invokeMethod(box, [this, box] { step_(*box); }, Qt::QueuedConnection);
        }
        // False lets every event go on to its receiver.
        return false;
    }

private:
    std::function<void(QMessageBox &)> step_;
};

TEST_F(DockingProgramTest, ABoxStaysOpenWhenTheWindowActiveAsItOpenedIsFreed)
{
    // At the exit the panels float out of the layout's window, which is
    // left empty while it is still the active window, and the warning box
    // that follows runs the simplification that frees it.
    RegisterPanels();
    ShipDefaultLayout();
    StartUp();
    // Before any change, dialogs belong to the main window.
    EXPECT_EQ(DialogOwner(), MainIDE);
    // QPointer turns null when the window is deleted, so the test can tell when it is freed.
    QPointer<QWidget> emptied = Panel("consoleform")->window();
    emptied->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(emptied));
    // Undocking all leaves the window empty; freeing it waits in the queue.
    UnDockAll();
    ASSERT_FALSE(emptied.isNull()) << "freed only by the simplification waiting in the queue";
    // Activated again so that it is the active window when the box opens.
    emptied->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(emptied));
    TQtDialogService service;
    bool outlived = false;
    TBoxShownWatch watch([&](QMessageBox &box) {
        bool ownedByEmptied = false;
        // Walks the box's parent chain; the box must not belong to the emptied window, or freeing
        // the window would free the box.
        for (const QObject *up = box.parent(); up; up = up->parent())
            ownedByEmptied = ownedByEmptied || up == emptied;
        EXPECT_FALSE(ownedByEmptied);
        if (!ownedByEmptied) {
            // Runs the pending simplification from inside the box's loop: afterwards the window
            // must be gone and the box still shown.
            DockMaster->SimplifyPendingLayouts();
            outlived = emptied.isNull() && box.isVisible();
        }
        // Clicking OK ends the box's loop so MessageDlg returns.
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(service.MessageDlg(rsWarning, rsCallbackFolderNotRemoved, TMsgDlgType::Warning, mbOK),
              TModalResult::OK);
    EXPECT_TRUE(outlived);
}

TEST_F(DockingProgramTest, APanelDraggedByItsHeaderLandsOnAnotherWindowsSide)
{
    TDockHostSite *console = nullptr;
    TDockHostSite *history = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithSeparateWindows(console, history));
    TDockHeader *header = history->Header();
    // The middle of the console window's bottom, five pixels inside, given in header coordinates
    // as the drag helpers take them.
    const QPoint bottomEdge = header->mapFromGlobal(console->mapToGlobal(QPoint(console->width() / 2,
                                                                                 console->height() - 5)));
    DragHeaderTo(header, bottomEdge);
    QTest::mouseRelease(header, Qt::LeftButton, {}, bottomEdge);
    DockMaster->SimplifyPendingLayouts();
    // The history joins the console's window below it and as wide as it.
    EXPECT_EQ(Panel("historyform")->window(), console);
    EXPECT_LT(InWindow("consoleform").bottom(), InWindow("historyform").top());
    EXPECT_EQ(InWindow("historyform").width(), InWindow("consoleform").width());
}

TEST_F(DockingProgramTest, APanelDraggedToTheOuterEdgeOfATwoPanelLayoutInAFloatingWindowGrowsItAndKeepsTheOthersInPlace)
{
    // Console and history side by side as the window's own layout, or one
    // over the other as a layout nested at the left of the scripts
    // panel's window. Closed again, the panel gives the nested layout's
    // window its room back; in the window's own layout its neighbour takes
    // the room.
    const struct {
        const char *Name;
        bool Nested;
    } cases[] = {{"the window's own layout", false}, {"a layout nested in the window", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TDockHostSite *console = nullptr;
        TDockHostSite *history = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartWithSeparateWindows(console, history));
        // Bottom puts the history under the console; Right puts it beside the console.
        console->ExecuteDock(history, console, c.Nested ? TDockAlign::Bottom : TDockAlign::Right);
        DockMaster->SimplifyPendingLayouts();
        std::vector<const char *> others{"consoleform", "historyform"};
        if (c.Nested) {
            auto *scripts = qobject_cast<TDockHostSite *>(Panel("scriptsform")->window());
            ASSERT_NE(scripts, nullptr);
            scripts->resize(600, 400);
            // The console's window goes to the left of the scripts. The check after it shows the
            // console's site then sits in a nested layout, not directly in the scripts' site.
            scripts->ExecuteDock(console, scripts, TDockAlign::Left);
            DockMaster->SimplifyPendingLayouts();
            ASSERT_EQ(Panel("scriptsform")->window(), Panel("consoleform")->window());
            ASSERT_NE(DockMaster->GetAnchorSite(Panel("consoleform"))->parentWidget(), scripts);
            others.push_back("scriptsform");
        }
        QWidget *window = Panel("consoleform")->window();
        ASSERT_EQ(Panel("historyform")->window(), window);
        // Room on the screen to the left of the window.
        window->setGeometry(200, 300, 500, 300);
        // The variable list sits in its own small window at the top left, clear of the target
        // window placed at 200,300.
        auto *list = qobject_cast<TDockHostSite *>(Panel("variablelistform")->window());
        ASSERT_NE(list, nullptr);
        list->setGeometry(20, 20, 150, 120);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        // The window's inner place before the drop, kept to check the growth and the close.
        const QRect frame = window->geometry();
        // The screen places of the panels already in the window, to show that the drop moves none
        // of them.
        const auto places = [&] {
            std::vector<QRect> onScreen;
            for (const char *name : others)
                onScreen.emplace_back(Panel(name)->mapToGlobal(QPoint(0, 0)), Panel(name)->size());
            return onScreen;
        };
        const std::vector<QRect> before = places();
        // Just beyond the window's left border, within the drop margin.
        TDockHeader *header = list->Header();
        // Four pixels left of the window's left border, a quarter of the way down, inside the drop
        // margin.
        const QPoint outside = header->mapFromGlobal(window->mapToGlobal(QPoint(-4, window->height() / 4)));
        DragHeaderTo(header, outside);
        // The preview shows the panel beyond the window's border, where it
        // lands, the splitter between them.
        QWidget *preview = DockMaster->DragOperation().Preview();
        ASSERT_NE(preview, nullptr);
        const QRect shown = preview->geometry();
        // The preview has the list's 150-pixel width and the window's height, and ends one
        // splitter width left of the window. With a splitter width of 5 and the window's inside at
        // x 200, it would start at x 45.
        EXPECT_EQ(shown, QRect(window->mapToGlobal(QPoint(-150 - DockMaster->SplitterWidth(), 0)), QSize(150, window->height())));
        QTest::mouseRelease(header, Qt::LeftButton, {}, outside);
        DockMaster->SimplifyPendingLayouts();
        ASSERT_EQ(Panel("variablelistform")->window(), window);
        // The window grows leftwards by the list plus a splitter; its right side stays.
        const QRect grown = frame.adjusted(-(150 + DockMaster->SplitterWidth()), 0, 0, 0);
        EXPECT_EQ(window->geometry(), grown);
        // Panels already in the window keep their screen places.
        EXPECT_EQ(places(), before);
        TDockHostSite *listSite = DockMaster->GetAnchorSite(Panel("variablelistform"));
        // The list's site takes the window's left column at full height, exactly where the preview
        // showed it.
        EXPECT_EQ(QRect(listSite->mapTo(window, QPoint(0, 0)), listSite->size()),
                  QRect(0, 0, 150, window->height()));
        EXPECT_EQ(QRect(listSite->mapToGlobal(QPoint(0, 0)), listSite->size()), shown);

        // Closing the list by its header shows who takes its room back.
        QTest::mouseClick(listSite->Header()->CloseButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel("variablelistform")->isVisible(); }, 60000));
        DockMaster->SimplifyPendingLayouts();
        // Nested: the window shrinks back to its old place and no panel moves. Own layout: the
        // window keeps its grown size and the console takes the column from x 0.
        if (c.Nested) {
            EXPECT_EQ(window->geometry(), frame);
            EXPECT_EQ(places(), before);
        } else {
            EXPECT_EQ(window->geometry(), grown);
            EXPECT_EQ(DockMaster->GetAnchorSite(Panel("consoleform"))->mapTo(window, QPoint(0, 0)).x(), 0);
        }
        // A fresh fixture for the next case.
        TearDown();
        SetUp();
    }
}

TEST_F(DockingProgramTest, AroundEverySplitterAndBorderOfTheShippedLayoutADropLandsWhereItsPreviewShows)
{
    // The dragged panel comes from a window of its own, from its place in
    // the layout it is dropped on (its neighbours then take that place
    // before it lands), or from a tab of a pages site in that layout.
    enum class TFrom { OwnWindow, SameLayout, TabInLayout };
    const struct {
        const char *Name;
        const char *Panel;
        TFrom From;
    } cases[] = {
        {"the variable viewer from a window of its own", "variableviewerform", TFrom::OwnWindow},
        {"the history from its place in the layout", "historyform", TFrom::SameLayout},
        {"the console from its place in the layout", "consoleform", TFrom::SameLayout},
        {"the variable list from its place in the layout", "variablelistform", TFrom::SameLayout},
        {"the variable viewer from a tab beside the scripts", "variableviewerform", TFrom::TabInLayout},
    };
    RegisterPanels();
    ShipDefaultLayout();
    StartUp();
    // The shipped layout freshly loaded; the variable viewer, which it
    // leaves out, in a window of its own when it is asked for.
    QWidget *window = nullptr;
    // Reloads the shipped layout and takes its window. When asked, it also shows the variable
    // viewer floating at 10,10, 240 by 160, clear of the layout.
    const auto reset = [&](bool viewerShown) {
        ASSERT_TRUE(LoadLayoutFromFile(ShippedLayout()));
        DockMaster->SimplifyPendingLayouts();
        window = Panel("consoleform")->window();
        if (!viewerShown)
            return;
        ShowDockForm(QStringLiteral("variableviewerform"));
        DockMaster->SimplifyPendingLayouts();
        TDockHostSite *viewer = DockMaster->GetAnchorSite(Panel("variableviewerform"));
        ASSERT_NE(viewer, nullptr);
        // No parent means the viewer's site is a window of its own.
        ASSERT_EQ(viewer->parentWidget(), nullptr);
        viewer->setGeometry(10, 10, 240, 160);
    };
    // The points are measured once, on the freshly loaded shipped layout.
    ASSERT_NO_FATAL_FAILURE(reset(false));
    // Across each splitter and each border of the window, at three places
    // along it, from one drop margin beyond to one margin short of it.
    QList<QPoint> points;
    const int margin = DockMaster->DockOutsideMargin();
    // For a bar, three places at a quarter, half and three quarters along it, each crossed from
    // margin+2 before to margin+2 beyond in steps of 2. With a margin of 10 that is 13 offsets, so
    // 39 points per bar.
    const auto across = [&](QRect bar, bool vertical) {
        for (const int along : {1, 2, 3}) {
            for (int offset = -margin - 2; offset <= margin + 2; offset += 2) {
                if (vertical)
                    points << QPoint(bar.center().x() + offset, bar.top() + bar.height() * along / 4);
                else
                    points << QPoint(bar.left() + bar.width() * along / 4, bar.center().y() + offset);
            }
        }
    };
    // Vertical splitters are crossed left to right, the others top to bottom.
    for (const TDockSplitter *splitter : window->findChildren<TDockSplitter *>())
        across(QRect(splitter->mapToGlobal(QPoint(0, 0)), splitter->size()), splitter->IsVertical());
    const QRect frame(window->mapToGlobal(QPoint(0, 0)), window->size());
    // The window's four borders are crossed as one-pixel bars, in the same way as the splitters.
    across(QRect(frame.left(), frame.top(), 1, frame.height()), true);
    across(QRect(frame.right(), frame.top(), 1, frame.height()), true);
    across(QRect(frame.left(), frame.top(), frame.width(), 1), false);
    across(QRect(frame.left(), frame.bottom(), frame.width(), 1), false);
    const QRect screen = window->screen()->availableGeometry();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        int docked = 0;
        for (const QPoint &point : points) {
            SCOPED_TRACE(QStringLiteral("at %1,%2").arg(point.x()).arg(point.y()).toStdString());
            // Each point starts from a reloaded layout; the viewer is shown except when the
            // dragged panel comes from the layout itself.
            ASSERT_NO_FATAL_FAILURE(reset(c.From != TFrom::SameLayout));
            TDockHostSite *dragged = DockMaster->GetAnchorSite(Panel(c.Panel));
            ASSERT_NE(dragged, nullptr);
            if (c.From == TFrom::TabInLayout) {
                TDockHostSite *scripts = DockMaster->GetAnchorSite(Panel("scriptsform"));
                // The viewer joins the scripts' site as a tab, inside the layout's window.
                ASSERT_TRUE(scripts->ExecuteDock(dragged, scripts, TDockAlign::Client));
                DockMaster->SimplifyPendingLayouts();
                ASSERT_NE(qobject_cast<TDockPage *>(dragged->parentWidget()), nullptr);
                ASSERT_EQ(dragged->window(), window);
            }
            // Only the own-window case starts outside the layout's window.
            ASSERT_EQ(dragged->window() == window, c.From != TFrom::OwnWindow);
            TDockDragOperation &drag = DockMaster->DragOperation();
            drag.Start(dragged, dragged->mapToGlobal(QPoint(5, 5)));
            // The target is asked for before the move, to know what the drop at that point should
            // do.
            const TDockDragOperation::TTarget target = drag.FindTarget(point);
            drag.MoveTo(point);
            // An empty rect when no preview is visible.
            const QRect shown = drag.Preview() && drag.Preview()->isVisible() ? drag.Preview()->geometry() : QRect();
            drag.Drop(point);
            DockMaster->SimplifyPendingLayouts();
            // No target: nothing is previewed, and the panel ends outside the layout's window.
            if (!target.Manager) {
                EXPECT_TRUE(shown.isEmpty());
                EXPECT_NE(Panel(c.Panel)->window(), window);
                continue;
            }
            ASSERT_FALSE(shown.isEmpty());
            ++docked;
            // A Client drop makes a tab; only that is checked, not a place.
            if (target.Align == TDockAlign::Client) {
                // A tab: its preview marks the middle of the site it joins.
                EXPECT_NE(qobject_cast<TDockPage *>(dragged->parentWidget()), nullptr);
                continue;
            }
            // A side drop lands exactly on the previewed rect, in the layout's window, which must
            // still fit the available area.
            EXPECT_EQ(QRect(dragged->mapToGlobal(QPoint(0, 0)), dragged->size()), shown);
            EXPECT_EQ(Panel(c.Panel)->window(), window);
            EXPECT_TRUE(screen.contains(window->frameGeometry()));
        }
        // More than half the points must dock, so a target search that finds nothing cannot pass.
        EXPECT_GT(docked, points.size() / 2);
    }
}

TEST_F(DockingProgramTest, ADraggedPanelPreviewsTheSideUnderThePointerAndLandsThere)
{
    TDockHostSite *console = nullptr;
    TDockHostSite *history = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithSeparateWindows(console, history));
    TDockHostSite *consoleSite = DockMaster->GetAnchorSite(Panel("consoleform"));
    TDockHeader *header = history->Header();
    // Near the right edge of the console's own site.
    const QPoint global = consoleSite->mapToGlobal(QPoint(consoleSite->width() - 4, consoleSite->height() / 2));
    const QPoint rightEdge = header->mapFromGlobal(global);
    DragHeaderTo(header, rightEdge);
    QWidget *preview = DockMaster->DragOperation().Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    const QRect site(consoleSite->mapToGlobal(QPoint(0, 0)), consoleSite->size());
    // The preview lies on the site's right side, at full height and at most half its width.
    EXPECT_EQ(preview->geometry().right(), site.right());
    EXPECT_EQ(preview->geometry().top(), site.top());
    EXPECT_EQ(preview->geometry().height(), site.height());
    EXPECT_LE(preview->geometry().width(), site.width() / 2);
    QTest::mouseRelease(header, Qt::LeftButton, {}, rightEdge);
    // Hidden as soon as the button is released.
    EXPECT_FALSE(preview->isVisible());
    DockMaster->SimplifyPendingLayouts();
    EXPECT_EQ(Panel("historyform")->window(), console);
    // The history lands right of the console, with their tops aligned.
    EXPECT_LT(InWindow("consoleform").right(), InWindow("historyform").left());
    EXPECT_EQ(InWindow("historyform").top(), InWindow("consoleform").top());
}

TEST_F(DockingProgramTest, TheConsoleClosedOrDraggedAwayByItsHeaderGetsItsPlaceBackWhenTheLayoutIsLoadedAgain)
{
    const struct {
        const char *Name;
        std::function<void(TDockHeader *)> Away;
    } cases[] = {
        {"closed by its header's close button",
         [](TDockHeader *header) { QTest::mouseClick(header->CloseButton(), Qt::LeftButton); }},
        {"dragged by its header onto empty screen",
         [](TDockHeader *header) {
             // Empty screen, 20 pixels from the left and from the bottom of the screen.
             const QPoint empty = header->mapFromGlobal(QPoint(20, header->screen()->geometry().bottom() - 20));
             DragHeaderTo(header, empty);
             QTest::mouseRelease(header, Qt::LeftButton, {}, empty);
         }},
    };
    // Shipped once; each case registers the panels, starts again, and is torn down at its end.
    ShipDefaultLayout();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        RegisterPanels();
        StartUp();
        QWidget *window = Panel("consoleform")->window();
        // Each shown panel's place in the window, as text.
        const auto place = [this](const std::string &name) {
            const QRect r = InWindow(name.c_str());
            return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
        };
        std::map<std::string, std::string> before;
        for (const QString &name : TFormRegistry::PanelNames()) {
            if (Forms().Find(name)->isVisible())
                before[name.toStdString()] = place(name.toStdString());
        }
        // The shipped layout shows five panels.
        ASSERT_EQ(before.size(), 5u);
        // The console site's header: its close button or a drag by it takes the console out of the
        // window.
        c.Away(DockMaster->GetAnchorSite(Panel("consoleform"))->Header());
        DockMaster->SimplifyPendingLayouts();
        ASSERT_NE(Panel("consoleform")->window(), window);

        dialogs.OpenAnswers.push_back({ShippedLayout()});
        MainIDE->Action(QStringLiteral("Action_LoadLayout"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor([] { return !DockMaster->Restoring(); }, 60000));
        DockMaster->SimplifyPendingLayouts();
        std::map<std::string, std::string> after;
        // Each panel shown before must be back in the same window and at the same place.
        for (const auto &[name, was] : before) {
            EXPECT_EQ(Forms().Find(QString::fromStdString(name))->window(), window) << name;
            after[name] = place(name);
        }
        EXPECT_EQ(after, before);
        TearDown();
        SetUp();
    }
}

TEST_F(DockingProgramTest, PanelsOfTheShippedLayoutClosedByTheirHeadersAndShownByTheirKeysComeBackToTheirPlaces)
{
    // One panel, each pair closed in turn and shown again in both orders,
    // and the console and history as two tabs closed together by the tab
    // group's header: every panel ends where it stood before, and a panel
    // shown while others are still closed keeps at least its smallest size.
    const std::map<std::string, const char *> keys = {
        {"consoleform", "Action_showconsole"},        {"scriptsform", "Action_ShowScripts"},
        {"historyform", "Action_ShowHistory"},        {"variablelistform", "Action_ShowVariableList"},
        {"directoryviewerform", "Action_Showdirectoryfiles"},
    };
    struct TCase {
        std::vector<std::string> Close;
        std::vector<std::string> Show;
        bool AsTabs = false;
    };
    std::vector<TCase> cases;
    // Every panel alone, and every pair in both show orders: with five keys that is 5 + 20 cases,
    // plus two tab cases at the end, 27 in all.
    for (auto one = keys.begin(); one != keys.end(); ++one) {
        cases.push_back({{one->first}, {one->first}});
        for (auto other = std::next(one); other != keys.end(); ++other) {
            cases.push_back({{one->first, other->first}, {one->first, other->first}});
            cases.push_back({{one->first, other->first}, {other->first, one->first}});
        }
    }
    // With AsTabs the history first becomes a tab of the console, and closing the console's tab
    // group closes both.
    cases.push_back({{"consoleform"}, {"consoleform", "historyform"}, true});
    cases.push_back({{"consoleform"}, {"historyform", "consoleform"}, true});
    // Set on all five panels, so a panel laid out below 100 by 100 shows up in the containment
    // check.
    const QSize smallest(100, 100);
    RegisterPanels();
    ShipDefaultLayout();
    StartUp();
    QWidget *window = Panel("consoleform")->window();
    for (const auto &[name, key] : keys)
        Forms().Find(QString::fromStdString(name))->setMinimumSize(smallest);
    // Every shown panel's place on the screen, as text; a panel on a tab
    // that is not selected counts as shown.
    const auto places = [] {
        std::map<std::string, std::string> shown;
        for (const QString &name : TFormRegistry::PanelNames()) {
            const QWidget *panel = Forms().Find(name);
            // Only the window's visibility is checked, so a panel on an unselected tab still
            // counts.
            if (!panel->window()->isVisible())
                continue;
            const QRect r(panel->mapToGlobal(QPoint(0, 0)), panel->size());
            shown[name.toStdString()]
                = QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
        }
        return shown;
    };
    // The first start's places, which every case without tabs must restore.
    const std::map<std::string, std::string> first = places();
    ASSERT_EQ(first.size(), keys.size());
    for (const TCase &c : cases) {
        std::string trace = c.AsTabs ? "history as a tab of the console; closed" : "closed";
        for (const std::string &name : c.Close)
            trace += ' ' + name;
        trace += ", shown";
        for (const std::string &name : c.Show)
            trace += ' ' + name;
        SCOPED_TRACE(trace);
        if (c.AsTabs) {
            // The history is docked into the console's site as a tab before anything is measured.
            TDockHostSite *console = DockMaster->GetAnchorSite(Panel("consoleform"));
            ASSERT_TRUE(console->ExecuteDock(DockMaster->GetAnchorSite(Panel("historyform")), console,
                                             TDockAlign::Client));
            DockMaster->SimplifyPendingLayouts();
        }
        const std::map<std::string, std::string> before = places();
        for (const std::string &name : c.Close) {
            TDockHostSite *site = DockMaster->GetAnchorSite(Panel(name.c_str()));
            // A panel on a tab is closed by the header of the site holding the page control, which
            // closes the whole group.
            if (auto *page = qobject_cast<TDockPage *>(site->parentWidget()))
                site = qobject_cast<TDockHostSite *>(page->PageControl()->parentWidget());
            ASSERT_NE(site, nullptr);
            QTest::mouseClick(site->Header()->CloseButton(), Qt::LeftButton);
            // Closing finishes through events, hence the wait.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel(name.c_str())->isVisible(); }, 60000));
            DockMaster->SimplifyPendingLayouts();
            // Once closed, the panel is no longer in the layout's window.
            ASSERT_NE(Panel(name.c_str())->window(), window);
        }
        for (const std::string &name : c.Show) {
            // Shown again by its key's action.
            MainIDE->Action(QString::fromLatin1(keys.at(name)))->trigger();
            DockMaster->SimplifyPendingLayouts();
            EXPECT_EQ(Panel(name.c_str())->window(), window) << name;
            // A panel laid out smaller than its smallest size stands out of
            // its site.
            for (const auto &[shown, place] : places()) {
                const QWidget *panel = Panel(shown.c_str());
                // Each shown panel must fit inside its parent; one sized below its minimum would
                // reach out of it.
                EXPECT_TRUE(panel->parentWidget()->rect().contains(panel->geometry())) << shown << " at " << place;
            }
        }
        // Every panel is back where it was before the closing.
        EXPECT_EQ(places(), before);
        if (!c.AsTabs) {
            // Without tabs, that is also the first start's arrangement.
            ASSERT_EQ(places(), first);
            continue;
        }
        // Apart again, as the shipped layout has them (the load does not
        // centre the window as the first start does).
        dialogs.OpenAnswers.push_back({ShippedLayout()});
        // Loading the shipped layout again puts history and console apart for the next case.
        MainIDE->Action(QStringLiteral("Action_LoadLayout"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor([] { return !DockMaster->Restoring(); }, 60000));
        DockMaster->SimplifyPendingLayouts();
    }
}

TEST_F(DockingProgramTest, APanelShownAgainKeepsItsSmallestSizeAndThenTheNeighbourGivingUpItsPlaceKeepsItsOwn)
{
    // While a panel is closed, it or the neighbour that took its place comes
    // to need more room: the panel comes back at its old corner, never
    // smaller than it needs (its header included), and leaves the neighbour
    // what that needs as far as there is room. The console comes back
    // across, the variable list down (the headers lie above the panels).
    // Smallest sizes are given as more than the panel's place had, and more
    // than the neighbour had beside it.
    const struct {
        const char *Panel;
        const char *Action;
        const char *Neighbour;
        // Across compares widths, otherwise heights. PanelMore and NeighbourMore are added to the
        // panel's extent and to the neighbour's former extent to give their smallest sizes;
        // RoomForBoth says whether both can fit.
        bool Across;
        int PanelMore;
        int NeighbourMore;
        bool RoomForBoth;
    } cases[] = {
        {"consoleform", "Action_showconsole", "scriptsform", true, 20, -60, true},
        {"variablelistform", "Action_ShowVariableList", "directoryviewerform", false, 20, -60, true},
        {"consoleform", "Action_showconsole", "scriptsform", true, -100, 20, true},
        {"consoleform", "Action_showconsole", "scriptsform", true, 20, 20, false},
    };
    RegisterPanels();
    ShipDefaultLayout();
    StartUp();
    // Width when across, height otherwise.
    const auto extent = [](const QWidget *widget, bool across) { return across ? widget->width() : widget->height(); };
    // The screen x when across, y otherwise.
    const auto start = [](const QWidget *widget, bool across) {
        const QPoint at = widget->mapToGlobal(QPoint(0, 0));
        return across ? at.x() : at.y();
    };
    const auto setSmallest = [](QWidget *widget, bool across, int value) {
        // Sets the smallest size on one axis only, zero on the other.
        widget->setMinimumSize(across ? value : 0, across ? 0 : value);
    };
    // A panel laid out smaller than it may be stands out of its site.
    const auto withinSite = [](const QWidget *panel) {
        return panel->parentWidget()->rect().contains(panel->geometry());
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Panel << " needing " << c.PanelMore << " more, " << c.Neighbour
                                        << " needing " << c.NeighbourMore << " more");
        QWidget *panel = Panel(c.Panel);
        QWidget *neighbour = Panel(c.Neighbour);
        // Smallest sizes left from the previous case are cleared before measuring.
        setSmallest(panel, c.Across, 0);
        setSmallest(neighbour, c.Across, 0);
        const QRect before(panel->mapToGlobal(QPoint(0, 0)), panel->size());
        // The neighbour's extent while the panel still stands beside it.
        const int beside = extent(neighbour, c.Across);
        QTest::mouseClick(DockMaster->GetAnchorSite(panel)->Header()->CloseButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, 60000));
        DockMaster->SimplifyPendingLayouts();
        // After the close the neighbour has taken the panel's place, so its extent is all the room
        // there is.
        const int room = extent(neighbour, c.Across);
        // For example, a panel 300 wide with PanelMore 20 needs 320, and a neighbour that was 200
        // wide with NeighbourMore -60 needs 140.
        const int panelNeeds = extent(panel, c.Across) + c.PanelMore;
        const int neighbourNeeds = beside + c.NeighbourMore;
        // The panel alone must always fit.
        ASSERT_GT(room, panelNeeds);
        // (The headers above the panels and the splitter take some room too.)
        ASSERT_EQ(panelNeeds + neighbourNeeds + 40 < room, c.RoomForBoth);
        // Set after the close, so the smallest sizes count only when the panel comes back.
        setSmallest(panel, c.Across, panelNeeds);
        setSmallest(neighbour, c.Across, neighbourNeeds);
        MainIDE->Action(QString::fromLatin1(c.Action))->trigger();
        DockMaster->SimplifyPendingLayouts();
        ASSERT_TRUE(panel->isVisible());
        // Back at its old corner, with its old size on the other axis.
        EXPECT_EQ(panel->mapToGlobal(QPoint(0, 0)), before.topLeft());
        EXPECT_EQ(extent(panel, !c.Across), c.Across ? before.height() : before.width());
        EXPECT_TRUE(withinSite(panel));
        // The neighbour's site, header and all, begins beyond the panel.
        EXPECT_GT(start(DockMaster->GetAnchorSite(neighbour), c.Across),
                  start(panel, c.Across) + extent(panel, c.Across));
        // Only when both fit must the neighbour also stay within its site.
        if (c.RoomForBoth) {
            EXPECT_TRUE(withinSite(neighbour));
        }
    }
}

TEST_F(DockingProgramTest, AWindowKeepsItsRoomWhenALoadTakesAwayAPanelDroppedIntoIt)
{
    // Console and history as two tabs of one window; the variable list shown
    // in a window of its own, and the history tab dropped inside its left
    // border; then the layout loaded again, each round.
    RegisterPanels();
    WriteLocalIni(QStringLiteral("[General]\nshowsplashscreen=0\n"));
    StartUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainIDE));
    const QString tabs = Folder("settings") + QStringLiteral("tabs.xml");
    QFile file(tabs);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One pages site holding console and history as tabs, at 300,300, 500 by 300.
    file.write("<CONFIG><MainConfig><Nodes ChildCount=\"1\"><Item1 Name=\"DockSite1\" Type=\"Pages\" ChildCount=\"2\">"
               "<Bounds Left=\"300\" Top=\"300\" Width=\"500\" Height=\"300\"/>"
               "<Item1 Name=\"consoleform\" Type=\"Control\"/><Item2 Name=\"historyform\" Type=\"Control\"/>"
               "</Item1></Nodes></MainConfig></CONFIG>");
    file.close();
    const QSize smallest = TDockMaster::MinimumWindowSize;
    QSize room;
    // Four rounds; each reloads the layout, which takes the history out of the list's window
    // again.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        dialogs.OpenAnswers.push_back({tabs});
        MainIDE->Action(QStringLiteral("Action_LoadLayout"))->trigger();
        ASSERT_TRUE(QTest::qWaitFor([] { return !DockMaster->Restoring(); }, 60000));
        DockMaster->SimplifyPendingLayouts();
        ASSERT_NE(qobject_cast<TDockPage *>(DockMaster->GetAnchorSite(Panel("historyform"))->parentWidget()), nullptr);
        MainIDE->Action(QStringLiteral("Action_ShowVariableList"))->trigger();
        DockMaster->SimplifyPendingLayouts();
        QWidget *window = Panel("variablelistform")->window();
        ASSERT_NE(window, Panel("historyform")->window());
        // The size is chosen only in the first round; later rounds must find the list's window at
        // that same size.
        if (round == 0) {
            window->setGeometry(60, 500, 250, 200);
            room = window->size();
        }
        EXPECT_EQ(window->size(), room);
        // Never smaller than the smallest window.
        EXPECT_GE(window->width(), smallest.width());
        EXPECT_GE(window->height(), smallest.height());
        TDockDragOperation &drag = DockMaster->DragOperation();
        TDockHostSite *history = DockMaster->GetAnchorSite(Panel("historyform"));
        drag.Start(history, history->mapToGlobal(QPoint(5, 5)));
        // Four pixels inside the left border, halfway down.
        const QPoint leftSide = window->mapToGlobal(QPoint(4, window->height() / 2));
        drag.MoveTo(leftSide);
        drag.Drop(leftSide);
        DockMaster->SimplifyPendingLayouts();
        ASSERT_EQ(Panel("historyform")->window(), window);
        // Taking the history in leaves the window's size unchanged.
        EXPECT_EQ(window->size(), room);
    }
}

TEST_F(DockingProgramTest, APanelShownAgainWithoutItsNeighboursComesBackAtLeastAsLargeAsTheSmallestWindow)
{
    // The variable list docked 30 pixels wide at the console's left, then
    // both closed by their headers: shown again, it has no neighbour to go
    // back beside and gets a window of its own.
    TDockHostSite *console = nullptr;
    TDockHostSite *history = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithSeparateWindows(console, history));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainIDE));
    TDockHostSite *list = DockMaster->GetAnchorSite(Panel("variablelistform"));
    // The list is made 30 by 30 before docking, so it goes in 30 wide.
    list->resize(30, 30);
    console->setGeometry(300, 300, 400, 300);
    ASSERT_TRUE(console->ExecuteDock(list, console, TDockAlign::Left));
    DockMaster->SimplifyPendingLayouts();
    ASSERT_EQ(Panel("variablelistform")->window(), console);
    ASSERT_EQ(Panel("variablelistform")->width(), 30);
    // Closed by their headers, the list first and then the console, so the list has no neighbour
    // to come back beside.
    for (const char *name : {"variablelistform", "consoleform"}) {
        QTest::mouseClick(DockMaster->GetAnchorSite(Panel(name))->Header()->CloseButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Panel(name)->isVisible(); }, 60000));
        DockMaster->SimplifyPendingLayouts();
    }
    MainIDE->Action(QStringLiteral("Action_ShowVariableList"))->trigger();
    DockMaster->SimplifyPendingLayouts();
    QWidget *window = Panel("variablelistform")->window();
    ASSERT_TRUE(window->isVisible());
    // The list gets a window of its own, at least the smallest window size and within the area
    // below the main form.
    EXPECT_GE(window->width(), TDockMaster::MinimumWindowSize.width());
    EXPECT_GE(window->height(), TDockMaster::MinimumWindowSize.height());
    const QRect area = DockMaster->AreaBelowMainForm(window->screen()->availableGeometry());
    EXPECT_TRUE(area.contains(window->frameGeometry()));
}

TEST_F(DockingProgramTest, LoadingTheCascadeAndTheShippedLayoutInTurnGivesEachTheSameArrangementEveryTime)
{
    TDockHostSite *console = nullptr;
    TDockHostSite *history = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartWithSeparateWindows(console, history));
    ShipDefaultLayout();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainIDE));
    const QString cascade = Folder("settings") + QStringLiteral("cascade.xml");
    // Saves the current layout and returns the file's text, so two equal strings mean the same
    // layout.
    const auto saved = [this] {
        const QString file = Folder("settings") + QStringLiteral("again.xml");
        EXPECT_TRUE(SaveLayoutToFile(file));
        QFile read(file);
        EXPECT_TRUE(read.open(QIODevice::ReadOnly));
        return read.readAll().toStdString();
    };
    // Loads, waits for restoring to end, and simplifies before anything is compared.
    const auto load = [this](const QString &file) {
        ASSERT_TRUE(LoadLayoutFromFile(file));
        ASSERT_TRUE(QTest::qWaitFor([] { return !DockMaster->Restoring(); }, 60000));
        DockMaster->SimplifyPendingLayouts();
    };
    // The windows the window system shows, the strip aside: the panels'
    // windows, and nothing inside them, which would stand as a window of
    // its own over the others.
    const auto shown = [] {
        QStringList windows;
        for (QWidget *widget : QApplication::allWidgets()) {
            // A visible widget with a native window id outside the strip counts as a window on
            // screen; the list is sorted so the order of creation does not matter.
            if (widget->isVisible() && widget->internalWinId() && widget->window() != MainIDE) {
                const QPoint at = widget->mapToGlobal(QPoint(0, 0));
                windows << QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(widget->width()).arg(widget->height());
            }
        }
        windows.sort();
        return windows;
    };
    ASSERT_TRUE(SaveLayoutToFile(cascade));
    const std::string first = saved();
    const QStringList cascadeWindows = shown();
    // The cascade gives each panel a window of its own.
    ASSERT_EQ(cascadeWindows.size(), TFormRegistry::PanelNames().size());
    std::string docked;
    QStringList dockedWindows;
    // Stops after the first failure rather than repeat it in each of the 50 rounds.
    for (int round = 0; round < 50 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        load(ShippedLayout());
        if (round == 0) {
            docked = saved();
            dockedWindows = shown();
            // The first load of the shipped layout sets the reference: a single window.
            ASSERT_EQ(dockedWindows.size(), 1);
        }
        // Every later load, in either direction, must save the same text and show the same
        // windows.
        EXPECT_EQ(saved(), docked);
        EXPECT_EQ(shown(), dockedWindows);
        load(cascade);
        EXPECT_EQ(saved(), first);
        EXPECT_EQ(shown(), cascadeWindows);
    }
}

TEST_F(DockingProgramTest, TheDockMenusOptionsItemChangesTheRunningProgram)
{
    RegisterPanels();
    WriteLocalIni(QStringLiteral("[General]\nshowsplashscreen=0\n"));
    StartUp();
    // Kept so the real runner is restored after the test's own.
    const std::function<int(QDialog &)> saved = DockOptionsDialogRunner;
    // Sets splitter width 6 and header align 70 in the options frame and presses OK as a user
    // would, returning the dialog's result.
    DockOptionsDialogRunner = [](QDialog &dialog) {
        auto *frame = dialog.findChild<TDockOptionsFrame *>();
        frame->SplitterWidthTrackBar->setValue(6);
        frame->HeaderAlignTopTrackBar->setValue(70);
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    };
    auto *history = qobject_cast<TDockHostSite *>(Panel("historyform")->window());
    ASSERT_NE(history, nullptr);
    TDockHostSite *consoleSite = DockMaster->GetAnchorSite(Panel("consoleform"));
    // Docked side by side so that at least one splitter exists.
    consoleSite->ExecuteDock(history, consoleSite, TDockAlign::Right);
    DockMaster->SimplifyPendingLayouts();
    // The menu is built for the history's header and holds the options item.
    DockMaster->BuildDockPopupMenu(history->Header());
    QAction *options = DockMaster->GetPopupMenu()->findChild<QAction *>(QStringLiteral("OptionsMenuItem"));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->text(), QStringLiteral("Docking options"));
    options->trigger();
    DockOptionsDialogRunner = saved;
    // The new values reach the dock master as soon as the dialog closes.
    EXPECT_EQ(DockMaster->SplitterWidth(), 6);
    EXPECT_EQ(DockMaster->HeaderAlignTop(), 70);
    const QList<TDockSplitter *> splitters = DockMaster->Splitters();
    ASSERT_FALSE(splitters.isEmpty());
    for (TDockSplitter *splitter : splitters)
        EXPECT_EQ(splitter->IsVertical() ? splitter->width() : splitter->height(), 6) << splitter->objectName().toStdString();
}

} // namespace
