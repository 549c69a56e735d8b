// Plug-ins through the whole program against the real octave-cli: a plug-in
// installed in an earlier run (its folder below a settings folder whose path
// holds a blank and a quote) is on Octave's path after the connection, its
// program ran with the link server's name and its button's command reaches
// Octave; disabled, neither happens at the next connection; removed, its
// folder and registry entry are gone.
#include "ProgramOctaveFixture.h"

#include "core/TIniFile.h"
#include "editor/Tmytoolbutton.h"
#include "packages/PluginInstaller.h"
#include "packages/T_plugin.h"
#include "packages/T_pluginManager.h"
#include "packages/TpluginsForm.h"
#include "support/PluginArchives.h"
#include "support/TestFiles.h"

#include <QProcess>
#include <QToolBar>

namespace {

class PluginsOctaveTest : public ProgramOctaveTest {
protected:
    // Holds when the variable appears after the check ran in the interpreter.
    bool Holds(const QString &condition, const QString &name)
    {
        return Run("clear " + name + "; if " + condition + ", " + name + " = 1; end") && Variable(name);
    }

    bool Reconnect()
    {
        consoleform->StopOctave();
        if (!QTest::qWaitFor([] { return !IsOctaveRunning(); }, OctaveTimeoutMs))
            return false;
        ProgramHooks().Connect();
        return dumps.Settle(
            [] { return consoleform->StatusText() == QStringLiteral("Connection established.") && Ready(); });
    }
};

TEST_F(PluginsOctaveTest, EnabledPluginServesTheConnectionUntilDisabledAndRemoved)
{
    const QString archive = dir.path() + QStringLiteral("/kelplug.zip");
    ASSERT_TRUE(WriteZip(archive, GoodPlugin(QStringLiteral("kelplug"))));
    const QString plugins = settingsFolder + QStringLiteral("plugins");
    const TPluginInstallation installation = InstallPluginFiles(archive, plugins, {});
    ASSERT_TRUE(installation.Plugin) << installation.Error.toStdString();
    TIniFile ini(settingsFolder + QStringLiteral("local.ini"));
    AppendPluginToIni(ini, *installation.Plugin);
    ASSERT_TRUE(ini.UpdateFile());
    const QString folder = plugins + QStringLiteral("/kelplug");

    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(folder + "/ran.txt"); }, OctaveTimeoutMs));
    EXPECT_EQ(ReadText(folder + "/ran.txt"), "-kelmora" + QString::number(consoleform->OctaveProcessId()));
    EXPECT_TRUE(Holds("kelplug_fn() == 7", "kel_on_path"));

    ASSERT_EQ(PluginManager->plugins().size(), 1);
    const QList<Tmytoolbutton *> buttons =
        PluginManager->plugins()[0]->toolbar->findChildren<Tmytoolbutton *>();
    ASSERT_EQ(buttons.size(), 1);
    ASSERT_TRUE(dumps.SendAndWait([&] { buttons[0]->click(); }, Ready));
    ASSERT_NE(Variable("kelplug_seven"), nullptr);

    // Disabled: no program, no path at the next connection.
    QStringList started;
    PluginManager->StartProgram = [&](const QString &program, const QStringList &arguments) {
        started << program;
        return QProcess::startDetached(program, arguments);
    };
    pluginsForm->ShowModal = [](TpluginsForm &) {};
    pluginsForm->Execute();
    ASSERT_TRUE(pluginsForm->SelectPlugin("kelplug"));
    dialogs.Results = {TModalResult::No};
    pluginsForm->BitBtn_disableClick();
    ASSERT_TRUE(Reconnect());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(Holds("exist('kelplug_fn') == 0", "kel_off_path"));

    dialogs.Results = {TModalResult::Yes, TModalResult::No};
    pluginsForm->BitBtn_remClick();
    EXPECT_FALSE(QFileInfo::exists(folder));
    const TIniFile after(settingsFolder + QStringLiteral("local.ini"));
    EXPECT_EQ(after.ReadInteger("Plugins", "count", -1), 0);
    EXPECT_FALSE(after.SectionExists("plugin_item0"));
}

} // namespace
