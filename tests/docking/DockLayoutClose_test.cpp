// Loading a layout that leaves panels out: the panels it does not name
// close wherever they sit (on a tab, beside another panel on a tab, in a
// floating window), the ones it names stay, and a file naming no panel at
// all is refused before anything closes.
#include "DockLayoutTestSupport.h"
#include "DockTreeTestSupport.h"

#include "docking/EDockLayoutError.h"
#include "docking/TDockPage.h"
#include "docking/TDockPageControl.h"

#include <functional>

namespace {

class DockLayoutCloseTest : public DockLayoutFileTest {
protected:
    // Two tabs: the variable list, and console and history side by side;
    // arranged by dragging or loaded from a layout file.
    void DockPairOnATab(bool loaded)
    {
        if (loaded) {
            TDockLayoutTree tree;
            using T = TDockLayoutNodeType;
            TDockLayoutTreeNode *tabs = AddNode(tree.Root(), T::Pages, QStringLiteral("Tabs"));
            tabs->SetBoundsRect({50, 50, 650, 450});
            TDockLayoutTreeNode *pair = AddNode(tabs, T::Layout, QStringLiteral("Pair"));
            pair->SetBoundsRect({0, 0, 600, 380});
            AddNode(pair, T::Control, QStringLiteral("consoleform"), {.Right = QStringLiteral("Bar")})
                ->SetBoundsRect({0, 0, 300, 380});
            AddNode(pair, T::SplitterVertical, QStringLiteral("Bar"))->SetBoundsRect({300, 0, 302, 380});
            AddNode(pair, T::Control, QStringLiteral("historyform"), {.Left = QStringLiteral("Bar")})
                ->SetBoundsRect({302, 0, 600, 380});
            AddNode(tabs, T::Control, QStringLiteral("variablelistform"))->SetBoundsRect({0, 0, 600, 380});
            TXmlConfig config;
            {
                TXmlConfig::TPathScope scope(config, QStringLiteral("MainConfig/"));
                tree.SaveToConfig(config);
            }
            config.SaveToFile(dir.filePath(QStringLiteral("tabs.xml")));
            Load(QStringLiteral("tabs.xml"));
        } else {
            master->ShowControl(QStringLiteral("consoleform"));
            master->ShowControl(QStringLiteral("historyform"));
            master->ShowControl(QStringLiteral("variablelistform"));
            SiteOf("consoleform")->ExecuteDock(SiteOf("historyform"), SiteOf("consoleform"), TDockAlign::Right);
            master->SimplifyPendingLayouts();
            auto *pair = qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
            SiteOf("variablelistform")->ExecuteDock(pair, SiteOf("variablelistform"), TDockAlign::Client);
            master->SimplifyPendingLayouts();
        }
        ASSERT_NE(qobject_cast<TDockPage *>(SiteOf("consoleform")->parentWidget()->parentWidget()), nullptr);
        ASSERT_NE(qobject_cast<TDockPage *>(SiteOf("variablelistform")->parentWidget()), nullptr);
        ASSERT_EQ(Panel("historyform")->window(), Panel("variablelistform")->window());
    }

    // A layout file of one floating window holding only the named panel.
    void WriteOnly(const QString &file, const QString &name)
    {
        TDockLayoutTree tree;
        TDockLayoutTreeNode *node = tree.CreateChild(tree.Root());
        node->SetNodeType(TDockLayoutNodeType::Control);
        node->SetName(name);
        node->SetBoundsRect({40, 40, 440, 340});
        TXmlConfig config;
        {
            TXmlConfig::TPathScope scope(config, QStringLiteral("MainConfig/"));
            tree.SaveToConfig(config);
        }
        config.SaveToFile(dir.filePath(file));
    }

    QStringList ShownPanels()
    {
        QStringList shown;
        for (const char *name : {"consoleform", "historyform", "variablelistform"}) {
            if (Panel(name)->isVisible())
                shown << QString::fromLatin1(name);
        }
        return shown;
    }
};

TEST_F(DockLayoutCloseTest, ALayoutNamingOnePanelClosesTheOthersWhereverTheySit)
{
    // Each panel kept once: the others sit on a tab, beside one another on
    // a tab, or beside the kept one.
    for (bool loaded : {true, false}) {
    for (const char *kept : {"variablelistform", "consoleform", "historyform"}) {
        SCOPED_TRACE(kept);
        SCOPED_TRACE(loaded ? "loaded" : "dragged");
        DockPairOnATab(loaded);
        WriteOnly(QStringLiteral("one.xml"), QString::fromLatin1(kept));
        Load(QStringLiteral("one.xml"));
        EXPECT_EQ(ShownPanels(), QStringList{QString::fromLatin1(kept)});
        EXPECT_EQ(Panel(kept)->window()->geometry(), QRect(40, 40, 400, 300));
        ASSERT_NE(SiteOf(kept), nullptr);
        EXPECT_EQ(SiteOf(kept)->SiteType(), TDockHostSite::TSiteType::OneControl);
        // What closed comes back when shown again.
        for (const char *name : {"consoleform", "historyform", "variablelistform"}) {
            ASSERT_NE(master->ShowControl(QString::fromLatin1(name)), nullptr);
            EXPECT_TRUE(Panel(name)->isVisible()) << name;
        }
        master->SimplifyPendingLayouts();
        TearDown();
        SetUp();
    }
    }
}

TEST_F(DockLayoutCloseTest, AFileNamingNoPanelIsRefusedAndNothingCloses)
{
    const std::pair<const char *, QByteArray> files[] = {
        {"empty configuration", "<?xml version=\"1.0\"?>\n<CONFIG/>\n"},
        {"no nodes", "<?xml version=\"1.0\"?>\n<CONFIG><MainConfig><Nodes ChildCount=\"0\"/></MainConfig></CONFIG>\n"},
        // Closing every panel for panels the program cannot make.
        {"only panels the program has not",
         "<?xml version=\"1.0\"?>\n<CONFIG><MainConfig><Nodes ChildCount=\"2\"><Item1 Name=\"nosuchform\" "
         "Type=\"Control\"><Bounds Width=\"400\" Height=\"300\"/></Item1><Item2 Name=\"otherform\" "
         "Type=\"Control\"><Bounds Width=\"400\" Height=\"300\"/></Item2></Nodes></MainConfig></CONFIG>\n"},
    };
    DockPairOnATab(true);
    const QByteArray before = Save(QStringLiteral("before.xml"));
    for (const auto &[name, text] : files) {
        SCOPED_TRACE(name);
        WriteFile(QStringLiteral("none.xml"), text);
        TXmlConfig config;
        config.LoadFromFile(dir.filePath(QStringLiteral("none.xml")));
        try {
            master->LoadLayoutFromConfig(config, true);
            ADD_FAILURE() << "loaded";
        } catch (const EDockLayoutError &error) {
            EXPECT_TRUE(error.Message().contains(QStringLiteral("names no panel"))) << error.Message().toStdString();
        }
        master->SimplifyPendingLayouts();
        EXPECT_EQ(Save(QStringLiteral("after.xml")), before);
    }
}

} // namespace
