// The preferences dialog: every control shows its setting and writes it
// back, OK writes only changes and offers the restart, the user folders and
// the hand-edited settings file.
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "dialogs/TColorBox.h"
#include "dialogs/Tpreferencesform.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Reads a control's value by its widget type, with TColorBox tried first and colours given as int.
// An unknown type gives an invalid QVariant, which equals no expected value.
QVariant ControlValue(QWidget *control)
{
    if (auto *colors = qobject_cast<TColorBox *>(control))
        return int(colors->Color());
    if (auto *box = qobject_cast<QCheckBox *>(control))
        return box->isChecked();
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        return spin->value();
    if (auto *slider = qobject_cast<QSlider *>(control))
        return slider->value();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    return {};
}

// Sets a value by widget type. A combo is set by findText, so text not in its list selects index
// -1, meaning nothing.
void SetControl(QWidget *control, const QVariant &value)
{
    if (auto *colors = qobject_cast<TColorBox *>(control))
        colors->SetColor(value.toInt());
    else if (auto *box = qobject_cast<QCheckBox *>(control))
        box->setChecked(value.toBool());
    else if (auto *spin = qobject_cast<QSpinBox *>(control))
        spin->setValue(value.toInt());
    else if (auto *slider = qobject_cast<QSlider *>(control))
        slider->setValue(value.toInt());
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(value.toString());
    else if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->setCurrentIndex(combo->findText(value.toString()));
}

class PreferencesForm : public ::testing::Test {
protected:
    // The session is built on temporary folders, so the settings file is written inside dir. The
    // global Settings is reset in both SetUp and TearDown, and the form is destroyed before the
    // session it was created after.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("settings");
        QDir(dir.path()).mkpath("paths/one");
        QDir(dir.path()).mkpath("callbacks");
        Session = std::make_unique<TkelmoraSession>(
            TkelmoraSession::Folders{dir.filePath("settings"), dir.path(), dir.path()});
        Session->SetCallbackFolder(Folder("callbacks/"));
        Settings = TSettings();
        form = std::make_unique<Tpreferencesform>();
    }
    void TearDown() override
    {
        form.reset();
        Session.reset();
        Settings = TSettings();
    }
    QString Folder(const QString &sub) const { return dir.path() + u'/' + sub; }

    // Shows the dialog; act changes its controls, then OK is pressed.
    void ShowAndPressOk(const std::function<void(Tpreferencesform &)> &act)
    {
        form->ShowModal = [act](Tpreferencesform &shown) {
            act(shown);
            shown.okbtnClick();
            return shown.result() == QDialog::Accepted;
        };
        form->ShowPreferences();
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<Tpreferencesform> form;
};

TEST_F(PreferencesForm, EveryControlShowsAndWritesItsSetting)
{
    using S = TSettings;
    // Each row gives a control's object name, settings to prepare, the value the control must
    // show, the value entered, a getter and the stored value expected. Some are not plain copies:
    // blanks around the executable are trimmed for display; priority 2 shows "High" and "Idle"
    // stores 0; key 19 shows "CTRL + Break" and "CTRL + Esc" stores 27; line counts and separators
    // show as text.
    const struct {
        const char *control;
        std::function<void(S &)> prepare;
        QVariant shown;
        QVariant entered;
        std::function<QVariant(const S &)> stored;
        QVariant expected;
    } rows[] = {
        {"SpinEditmostrecent", [](S &s) { s.MaxPreviousFiles = 7; }, 7, 12,
         [](const S &s) { return s.MaxPreviousFiles; }, 12},
        {"checkShowsplash", [](S &s) { s.ShowSplashScreen = true; }, true, false,
         [](const S &s) { return s.ShowSplashScreen; }, false},
        {"CheckBox_autoSwitchPages", [](S &s) { s.AutoSwitchPages = false; }, false, true,
         [](const S &s) { return s.AutoSwitchPages; }, true},
        {"CheckBox_checkdircontent", [](S &s) { s.CompareDirContentBeforeFill = true; }, true, false,
         [](const S &s) { return s.CompareDirContentBeforeFill; }, false},
        {"CheckBox_AutoOpenDebugScript", [](S &s) { s.AutoOpenDebugFile = false; }, false, true,
         [](const S &s) { return s.AutoOpenDebugFile; }, true},
        {"CheckBox_IDEdockable", [](S &s) { s.IDEdockable = false; }, false, true,
         [](const S &s) { return s.IDEdockable; }, true},
        {"CheckBox_showrightline", [](S &s) { s.ShowRightEdge = true; }, true, false,
         [](const S &s) { return s.ShowRightEdge; }, false},
        {"edit_whereisoctave", [](S &s) { s.OctaveExecutable = "  /usr/bin/octave "; }, "/usr/bin/octave",
         "/opt/oct/bin/octave-cli", [](const S &s) { return s.OctaveExecutable; }, "/opt/oct/bin/octave-cli"},
        {"edit_startup", [](S &s) { s.StartupDirectory = "/home"; }, "/home", "/tmp",
         [](const S &s) { return s.StartupDirectory; }, "/tmp"},
        {"octavepriorityCombo", [](S &s) { s.OctavePriority = 2; }, "High", "Idle",
         [](const S &s) { return s.OctavePriority; }, 0},
        {"Check_autoconnectatstartup", [](S &s) { s.AutoConnectAtStartup = true; }, true, false,
         [](const S &s) { return s.AutoConnectAtStartup; }, false},
        {"cb_noinitfile", [](S &s) { s.NoInitialFile = false; }, false, true,
         [](const S &s) { return s.NoInitialFile; }, true},
        {"updateperiodspin", [](S &s) { s.OutputReadingInterval = 25; }, 25, 50,
         [](const S &s) { return s.OutputReadingInterval; }, 50},
        {"hiderspin", [](S &s) { s.HiderInterval = 6000; }, 6000, 12000,
         [](const S &s) { return s.HiderInterval; }, 12000},
        {"CheckBox1", [](S &s) { s.ConnectionCheck = true; }, true, false,
         [](const S &s) { return s.ConnectionCheck; }, false},
        {"checkfreqspin", [](S &s) { s.ConnectionCheckFreq = 4000; }, 4000, 9000,
         [](const S &s) { return s.ConnectionCheckFreq; }, 9000},
        {"Combo_maxconsolelines", [](S &s) { s.MaximumConsoleLines = 2000; }, "2000", "50000",
         [](const S &s) { return s.MaximumConsoleLines; }, 50000},
        {"interruptionKeyCombo", [](S &s) { s.InterruptionKey = 19; }, "CTRL + Break", "CTRL + Esc",
         [](const S &s) { return s.InterruptionKey; }, 27},
        {"Combo_prompt", [](S &s) { s.ConsolePrompt = "$>"; }, "$>", "Kelmora>",
         [](const S &s) { return s.ConsolePrompt; }, "Kelmora>"},
        {"lineseperatorCombo", [](S &s) { s.LineSeparator = 10; }, "#10", "#13",
         [](const S &s) { return s.LineSeparator; }, 13},
        {"CheckBox_usehistory", [](S &s) { s.UseHistoryFile = true; }, true, false,
         [](const S &s) { return s.UseHistoryFile; }, false},
        {"edit_history", [](S &s) { s.HistoryFile = "/h/history.hst"; }, "/h/history.hst", "/h/other.hst",
         [](const S &s) { return s.HistoryFile; }, "/h/other.hst"},
        {"Combo_maxhistlines", [](S &s) { s.MaxHistoryLines = 20000; }, "20000", "1000",
         [](const S &s) { return s.MaxHistoryLines; }, 1000},
        {"edit_newscriptname", [](S &s) { s.NewScriptName = "Untitled"; }, "Untitled", "Draft",
         [](const S &s) { return s.NewScriptName; }, "Draft"},
        {"edit_kelmorascriptsfolder", [](S &s) { s.ScriptsFolder = "/k/scripts/"; }, "/k/scripts/", "/k/other/",
         [](const S &s) { return s.ScriptsFolder; }, "/k/other/"},
        {"CheckBox_AutoSetLayout", [](S &s) { s.LoadLayoutAtStart = false; }, false, true,
         [](const S &s) { return s.LoadLayoutAtStart; }, true},
        {"keywors_ColorBox", [](S &s) { s.ScriptHighlighter.KeywordsColor = 0xFF0000; }, 0xFF0000, 0x00FF00,
         [](const S &s) { return s.ScriptHighlighter.KeywordsColor; }, 0x00FF00},
        {"keybold_CheckBox", [](S &s) { s.ScriptHighlighter.KeywordsBold = true; }, true, false,
         [](const S &s) { return s.ScriptHighlighter.KeywordsBold; }, false},
        {"keyital_CheckBox", [](S &s) { s.ScriptHighlighter.KeywordsItal = false; }, false, true,
         [](const S &s) { return s.ScriptHighlighter.KeywordsItal; }, true},
        {"Comments_ColorBox", [](S &s) { s.ScriptHighlighter.CommentColor = 0x008000; }, 0x008000, 0x123456,
         [](const S &s) { return s.ScriptHighlighter.CommentColor; }, 0x123456},
        {"Combold_CheckBox", [](S &s) { s.ScriptHighlighter.CommentBold = false; }, false, true,
         [](const S &s) { return s.ScriptHighlighter.CommentBold; }, true},
        {"Comital_CheckBox", [](S &s) { s.ScriptHighlighter.CommentItal = true; }, true, false,
         [](const S &s) { return s.ScriptHighlighter.CommentItal; }, false},
        {"String_ColorBox", [](S &s) { s.ScriptHighlighter.StringColor = 0x0000FF; }, 0x0000FF, 0x808080,
         [](const S &s) { return s.ScriptHighlighter.StringColor; }, 0x808080},
        {"StrBold_CheckBox", [](S &s) { s.ScriptHighlighter.StringBold = false; }, false, true,
         [](const S &s) { return s.ScriptHighlighter.StringBold; }, true},
        {"StrItal_CheckBox", [](S &s) { s.ScriptHighlighter.StringItal = false; }, false, true,
         [](const S &s) { return s.ScriptHighlighter.StringItal; }, true},
        {"Identifier_ColorBox", [](S &s) { s.ScriptHighlighter.IdentifierColor = 0; }, 0, 0x800000,
         [](const S &s) { return s.ScriptHighlighter.IdentifierColor; }, 0x800000},
        {"identbold_CheckBox", [](S &s) { s.ScriptHighlighter.IdentifierBold = false; }, false, true,
         [](const S &s) { return s.ScriptHighlighter.IdentifierBold; }, true},
        {"identItal_CheckBox", [](S &s) { s.ScriptHighlighter.IdentifierItal = false; }, false, true,
         [](const S &s) { return s.ScriptHighlighter.IdentifierItal; }, true},
        {"consoleError_ColorBox", [](S &s) { s.ConsoleErrorColor = 0x0000FF; }, 0x0000FF, 0x000080,
         [](const S &s) { return s.ConsoleErrorColor; }, 0x000080},
        {"consoleWarning_ColorBox", [](S &s) { s.ConsoleWarningColor = 0x0080FF; }, 0x0080FF, 0x00FFFF,
         [](const S &s) { return s.ConsoleWarningColor; }, 0x00FFFF},
        {"BackG_ColorBox", [](S &s) { s.BackgroundColor = 0xFFFFFF; }, 0xFFFFFF, 0xF0FBFF,
         [](const S &s) { return s.BackgroundColor; }, 0xF0FBFF},
        {"Gutter_ColorBox", [](S &s) { s.ScriptHighlighter.GutterColor = clBtnFace; }, clBtnFace, 0xC0C0C0,
         [](const S &s) { return s.ScriptHighlighter.GutterColor; }, 0xC0C0C0},
        {"GutterNumbers_ColorBox", [](S &s) { s.ScriptHighlighter.GutterNumberColor = 0; }, 0, 0x808000,
         [](const S &s) { return s.ScriptHighlighter.GutterNumberColor; }, 0x808000},
        {"ColorButton_modifpage", [](S &s) { s.ModifiedTabColor = 255; }, 255, 0xFF00FF,
         [](const S &s) { return s.ModifiedTabColor; }, 0xFF00FF},
        {"TrackBar_modiftransparency", [](S &s) { s.ModifiedTabAlpha = 50; }, 50, 180,
         [](const S &s) { return s.ModifiedTabAlpha; }, 180},
        {"CheckBox_deletetmpfiles", [](S &s) { s.DeleteTempFileOnExit = true; }, true, false,
         [](const S &s) { return s.DeleteTempFileOnExit; }, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.control);
        // Reset for each row, so a row sees only its own prepared value.
        Settings = TSettings();
        row.prepare(Settings);
        dialogs.Log.clear();
        // Every row changes something, so one No is queued for the restart offer.
        dialogs.Results = {TModalResult::No};
        QVariant shown;
        ShowAndPressOk([&](Tpreferencesform &f) {
            // Looked up by object name, so each table name must match the form's objectName
            // exactly.
            QWidget *control = f.findChild<QWidget *>(QString::fromLatin1(row.control));
            ASSERT_NE(control, nullptr);
            shown = ControlValue(control);
            SetControl(control, row.entered);
        });
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(row.stored(Settings), row.expected);
        ASSERT_EQ(dialogs.Log.size(), 1u) << "the restart offer";
        EXPECT_EQ(dialogs.Log[0].Text,
                  QStringLiteral("Please restart Kelmora in order to apply changes. Would you like to restart?"));
    }
}

TEST_F(PreferencesForm, OkWithoutChangeAsksNothingAndWritesNothing)
{
    // Blanks around the executable must not count as a change, and the value must be left exactly
    // as stored.
    Settings.OctaveExecutable = " /usr/bin/octave ";
    Settings.InterruptionKey = 45;
    QSignalSpy applied(form.get(), &Tpreferencesform::SettingsApplied);
    ShowAndPressOk([](Tpreferencesform &) {});
    EXPECT_TRUE(dialogs.Log.empty());
    EXPECT_EQ(applied.count(), 0);
    EXPECT_EQ(Settings.OctaveExecutable, QStringLiteral(" /usr/bin/octave "));
    // Nothing is saved, so the settings file never comes into being.
    EXPECT_FALSE(QFile::exists(Session->SettingsFile()));
}

TEST_F(PreferencesForm, RestartAcceptedSavesTheSettingsAndAsksForIt)
{
    QSignalSpy restart(form.get(), &Tpreferencesform::RestartWanted);
    dialogs.Results = {TModalResult::Yes};
    // The text typed into the combo must be saved under the key Maxlinecount once the restart is
    // accepted.
    ShowAndPressOk([](Tpreferencesform &f) { f.Combo_maxhistlines->setCurrentText("80000"); });
    EXPECT_EQ(restart.count(), 1);
    EXPECT_TRUE(ReadText(Session->SettingsFile()).contains("Maxlinecount=80000"));
}

TEST_F(PreferencesForm, PromptsUserDefinedAndRefused)
{
    ShowAndPressOk([](Tpreferencesform &f) {
        // "User defined" enables USERPROMPT, and its text becomes the stored prompt.
        f.Combo_prompt->setCurrentText("User defined");
        EXPECT_TRUE(f.USERPROMPT->isEnabled());
        f.USERPROMPT->setText("octave:1>");
    });
    EXPECT_EQ(Settings.ConsolePrompt, QStringLiteral("octave:1>"));

    // Shown again: the typed prompt is the user-defined one.
    dialogs.Log.clear();
    bool refused = false;
    // Shown a second time. An OK with a prompt of blanks is refused with an Error box. Switching
    // to ">>" then disables USERPROMPT, and the final OK stores ">>".
    ShowAndPressOk([&refused](Tpreferencesform &f) {
        EXPECT_EQ(f.Combo_prompt->currentText(), QStringLiteral("User defined"));
        EXPECT_EQ(f.USERPROMPT->text(), QStringLiteral("octave:1>"));
        f.USERPROMPT->setText("  ");
        f.okbtnClick();
        refused = f.result() != QDialog::Accepted;
        f.Combo_prompt->setCurrentText(">>");
        EXPECT_FALSE(f.USERPROMPT->isEnabled());
    });
    EXPECT_TRUE(refused) << "a prompt of blanks is refused";
    ASSERT_GE(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Error"));
    EXPECT_EQ(Settings.ConsolePrompt, QStringLiteral(">>"));
}

TEST_F(PreferencesForm, UnknownInterruptionKeyBecomesCtrlB)
{
    // 20 has no entry in the combo, so "CTRL + B" is shown. Even though the dialog is cancelled,
    // the stored key is expected to become 66.
    Settings.InterruptionKey = 20;
    form->ShowModal = [](Tpreferencesform &f) {
        EXPECT_EQ(f.interruptionKeyCombo->currentText(), QStringLiteral("CTRL + B"));
        return false;
    };
    form->ShowPreferences();
    EXPECT_EQ(Settings.InterruptionKey, 66);
}

TEST_F(PreferencesForm, UserFoldersAddedOnceAndDeletedBySelection)
{
    const QString one = Folder("paths/one");
    Settings.UserPathList = {Folder("paths/"), Folder("callbacks/")};
    // Five folder-dialog answers: the folder itself, the same folder with a slash, the same folder
    // through "./" and "..", the callback folder, and a cancelled dialog. Only the first adds an
    // entry.
    dialogs.Inputs = {one, one + "/", Folder("paths/./one/../one"), Folder("callbacks"), std::nullopt};
    ShowAndPressOk([&](Tpreferencesform &f) {
        // Settings hold paths/ and callbacks/, and only paths/ is listed.
        EXPECT_EQ(f.pref_userpaths->topLevelItemCount(), 1) << "the callback folder is never listed";
        for (int i = 0; i < 5; ++i)
            f.AddUserPath();
        ASSERT_EQ(f.pref_userpaths->topLevelItemCount(), 2) << "the same folder however spelt, once";
        EXPECT_EQ(f.pref_userpaths->topLevelItem(1)->text(0), one);
        EXPECT_FALSE(f.UserPathSelected());
        // Selecting paths/ and deleting it leaves only the added folder to be stored by OK.
        f.pref_userpaths->topLevelItem(0)->setSelected(true);
        EXPECT_TRUE(f.UserPathSelected());
        f.DeleteUserPaths();
    });
    EXPECT_EQ(dialogs.Log.front().Kind, QStringLiteral("dir"));
    EXPECT_EQ(Settings.UserPathList, QStringList{one});
}

TEST_F(PreferencesForm, HandEditedSettingsFileIsSavedAndOffersTheRestart)
{
    QFile ini(Session->SettingsFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // A file exists before the dialog opens, so configmemo must show its text.
    ini.write("[General]\nshowsplashscreen=0\n");
    ini.close();
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart" : "no restart");
        QSignalSpy byHand(form.get(), &Tpreferencesform::ConfigFileSavedByHand);
        QSignalSpy restartWanted(form.get(), &Tpreferencesform::RestartWanted);
        dialogs.Log.clear();
        // OK for the box saying the file was updated, then Yes or No to the restart question.
        dialogs.Results = {TModalResult::OK, restart ? TModalResult::Yes : TModalResult::No};
        form->ShowModal = [](Tpreferencesform &f) {
            EXPECT_TRUE(f.configmemo->toPlainText().startsWith("[General]"));
            f.configmemo->setPlainText("[General]\nshowsplashscreen=1\n; by hand\n");
            f.SaveConfigFile();
            // The dialog is cancelled, yet the hand-saved file and both signals must remain.
            return false;
        };
        form->ShowPreferences();
        EXPECT_EQ(ReadText(Session->SettingsFile()), QStringLiteral("[General]\nshowsplashscreen=1\n; by hand\n"));
        EXPECT_EQ(byHand.count(), 1);
        EXPECT_EQ(restartWanted.count(), restart ? 1 : 0);
        ASSERT_EQ(dialogs.Log.size(), 2u);
        EXPECT_EQ(dialogs.Log[0].Text,
                  QStringLiteral("The configuration file has been updated and will be effective at next start."));
    }
}

TEST_F(PreferencesForm, OkAfterAHandSaveKeepsTheHandEditedFile)
{
    // Used in order: OK to the saved-file box, No to the restart asked after saving, Yes to the
    // restart offered on OK.
    dialogs.Results = {TModalResult::OK, TModalResult::No, TModalResult::Yes};
    QSignalSpy restartWanted(form.get(), &Tpreferencesform::RestartWanted);
    ShowAndPressOk([](Tpreferencesform &f) {
        // Typed, so the editor counts as modified.
        f.configmemo->selectAll();
        f.configmemo->insertPlainText("; by hand\n");
        f.SaveConfigFile();
    });
    EXPECT_EQ(restartWanted.count(), 1) << "the edited file is a change";
    // OK must not overwrite the hand-saved file with values taken from the controls.
    EXPECT_EQ(ReadText(Session->SettingsFile()), QStringLiteral("; by hand\n"));
}

} // namespace
