// The dialog "Preferences": the program's settings on seven pages, the user
// folders put on Octave's path at each connection, and local.ini itself for
// editing by hand. OK writes only when something differs from the settings
// and then offers a restart, since most settings are taken when the panels
// are made. The main window's preference actions call the public operations.
#pragma once

#include "dialogs/PreferenceValues.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class TColorBox;

class Tpreferencesform : public QDialog {
    Q_OBJECT
public:
    explicit Tpreferencesform(QWidget *parent = nullptr);
    ~Tpreferencesform() override;

    // Fills the controls from the settings, shows the dialog and applies
    // the changes on OK.
    void ShowPreferences();
    // Shows the dialog modally, true on OK; tests act on the controls in
    // its place.
    std::function<bool(Tpreferencesform &)> ShowModal;

    // The controls as they stand.
    TPreferenceValues Values() const;
    void Fill();
    // OK: refuses an empty prompt, else closes with OK.
    void okbtnClick();

    // The operations of the preference actions.
    void AddUserPath();
    void DeleteUserPaths();
    void SaveConfigFile();
    bool UserPathSelected() const;
    // A font was chosen for the editors in this run.
    bool EditorFontChanged = false;

    // Buttons that show a main-window action; the program binds them.
    QToolButton *SearchOctaveButton = nullptr;
    QToolButton *AddUserPathButton = nullptr;
    QToolButton *DeleteUserPathButton = nullptr;
    QToolButton *SelectLayoutButton = nullptr;
    QToolButton *EditorFontButton = nullptr;
    QToolButton *ConfigSaveButton = nullptr;

    QStackedWidget *PageControl1 = nullptr;
    QSpinBox *SpinEditmostrecent = nullptr;
    QCheckBox *checkShowsplash = nullptr;
    QCheckBox *CheckBox_autoSwitchPages = nullptr;
    QCheckBox *CheckBox_checkdircontent = nullptr;
    QCheckBox *CheckBox_AutoOpenDebugScript = nullptr;
    QCheckBox *CheckBox_IDEdockable = nullptr;
    QCheckBox *CheckBox_showrightline = nullptr;
    QLineEdit *edit_whereisoctave = nullptr;
    QLineEdit *edit_startup = nullptr;
    QComboBox *octavepriorityCombo = nullptr;
    QCheckBox *Check_autoconnectatstartup = nullptr;
    QCheckBox *cb_noinitfile = nullptr;
    QSpinBox *updateperiodspin = nullptr;
    QSpinBox *hiderspin = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QSpinBox *checkfreqspin = nullptr;
    QComboBox *Combo_maxconsolelines = nullptr;
    QComboBox *interruptionKeyCombo = nullptr;
    QComboBox *Combo_prompt = nullptr;
    QLineEdit *USERPROMPT = nullptr;
    QComboBox *lineseperatorCombo = nullptr;
    QCheckBox *CheckBox_usehistory = nullptr;
    QLineEdit *edit_history = nullptr;
    QComboBox *Combo_maxhistlines = nullptr;
    QLineEdit *edit_newscriptname = nullptr;
    QLineEdit *edit_kelmorascriptsfolder = nullptr;
    QCheckBox *CheckBox_AutoSetLayout = nullptr;
    QLineEdit *Edit_layouts = nullptr;
    QTreeWidget *pref_userpaths = nullptr;
    TColorBox *keywors_ColorBox = nullptr;
    QCheckBox *keybold_CheckBox = nullptr;
    QCheckBox *keyital_CheckBox = nullptr;
    TColorBox *Comments_ColorBox = nullptr;
    QCheckBox *Combold_CheckBox = nullptr;
    QCheckBox *Comital_CheckBox = nullptr;
    TColorBox *String_ColorBox = nullptr;
    QCheckBox *StrBold_CheckBox = nullptr;
    QCheckBox *StrItal_CheckBox = nullptr;
    TColorBox *Identifier_ColorBox = nullptr;
    QCheckBox *identbold_CheckBox = nullptr;
    QCheckBox *identItal_CheckBox = nullptr;
    TColorBox *consoleError_ColorBox = nullptr;
    TColorBox *consoleWarning_ColorBox = nullptr;
    TColorBox *BackG_ColorBox = nullptr;
    TColorBox *Gutter_ColorBox = nullptr;
    TColorBox *GutterNumbers_ColorBox = nullptr;
    TColorBox *ColorButton_modifpage = nullptr;
    QSlider *TrackBar_modiftransparency = nullptr;
    QCheckBox *CheckBox_deletetmpfiles = nullptr;
    QPlainTextEdit *configmemo = nullptr;

signals:
    // OK wrote new values into the settings.
    void SettingsApplied();
    // local.ini was saved by hand: the settings must not be written over it
    // at exit.
    void ConfigFileSavedByHand();
    // The user accepted a restart; the dialog is closed.
    void RestartWanted();
    void UserPathSelectionChanged(bool selected);

private:
    QWidget *BuildGeneralPage();
    QWidget *BuildConnectionPage();
    QWidget *BuildConsolePage();
    QWidget *BuildHistoryPage();
    QWidget *BuildSettingsPage();
    QWidget *BuildColorsPage();
    QWidget *BuildAdvancedPage();
    void ShowPage(QWidget *page, QToolButton *button);
    void ApplyChanges();
    void FormShow();
    void Combo_promptChange();
    void CheckBox_usehistoryChange();
    void CheckBox_AutoSetLayoutChange();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton7Click();

    // Kept for the values no list entry shows.
    TPreferenceValues filled_;
    bool ConfigFileSaved = false;
};

extern Tpreferencesform *preferencesform;
