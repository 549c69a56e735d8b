// Packages and search paths through the program's windows against the real
// octave-cli. The package is built by the test, and Octave's package prefix
// and list files point into the test's temporary folder, so the user's own
// packages are never touched.
#include "ProgramOctaveFixture.h"

#include "core/OctaveQuoting.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "packages/PackageStrings.h"
#include "packages/TPackageinstallationaskForm.h"
#include "packages/PathListReply.h"
#include "packages/TPathsform.h"
#include "packages/Tinspackages.h"
#include "packages/Tpackagefunctionsform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {

class PackagesOctaveTest : public ProgramOctaveTest {
protected:
    static QString Quoted(const QString &text) { return u'\'' + OctaveQuote(text).value() + u'\''; }

    // kpkg 1.2.3: one category with the one function kelfun, returning 42.
    QString BuildPackage()
    {
        const QString root = dir.path() + QStringLiteral("/build/kpkg/");
        QDir().mkpath(root + "inst");
        WriteText(root + "DESCRIPTION", "Name: kpkg\nVersion: 1.2.3\nDate: 2026-12-12\nAuthor: Kel Tester\n"
                                        "Maintainer: Kel Tester\nTitle: Test package\n"
                                        "Description: A tiny package.\nLicense: GPL-3.0+\n"
                                        "Url: https://example.org/kpkg\n");
        WriteText(root + "COPYING", "GPL\n");
        WriteText(root + "INDEX", "kpkg >> Test functions\nTest category\n kelfun\n");
        WriteText(root + "inst/kelfun.m", "## r = kelfun () gives 42.\nfunction r = kelfun ()\n  r = 42;\nendfunction\n");
        const QString archive = dir.path() + QStringLiteral("/kpkg-1.2.3.tar.gz");
        QProcess tar;
        tar.start(QStringLiteral("tar"), {"czf", archive, "-C", dir.path() + "/build", "kpkg"});
        return tar.waitForFinished(OctaveTimeoutMs) && tar.exitCode() == 0 ? archive : QString();
    }

    static void WriteText(const QString &name, const char *text)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // One list file for both kinds: run by root (as CI is), Octave
    // uninstalls from the global list whatever the install used.
    bool UsePrivatePackageFolders()
    {
        const QString packages = dir.path() + QStringLiteral("/octave packages/");
        QDir().mkpath(packages);
        const QString list = Quoted(packages + "packages.list");
        return Run("pkg('prefix'," + Quoted(packages) + u',' + Quoted(packages) + ");pkg('local_list'," + list +
                   ");pkg('global_list'," + list + ");");
    }

    // Runs a check in the interpreter: the variable name appears in the
    // workspace exactly when the condition holds.
    bool Holds(const QString &condition, const QString &name)
    {
        return Run("clear " + name + "; if " + condition + ", " + name + " = 1; end") && Variable(name);
    }

    // Each showing of the paths window adds its rows to listed.
    static void CollectPathRows(QStringList &listed)
    {
        Pathsform->ShowModal = [&listed](TPathsform &form) {
            for (int row = 0; row < form.RowCount(); ++row)
                listed << form.Folder(row);
        };
    }

    static bool Wait(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, OctaveTimeoutMs);
    }

    // Octave's path, one folder a row, as the paths window should list it:
    // without "." and the program's own folders.
    QStringList OctavePath()
    {
        const QString file = dir.path() + QStringLiteral("/path.txt");
        if (!Run("kel_fid = fopen(" + Quoted(file) +
                 ", 'w'); fputs(kel_fid, strjoin(strsplit(path(), pathsep()), char(10))); fclose(kel_fid); "
                 "clear kel_fid"))
            return {QStringLiteral("<no answer>")};
        QFile text(file);
        if (!text.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no file>")};
        const QStringList own{NormalizedFolder(Session->CallbackFolder()), NormalizedFolder(Settings.ScriptsFolder)};
        QStringList folders;
        for (const QString &folder : QString::fromUtf8(text.readAll()).split(u'\n')) {
            if (folder != u"." && !own.contains(NormalizedFolder(folder)))
                folders << folder;
        }
        return folders;
    }

    static QStringList Rows()
    {
        QStringList rows;
        for (int row = 0; row < Pathsform->RowCount(); ++row)
            rows << Pathsform->Folder(row);
        return rows;
    }

    // Does what the user does and waits until the window shows the list
    // that the step asked for.
    static bool ListShownAfter(const std::function<void()> &step)
    {
        QSignalSpy lists(Pathsform, &TPathsform::PathListShown);
        step();
        return Wait([&lists] { return !lists.isEmpty(); });
    }
};

TEST_F(PackagesOctaveTest, PackageInstallsListsLoadsUnloadsAndUninstalls)
{
    ASSERT_TRUE(Start());
    const QString archive = BuildPackage();
    ASSERT_FALSE(archive.isEmpty());
    ASSERT_TRUE(UsePrivatePackageFolders());

    PackageinstallationaskForm->ShowModal = [&](TPackageinstallationaskForm &form) {
        form.packageedit->setText(archive);
        return true;
    };
    inspackages->BitBtn2Click();
    ASSERT_TRUE(Wait([] { return inspackages->RowCount() == 1; })) << consoleform->Console()->text().toStdString();
    EXPECT_TRUE(inspackages->isVisible());
    QStringList row = inspackages->Row(0);
    EXPECT_EQ(row.value(0), "kpkg");
    EXPECT_EQ(row.value(1), "1.2.3");
    EXPECT_EQ(row.value(7), "https://example.org/kpkg");
    EXPECT_EQ(row.value(15), "No");

    ASSERT_TRUE(inspackages->SelectPackage("kpkg"));
    QStringList categories;
    QStringList functions;
    packagefunctionsform->ShowModal = [&](Tpackagefunctionsform &form) {
        QTreeWidgetItem *package = form.TW->currentItem();
        ASSERT_NE(package, nullptr);
        EXPECT_EQ(package->text(0), "kpkg");
        for (int i = 0; i < package->childCount(); ++i)
            categories << package->child(i)->text(0);
        form.TW->setCurrentItem(package->child(0));
        form.TWDblClick();
        for (int i = 0; i < form.LW->topLevelItemCount(); ++i)
            functions << form.LW->topLevelItem(i)->text(0) + u'|' + form.LW->topLevelItem(i)->text(1);
    };
    inspackages->BitBtn4Click();
    ASSERT_TRUE(Wait([&] { return !categories.isEmpty(); }));
    EXPECT_EQ(categories, QStringList{"Test category"});
    EXPECT_EQ(functions, QStringList{"kelfun|Test category"});

    EXPECT_TRUE(Holds("exist('kelfun') == 0", "kel_unknown")) << "not loaded yet";
    inspackages->MenuItem8Click();
    ASSERT_TRUE(Wait([] { return inspackages->Row(0).value(15) == "Yes"; }));
    EXPECT_TRUE(Holds("kelfun() == 42", "kel_called"));

    inspackages->SelectPackage("kpkg");
    inspackages->MenuItem7Click();
    ASSERT_TRUE(Wait([] { return inspackages->Row(0).value(15) == "No"; }));
    EXPECT_TRUE(Holds("exist('kelfun') == 0", "kel_unknown"));

    inspackages->SelectPackage("kpkg");
    dialogs.Results = {TModalResult::Yes};
    inspackages->BitBtn3Click();
    ASSERT_TRUE(Wait([] { return inspackages->RowCount() == 0; })) << consoleform->Console()->text().toStdString();
    EXPECT_TRUE(Holds("isempty(pkg('list'))", "kel_none"));
}

// Separate local and global lists, as on a real machine: run by root (as CI
// is), a plain uninstall rewrote only the global list and the package,
// installed locally, stayed listed. The window lists what Octave lists
// after the removal, and says so when Octave still lists the package.
TEST_F(PackagesOctaveTest, UninstallAsRootLeavesTheLocalListRightAndSaysWhenAPackageStays)
{
    ASSERT_TRUE(Start());
    const QString archive = BuildPackage();
    ASSERT_FALSE(archive.isEmpty());
    // kdep depends on kpkg, so kpkg cannot be removed while kdep is there.
    const QString root = dir.path() + QStringLiteral("/build/kdep/");
    QDir().mkpath(root + "inst");
    WriteText(root + "DESCRIPTION", "Name: kdep\nVersion: 1.0.0\nDate: 2026-12-12\nAuthor: Kel Tester\n"
                                    "Maintainer: Kel Tester\nTitle: Dependent\nDescription: Needs kpkg.\n"
                                    "License: GPL-3.0+\nDepends: kpkg (>= 1.0.0)\nCategories: Test\n");
    WriteText(root + "COPYING", "GPL\n");
    WriteText(root + "inst/keldep.m", "function r = keldep ()\n  r = kelfun () + 1;\nendfunction\n");
    const QString dependent = dir.path() + QStringLiteral("/kdep-1.0.0.tar.gz");
    QProcess tar;
    tar.start(QStringLiteral("tar"), {"czf", dependent, "-C", dir.path() + "/build", "kdep"});
    ASSERT_TRUE(tar.waitForFinished(OctaveTimeoutMs) && tar.exitCode() == 0);

    const QString packages = dir.path() + QStringLiteral("/octave packages/");
    QDir().mkpath(packages + "global");
    QDir().mkpath(packages + "local");
    ASSERT_TRUE(Run("pkg('prefix'," + Quoted(packages + "local") + u',' + Quoted(packages + "local") +
                    ");pkg('local_list'," + Quoted(packages + "local.list") + ");pkg('global_list'," +
                    Quoted(packages + "global.list") + ");"));
    const auto install = [&](const QString &file, int rows) {
        PackageinstallationaskForm->ShowModal = [file](TPackageinstallationaskForm &form) {
            form.packageedit->setText(file);
            return true;
        };
        inspackages->BitBtn2Click();
        return Wait([rows] { return inspackages->RowCount() == rows; });
    };
    ASSERT_TRUE(install(archive, 1)) << consoleform->Console()->text().toStdString();
    ASSERT_TRUE(install(dependent, 2)) << consoleform->Console()->text().toStdString();
    ASSERT_TRUE(Holds("numel(pkg('list')) == 2", "kel_two"));

    // Refused by Octave: the window still lists kpkg and the console says so.
    ASSERT_TRUE(inspackages->SelectPackage("kpkg"));
    dialogs.Results = {TModalResult::Yes};
    inspackages->BitBtn3Click();
    const QString still = rsPackageStillListed.arg("kpkg");
    ASSERT_TRUE(Wait([&] { return consoleform->Console()->text().contains(still); }))
        << consoleform->Console()->text().toStdString();
    EXPECT_EQ(inspackages->RowCount(), 2);

    // Removed in order: each leaves both the window and Octave's list.
    for (const char *name : {"kdep", "kpkg"}) {
        const int before = inspackages->RowCount();
        ASSERT_TRUE(inspackages->SelectPackage(name));
        dialogs.Results = {TModalResult::Yes};
        inspackages->BitBtn3Click();
        ASSERT_TRUE(Wait([before] { return inspackages->RowCount() == before - 1; }))
            << name << consoleform->Console()->text().toStdString();
        EXPECT_FALSE(inspackages->SelectPackage(name));
    }
    EXPECT_TRUE(Holds("isempty(pkg('list'))", "kel_none"));
    EXPECT_EQ(consoleform->Console()->text().count(still), 1);
}

TEST_F(PackagesOctaveTest, UserFolderWithBlankAndQuoteSurvivesAReconnectUntilRemoved)
{
    ASSERT_TRUE(Start());
    const QString folder = dir.path() + QStringLiteral("/user folder/it's here");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString onPath = "any(strcmp(strsplit(path(),pathsep())," + Quoted(folder) + "))";

    dialogs.Inputs = {folder};
    dialogs.Results = {TModalResult::Yes};
    Pathsform->BitBtn2Click();
    EXPECT_EQ(Settings.UserPathList, QStringList{folder});
    EXPECT_TRUE(Holds(onPath, "kel_on"));

    consoleform->StopOctave();
    ASSERT_TRUE(QTest::qWaitFor([] { return !IsOctaveRunning(); }, OctaveTimeoutMs));
    ProgramHooks().Connect();
    ASSERT_TRUE(dumps.Settle(
        [] { return consoleform->StatusText() == QStringLiteral("Connection established.") && Ready(); }));
    EXPECT_TRUE(Holds(onPath, "kel_on"));

    QStringList listed;
    CollectPathRows(listed);
    RequestPathList();
    ASSERT_TRUE(Wait([&] { return !listed.isEmpty(); }));
    EXPECT_TRUE(listed.contains(folder));
    EXPECT_FALSE(listed.contains(Session->CallbackFolder())) << "the program's own folder stays hidden";
    EXPECT_FALSE(listed.contains(NormalizedFolder(Session->CallbackFolder())));

    // Remove it as listed, answering yes to the removal and to dropping the
    // user folder; the window's refresh answers with the new list.
    Pathsform->SelectRow(int(listed.indexOf(folder)));
    listed.clear();
    dialogs.Results = {TModalResult::Yes, TModalResult::Yes};
    Pathsform->BitBtn3Click();
    ASSERT_TRUE(Wait([&] { return !listed.isEmpty(); }));
    EXPECT_FALSE(listed.contains(folder));
    EXPECT_TRUE(Settings.UserPathList.isEmpty());
    EXPECT_TRUE(Holds("!" + onPath, "kel_off"));
}

// The open window shows the path as it is after each change it offers:
// removing a user folder, removing the missing folders and a refresh after
// the console changed the path; adding a folder closes it.
TEST_F(PackagesOctaveTest, PathsWindowShowsThePathAfterEachChange)
{
    ASSERT_TRUE(Start());
    const QString user = dir.path() + QStringLiteral("/user folder");
    const QString gone = dir.path() + QStringLiteral("/gone folder");
    const QString goneToo = dir.path() + QStringLiteral("/gone too");
    ASSERT_TRUE(QDir().mkpath(user));
    ASSERT_TRUE(QDir().mkpath(gone));
    ASSERT_TRUE(QDir().mkpath(goneToo));

    dialogs.Inputs = {user};
    dialogs.Results = {TModalResult::Yes};
    Pathsform->BitBtn2Click();
    EXPECT_FALSE(Pathsform->isVisible());
    ASSERT_TRUE(ListShownAfter([] { RequestPathList(); }));
    EXPECT_TRUE(Pathsform->isVisible());
    EXPECT_EQ(Rows(), OctavePath());
    ASSERT_TRUE(Rows().contains(user));

    Pathsform->SelectRow(int(Rows().indexOf(user)));
    dialogs.Results = {TModalResult::Yes, TModalResult::Yes};
    ASSERT_TRUE(ListShownAfter([] { Pathsform->BitBtn3Click(); }));
    EXPECT_TRUE(Pathsform->isVisible());
    EXPECT_TRUE(Settings.UserPathList.isEmpty());
    EXPECT_FALSE(Rows().contains(user));
    EXPECT_EQ(Rows(), OctavePath());

    ASSERT_TRUE(Run("addpath(" + Quoted(gone) + "," + Quoted(goneToo) + ")"));
    ASSERT_TRUE(ListShownAfter([] { Pathsform->MenuItem2Click(); }));
    EXPECT_TRUE(Rows().contains(gone));
    EXPECT_TRUE(Rows().contains(goneToo));
    EXPECT_EQ(Rows(), OctavePath());

    ASSERT_TRUE(QDir(gone).removeRecursively());
    ASSERT_TRUE(QDir(goneToo).removeRecursively());
    dialogs.Results = {TModalResult::OK};
    ASSERT_TRUE(ListShownAfter([] { Pathsform->BitBtn7Click(); }));
    EXPECT_TRUE(Pathsform->isVisible());
    EXPECT_FALSE(Rows().contains(gone));
    EXPECT_FALSE(Rows().contains(goneToo));
    EXPECT_EQ(Rows(), OctavePath());
}

// The window lists a folder whose name holds a semicolon as one row and
// takes it off the path; a folder whose name holds a line feed, which no
// command of the window could name, is left out rather than shown in pieces.
TEST_F(PackagesOctaveTest, FoldersWithSemicolonsAreListedWholeAndRemovable)
{
    ASSERT_TRUE(Start());
    const QString semicolon = dir.path() + QStringLiteral("/semi;colon");
    const QString lineFeed = dir.path() + QStringLiteral("/line\nfeed");
    ASSERT_TRUE(QDir().mkpath(semicolon));
    ASSERT_TRUE(QDir().mkpath(lineFeed));
    ASSERT_TRUE(Run("addpath(" + Quoted(semicolon) + ")"));
    ASSERT_TRUE(Run("addpath([" + Quoted(dir.path() + "/line") + " char(10) 'feed'])"));
    const QString onPath = "any(strcmp(strsplit(path(),pathsep())," + Quoted(semicolon) + "))";
    ASSERT_TRUE(Holds(onPath, "kel_on"));
    ASSERT_TRUE(Holds("any(strcmp(strsplit(path(),pathsep()),[" + Quoted(dir.path() + "/line") + " char(10) 'feed']))",
                      "kel_lf"));

    QStringList listed;
    CollectPathRows(listed);
    RequestPathList();
    ASSERT_TRUE(Wait([&] { return !listed.isEmpty(); }));
    EXPECT_EQ(listed.count(semicolon), 1) << listed.join(u'|').toStdString();
    for (const QString &folder : listed) {
        EXPECT_TRUE(QFileInfo(folder).isAbsolute()) << folder.toStdString();
        EXPECT_FALSE(folder.startsWith(dir.path() + QStringLiteral("/line"))) << folder.toStdString();
        EXPECT_NE(folder, dir.path() + QStringLiteral("/semi"));
    }

    Pathsform->SelectRow(int(listed.indexOf(semicolon)));
    listed.clear();
    dialogs.Results = {TModalResult::Yes};
    Pathsform->BitBtn3Click();
    ASSERT_TRUE(Wait([&] { return !listed.isEmpty(); }));
    EXPECT_FALSE(listed.contains(semicolon));
    EXPECT_TRUE(Holds("!" + onPath, "kel_off"));
    EXPECT_FALSE(consoleform->Console()->text().contains(QStringLiteral("error:")))
        << consoleform->Console()->text().right(600).toStdString();
}

} // namespace
