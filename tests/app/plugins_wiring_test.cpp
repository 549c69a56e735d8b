// The wired program with plug-ins registered by an earlier run, without an
// interpreter: their ribbon pages and buttons, the "Plugins" menu, the
// plug-ins action and the restart the plug-ins window offers.
#include "AppFixture.h"

#include "app/PanelWiring.h"
#include "console/CommandSenders.h"
#include "editor/Tmytoolbutton.h"
#include "packages/T_plugin.h"
#include "packages/T_pluginManager.h"
#include "packages/TpluginsForm.h"
#include "support/PluginArchives.h"
#include "support/RecordingInput.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

namespace {

// Starts the wired program with two plug-ins recorded in local.ini as if by an earlier run:
// kelplug, enabled with one button, and resting, disabled with no path.
class PluginsWiringTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        const QString folder = Folder("settings") + QStringLiteral("plugins/kelplug");
        QDir().mkpath(folder + "/images");
        // The button's image file exists, so the button gets a non-null icon.
        WriteFile(folder + "/images", "seven.png", PngImage());
        // count=2 matches the two plugin_item sections. The button's function_0 text is the
        // command it sends when clicked.
        WriteFile(Folder("settings"), "local.ini",
                  "[Plugins]\ncount=2\n"
                  "[plugin_item0]\nname=kelplug\npath=" + folder.toUtf8() + "\nscriptspath=" + folder.toUtf8() +
                      "/scripts\nenabled=1\n"
                      "[plugin_item0_buttons]\ncount=1\ncaption_0=Seven\nimage_0=" + folder.toUtf8() +
                      "/images/seven.png\nfunction_0=kelplug_seven = 7;\n"
                      "[plugin_item1]\nname=resting\nenabled=0\n");
        WirePanels();
        StartUp();
        // The console installed its own input: the recorder takes over.
        SetOctaveInput(&input);
    }

    RecordingInput input{RecordingInput::Keep::Trimmed};
};

TEST_F(PluginsWiringTest, RegisteredPluginsHavePagesButtonsAndMenuItems)
{
    ASSERT_NE(PluginManager, nullptr);
    ASSERT_EQ(PluginManager->plugins().size(), 2);
    T_plugin *page = PluginManager->plugins()[0];
    EXPECT_EQ(page->parentWidget()->parentWidget(), MainIDE->PageControl1) << "a page of the ribbon";
    // Plug-in pages come after the built-in pages, at index 12 or later.
    EXPECT_GE(MainIDE->PageControl1->indexOf(page), 12);
    const QList<Tmytoolbutton *> buttons = page->toolbar->findChildren<Tmytoolbutton *>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), "Seven");
    EXPECT_FALSE(buttons[0]->icon().isNull());

    // The menu lists every registered plug-in, including the disabled one.
    ASSERT_TRUE(MainIDE->MenuPlugins->menuAction()->isVisible());
    const QList<QAction *> items = MainIDE->MenuPlugins->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[1]->text(), "resting");
    // The first item brings kelplug's page forward.
    items[0]->trigger();
    EXPECT_EQ(MainIDE->ActivePage(), page->objectName());
    EXPECT_EQ(MainIDE->PageControl1->currentWidget(), page);

    buttons[0]->click();
    // Clicking the button sends its function text as a single write.
    EXPECT_EQ(input.Writes, QStringList{"kelplug_seven = 7;"});
}

TEST_F(PluginsWiringTest, PluginsActionShowsTheWindowAndARestartClosesTheProgram)
{
    // Runs the update that sets the action's enabled state.
    MainIDE->Timer1Timer();
    QAction *action = MainIDE->Action("Action_ShowPlugins");
    ASSERT_TRUE(action->isEnabled());
    int shown = 0;
    // Replacing ShowModal keeps Execute from blocking, and lets the test count the showings and
    // check that both plug-ins are listed.
    pluginsForm->ShowModal = [&](TpluginsForm &form) {
        ++shown;
        EXPECT_EQ(form.RowCount(), 2);
    };
    action->trigger();
    EXPECT_EQ(shown, 1);

    // Puts a launcher in the program folder; answering Yes to the restart question starts it with
    // --kelmora.
    WriteFile(Folder("program"), "kelmoramultilang", "#!/bin/sh\n");
    dialogs.Results = {TModalResult::Yes};
    PluginManager->AskRestart(QStringLiteral("Restart?"));
    EXPECT_TRUE(RestartRequested);
    // The restart closes the main window.
    EXPECT_FALSE(MainIDE->isVisible());
    EXPECT_TRUE(Calls.last().startsWith("start " + Folder("program") + "kelmoramultilang --kelmora"))
        << Calls.join(u'|').toStdString();
}

} // namespace
