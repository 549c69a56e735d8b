// Plug-ins through the whole program against the real octave-cli: a plug-in
// installed in an earlier run (its folder below a settings folder whose path
// holds a blank and a quote) is on Octave's path after the connection, its
// program ran with the link server's name and its button's command reaches
// Octave; disabled, neither happens at the next connection; removed, its
// folder and registry entry are gone, and removed while on the path, its
// scripts folder leaves the running interpreter's path at once.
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

    // Installs the plug-in as an earlier run would have; its folder.
    QString InstallEarlier()
    {
        const QString archive = dir.path() + QStringLiteral("/kelplug.zip");
        EXPECT_TRUE(WriteZip(archive, GoodPlugin(QStringLiteral("kelplug"))));
        const QString plugins = settingsFolder + QStringLiteral("plugins");
        const TPluginInstallation installation = InstallPluginFiles(archive, plugins, {});
        EXPECT_TRUE(installation.Plugin) << installation.Error.toStdString();
        TIniFile ini(settingsFolder + QStringLiteral("local.ini"));
        if (installation.Plugin)
            AppendPluginToIni(ini, *installation.Plugin);
        EXPECT_TRUE(ini.UpdateFile());
        return plugins + QStringLiteral("/kelplug");
    }

    // Removes the plug-in through the plug-ins window, declining the restart.
    void RemoveThroughTheWindow()
    {
        pluginsForm->ShowModal = [](TpluginsForm &) {};
        pluginsForm->Execute();
        ASSERT_TRUE(pluginsForm->SelectPlugin("kelplug"));
        dialogs.Results = {TModalResult::Yes, TModalResult::No};
        pluginsForm->BitBtn_remClick();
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
    const QString folder = InstallEarlier();
    ASSERT_FALSE(HasFailure());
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

    RemoveThroughTheWindow();
    EXPECT_FALSE(QFileInfo::exists(folder));
    const TIniFile after(settingsFolder + QStringLiteral("local.ini"));
    EXPECT_EQ(after.ReadInteger("Plugins", "count", -1), 0);
    EXPECT_FALSE(after.SectionExists("plugin_item0"));
}

TEST_F(PluginsOctaveTest, PluginRemovedWhileOnThePathLeavesItAtOnceAndOctaveStaysQuiet)
{
    const QString folder = InstallEarlier();
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(Start());
    const QString scripts = QString(folder + QStringLiteral("/scripts")).replace(u'\'', QStringLiteral("''"));
    const QString onPath = "any(strcmp(strsplit(path(), pathsep()), '" + scripts + "'))";
    ASSERT_TRUE(Holds(onPath, "kel_on_path"));

    const qsizetype seen = consoleform->Console()->text().size();
    RemoveThroughTheWindow();
    // The folder goes once Octave has dropped it from its path.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(folder); }, OctaveTimeoutMs));
    EXPECT_TRUE(Holds("!" + onPath + " && exist('kelplug_fn') == 0", "kel_off_path"));
    EXPECT_TRUE(Run("disp(2)"));
    const QString after = consoleform->Console()->text().mid(seen);
    EXPECT_FALSE(after.contains(QStringLiteral("load_path"))) << after.toStdString();
}

} // namespace
