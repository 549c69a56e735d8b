// Hostile and huge layout files loaded by the program: each is refused with
// the layout error box naming the file and the reason, and the panels stay
// where they were.
#include "AppFixture.h"

#include "core/TkelmoraSession.h"

#include "app/LayoutFiles.h"
#include "docking/LargeLayoutFiles.h"

#include <QFile>

namespace {

using LayoutFileLimitsTest = AppTest;

TEST_F(LayoutFileLimitsTest, HostileFilesAreRefusedWithTheLayoutErrorBox)
{
    for (const QString &name : TFormRegistry::PanelNames())
        Forms().Register(name, [] { return new QWidget; });
    {
        // Settings without an autostart layout: the panels stand cascaded.
        QFile ini(Session->SettingsFile());
        // Writes settings without an autostart layout and with the splash screen off, so StartUp
        // leaves every panel in its default place before any hostile file is tried.
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[General]\nshowsplashscreen=0\n");
    }
    StartUp();
    // Records each visible panel as its name, an at sign and the x of its window. A refused load
    // that hid, closed or moved any panel changes this list.
    const auto visiblePanels = [] {
        QStringList visible;
        for (const QString &name : TFormRegistry::PanelNames()) {
            if (QWidget *panel = Forms().Find(name); panel && panel->isVisible())
                visible << name + u'@' + QString::number(panel->window()->x());
        }
        return visible;
    };
    const QStringList before = visiblePanels();
    // Every registered panel must be visible before the loads, so the comparison after each case
    // covers all of them and not only a subset.
    ASSERT_EQ(before.size(), TFormRegistry::PanelNames().size());
    using namespace LargeLayoutFiles;
    const struct {
        const char *Title;
        QByteArray File;
        QString Reason;
    } cases[] = {
        {"20,000 sites side by side", SitesSideBySide(20000), "Layout too large: more than 10000 nodes in one tree"},
        {"200,000 nodes", FlatNodes(200000), "Layout file too large: more than 100000 elements"},
        {"one element with 100,000 attributes", ManyAttributes(100000),
         "Layout file refused: a tag longer than 16384 characters at byte 42"},
        {"an entity of 4,000 characters referenced 100,000 times", EntityExpansion(4000, 100000),
         "Layout file refused: more than 16 entity references"},
        {"only panels the program has not",
         "<CONFIG><MainConfig><Nodes ChildCount=\"2\"><Item1 Name=\"oldconsoleform\" Type=\"Control\"/>"
         "<Item2 Name=\"Form1\" Type=\"Control\"/></Nodes></MainConfig></CONFIG>",
         "The layout names no panel of this program (\"oldconsoleform\", \"Form1\"): loading it would close every "
         "panel"},
    };
    // One file is overwritten for each case. The expected message quotes this path exactly, blank
    // included.
    const QString file = Folder("settings") + QStringLiteral("hostile layout.xml");
    for (const auto &c : cases) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // A short write would leave a truncated file and test a different refusal, so the byte
        // count must match the case's size.
        ASSERT_EQ(out.write(c.File), c.File.size());
        out.close();
        dialogs.Log.clear();
        EXPECT_FALSE(LoadLayoutFromFile(file)) << c.Title;
        ASSERT_EQ(dialogs.Log.size(), 1u) << c.Title;
        const ScriptedDialogs::Asked &box = dialogs.Log[0];
        EXPECT_EQ(box.Caption, QStringLiteral("Error")) << c.Title;
        EXPECT_EQ(box.Buttons, TMsgDlgButtons(mbCancel)) << c.Title;
        // The box text is the fixed prefix, the path, a carriage return and line feed, then the
        // reason. In the last case the reason quotes the two unknown panel names in the order the
        // file lists them.
        EXPECT_EQ(box.Text, QStringLiteral("Error loading layout from file ") + file + QStringLiteral(":\r\n") + c.Reason)
            << c.Title;
        // A refused file must leave every panel as it stood, both visibility and window position.
        EXPECT_EQ(visiblePanels(), before) << c.Title;
    }
}

} // namespace
