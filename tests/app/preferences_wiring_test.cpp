// The preferences in the wired program: their actions, the restart they
// offer, the settings file edited by hand, the finder and the font dialog
// reached from them.
#include "AppFixture.h"

#include "app/PanelWiring.h"
#include "dialogs/TFontForm.h"
#include "dialogs/Toctavefinderform.h"
#include "dialogs/Tpreferencesform.h"
#include "editor/Tscriptsform.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

namespace {

// Fixture whose set-up records the shutdown hooks, wires the panels and then starts the program,
// so every test begins with a running main window whose preferences form exists.
class PreferencesWiringTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        RecordShutdownHooks();
        WirePanels();
        StartUp();
        ASSERT_NE(preferencesform, nullptr);
    }

    // Opens the preferences through the ribbon's action; act plays the user.
    static void ShowPreferences(const std::function<bool(Tpreferencesform &)> &act)
    {
        // The form's ShowModal is replaced before the action fires, so the action runs act in
        // place of a real modal loop.
        preferencesform->ShowModal = act;
        QAction *action = MainIDE->Action("Action_showpreferences");
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }

    // The ASSERT leaves only this helper, not a calling lambda, so a disabled action shows up as a
    // failure named by the action but the caller goes on.
    static void Trigger(const char *name)
    {
        QAction *action = MainIDE->Action(QString::fromLatin1(name));
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }
};

TEST_F(PreferencesWiringTest, HandEditedSettingsFileIsKeptAtExit)
{
    // The restart target must exist in the program folder; the restart is expected to appear among
    // the recorded calls as "start <that path> --kelmora".
    const QString restart = Folder("program") + QStringLiteral("kelmoramultilang");
    QFile(restart).open(QIODevice::WriteOnly);
    const QString handEdited = QStringLiteral("[General]\nshowsplashscreen=0\n; edited by hand\n");
    // The same hand edit is checked twice: once answering the restart question No, once Yes.
    for (const bool restartNow : {false, true}) {
        SCOPED_TRACE(restartNow ? "restart now" : "restart later");
        Calls.clear();
        // Answers are given in order: OK first, then Yes or No for the restart question.
        dialogs.Results = {TModalResult::OK, restartNow ? TModalResult::Yes : TModalResult::No};
        ShowPreferences([&](Tpreferencesform &f) {
            f.configmemo->selectAll();
            f.configmemo->insertPlainText(handEdited);
            Trigger("P_configmemosave");
            return false;
        });
        EXPECT_EQ(RestartRequested, restartNow);
        EXPECT_EQ(MainIDE->isVisible(), !restartNow);
        // Without a restart the window is still shown, so closing it here runs the exit save that
        // the checks below read.
        if (!restartNow) {
            EXPECT_TRUE(MainIDE->close());
        }
        // The user tool bar adds its own section; the settings stay as edited.
        const QString saved = ReadText(Session->SettingsFile());
        EXPECT_TRUE(saved.startsWith(handEdited)) << saved.toStdString();
        EXPECT_FALSE(saved.contains("[Connection]")) << "the settings were not written over the file";
        EXPECT_EQ(Calls.contains("start " + restart + " --kelmora"), restartNow);
        // The forms are freed and rebuilt so the second round starts from a fresh start-up.
        FreeForms();
        Forms().Clear();
        WirePanels();
        StartUp();
    }
}

TEST_F(PreferencesWiringTest, OkWithARestartSavesAndRestarts)
{
    const QString restart = Folder("program") + QStringLiteral("kelmoramultilang");
    QFile(restart).open(QIODevice::WriteOnly);
    // Only one answer is queued: Yes to the restart question.
    dialogs.Results = {TModalResult::Yes};
    ShowPreferences([](Tpreferencesform &f) {
        f.SpinEditmostrecent->setValue(3);
        f.okbtnClick();
        return f.result() == QDialog::Accepted;
    });
    EXPECT_TRUE(RestartRequested);
    EXPECT_FALSE(MainIDE->isVisible());
    EXPECT_TRUE(Calls.contains("start " + restart + " --kelmora"));
    EXPECT_TRUE(ReadText(Session->SettingsFile()).contains("Previousfilecount=3"));
}

TEST_F(PreferencesWiringTest, UserFolderActionsFollowTheSelection)
{
    // Two folders are listed and the input prompt answers with a third, so three rows follow the
    // add.
    Settings.UserPathList = {Folder("settings"), Folder("temp")};
    dialogs.Inputs = {Folder("program")};
    ShowPreferences([this](Tpreferencesform &f) {
        QAction *remove = MainIDE->Action("P_deleteuserpaths");
        EXPECT_FALSE(remove->isEnabled()) << "nothing selected";
        EXPECT_TRUE(f.DeleteUserPathButton->defaultAction() == remove);
        Trigger("P_addtouserpaths");
        EXPECT_EQ(f.pref_userpaths->topLevelItemCount(), 3);
        // Rows 0 and 2 are selected, so after the delete only the middle row, the temp folder, is
        // left.
        f.pref_userpaths->topLevelItem(0)->setSelected(true);
        f.pref_userpaths->topLevelItem(2)->setSelected(true);
        EXPECT_TRUE(remove->isEnabled());
        // The timer's own update of the actions must give the same enabled state as the selection
        // does.
        MainIDE->Timer1Timer();
        EXPECT_TRUE(remove->isEnabled()) << "the timer agrees";
        Trigger("P_deleteuserpaths");
        EXPECT_FALSE(remove->isEnabled());
        MainIDE->Timer1Timer();
        EXPECT_FALSE(remove->isEnabled());
        f.okbtnClick();
        return true;
    });
    EXPECT_EQ(Settings.UserPathList, QStringList{Folder("temp")});
}

TEST_F(PreferencesWiringTest, FinderChoiceShowsInThePreferences)
{
    // The finder stands in for a search: it sets the executable and continues, and the
    // preferences' path field must show it while the dialog is still open.
    octavefinderform->ShowModal = [](Toctavefinderform &finder) {
        Settings.OctaveExecutable = QStringLiteral("/found/bin/octave-cli");
        finder.continueButton->click();
    };
    QString shown;
    ShowPreferences([&shown](Tpreferencesform &f) {
        Trigger("P_searchoctave");
        shown = f.edit_whereisoctave->text();
        return false;
    });
    EXPECT_EQ(shown, QStringLiteral("/found/bin/octave-cli"));
}

TEST_F(PreferencesWiringTest, ChosenEditorFontReachesOpenScripts)
{
    Settings.EditorFont.font.setPointSize(10);
    // The script tab opens before the font changes, so the check reads an editor that already
    // exists; its lexer's style 0 must take the new size.
    TOctavefile *script = scriptsform->AddScriptTab();
    FontForm->ShowModal = [](TFontForm &font) {
        font.fontsize->setValue(19);
        return true;
    };
    ShowPreferences([](Tpreferencesform &) {
        Trigger("P_SelectEditorFont");
        return false;
    });
    EXPECT_TRUE(preferencesform->EditorFontChanged);
    EXPECT_EQ(Settings.EditorFont.font.pointSize(), 19);
    EXPECT_EQ(script->Editor->lexer()->font(0).pointSize(), 19);
}

} // namespace
