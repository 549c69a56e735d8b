// The preferences dialog.
#include "dialogs/Tpreferencesform.h"

#include "core/FileUtilities.h"
#include "core/SettingsStore.h"
#include "core/TDialogService.h"
#include "core/TkelmoraSession.h"
#include "core/WholeFileWriter.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "dialogs/TColorBox.h"
#include "dialogs/WidgetUtilities.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// The destructor resets this pointer when it refers to the form being destroyed.
Tpreferencesform *preferencesform = nullptr;

namespace {

const QString rsRestartToApply =
    QStringLiteral("Please restart Kelmora in order to apply changes. Would you like to restart?");
const QString rsConfigFileUpdated =
    QStringLiteral("The configuration file has been updated and will be effective at next start.");
const QString rsPathWarning =
    QStringLiteral("Path includes spaces or network identifiers. It is recommended to use a different path.");
const QString rsEmptyPrompt = QStringLiteral("The prompt cannot be empty. Please choose or type a prompt.");
const QString rsUserDefined = QStringLiteral("User defined");

// Creates a tool button laid out to show its text beside its icon.
QToolButton *ActionButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// A small "..." button with an object name, placed beside a path field to open a chooser.
QToolButton *SelectButton(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setToolTip(QStringLiteral("Select..."));
    return button;
}

// The field and its buttons are laid out in a margin-free row, and the field takes the spare
// width. Adding the field to the row's layout reparents it to the row. The history and layout
// toggles rely on this when they enable or disable the whole row through parentWidget().
QWidget *WithButtons(QWidget *field, std::initializer_list<QWidget *> buttons)
{
    auto *row = new QWidget(field->parentWidget());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    for (QWidget *button : buttons)
        layout->addWidget(button);
    return row;
}

// Sets the object name and returns the same pointer with its own type, so creating and naming a
// widget fit in one expression.
template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QCheckBox *CheckBox(const char *name, const QString &caption, QWidget *parent)
{
    return Named(new QCheckBox(caption, parent), name);
}

QSpinBox *Spin(const char *name, int minimum, int maximum, QWidget *parent)
{
    auto *spin = Named(new QSpinBox(parent), name);
    spin->setRange(minimum, maximum);
    return spin;
}

QComboBox *List(const char *name, const QStringList &items, QWidget *parent)
{
    auto *combo = Named(new QComboBox(parent), name);
    combo->addItems(items);
    return combo;
}

// Turns numbers into list entries, for example [100, 500] becomes ["100", "500"].
QStringList NumberTexts(const QList<int> &numbers)
{
    QStringList texts;
    for (const int number : numbers)
        texts << QString::number(number);
    return texts;
}

// A number list shows its value's entry, or nothing when the value has none.
void SelectNumber(QComboBox *combo, int value)
{
    combo->setCurrentIndex(combo->findText(QString::number(value)));
}

// A blank list, with index -1, returns the fallback; otherwise the entry's text is parsed. Paired
// with SelectNumber, an unlisted value survives: a setting of 750 that is not offered shows blank,
// and Values returns 750 again from filled_.
int SelectedNumber(const QComboBox *combo, int unlisted)
{
    return combo->currentIndex() < 0 ? unlisted : combo->currentText().toInt();
}

// An empty path is never treated as a folder.
bool IsFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Used as the start folder for choosers. When the field does not name an existing folder, the
// process's current directory is used instead.
QString StartFolder(const QString &folder)
{
    return IsFolder(folder) ? folder : QDir::currentPath();
}

// Only an explicit Yes returns true.
bool AskYes(const QString &text)
{
    return Dialogs().MessageDlg(rsQuestion, text, TMsgDlgType::Confirmation, mbYes | mbNo) == TModalResult::Yes;
}

} // namespace

Tpreferencesform::Tpreferencesform(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("preferencesform"));
    setWindowTitle(QStringLiteral("Preferences"));
    resize(640, 520);

    auto *toolbar = Named(new QToolBar(this), "ToolBar1");
    toolbar->setIconSize(QSize(48, 48));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    PageControl1 = Named(new QStackedWidget(this), "PageControl1");
    auto *pageButtons = new QActionGroup(this);
    // Each entry gives the toolbar button's object name, the action's object name, the caption and
    // the page builder. The array order is the stack order, so index 0 is General.
    const struct {
        const char *Button;
        const char *Action;
        const char *Caption;
        QWidget *(Tpreferencesform::*Build)();
    } pages[] = {
        {"tb_general", "tb_generalClick", "General", &Tpreferencesform::BuildGeneralPage},
        {"tb_connection", "pref_showconnection", "Connection", &Tpreferencesform::BuildConnectionPage},
        {"tb_console", "pref_showconsole", "Console", &Tpreferencesform::BuildConsolePage},
        {"tb_history", "pref_showhistory", "History", &Tpreferencesform::BuildHistoryPage},
        {"tb_settings", "pref_showsettings", "Settings", &Tpreferencesform::BuildSettingsPage},
        {"tb_colors", "pref_showcolors", "Colors", &Tpreferencesform::BuildColorsPage},
        {"tb_advanced", "pref_showadvanced", "Advanced", &Tpreferencesform::BuildAdvancedPage},
    };
    for (const auto &page : pages) {
        // Every builder creates its widgets and stores them in members, so all pages exist before
        // Fill or Values touch any control.
        QWidget *sheet = (this->*page.Build)();
        PageControl1->addWidget(sheet);
        auto *action = Named(new QAction(QString::fromLatin1(page.Caption), this), page.Action);
        action->setCheckable(true);
        // A QActionGroup is exclusive by default, so checking one page's action unchecks the
        // others.
        pageButtons->addAction(action);
        toolbar->addAction(action);
        // widgetForAction returns the button the toolbar made for the action. It is renamed so
        // that the findChild lookup below can find "tb_general".
        auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(action));
        button->setObjectName(QString::fromLatin1(page.Button));
        connect(action, &QAction::triggered, this, [this, sheet, button] { ShowPage(sheet, button); });
    }
    // Starts on the General page with its action checked.
    ShowPage(PageControl1->widget(0), toolbar->findChild<QToolButton *>(QStringLiteral("tb_general")));

    const THelpOkCancel buttons = HelpOkCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolbar);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons.Row);

    connect(buttons.Help, &QPushButton::clicked, this, [] {
        if (Session)
            Session->ShowHelpPage(QStringLiteral("Preferences.html"));
    });
    // OK goes through okbtnClick so the prompt can be checked before the dialog closes.
    connect(buttons.Ok, &QPushButton::clicked, this, &Tpreferencesform::okbtnClick);
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The default returns true only when exec ends with Accepted, and ShowPreferences applies the
    // changes only in that case.
    ShowModal = [](Tpreferencesform &form) { return form.exec() == QDialog::Accepted; };
}

Tpreferencesform::~Tpreferencesform()
{
    if (preferencesform == this)
        preferencesform = nullptr;
}

// Checking the button's action keeps the toolbar in step when a page is shown from code rather
// than by a click. A null button just switches the page.
void Tpreferencesform::ShowPage(QWidget *page, QToolButton *button)
{
    PageControl1->setCurrentWidget(page);
    if (button && button->defaultAction())
        button->defaultAction()->setChecked(true);
}

QWidget *Tpreferencesform::BuildGeneralPage()
{
    auto *page = Named(new QWidget(this), "Tab_general");
    // QSpinBox clamps values set outside its range, so a stored count of 25 shows as 20. Values
    // then returns 20.
    SpinEditmostrecent = Spin("SpinEditmostrecent", 0, 20, page);
    checkShowsplash = CheckBox("checkShowsplash", QStringLiteral("Show splashscreen at startup"), page);
    CheckBox_autoSwitchPages =
        CheckBox("CheckBox_autoSwitchPages", QStringLiteral("Change IDE pages automatically "), page);
    CheckBox_checkdircontent = CheckBox(
        "CheckBox_checkdircontent",
        QStringLiteral("Check folder contents before filling\n(Prevent flashing of folder content list)"), page);
    CheckBox_AutoOpenDebugScript =
        CheckBox("CheckBox_AutoOpenDebugScript", QStringLiteral("Auto show the script being debugged"), page);
    CheckBox_IDEdockable =
        CheckBox("CheckBox_IDEdockable", QStringLiteral("Make IDE window dockable (Experimental)"), page);
    CheckBox_showrightline = CheckBox("CheckBox_showrightline", QStringLiteral("Show editor right line"), page);
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Most recent files"), SpinEditmostrecent);
    for (QCheckBox *box : {checkShowsplash, CheckBox_autoSwitchPages, CheckBox_checkdircontent,
                           CheckBox_AutoOpenDebugScript, CheckBox_IDEdockable, CheckBox_showrightline})
        form->addRow(box);
    return page;
}

QWidget *Tpreferencesform::BuildConnectionPage()
{
    auto *page = Named(new QWidget(this), "connectionTab");
    edit_whereisoctave = Named(new QLineEdit(page), "edit_whereisoctave");
    auto *SpeedButton2 = SelectButton(QStringLiteral("SpeedButton2"), page);
    SearchOctaveButton = ActionButton(page);
    edit_startup = Named(new QLineEdit(page), "edit_startup");
    auto *SpeedButton3 = SelectButton(QStringLiteral("SpeedButton3"), page);
    octavepriorityCombo = List("octavepriorityCombo",
                               {QStringLiteral("Idle"), QStringLiteral("Normal"), QStringLiteral("High"),
                                QStringLiteral("Real Time")},
                               page);
    Check_autoconnectatstartup = CheckBox("Check_autoconnectatstartup", QStringLiteral("Auto connect at startup"), page);
    cb_noinitfile =
        CheckBox("cb_noinitfile", QStringLiteral("Don't read the ~/.octaverc or .octaverc files"), page);
    // Shown as the dialog always showed them; they are bound to no setting.
    auto *issilent = CheckBox("issilent", QStringLiteral("Silent"), page);
    auto *isrunstartup = CheckBox("isrunstartup", QStringLiteral("Run startup script on connect"), page);
    // These two boxes are disabled, and neither Fill nor Values reads or writes them.
    issilent->setEnabled(false);
    isrunstartup->setEnabled(false);
    // The ranges here clamp the settings when Fill loads them, for example an update period of
    // 1000 shows as 500, a hider period of 3000 shows as 5000, and a check frequency of 500 shows
    // as 2000.
    updateperiodspin = Spin("updateperiodspin", 5, 500, page);
    updateperiodspin->setToolTip(
        QStringLiteral("This value depends on the computer hardware, usually 50msec or 25msec ."));
    hiderspin = Spin("hiderspin", 5000, 20000, page);
    CheckBox1 = CheckBox("CheckBox1", QStringLiteral("Notify if connection drops (msec)"), page);
    checkfreqspin = Spin("checkfreqspin", 2000, 10000, page);

    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Where is Octave executable"),
                 WithButtons(edit_whereisoctave, {SpeedButton2, SearchOctaveButton}));
    form->addRow(QStringLiteral("Startup directory"), WithButtons(edit_startup, {SpeedButton3}));
    form->addRow(QStringLiteral("Connection priority"), octavepriorityCombo);
    for (QCheckBox *box : {Check_autoconnectatstartup, cb_noinitfile, issilent, isrunstartup})
        form->addRow(box);
    form->addRow(QStringLiteral("Update period (msec)"), updateperiodspin);
    form->addRow(QStringLiteral("Console Hider period (msec)"), hiderspin);
    // The check box serves as the row label, with the frequency spin box as its field.
    form->addRow(CheckBox1, checkfreqspin);

    connect(SpeedButton2, &QToolButton::clicked, this, &Tpreferencesform::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &Tpreferencesform::SpeedButton3Click);
    return page;
}

QWidget *Tpreferencesform::BuildConsolePage()
{
    auto *page = Named(new QWidget(this), "Consoletab");
    Combo_maxconsolelines = List("Combo_maxconsolelines", NumberTexts(PreferenceLists::ConsoleLines()), page);
    interruptionKeyCombo = List("interruptionKeyCombo", PreferenceLists::InterruptionKeyNames(), page);
    // "User defined" is always the last entry. Choosing it means the prompt comes from USERPROMPT
    // rather than from the list.
    Combo_prompt = List("Combo_prompt", PreferenceLists::Prompts() + QStringList{rsUserDefined}, page);
    USERPROMPT = Named(new QLineEdit(page), "USERPROMPT");
    QStringList separators;
    // There are 32 entries, "#0" to "#31", so each entry's index equals the number in its label.
    // LineSeparator is stored as that index.
    for (int code = 0; code <= 31; ++code)
        separators << QStringLiteral("#%1").arg(code);
    lineseperatorCombo = List("lineseperatorCombo", separators, page);

    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("Max. number of console lines"), Combo_maxconsolelines);
    form->addRow(QStringLiteral("Interruption Key"), interruptionKeyCombo);
    form->addRow(QStringLiteral("Prompt"), WithButtons(Combo_prompt, {USERPROMPT}));
    form->addRow(QStringLiteral("Line Seperator"), lineseperatorCombo);
    // Choosing an entry enables or disables USERPROMPT through Combo_promptChange.
    connect(Combo_prompt, &QComboBox::currentIndexChanged, this, &Tpreferencesform::Combo_promptChange);
    return page;
}

QWidget *Tpreferencesform::BuildHistoryPage()
{
    auto *page = Named(new QWidget(this), "HistoryTab");
    CheckBox_usehistory = CheckBox("CheckBox_usehistory", QStringLiteral("History file"), page);
    edit_history = Named(new QLineEdit(page), "edit_history");
    auto *SpeedButton7 = SelectButton(QStringLiteral("SpeedButton7"), page);
    Combo_maxhistlines = List("Combo_maxhistlines", NumberTexts(PreferenceLists::HistoryLines()), page);
    auto *gutter = new QCheckBox(QStringLiteral("Show gutter"), page);
    auto *highlighter = new QCheckBox(QStringLiteral("Use highlighter"), page);
    // These two boxes are fixed as checked and disabled, and no setting is read from them.
    for (QCheckBox *box : {gutter, highlighter}) {
        box->setChecked(true);
        box->setEnabled(false);
    }
    auto *form = new QFormLayout(page);
    form->addRow(CheckBox_usehistory, WithButtons(edit_history, {SpeedButton7}));
    form->addRow(QStringLiteral("Max. number of history lines"), Combo_maxhistlines);
    form->addRow(gutter);
    form->addRow(highlighter);
    connect(CheckBox_usehistory, &QCheckBox::toggled, this, &Tpreferencesform::CheckBox_usehistoryChange);
    connect(SpeedButton7, &QToolButton::clicked, this, &Tpreferencesform::SpeedButton7Click);
    return page;
}

QWidget *Tpreferencesform::BuildSettingsPage()
{
    auto *page = Named(new QWidget(this), "settingstab");
    edit_newscriptname = Named(new QLineEdit(page), "edit_newscriptname");
    edit_kelmorascriptsfolder = Named(new QLineEdit(page), "edit_kelmorascriptsfolder");
    auto *SpeedButton1 = SelectButton(QStringLiteral("SpeedButton1"), page);
    SpeedButton1->setToolTip(QStringLiteral("Folder should contain kelmora scrips"));
    CheckBox_AutoSetLayout = CheckBox("CheckBox_AutoSetLayout", QStringLiteral("Load layout at start"), page);
    Edit_layouts = Named(new QLineEdit(page), "Edit_layouts");
    SelectLayoutButton = ActionButton(page);
    pref_userpaths = Named(new QTreeWidget(page), "pref_userpaths");
    pref_userpaths->setHeaderLabels({QStringLiteral("Directory")});
    pref_userpaths->setRootIsDecorated(false);
    // Extended selection allows several paths to be selected, and DeleteUserPaths removes them all
    // at once.
    pref_userpaths->setSelectionMode(QAbstractItemView::ExtendedSelection);
    AddUserPathButton = ActionButton(page);
    DeleteUserPathButton = ActionButton(page);

    auto *paths = new QGroupBox(QStringLiteral("User paths"), page);
    auto *pathButtons = new QVBoxLayout;
    pathButtons->addWidget(AddUserPathButton);
    pathButtons->addWidget(DeleteUserPathButton);
    pathButtons->addStretch();
    auto *pathLayout = new QHBoxLayout(paths);
    pathLayout->addWidget(pref_userpaths, 1);
    pathLayout->addLayout(pathButtons);

    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("New script name"), edit_newscriptname);
    form->addRow(QStringLiteral("Kelmora Scripts Folder"), WithButtons(edit_kelmorascriptsfolder, {SpeedButton1}));
    form->addRow(CheckBox_AutoSetLayout, WithButtons(Edit_layouts, {SelectLayoutButton}));
    form->addRow(paths);

    connect(SpeedButton1, &QToolButton::clicked, this, &Tpreferencesform::SpeedButton1Click);
    connect(CheckBox_AutoSetLayout, &QCheckBox::toggled, this, &Tpreferencesform::CheckBox_AutoSetLayoutChange);
    // Reports whether any path is selected after each change, so a listener can enable or disable
    // a delete control.
    connect(pref_userpaths, &QTreeWidget::itemSelectionChanged, this,
            [this] { emit UserPathSelectionChanged(UserPathSelected()); });
    return page;
}

QWidget *Tpreferencesform::BuildColorsPage()
{
    auto *page = Named(new QWidget(this), "colorsTab");
    auto *grid = new QGridLayout(page);
    int row = 0;
    // Builds one grid row: a caption, a colour box and Bold and Italic boxes. The new widgets are
    // written back into the members passed by reference, and then the row advances.
    const auto styled = [&](const QString &caption, TColorBox *&box, const char *boxName, QCheckBox *&bold,
                            const char *boldName, QCheckBox *&italic, const char *italicName) {
        box = Named(new TColorBox(page), boxName);
        bold = CheckBox(boldName, QStringLiteral("Bold"), page);
        italic = CheckBox(italicName, QStringLiteral("Italic"), page);
        grid->addWidget(new QLabel(caption, page), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(bold, row, 2);
        grid->addWidget(italic, row, 3);
        ++row;
    };
    styled(QStringLiteral("Keywords"), keywors_ColorBox, "keywors_ColorBox", keybold_CheckBox, "keybold_CheckBox",
           keyital_CheckBox, "keyital_CheckBox");
    styled(QStringLiteral("Comments"), Comments_ColorBox, "Comments_ColorBox", Combold_CheckBox, "Combold_CheckBox",
           Comital_CheckBox, "Comital_CheckBox");
    styled(QStringLiteral("Strings"), String_ColorBox, "String_ColorBox", StrBold_CheckBox, "StrBold_CheckBox",
           StrItal_CheckBox, "StrItal_CheckBox");
    styled(QStringLiteral("Default"), Identifier_ColorBox, "Identifier_ColorBox", identbold_CheckBox,
           "identbold_CheckBox", identItal_CheckBox, "identItal_CheckBox");
    // The console's error and warning lines are always bold and upright.
    for (const auto &[caption, box, name] : {std::tuple{QStringLiteral("Console Error"), &consoleError_ColorBox,
                                                        "consoleError_ColorBox"},
                                             std::tuple{QStringLiteral("Console Warning"), &consoleWarning_ColorBox,
                                                        "consoleWarning_ColorBox"}}) {
        *box = Named(new TColorBox(page), name);
        // These Bold and Italic boxes are local and fixed. Only the colour box of each console row
        // is read back.
        auto *bold = new QCheckBox(QStringLiteral("Bold"), page);
        auto *italic = new QCheckBox(QStringLiteral("Italic"), page);
        bold->setChecked(true);
        bold->setEnabled(false);
        italic->setEnabled(false);
        grid->addWidget(new QLabel(caption, page), row, 0);
        grid->addWidget(*box, row, 1);
        grid->addWidget(bold, row, 2);
        grid->addWidget(italic, row, 3);
        ++row;
    }
    for (const auto &[caption, box, name] :
         {std::tuple{QStringLiteral("Background"), &BackG_ColorBox, "BackG_ColorBox"},
          std::tuple{QStringLiteral("Gutter"), &Gutter_ColorBox, "Gutter_ColorBox"},
          std::tuple{QStringLiteral("Gutter Numbers"), &GutterNumbers_ColorBox, "GutterNumbers_ColorBox"},
          std::tuple{QStringLiteral("Modified page color"), &ColorButton_modifpage, "ColorButton_modifpage"}}) {
        *box = Named(new TColorBox(page), name);
        // Background, gutter and modified-page colours have only a colour box, with no style
        // boxes.
        grid->addWidget(new QLabel(caption, page), row, 0);
        grid->addWidget(*box, row, 1);
        ++row;
    }
    TrackBar_modiftransparency = Named(new QSlider(Qt::Horizontal, page), "TrackBar_modiftransparency");
    // The slider gives the modified tab's alpha from 0 to 255, stored as ModifiedTabAlpha.
    TrackBar_modiftransparency->setRange(0, 255);
    grid->addWidget(new QLabel(QStringLiteral("Transparency"), page), row, 0);
    grid->addWidget(TrackBar_modiftransparency, row, 1, 1, 3);
    ++row;
    EditorFontButton = ActionButton(page);
    EditorFontButton->setObjectName(QStringLiteral("SpeedButton_editorfont"));
    grid->addWidget(EditorFontButton, row, 1);
    // Stretch below the last row keeps all the rows packed at the top of the page.
    grid->setRowStretch(row + 1, 1);
    return page;
}

QWidget *Tpreferencesform::BuildAdvancedPage()
{
    auto *page = Named(new QWidget(this), "advancedTab");
    CheckBox_deletetmpfiles = CheckBox("CheckBox_deletetmpfiles", QStringLiteral("Delete temp. files on exit"), page);
    configmemo = Named(new QPlainTextEdit(page), "configmemo");
    // A fixed-pitch font with no wrapping shows the configuration file's lines as they are in the
    // file.
    configmemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    configmemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ConfigSaveButton = ActionButton(page);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(CheckBox_deletetmpfiles);
    layout->addWidget(new QLabel(QStringLiteral("Configuration file contents"), page));
    layout->addWidget(configmemo, 1);
    layout->addWidget(ConfigSaveButton, 0, Qt::AlignLeft);
    return page;
}

void Tpreferencesform::Fill()
{
    const QString callbackFolder = Session ? Session->CallbackFolder() : QString();
    // The snapshot kept in filled_ is what Values falls back to for console and history line
    // counts that the lists do not offer.
    const TPreferenceValues v = TPreferenceValues::FromSettings(Settings, callbackFolder);
    filled_ = v;
    // An interruption key the list does not offer is Ctrl+B from now on.
    Settings.InterruptionKey = v.InterruptionKey;

    SpinEditmostrecent->setValue(v.MaxPreviousFiles);
    checkShowsplash->setChecked(v.ShowSplashScreen);
    CheckBox_autoSwitchPages->setChecked(v.AutoSwitchPages);
    CheckBox_checkdircontent->setChecked(v.CompareDirContentBeforeFill);
    CheckBox_AutoOpenDebugScript->setChecked(v.AutoOpenDebugFile);
    CheckBox_IDEdockable->setChecked(v.IDEdockable);
    CheckBox_showrightline->setChecked(v.ShowRightEdge);

    edit_whereisoctave->setText(v.OctaveExecutable);
    edit_startup->setText(v.StartupDirectory);
    // The priority and separator indexes are set directly. A value outside a list's range makes
    // the list blank, and Values then reads it back as 0.
    octavepriorityCombo->setCurrentIndex(v.OctavePriority);
    Check_autoconnectatstartup->setChecked(v.AutoConnectAtStartup);
    cb_noinitfile->setChecked(v.NoInitialFile);
    updateperiodspin->setValue(v.OutputReadingInterval);
    hiderspin->setValue(v.HiderInterval);
    CheckBox1->setChecked(v.ConnectionCheck);
    checkfreqspin->setValue(v.ConnectionCheckFreq);

    SelectNumber(Combo_maxconsolelines, v.MaximumConsoleLines);
    // indexOf returns -1 for a key the list does not offer, and setCurrentIndex(-1) leaves the
    // list blank.
    interruptionKeyCombo->setCurrentIndex(int(PreferenceLists::InterruptionKeys().indexOf(v.InterruptionKey)));
    const qsizetype prompt = PreferenceLists::Prompts().indexOf(v.ConsolePrompt);
    // A prompt found in the list selects that entry and empties USERPROMPT. Any other prompt
    // selects "User defined", the last entry, with the prompt text in USERPROMPT.
    Combo_prompt->setCurrentIndex(prompt >= 0 ? int(prompt) : Combo_prompt->count() - 1);
    USERPROMPT->setText(prompt >= 0 ? QString() : v.ConsolePrompt);
    lineseperatorCombo->setCurrentIndex(v.LineSeparator);

    CheckBox_usehistory->setChecked(v.UseHistoryFile);
    edit_history->setText(v.HistoryFile);
    SelectNumber(Combo_maxhistlines, v.MaxHistoryLines);

    edit_newscriptname->setText(v.NewScriptName);
    edit_kelmorascriptsfolder->setText(v.ScriptsFolder);
    CheckBox_AutoSetLayout->setChecked(v.LoadLayoutAtStart);
    Edit_layouts->setText(v.LayoutFile);
    // The tree is cleared first so that showing the dialog again does not duplicate the paths.
    pref_userpaths->clear();
    for (const QString &folder : v.UserPaths)
        new QTreeWidgetItem(pref_userpaths, {folder});

    const THighlighterSettings &h = v.Highlighter;
    keywors_ColorBox->SetColor(h.KeywordsColor);
    keybold_CheckBox->setChecked(h.KeywordsBold);
    keyital_CheckBox->setChecked(h.KeywordsItal);
    Comments_ColorBox->SetColor(h.CommentColor);
    Combold_CheckBox->setChecked(h.CommentBold);
    Comital_CheckBox->setChecked(h.CommentItal);
    String_ColorBox->SetColor(h.StringColor);
    StrBold_CheckBox->setChecked(h.StringBold);
    StrItal_CheckBox->setChecked(h.StringItal);
    Identifier_ColorBox->SetColor(h.IdentifierColor);
    identbold_CheckBox->setChecked(h.IdentifierBold);
    identItal_CheckBox->setChecked(h.IdentifierItal);
    consoleError_ColorBox->SetColor(v.ConsoleErrorColor);
    consoleWarning_ColorBox->SetColor(v.ConsoleWarningColor);
    BackG_ColorBox->SetColor(v.BackgroundColor);
    Gutter_ColorBox->SetColor(h.GutterColor);
    GutterNumbers_ColorBox->SetColor(h.GutterNumberColor);
    ColorButton_modifpage->SetColor(v.ModifiedTabColor);
    TrackBar_modiftransparency->setValue(v.ModifiedTabAlpha);

    CheckBox_deletetmpfiles->setChecked(v.DeleteTempFileOnExit);

    // Each showing starts as not saved by hand. The memo gets the settings file's raw UTF-8 text,
    // or stays empty if the file cannot be opened.
    ConfigFileSaved = false;
    configmemo->clear();
    if (Session) {
        QFile file(Session->SettingsFile());
        if (file.open(QIODevice::ReadOnly))
            configmemo->setPlainText(QString::fromUtf8(file.readAll()));
    }
    // The modified flag is reset after loading, so only edits made in this showing count as
    // changes.
    configmemo->document()->setModified(false);
    // setChecked and setCurrentIndex emit signals only when the value changes. FormShow therefore
    // sets the dependent enabled states explicitly.
    FormShow();
}

void Tpreferencesform::FormShow()
{
    Combo_promptChange();
    CheckBox_usehistoryChange();
    CheckBox_AutoSetLayoutChange();
    emit UserPathSelectionChanged(UserPathSelected());
}

TPreferenceValues Tpreferencesform::Values() const
{
    TPreferenceValues v;
    v.MaxPreviousFiles = SpinEditmostrecent->value();
    v.ShowSplashScreen = checkShowsplash->isChecked();
    v.AutoSwitchPages = CheckBox_autoSwitchPages->isChecked();
    v.CompareDirContentBeforeFill = CheckBox_checkdircontent->isChecked();
    v.AutoOpenDebugFile = CheckBox_AutoOpenDebugScript->isChecked();
    v.IDEdockable = CheckBox_IDEdockable->isChecked();
    v.ShowRightEdge = CheckBox_showrightline->isChecked();

    v.OctaveExecutable = edit_whereisoctave->text();
    v.StartupDirectory = edit_startup->text();
    // A blank list (index -1) is stored as 0 rather than as a negative index.
    v.OctavePriority = std::max(octavepriorityCombo->currentIndex(), 0);
    v.AutoConnectAtStartup = Check_autoconnectatstartup->isChecked();
    v.NoInitialFile = cb_noinitfile->isChecked();
    v.OutputReadingInterval = updateperiodspin->value();
    v.HiderInterval = hiderspin->value();
    v.ConnectionCheck = CheckBox1->isChecked();
    v.ConnectionCheckFreq = checkfreqspin->value();

    // A number the list does not offer stays as it was.
    v.MaximumConsoleLines = SelectedNumber(Combo_maxconsolelines, filled_.MaximumConsoleLines);
    // QList::value returns 66 when no entry is selected or the index is out of range.
    v.InterruptionKey = PreferenceLists::InterruptionKeys().value(interruptionKeyCombo->currentIndex(), 66);
    // Choosing the last entry takes USERPROMPT's text, which may be empty. okbtnClick checks the
    // result through PromptAcceptable.
    v.ConsolePrompt = Combo_prompt->currentIndex() == Combo_prompt->count() - 1 ? USERPROMPT->text()
                                                                                 : Combo_prompt->currentText();
    v.LineSeparator = std::max(lineseperatorCombo->currentIndex(), 0);

    v.UseHistoryFile = CheckBox_usehistory->isChecked();
    v.HistoryFile = edit_history->text();
    v.MaxHistoryLines = SelectedNumber(Combo_maxhistlines, filled_.MaxHistoryLines);

    v.NewScriptName = edit_newscriptname->text();
    v.ScriptsFolder = edit_kelmorascriptsfolder->text();
    v.LoadLayoutAtStart = CheckBox_AutoSetLayout->isChecked();
    v.LayoutFile = Edit_layouts->text();
    for (int row = 0; row < pref_userpaths->topLevelItemCount(); ++row)
        v.UserPaths << pref_userpaths->topLevelItem(row)->text(0);

    THighlighterSettings &h = v.Highlighter;
    h.KeywordsColor = keywors_ColorBox->Color();
    h.KeywordsBold = keybold_CheckBox->isChecked();
    h.KeywordsItal = keyital_CheckBox->isChecked();
    h.CommentColor = Comments_ColorBox->Color();
    h.CommentBold = Combold_CheckBox->isChecked();
    h.CommentItal = Comital_CheckBox->isChecked();
    h.StringColor = String_ColorBox->Color();
    h.StringBold = StrBold_CheckBox->isChecked();
    h.StringItal = StrItal_CheckBox->isChecked();
    h.IdentifierColor = Identifier_ColorBox->Color();
    h.IdentifierBold = identbold_CheckBox->isChecked();
    h.IdentifierItal = identItal_CheckBox->isChecked();
    h.GutterColor = Gutter_ColorBox->Color();
    h.GutterNumberColor = GutterNumbers_ColorBox->Color();
    v.ConsoleErrorColor = consoleError_ColorBox->Color();
    v.ConsoleWarningColor = consoleWarning_ColorBox->Color();
    v.BackgroundColor = BackG_ColorBox->Color();
    v.ModifiedTabColor = ColorButton_modifpage->Color();
    v.ModifiedTabAlpha = TrackBar_modiftransparency->value();

    v.DeleteTempFileOnExit = CheckBox_deletetmpfiles->isChecked();
    v.EditorFontChanged = EditorFontChanged;
    // This is true only when the memo was saved by hand in this showing and its document is still
    // marked modified. SaveConfigFile does not reset that flag.
    v.ConfigFileEdited = ConfigFileSaved && configmemo->document()->isModified();
    return v;
}

void Tpreferencesform::ShowPreferences()
{
    Fill();
    // Clears any Accepted result left from an earlier showing before the dialog is shown again.
    setResult(QDialog::Rejected);
    if (ShowModal(*this))
        ApplyChanges();
}

void Tpreferencesform::okbtnClick()
{
    // When the prompt is not acceptable, the error is shown and the dialog stays open with its
    // edits.
    if (!Values().PromptAcceptable()) {
        Dialogs().MessageDlg(rsError, rsEmptyPrompt, TMsgDlgType::Error, mbOK);
        return;
    }
    accept();
}

void Tpreferencesform::ApplyChanges()
{
    const QString callbackFolder = Session ? Session->CallbackFolder() : QString();
    const TPreferenceValues values = Values();
    // If nothing differs from the current settings, the method returns with no signal and no
    // restart question.
    if (!values.DiffersFrom(Settings, callbackFolder))
        return;
    // The values are applied to the in-memory Settings and SettingsApplied is emitted before the
    // restart question. Answering No still keeps them for this run.
    values.ApplyTo(Settings);
    emit SettingsApplied();
    if (!AskYes(rsRestartToApply))
        return;
    // A file saved by hand in this showing is what the next start reads.
    if (!ConfigFileSaved && Session) {
        // If saving fails, the error is shown, but RestartWanted is still emitted.
        QString error;
        if (!SaveSettings(Settings, Session->SettingsFile(), &error))
            Dialogs().MessageDlg(rsError, error, TMsgDlgType::Error, mbOK);
    }
    emit RestartWanted();
}

void Tpreferencesform::AddUserPath()
{
    // Returns without adding when the user cancels, when the folder is blank after trimming, when
    // it is the session's callback folder, or when SameFolder finds it already listed.
    const std::optional<QString> chosen =
        Dialogs().SelectDirectory(QStringLiteral("Select a folder ..."), CurrentDirectory);
    if (!chosen)
        return;
    const QString folder = chosen->trimmed();
    if (folder.isEmpty() || (Session && SameFolder(folder, Session->CallbackFolder())))
        return;
    for (int row = 0; row < pref_userpaths->topLevelItemCount(); ++row) {
        if (SameFolder(pref_userpaths->topLevelItem(row)->text(0), folder))
            return;
    }
    new QTreeWidgetItem(pref_userpaths, {folder});
}

void Tpreferencesform::DeleteUserPaths()
{
    // The loop walks backwards so that removing a row does not shift rows still to be checked.
    // With rows 1 and 2 selected, a forward loop would remove row 1, move row 2 into slot 1 and
    // then skip it.
    for (int row = pref_userpaths->topLevelItemCount() - 1; row >= 0; --row) {
        if (pref_userpaths->topLevelItem(row)->isSelected())
            delete pref_userpaths->takeTopLevelItem(row);
    }
    // Deleting clears the selection, so listeners are told that nothing is selected now.
    emit UserPathSelectionChanged(UserPathSelected());
}

bool Tpreferencesform::UserPathSelected() const
{
    return !pref_userpaths->selectedItems().isEmpty();
}

void Tpreferencesform::SaveConfigFile()
{
    if (!Session)
        return;
    // A set TWriteFailure holds the error text. The error is shown and nothing more happens, so
    // ConfigFileSaved stays false.
    if (const TWriteFailure failure =
            WriteWholeFile(Session->SettingsFile(), configmemo->toPlainText().toUtf8(), TFileOwner::Program)) {
        Dialogs().MessageDlg(rsError, *failure, TMsgDlgType::Error, mbOK);
        return;
    }
    // Setting this stops ApplyChanges from overwriting the hand-edited file with SaveSettings
    // before a restart.
    ConfigFileSaved = true;
    emit ConfigFileSavedByHand();
    Dialogs().MessageDlg(rsInformation, rsConfigFileUpdated, TMsgDlgType::Information, mbOK);
    if (!AskYes(rsRestartToApply))
        return;
    // reject() closes the dialog without applying the controls, because ShowModal then returns
    // false and ApplyChanges is skipped. Only after that is the restart requested.
    reject();
    emit RestartWanted();
}

void Tpreferencesform::Combo_promptChange()
{
    // USERPROMPT is editable only while "User defined", the last entry, is selected.
    USERPROMPT->setEnabled(Combo_prompt->currentIndex() == Combo_prompt->count() - 1);
}

void Tpreferencesform::CheckBox_usehistoryChange()
{
    // parentWidget() is the row built by WithButtons, so the history path's select button is
    // enabled or disabled together with the field.
    edit_history->parentWidget()->setEnabled(CheckBox_usehistory->isChecked());
}

void Tpreferencesform::CheckBox_AutoSetLayoutChange()
{
    Edit_layouts->parentWidget()->setEnabled(CheckBox_AutoSetLayout->isChecked());
}

void Tpreferencesform::SpeedButton1Click()
{
    const std::optional<QString> folder =
        Dialogs().SelectDirectory(QString(), StartFolder(edit_kelmorascriptsfolder->text()));
    if (folder)
        edit_kelmorascriptsfolder->setText(*folder);
}

void Tpreferencesform::SpeedButton2Click()
{
    TFileDialogRequest request;
    // The filter is written as description|pattern pairs, with two pairs here.
    request.Filter = QStringLiteral("Executable Files (*.exe)|*.exe|All Files (*)|*");
    request.FileName = QStringLiteral("octave");
    const QFileInfo current(edit_whereisoctave->text().trimmed());
    // The chooser starts in the configured executable's folder only when that path names an
    // existing file.
    if (current.isFile())
        request.InitialDir = current.absolutePath();
#ifndef Q_OS_WIN
    // Executables carry no extension here: all files come first.
    request.FilterIndex = 2;
#endif
    const QStringList chosen = Dialogs().OpenFiles(request);
    if (!chosen.isEmpty())
        edit_whereisoctave->setText(chosen.first());
}

void Tpreferencesform::SpeedButton3Click()
{
    const std::optional<QString> folder = Dialogs().SelectDirectory(QString(), StartFolder(edit_startup->text()));
    if (!folder)
        return;
    edit_startup->setText(*folder);
    // A path with a space or a "\\" prefix is still kept. The warning only informs the user.
    if (folder->contains(u' ') || folder->contains(QStringLiteral("\\\\")))
        Dialogs().MessageDlg(rsWarning, rsPathWarning, TMsgDlgType::Warning, mbOK);
}

void Tpreferencesform::SpeedButton7Click()
{
    TFileDialogRequest request;
    request.Filter = QStringLiteral(
        "History Files (*.hst)|*.hst|Ascii File (*.txt)|*.txt|Settings File (*.ini)|*.ini|All Files (*)|*");
    // The start location comes from the applied Settings.HistoryFile, not from a path typed in the
    // field but not yet applied.
    const QFileInfo current(Settings.HistoryFile);
    if (current.isFile()) {
        request.InitialDir = current.absolutePath();
        request.FileName = current.fileName();
    } else if (Session) {
        // With no usable history file, the chooser prefers the settings folder's "config"
        // subfolder, falls back to the settings folder, and suggests history.hst.
        const QString config = Session->SettingsFolder() + QStringLiteral("config");
        request.InitialDir = IsFolder(config) ? config : Session->SettingsFolder();
        request.FileName = QStringLiteral("history.hst");
    }
    // A save dialog is used so that a history file that does not exist yet can be named.
    if (const std::optional<QString> chosen = Dialogs().SaveFile(request))
        edit_history->setText(*chosen);
}
