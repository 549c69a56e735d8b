// Remembered layouts: names taken over by newer layouts, their form in
// layout files, and the names dropped when a file is read.
#include "DockTreeTestSupport.h"

#include "docking/EDockLayoutError.h"
#include "docking/TDockRestoreLayouts.h"

#include <gtest/gtest.h>

namespace {

using TType = TDockLayoutNodeType;
using TNode = TDockLayoutTreeNode;

// The path under which the layouts are written and read, with the trailing slash the helpers
// expect.
const QString Restores = QStringLiteral("Restores/");

// A remembered layout of one tabbed site holding the named controls.
std::unique_ptr<TDockRestoreLayout> PagesLayout(const QString &site, const QStringList &controls)
{
    auto tree = std::make_unique<TDockLayoutTree>();
    TNode *pages = AddNode(tree->Root(), TType::Pages, site);
    for (const QString &control : controls)
        AddNode(pages, TType::Control, control);
    return std::make_unique<TDockRestoreLayout>(std::move(tree));
}

QString NamesOf(const TDockRestoreLayouts &layouts)
{
    QStringList lines;
    // One entry per layout, names joined by commas and layouts by semicolons, so a whole list
    // compares as one string; an empty list gives an empty string.
    for (qsizetype i = 0; i < layouts.Count(); ++i)
        lines << layouts.Items(i)->ControlNames().join(QLatin1Char(','));
    return lines.join(QLatin1Char(';'));
}

QByteArray WriteLayouts(const TDockRestoreLayouts &layouts)
{
    return WriteUnderPath(layouts, Restores);
}

void ReadLayouts(TDockRestoreLayouts &layouts, const QByteArray &text)
{
    ReadUnderPath(layouts, Restores, text);
}

QByteArray RestoresFile(const QByteArray &inner)
{
    // The inner part must close the Restores start tag itself, as in Count="2"> followed by the
    // items.
    return "<?xml version=\"1.0\"?>\n<CONFIG><Restores " + inner + "</Restores></CONFIG>\n";
}

// An item whose tree is a tabbed site holding consoleform and historyform.
QByteArray PagesItem(int number, const QByteArray &names)
{
    // Item number N names its pages node DockSiteN, so each item's tree differs from the others.
    const QByteArray item = "Item" + QByteArray::number(number);
    return "<" + item + " Names=\"" + names + "\"><Nodes ChildCount=\"1\">"
        + "<Item1 Name=\"DockSite" + QByteArray::number(number) + "\" Type=\"Pages\" ChildCount=\"2\">"
        + "<Item1 Name=\"consoleform\" Type=\"Control\"/><Item2 Name=\"historyform\" Type=\"Control\"/>"
        + "</Item1></Nodes></" + item + ">";
}

TEST(DockRestoreLayout, CollectsEachControlAndCustomSiteOnceInPreOrder)
{
    auto tree = std::make_unique<TDockLayoutTree>();
    TNode *custom = AddNode(tree->Root(), TType::CustomSite, QStringLiteral("MainIDE"));
    TNode *pages = AddNode(custom, TType::Pages, QStringLiteral("DockSite1"));
    AddNode(pages, TType::Control, QStringLiteral("historyform"));
    AddNode(pages, TType::Control, QStringLiteral("consoleform"));
    // HistoryForm differs from historyform only in case, and ControlNames leaves it out, so names
    // count as the same regardless of case; the node with an empty name is left out too.
    AddNode(tree->Root(), TType::Control, QStringLiteral("HistoryForm"));
    AddNode(tree->Root(), TType::Control, QString());
    const TDockRestoreLayout layout(std::move(tree));
    EXPECT_EQ(layout.ControlNames(),
              (QStringList{QStringLiteral("MainIDE"), QStringLiteral("historyform"), QStringLiteral("consoleform")}));
    // In pre-order, MainIDE is 0, historyform is 1 and consoleform is 2, found here despite the
    // different case. DockSite1, a pages node, is no control name.
    EXPECT_EQ(layout.FindControlName(QStringLiteral("CONSOLEFORM")), 2);
    EXPECT_EQ(layout.FindControlName(QStringLiteral("DockSite1")), -1);
}

TEST(DockRestoreLayouts, ANewerLayoutTakesItsNamesFromOlderOnes)
{
    TDockRestoreLayouts layouts;
    // When a layout is added with true, its names are removed from the older layouts. After the
    // second Add, the first layout keeps only variablelistform.
    layouts.Add(PagesLayout(QStringLiteral("DockSite1"), {QStringLiteral("historyform"), QStringLiteral("variablelistform")}),
                true);
    layouts.Add(PagesLayout(QStringLiteral("DockSite2"), {QStringLiteral("consoleform"), QStringLiteral("historyform")}),
                true);
    EXPECT_EQ(NamesOf(layouts), QLatin1String("variablelistform;consoleform,historyform"));
    // Taking VariableListForm empties the first layout, which is then dropped.
    layouts.Add(PagesLayout(QStringLiteral("DockSite3"), {QStringLiteral("VariableListForm")}), true);
    EXPECT_EQ(NamesOf(layouts), QLatin1String("consoleform,historyform;VariableListForm"));
    // Added with false, the new layout takes no names, so consoleform now appears twice.
    layouts.Add(PagesLayout(QStringLiteral("DockSite4"), {QStringLiteral("consoleform")}), false);
    EXPECT_EQ(NamesOf(layouts), QLatin1String("consoleform,historyform;VariableListForm;consoleform"));
    // A null layout is not added.
    layouts.Add(nullptr, true);
    EXPECT_EQ(layouts.Count(), 3);
}

TEST(DockRestoreLayouts, RemovingANameDeletesTheLayoutsLeftWithout)
{
    TDockRestoreLayouts layouts;
    layouts.Add(PagesLayout(QStringLiteral("DockSite1"), {QStringLiteral("consoleform")}), false);
    layouts.Add(PagesLayout(QStringLiteral("DockSite2"), {QStringLiteral("consoleform"), QStringLiteral("historyform")}),
                false);
    // The case-insensitive removal empties the first layout, which is deleted; the second keeps
    // historyform, and its tree still starts with DockSite2.
    layouts.RemoveByControlName(QStringLiteral("ConsoleForm"));
    EXPECT_EQ(NamesOf(layouts), QLatin1String("historyform"));
    EXPECT_EQ(layouts.Items(0)->LayoutTree().Root()->Nodes(0)->Name(), QLatin1String("DockSite2"));
}

TEST(DockRestoreLayouts, LayoutsWrittenAndReadBackKeepOrderNamesAndTrees)
{
    TDockRestoreLayouts layouts;
    layouts.Add(PagesLayout(QStringLiteral("DockSite1"), {QStringLiteral("consoleform"), QStringLiteral("historyform")}),
                true);
    layouts.Add(PagesLayout(QStringLiteral("DockSite2"), {QStringLiteral("scriptsform")}), true);
    auto floating = std::make_unique<TDockLayoutTree>();
    // Here the root itself is a control with bounds, as for a single floating panel.
    floating->Root()->SetNodeType(TType::Control);
    floating->Root()->SetName(QStringLiteral("directoryviewerform"));
    floating->Root()->SetBoundsRect({10, 20, 410, 320});
    layouts.Add(std::make_unique<TDockRestoreLayout>(std::move(floating)), true);

    const QByteArray written = WriteLayouts(layouts);
    TDockRestoreLayouts reread;
    ReadLayouts(reread, written);
    ASSERT_EQ(reread.Count(), 3);
    EXPECT_EQ(NamesOf(reread), QLatin1String("consoleform,historyform;scriptsform;directoryviewerform"));
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(DumpTree(*reread.Items(i)->LayoutTree().Root()), DumpTree(*layouts.Items(i)->LayoutTree().Root()))
            << i;
    }
    // Writing the list that was read back gives the same bytes as the first write.
    EXPECT_EQ(WriteLayouts(reread), written);
    // Each layout is written as ItemN with its names in a Names attribute.
    EXPECT_TRUE(written.contains("<Item1 Names=\"consoleform,historyform\">"));
    // An empty list writes no Restores element at all.
    EXPECT_FALSE(WriteLayouts(TDockRestoreLayouts()).contains("Restores"));
}

TEST(DockRestoreLayouts, MissingItemsAndUnusableNamesAreDropped)
{
    const struct {
        const char *Title;
        QByteArray Inner;
        const char *Names;
    } cases[] = {
        {"both items present", "Count=\"2\">" + PagesItem(1, "consoleform") + PagesItem(2, "historyform"),
         "consoleform;historyform"},
        {"second item missing", "Count=\"2\">" + PagesItem(1, "consoleform"), "consoleform"},
        {"items beyond the count", "Count=\"1\">" + PagesItem(1, "consoleform") + PagesItem(2, "historyform"),
         "consoleform"},
        {"empty name between two", "Count=\"1\">" + PagesItem(1, "consoleform,,historyform"),
         "consoleform,historyform"},
        {"names that are not identifiers",
         "Count=\"1\">" + PagesItem(1, "console form,history.form,1form,historyform"), "historyform"},
        {"names the tree lacks or holds as a site", "Count=\"1\">" + PagesItem(1, "scriptsform,DockSite1,ConsoleForm"),
         "ConsoleForm"},
        {"no usable name at all", "Count=\"2\">" + PagesItem(1, "") + PagesItem(2, "scriptsform"), ""},
        {"count of 2^31-1", "Count=\"2147483647\">" + PagesItem(1, "consoleform"), "consoleform"},
        {"first of three missing", "Count=\"3\">" + PagesItem(2, "consoleform") + PagesItem(3, "historyform"),
         "consoleform;historyform"},
        {"items out of order", "Count=\"3\">" + PagesItem(3, "historyform") + PagesItem(1, "consoleform"),
         "consoleform;historyform"},
        {"negative count", "Count=\"-1\">" + PagesItem(1, "consoleform"), ""},
    };
    // Items are looked up by number from 1 to Count. Missing numbers are skipped, items beyond
    // Count are ignored, a negative Count reads nothing, and a huge Count still yields the one
    // item present. A name is kept only if it looks like an identifier and is a control in the
    // item's own tree; ConsoleForm keeps its own spelling.
    for (const auto &c : cases) {
        TDockRestoreLayouts layouts;
        ReadLayouts(layouts, RestoresFile(c.Inner));
        EXPECT_EQ(NamesOf(layouts), QLatin1String(c.Names)) << c.Title;
    }
}

TEST(DockRestoreLayouts, ALayoutFailingItsCheckKeepsTheLayoutsBeforeIt)
{
    TDockRestoreLayouts layouts;
    layouts.Add(PagesLayout(QStringLiteral("DockSite9"), {QStringLiteral("scriptsform")}), true);
    // This item's control node has a child, which the check rejects.
    const QByteArray broken = "<Item2 Names=\"consoleform\"><Nodes ChildCount=\"1\">"
                              "<Item1 Name=\"consoleform\" Type=\"Control\" ChildCount=\"1\">"
                              "<Item1 Name=\"x\" Type=\"Control\"/></Item1></Nodes></Item2>";
    QString message;
    try {
        // The layouts held before the read are cleared, item 1 is read, and item 2 then throws, so
        // item 3 is never reached.
        ReadLayouts(layouts, RestoresFile("Count=\"3\">" + PagesItem(1, "historyform") + broken
                                          + PagesItem(3, "consoleform")));
    } catch (const EDockLayoutError &error) {
        message = error.Message();
    }
    EXPECT_EQ(message, QLatin1String("No children allowed for Node=\"consoleform\" Type=Control"));
    EXPECT_EQ(NamesOf(layouts), QLatin1String("historyform")) << "the held layouts went, the one before stays";
}

} // namespace
