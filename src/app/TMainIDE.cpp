// The main window.
#include "app/TMainIDE.h"

#include "app/ActionTable.h"
#include "app/DockForms.h"
#include "app/LayoutFiles.h"
#include "app/ProgramHooks.h"
#include "app/RestartProgram.h"
#include "app/RibbonIcons.h"
#include "app/TFormRegistry.h"
#include "core/SettingsStore.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"
#include "docking/TDockMaster.h"
#include "docking/TDockOptionsFrame.h"
#include "editor/Tmytoolbar.h"

#include <algorithm>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TMainIDE *MainIDE = nullptr;

namespace {

// Links a show action to the object name of the ribbon sheet it selects. OwnButton decides whether
// SelectPage checks that action's own top-bar button or puts its caption on "Others" and checks
// that.
struct TPageAction {
    const char *Action;
    const char *Page;
    bool OwnButton;  // one of the five top-bar buttons; else through "Others"
};

// Five entries have their own buttons (file, edit, view, run, help). The seven others are the
// actions that BuildTopBar puts into the "Others" popup.
constexpr TPageAction PageActions[] = {
    {"I_showfile", "Tab_file", true},
    {"I_showedit", "Tab_edit", true},
    {"I_showview", "Tab_view", true},
    {"I_ShowRun", "Tab_run", true},
    {"I_ShowHelp", "Tab_help", true},
    {"I_showConsole", "Tab_console", false},
    {"I_showScripts", "Tab_scripts", false},
    {"I_showDirFiles", "Tab_directoryfiles", false},
    {"I_showHistory", "Tab_history", false},
    {"I_showvarlist", "Tab_variableList", false},
    {"I_showVariableViewer", "Tab_variableviewer", false},
    {"I_user", "Tab_user", false},
};

// Null for a sheet that no show action selects. SelectPage then switches the sheet but leaves
// every top-bar button unchecked.
const TPageAction *PageActionOf(const QString &page)
{
    for (const TPageAction &entry : PageActions) {
        if (page == QLatin1String(entry.Page))
            return &entry;
    }
    return nullptr;
}

// The show actions of the six panels.
constexpr std::pair<const char *, const char *> PanelActions[] = {
    {"Action_showconsole", "consoleform"},
    {"Action_ShowScripts", "scriptsform"},
    {"Action_ShowHistory", "historyform"},
    {"Action_ShowVariableList", "variablelistform"},
    {"Action_showvariableviewer", "variableviewerform"},
    {"Action_Showdirectoryfiles", "directoryviewerform"},
};

// At least 56 pixels wide, and never narrower than its caption: an explicit
// minimum width would let the layout squeeze a longer caption.
class TPageButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    // For example, a short caption whose natural width is 40 gets 56, while a caption needing 80
    // keeps 80.
    QSize sizeHint() const override
    {
        QSize size = QToolButton::sizeHint();
        size.setWidth(std::max(size.width(), 56));
        return size;
    }

    // Returning the size hint as the minimum keeps a layout from shrinking the button below its
    // caption.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// A checkable, text-only, flat button. The caller sets its text and the parent owns it.
QToolButton *PageButton(const QString &name, QWidget *parent)
{
    auto *button = new TPageButton(parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

TMainIDE::TMainIDE(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainIDE"));
    FormCreate();
}

// The order matters. The actions come first because the top bar and the ribbon look them up by
// name. The handlers come after the widgets because setting a handler enables its action. The user
// toolbar can be loaded only once BuildRibbon has created UserToolbar, and SelectPage needs the
// ribbon's sheets.
void TMainIDE::FormCreate()
{
    setWindowTitle(QStringLiteral("Kelmora"));
    // Without a primary screen the window is placed as if on a 1024 × 768 screen.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1024, 768);
    const QRect placement = Placement(screen, Settings.IDEdockable);
    // The position is the frame's: the window manager's title bar sits at
    // the top of the screen, the strip just below it. Placing the inside
    // there would push the title bar off the screen.
    resize(placement.size());
    move(placement.topLeft());
    setAcceptDrops(true);
    // The geometry above holds even where the buttons need more room: the
    // top bar is cut off at the right rather than the strip widened.
    setMinimumSize(1, 1);

    BuildActions();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildTopBar());
    layout->addWidget(BuildRibbon(), 1);
    InstallOwnHandlers();
    InstallLayoutActions(*this);
    // Without a session the user toolbar stays as BuildRibbon made it.
    if (Session)
        LoadToolbarFromFile(UserToolbar, Session->SettingsFile(), QStringLiteral("usertoolbar"));

    // Refreshes the enabled states of the actions once a second. It is not started here;
    // closeEvent stops it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TMainIDE::Timer1Timer);

    // Files handed to the queue go on to the OpenFiles hook, and are dropped when no hook is set.
    fileQueue_.SetOpener([](const QStringList &files) {
        if (ProgramHooks().OpenFiles)
            ProgramHooks().OpenFiles(files);
    });
    SelectPage(QStringLiteral("Tab_view"));
    // Runs only when a dock master exists. It is then told the main window, how to create a panel
    // from its name when a layout is restored, and how to show its options dialog. In dockable
    // mode the main window itself becomes dockable.
    if (DockMaster) {
        DockMaster->SetMainForm(this);
        DockMaster->OnCreateControl = [](const QString &name, bool) { return DockMasterCreateControl(name); };
        DockMaster->OnShowOptions = [] { ShowDockOptionsDialog(*DockMaster); };
        if (Settings.IDEdockable)
            DockMaster->MakeDockable(this, true, true, false);
    }
}

// Makes one action per table entry. Every action starts disabled, and is enabled later by a
// handler or because it is inert. A trigger runs whatever handler the name has at that moment, so
// handlers can be set or replaced without reconnecting.
void TMainIDE::BuildActions()
{
    QSet<QString> usedKeys;
    for (const TActionDef &def : ActionTable()) {
        const QString name = QString::fromLatin1(def.Name);
        auto *action = new QAction(this);
        action->setObjectName(name);
        action->setText(QString::fromUtf8(def.Caption));
        // The icon text is the text under the ribbon icon: the table's button caption when it has
        // one, else the full caption.
        action->setIconText(QString::fromUtf8(def.ButtonCaption ? def.ButtonCaption : def.Caption));
        action->setProperty("category", QString::fromLatin1(def.Category));
        action->setIcon(ActionIcon(def));
        action->setEnabled(false);
        const QString keys = QString::fromLatin1(def.Shortcut);
        if (!keys.isEmpty()) {
            action->setShortcut(QKeySequence(keys, QKeySequence::PortableText));
            // Panels are windows of their own: the keys must work from any
            // of them. A key that an earlier action already has (Ctrl+N of
            // the folder browser's new script) works only inside the widget
            // that shows the action, so that the two never collide.
            action->setShortcutContext(usedKeys.contains(keys) ? Qt::WidgetWithChildrenShortcut
                                                               : Qt::ApplicationShortcut);
            usedKeys.insert(keys);
        }
        connect(action, &QAction::triggered, this, [this, name] { ExecuteAction(name); });
        // Only application-wide actions are added to the main window. An action with a widget
        // context would otherwise also fire from the main window.
        if (action->shortcutContext() == Qt::ApplicationShortcut)
            addAction(action);
        actionList_.append(action);
        actions_.insert(name, action);
        if (IsInertAction(name))
            action->setEnabled(true);
    }
}

// From left to right: file, edit, view and run, "Others", help, a 20-pixel gap, the path label,
// the place for the path bar, and the three folder buttons. pageButtons_ keys each page button by
// its action name, which is how SelectPage finds it.
QWidget *TMainIDE::BuildTopBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("BGRAWin7ToolBar1"));
    // A plain QWidget paints its style-sheet background only with this attribute.
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral(
        "#BGRAWin7ToolBar1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f3f7fc, stop:1 #dbe6f4);"
        " border-bottom: 1px solid #a9bcd6; }"
        "#BGRAWin7ToolBar1 QToolButton { padding: 2px 8px; border: 1px solid transparent; border-radius: 3px; }"
        "#BGRAWin7ToolBar1 QToolButton:hover { background: #fdf3c8; border-color: #e5c365; }"
        "#BGRAWin7ToolBar1 QToolButton:checked { background: #fbe7a4; border-color: #c2a24d; }"
        // The small folder buttons have no room for the page buttons' padding.
        "#BGRAWin7ToolBar1 QToolButton#SpeedButton4, #BGRAWin7ToolBar1 QToolButton#SpeedButton2,"
        " #BGRAWin7ToolBar1 QToolButton#SpeedButton1 { padding: 0px; }"));
    bar->setFixedHeight(26);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(2);
    // The bar keeps the room its buttons need; a narrower window cuts it
    // off at the right instead of laying the buttons over one another.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    const auto addPageButton = [&](QToolButton *&button, const char *name, const char *action) {
        button = PageButton(QString::fromLatin1(name), bar);
        QAction *pageAction = Action(QString::fromLatin1(action));
        // The button copies the action's caption and triggers the action when clicked. It is not
        // bound to the action, so it keeps its own checked state.
        button->setText(pageAction->text());
        connect(button, &QToolButton::clicked, pageAction, &QAction::trigger);
        pageButtons_.insert(QString::fromLatin1(action), button);
        layout->addWidget(button);
    };
    addPageButton(menu_file, "menu_file", "I_showfile");
    addPageButton(menu_edit, "menu_edit", "I_showedit");
    addPageButton(menu_view, "menu_view", "I_showview");
    addPageButton(menu_run, "menu_run", "I_ShowRun");

    menu_others = PageButton(QStringLiteral("menu_others"), bar);
    menu_others->setText(QStringLiteral("Others"));
    // The "Others" button only opens its popup. SelectPage replaces its text with the caption of
    // the page chosen through it.
    menu_others->setPopupMode(QToolButton::InstantPopup);
    PopupMenu1 = new QMenu(menu_others);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const char *name : {"I_showConsole", "I_showScripts", "I_showDirFiles", "I_showHistory", "I_showvarlist",
                             "I_showVariableViewer"})
        PopupMenu1->addAction(Action(QString::fromLatin1(name)));
    MenuPlugins = PopupMenu1->addMenu(QStringLiteral("Plugins"));
    MenuPlugins->setObjectName(QStringLiteral("MenuPlugins"));
    // The plugins submenu stays hidden until code outside this file shows it.
    MenuPlugins->menuAction()->setVisible(false);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Action(QStringLiteral("I_user")));
    menu_others->setMenu(PopupMenu1);
    layout->addWidget(menu_others);

    addPageButton(menu_help, "menu_help", "I_ShowHelp");

    layout->addSpacing(20);
    zabel2 = new QLabel(QStringLiteral("Current Path:"), bar);
    zabel2->setObjectName(QStringLiteral("zabel2"));
    layout->addWidget(zabel2);
    pathBarPlace_ = new QWidget(bar);
    pathBarPlace_->setObjectName(QStringLiteral("idedirsPlace"));
    auto *placeLayout = new QHBoxLayout(pathBarPlace_);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the path bar all the width that the buttons leave.
    layout->addWidget(pathBarPlace_, 1);

    const std::pair<const char *, const char *> folderButtons[] = {
        {"SpeedButton4", "DF_NavigateToFolder"}, {"SpeedButton2", "CD_goup"}, {"SpeedButton1", "CD_gotohome"}};
    for (const auto &[buttonName, actionName] : folderButtons) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setAutoRaise(true);
        button->setFixedSize(23, 22);
        // As default action, the action sets the button's icon and enabled state, so a folder
        // button follows its action.
        button->setDefaultAction(Action(QString::fromLatin1(actionName)));
        layout->addWidget(button);
    }
    return bar;
}

QWidget *TMainIDE::BuildRibbon()
{
    // The tab bar is hidden, so a sheet changes only through SelectPage. The fixed height of 74
    // holds the 55-pixel buttons.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->tabBar()->hide();
    PageControl1->setDocumentMode(true);
    PageControl1->setFixedHeight(74);
    for (const TRibbonPage &page : RibbonPages()) {
        auto *sheet = new QWidget(PageControl1);
        sheet->setObjectName(QString::fromLatin1(page.Name));
        auto *sheetLayout = new QHBoxLayout(sheet);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
        // The user page holds the user toolbar instead of a toolbar built from the table, and it
        // has no "_ToolBar" child for SetButtonMenu to find.
        if (page.Name == QLatin1String("Tab_user")) {
            UserToolbar = new Tmytoolbar(sheet);
            sheetLayout->addWidget(UserToolbar);
            PageControl1->addTab(sheet, QString::fromLatin1(page.Caption));
            continue;
        }
        auto *toolbar = new QToolBar(sheet);
        // SetButtonMenu finds a page's toolbar by this name.
        toolbar->setObjectName(QString::fromLatin1(page.Name) + QStringLiteral("_ToolBar"));
        toolbar->setIconSize(QSize(32, 32));
        toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        toolbar->setFloatable(false);
        toolbar->setMovable(false);
        toolbar->setContentsMargins(0, 0, 0, 0);
        toolbar->setStyleSheet(QStringLiteral("QToolBar { border: 0; padding: 0; spacing: 1px; }"));
        for (const QString &name : page.Actions) {
            toolbar->addAction(Action(name));
            if (QWidget *button = toolbar->widgetForAction(Action(name)))
                button->setFixedHeight(55);
        }
        sheetLayout->addWidget(toolbar);
        PageControl1->addTab(sheet, QString::fromLatin1(page.Caption));
    }
    return PageControl1;
}

// Gives the menu to every ribbon button that shows the action, on whichever page. Instant popup
// means a click opens the menu instead of triggering the action. SetButtonMenu, by contrast, acts
// on one page and keeps the action on the button.
void TMainIDE::SetActionMenu(const QString &name, QMenu *menu)
{
    QAction *action = Action(name);
    for (QToolBar *toolbar : PageControl1->findChildren<QToolBar *>()) {
        if (auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(action))) {
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
        }
    }
}

// These are the handlers the main window provides itself. Each page action selects its sheet. Exit
// and "I_restart" ask first, while "Action_Restart" does not. A restart sets RestartRequested
// before close(), and FormClose reads it.
void TMainIDE::InstallOwnHandlers()
{
    for (const TPageAction &entry : PageActions) {
        const QString page = QString::fromLatin1(entry.Page);
        SetActionHandler(QString::fromLatin1(entry.Action), [this, page] { SelectPage(page); });
    }
    SetActionHandler(QStringLiteral("I_exit"), [this] {
        if (Dialogs().MessageDlg(rsQuestion, rsDoYouWantToExit, TMsgDlgType::Confirmation, mbYes | mbNo)
            == TModalResult::Yes)
            close();
    });
    SetActionHandler(QStringLiteral("I_restart"), [this] {
        if (Dialogs().MessageDlg(rsQuestion, rsWouldYouLikeToRestart, TMsgDlgType::Confirmation, mbYes | mbNo)
            == TModalResult::Yes) {
            RestartRequested = true;
            close();
        }
    });
    SetActionHandler(QStringLiteral("Action_Restart"), [this] {
        RestartRequested = true;
        close();
    });
    SetActionHandler(QStringLiteral("Action_undockall"), [] { UnDockAll(); });
    SetActionHandler(QStringLiteral("he_help"), [] {
        if (Session)
            Session->ShowHelpPage(QString());
    });
    // A panel's show action gets a handler only when its form is already registered at this point,
    // so the forms must be registered before the main window is built. Otherwise the action stays
    // disabled.
    for (const auto &[action, panel] : PanelActions) {
        const QString name = QString::fromLatin1(panel);
        if (Forms().IsRegistered(name))
            SetActionHandler(QString::fromLatin1(action), [name] { ShowDockForm(name); });
    }
}

// A strip 100 pixels high at the top of the screen. For example, on a 1920 × 1080 screen at 0,0
// the dockable strip is 960 wide at x = 480, and otherwise 1920 wide at x = 0.
QRect TMainIDE::Placement(const QRect &screen, bool dockable)
{
    if (!dockable)
        return {screen.left(), screen.top(), screen.width(), 100};
    const int width = screen.width() / 2;
    return {screen.left() + (screen.width() - width) / 2, screen.top(), width, 100};
}

QAction *TMainIDE::Action(const QString &name) const
{
    // Null for a name that is not in the action table.
    return actions_.value(name);
}

// An empty handler removes the name's handler, and an unknown name is ignored. The action's
// enabled state follows at once, until the next timer tick applies the computed states.
void TMainIDE::SetActionHandler(const QString &name, std::function<void()> handler)
{
    QAction *action = Action(name);
    if (!action)
        return;
    if (handler)
        handlers_[name] = std::move(handler);
    else
        handlers_.erase(name);
    action->setEnabled(HasHandler(name));
}

bool TMainIDE::HasHandler(const QString &name) const
{
    return handlers_.count(name) > 0;
}

void TMainIDE::ExecuteAction(const QString &name)
{
    // A name without a handler does nothing.
    const auto handler = handlers_.find(name);
    if (handler != handlers_.end())
        handler->second();
}

// Contributors run in the order they were added, so a later one sees, and may overwrite, what
// earlier ones set.
void TMainIDE::AddStateContributor(std::function<void(TActionState &)> contributor)
{
    contributors_.push_back(std::move(contributor));
}

// The clipboard part comes first, so a contributor can still override ClipboardHasText.
TActionState TMainIDE::TakeStateSnapshot() const
{
    TActionState state;
    if (const QClipboard *clipboard = QGuiApplication::clipboard())
        state.ClipboardHasText = !clipboard->text().isEmpty();
    for (const auto &contributor : contributors_)
        contributor(state);
    return state;
}

// Each tick computes the enabled state of each action from a fresh snapshot, applies it here, and
// passes the same states on to listeners outside the main window.
void TMainIDE::Timer1Timer()
{
    const QHash<QString, bool> states = ActionEnabledStates(TakeStateSnapshot());
    ApplyEnabledStates(states);
    emit ControlStatesChanged(states);
}

// An action is enabled only when it has a handler or is inert, and the states do not mark it
// false. A name missing from the states counts as true. The path bar follows the "idedirs" entry.
void TMainIDE::ApplyEnabledStates(const QHash<QString, bool> &states)
{
    for (QAction *action : std::as_const(actionList_)) {
        const QString name = action->objectName();
        const bool available = HasHandler(name) || IsInertAction(name);
        action->setEnabled(available && states.value(name, true));
    }
    if (pathBar_)
        pathBar_->setEnabled(states.value(QStringLiteral("idedirs"), true));
}

void TMainIDE::ResetPageButtons()
{
    for (QToolButton *button : std::as_const(pageButtons_))
        button->setChecked(false);
    menu_others->setText(QStringLiteral("Others"));
    menu_others->setChecked(false);
}

void TMainIDE::SelectPage(const QString &pageName)
{
    QWidget *page = nullptr;
    // No break: when two sheets share a name, the last one wins.
    for (int i = 0; i < PageControl1->count(); ++i) {
        if (PageControl1->widget(i)->objectName() == pageName)
            page = PageControl1->widget(i);
    }
    // An unknown page changes nothing, and the buttons keep their state.
    if (!page)
        return;
    ResetPageButtons();
    PageControl1->setCurrentWidget(page);
    const TPageAction *entry = PageActionOf(pageName);
    if (!entry)
        return;
    const QString action = QString::fromLatin1(entry->Action);
    if (entry->OwnButton) {
        // pageButtons_ holds every action that has its own button, because BuildTopBar added all
        // five.
        pageButtons_.value(action)->setChecked(true);
    } else {
        menu_others->setText(Action(action)->text());
        menu_others->setChecked(true);
    }
}

QString TMainIDE::ActivePage() const
{
    // Empty when the ribbon has no sheet.
    return PageControl1->currentWidget() ? PageControl1->currentWidget()->objectName() : QString();
}

// Nothing happens when the page has no toolbar or the action is unknown. MenuButtonPopup splits
// the button: its main part triggers the action and its arrow opens the menu.
void TMainIDE::SetButtonMenu(const QString &pageName, const QString &action, QMenu *menu)
{
    auto *toolbar = PageControl1->findChild<QToolBar *>(pageName + QStringLiteral("_ToolBar"));
    if (!toolbar || !Action(action))
        return;
    if (auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(Action(action)))) {
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// The path bar is moved into the place reserved in the top bar. Its object name matches the
// "idedirs" key that ApplyEnabledStates reads.
void TMainIDE::SetPathBar(QWidget *pathBar)
{
    pathBar_ = pathBar;
    pathBar->setObjectName(QStringLiteral("idedirs"));
    pathBarPlace_->layout()->addWidget(pathBar);
}

// Argument 0, the program itself, is skipped. Only names of existing regular files are kept, made
// absolute, so options and missing files drop out. For example, "a.m" in the start folder /home/u
// becomes "/home/u/a.m".
QStringList TMainIDE::CommandLineFiles(const QStringList &arguments)
{
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // Octave's folder is not the one the program was started in: a name
        // given relative to the latter must reach Octave and the tabs whole.
        const QFileInfo file(arguments[i]);
        if (file.isFile())
            files.append(file.absoluteFilePath());
    }
    return files;
}

void TMainIDE::OpenCommandLineFiles()
{
    // Runs once per run. The Arguments hook, when set, takes the place of the process's own
    // arguments.
    if (CommandLineFilesOpened)
        return;
    CommandLineFilesOpened = true;
    const QStringList files = CommandLineFiles(ProgramHooks().Arguments ? ProgramHooks().Arguments()
                                                                        : QCoreApplication::arguments());
    if (!files.isEmpty() && ProgramHooks().OpenFiles)
        ProgramHooks().OpenFiles(files);
}

void TMainIDE::ReceiveFileServerPath(const QString &path)
{
    fileQueue_.Receive(path);
}

bool TMainIDE::FormCloseQuery()
{
    // With no hook the close is allowed; otherwise the hook decides.
    return !ProgramHooks().CloseQueryScripts || ProgramHooks().CloseQueryScripts();
}

// Returns false only when the restart program is missing and the user answers No; the window then
// stays open. On Yes the close goes on without a restart. Then, in this order: history, session
// lists, settings unless SkipSettingsSave, the user toolbar, the interpreter stopped, the panels
// undocked, and the session scripts folder deleted.
bool TMainIDE::FormClose()
{
    const TProgramHooks &hooks = ProgramHooks();
    const QString restartProgram = RestartProgramPath(Session->ProgramFolder());
    if (RestartRequested && !QFileInfo(restartProgram).isFile()) {
        RestartRequested = false;
        const QString text = rsRestartProgramMissing + QStringLiteral("\r\n") + restartProgram
                             + QStringLiteral("\r\n") + rsWouldYouLikeToClose;
        if (Dialogs().MessageDlg(rsError, text, TMsgDlgType::Error, mbYes | mbNo) != TModalResult::Yes)
            return false;
    }
    if (hooks.SaveHistory)
        hooks.SaveHistory();
    if (hooks.StoreSessionLists)
        hooks.StoreSessionLists();
    // The settings and the user tool bar both go into local.ini: when it
    // cannot be written, the user is told once.
    bool iniFailureTold = false;
    // Every failure is logged. std::exchange returns the flag's old value, so only the first
    // failure shows a dialog.
    const auto tell = [&iniFailureTold](const QString &error) {
        Session->LogText(error);
        if (!std::exchange(iniFailureTold, true))
            Dialogs().MessageDlg(rsError, error, TMsgDlgType::Error, mbOK);
    };
    QString error;
    if (!SkipSettingsSave && !SaveSettings(Settings, Session->SettingsFile(), &error))
        tell(error);
    if (hooks.SaveUserToolbar && !hooks.SaveUserToolbar(&error))
        tell(error);
    if (hooks.StopInterpreter)
        hooks.StopInterpreter();
    UnDockAll();
    Session->DeleteSessionScriptsFolder();
    // Last, so that the new instance finds everything saved.
    if (RestartRequested && !StartRestartProgram(restartProgram))
        Session->LogText(QStringLiteral("Restart program not started: ") + restartProgram);
    return true;
}

void TMainIDE::dragEnterEvent(QDragEnterEvent *event)
{
    // Without URLs or an OpenFiles hook the drag is refused, and the drop cursor says so.
    if (event->mimeData()->hasUrls() && ProgramHooks().OpenFiles)
        event->acceptProposedAction();
}

void TMainIDE::dropEvent(QDropEvent *event)
{
    const QStringList files = DroppedLocalFiles(event->mimeData());
    // The drop is accepted only when it held local files to open.
    if (!files.isEmpty() && ProgramHooks().OpenFiles) {
        ProgramHooks().OpenFiles(files);
        event->acceptProposedAction();
    }
}

// A close refused by the query or by FormClose leaves the window open. Once it is accepted, the
// timer stops, so no state refresh runs while the program ends.
void TMainIDE::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        // A refused close must not leave a restart pending for a later,
        // unrelated close.
        RestartRequested = false;
        event->ignore();
        return;
    }
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    Timer1->stop();
    // Not quit(): it would first ask every window to close, and the panels'
    // floating windows refuse (their close button closes the panel inside).
    QCoreApplication::exit(0);
}
