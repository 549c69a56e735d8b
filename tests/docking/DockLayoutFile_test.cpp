// Layout files: the XML configuration they are read and written through,
// trees written and read back, the shipped form of a small layout, lenient
// reading of values, and files built to exhaust memory, stack or arithmetic.
#include "DockTreeTestSupport.h"
#include "LargeLayoutFiles.h"

#include "docking/EDockLayoutError.h"
#include "docking/EXmlConfigError.h"
#include "docking/TDockLayoutTree.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using TType = TDockLayoutNodeType;
using TNode = TDockLayoutTreeNode;

// Base path, ending in a slash, that WriteTree, ReadTree and the fixture test enter before the
// tree's own Nodes element; the hostile-file messages show MainConfig/Nodes as the full path of
// the root's values.
const QString MainConfig = QStringLiteral("MainConfig/");

QString FixturePath(const char *name)
{
    // The source directory comes from a compile-time string literal joined to the fixture folder,
    // so the fixture is found whatever the test's working directory is.
    return QStringLiteral(KELMORA_SOURCE_DIR "/tests/docking/fixtures/") + QLatin1String(name);
}

// The message of a call that must fail with the given error class.
template <typename TError, typename TCall>
QString ErrorOf(TCall call)
{
    // Only TError is caught; any other exception leaves the call and fails the test, and a call
    // that returns normally yields the "no error" text that several tests compare against with
    // EXPECT_NE.
    try {
        call();
    } catch (const TError &error) {
        return error.Message();
    }
    return QStringLiteral("no error");
}

// Writes a tree as the dock master does: under "MainConfig/" of a new document.
QByteArray WriteTree(const TDockLayoutTree &tree)
{
    return WriteUnderPath(tree, MainConfig);
}

void ReadTree(TDockLayoutTree &tree, const QByteArray &text)
{
    ReadUnderPath(tree, MainConfig, text);
}

// A file whose main tree holds the given nodes below its root.
QByteArray MainTreeFile(const QByteArray &rootAttributes, const QByteArray &children = {})
{
    // rootAttributes go inside the root's Nodes tag and children between its tags, e.g.
    // MainTreeFile("ChildCount=\"1\"", "<Item1 .../>") gives a root with one item; the declaration
    // has no encoding, unlike what the writer emits.
    return "<?xml version=\"1.0\"?>\n<CONFIG><MainConfig><Nodes " + rootAttributes + ">" + children
        + "</Nodes></MainConfig></CONFIG>\n";
}

// Every kind of node, every value off its default somewhere, negative sizes.
void BuildRichTree(TDockLayoutTree &tree)
{
    // The console and the pages site both name DockSplitter1 as an anchor, right and left, so the
    // splitter sits between them.
    TNode *site = AddNode(tree.Root(), TType::Layout, QStringLiteral("DockSite1"));
    site->SetBoundsRect({100, 50, 700, 450});
    site->SetWorkAreaRect({0, 0, 1920, 1080});
    site->SetWindowState(TDockWindowState::Maximized);
    site->SetMonitor(1);
    site->SetHeaderPosition(TDockHeaderPosition::Top);
    TNode *console = AddNode(site, TType::Control, QStringLiteral("consoleform"), {.Right = QStringLiteral("DockSplitter1")});
    console->SetBoundsRect({0, 0, 300, 400});
    console->SetHeaderPosition(TDockHeaderPosition::Left);
    console->SetTabPosition(TDockTabPosition::Bottom);
    TNode *splitter = AddNode(site, TType::SplitterVertical, QStringLiteral("DockSplitter1"));
    splitter->SetBoundsRect({300, 0, 301, 400});
    TNode *pages = AddNode(site, TType::Pages, QStringLiteral("DockSite2"), {.Left = QStringLiteral("DockSplitter1")});
    pages->SetBoundsRect({301, 0, 600, 400});
    pages->SetTabPosition(TDockTabPosition::Right);
    AddNode(pages, TType::Control, QStringLiteral("historyform"))->SetAlign(TDockAlign::Client);
    AddNode(pages, TType::Control, QStringLiteral("scriptsform"))->SetAlign(TDockAlign::Client);

    TNode *custom = AddNode(tree.Root(), TType::CustomSite, QStringLiteral("MainIDE"));
    // Left -10, Top -20, Right -40, Bottom -60 give Width -30 and Height -40, the pair the
    // round-trip test looks for in the written bytes.
    custom->SetBoundsRect({-10, -20, -40, -60});
    custom->SetWindowState(TDockWindowState::Minimized);
    custom->SetAlign(TDockAlign::Custom);
    // A negative monitor index is kept as it is, like the -3 read in ValuesReadLeniently.
    custom->SetMonitor(-1);
    TNode *docked = AddNode(custom, TType::Control, QStringLiteral("variablelistform"));
    docked->SetAlign(TDockAlign::Bottom);
    docked->SetBoundSplitterPos(120);
    docked->SetHeaderPosition(TDockHeaderPosition::Bottom);

    TNode *floating = AddNode(tree.Root(), TType::Control, QStringLiteral("directoryviewerform"));
    floating->SetWindowState(TDockWindowState::Fullscreen);
    floating->SetWorkAreaRect({-1920, 0, 0, 1200});
    floating->SetHeaderPosition(TDockHeaderPosition::Right);
}

// A tree the fixture's layout must read to.
void BuildTwoControls(TDockLayoutTree &tree)
{
    // Every value here must match two_controls.xml, because the fixture test compares both the
    // dump and the bytes written back.
    TNode *site = AddNode(tree.Root(), TType::Layout, QStringLiteral("DockSite1"));
    site->SetBoundsRect({200, 101, 1000, 501});
    site->SetWorkAreaRect({0, 0, 1920, 1040});
    TNode *console = AddNode(site, TType::Control, QStringLiteral("consoleform"), {.Right = QStringLiteral("DockSplitter1")});
    console->SetBoundsRect({0, 0, 400, 400});
    console->SetHeaderPosition(TDockHeaderPosition::Top);
    AddNode(site, TType::SplitterVertical, QStringLiteral("DockSplitter1"))->SetBoundsRect({400, 0, 401, 400});
    TNode *history = AddNode(site, TType::Control, QStringLiteral("historyform"), {.Left = QStringLiteral("DockSplitter1")});
    history->SetBoundsRect({401, 0, 800, 400});
    history->SetHeaderPosition(TDockHeaderPosition::Top);
}

TEST(XmlConfig, PathsNameNestedElementsBelowTheBase)
{
    TXmlConfig config;
    // EnterPath nests bases, with or without a trailing slash, and each LeavePath undoes one
    // level, so the same value is reached as Bounds/Left, Nodes/Bounds/Left or the full path
    // depending on the base.
    config.EnterPath(QStringLiteral("MainConfig"));
    config.EnterPath(QStringLiteral("Nodes/"));
    config.SetText(QStringLiteral("Bounds/Left"), QStringLiteral("5"), QString());
    config.LeavePath();
    EXPECT_EQ(config.GetText(QStringLiteral("Nodes/Bounds/Left"), QString()), QLatin1String("5"));
    // The base is now MainConfig, so a path that skips Nodes finds nothing and yields the default.
    EXPECT_EQ(config.GetText(QStringLiteral("Bounds/Left"), QStringLiteral("none")), QLatin1String("none"));
    config.LeavePath();
    EXPECT_EQ(config.GetText(QStringLiteral("MainConfig/Nodes/Bounds/Left"), QString()), QLatin1String("5"));
    EXPECT_EQ(config.ElementCount(QStringLiteral("MainConfig/Nodes")), 1);
    // A path that names no element counts zero instead of failing.
    EXPECT_EQ(config.ElementCount(QStringLiteral("Missing/")), 0);
}

TEST(XmlConfig, ValuesEqualToTheirDefaultAreRemovedWithoutCreatingElements)
{
    TXmlConfig config;
    // Writing the default creates neither A nor B, so the document's root has no elements.
    config.SetText(QStringLiteral("A/B/Name"), QString(), QString());
    EXPECT_EQ(config.ElementCount(QString()), 0);
    config.SetInteger(QStringLiteral("A/Count"), 3, 0);
    // Setting the default again removes the value and the now empty A element with it, so the read
    // falls back to 7.
    config.SetInteger(QStringLiteral("A/Count"), 0, 0);
    EXPECT_EQ(config.GetInteger(QStringLiteral("A/Count"), 7), 7);
    EXPECT_EQ(config.ElementCount(QStringLiteral("A")), 0);
}

TEST(XmlConfig, IntegersThatDoNotParseReadAsTheDefaultAndWholeNumbersBeyond32BitsAreRefused)
{
    const struct {
        const char *Text;
        std::int32_t Expected;
    } cases[] = {{"-12", -12}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
                 {"12px", 9}, {"", 9}, {"0x10", 9}, {"1.5", 9}};
    for (const auto &c : cases) {
        TXmlConfig config;
        config.SetText(QStringLiteral("Value"), QString::fromLatin1(c.Text), QStringLiteral("unset"));
        EXPECT_EQ(config.GetInteger(QStringLiteral("Value"), 9), c.Expected) << c.Text;
    }
    EXPECT_EQ(TXmlConfig().GetInteger(QStringLiteral("Value"), 9), 9);
    // Whole numbers that do not fit 32 bits are refused instead of read as the default; the read
    // is made relative to A, yet the message names the full path A/Value.
    for (const char *text : {"2147483648", "-2147483649", "99999999999999999999", "+4294967296"}) {
        TXmlConfig config;
        config.SetText(QStringLiteral("A/Value"), QString::fromLatin1(text), QStringLiteral("unset"));
        config.EnterPath(QStringLiteral("A"));
        EXPECT_EQ(ErrorOf<EXmlConfigError>([&] { config.GetInteger(QStringLiteral("Value"), 9); }),
                  QStringLiteral("Layout file refused: A/Value=\"%1\" does not fit a whole number from "
                                 "-2147483648 to 2147483647")
                      .arg(QString::fromLatin1(text)))
            << text;
    }
}

TEST(XmlConfig, AFailedLoadKeepsTheDocument)
{
    QTemporaryDir dir;
    TXmlConfig config;
    config.SetText(QStringLiteral("Name"), QStringLiteral("kept"), QString());
    // Missing file, unclosed element, two root elements and empty text must each fail, and the
    // earlier content must still read "kept" at the end.
    EXPECT_NE(ErrorOf<EXmlConfigError>([&] { config.LoadFromFile(dir.filePath(QStringLiteral("missing.xml"))); }),
              QLatin1String("no error"));
    const QString malformed = ErrorOf<EXmlConfigError>([&] { LoadConfigText(config, "<CONFIG><MainConfig></CONFIG>"); });
    EXPECT_TRUE(malformed.startsWith(QLatin1String("Malformed layout file: "))) << malformed.toStdString();
    // The text is 29 characters long, so the mismatched closing tag is reported at its end, column
    // 29, and the parser's own text runs into the position without a period.
    EXPECT_TRUE(malformed.endsWith(QLatin1String(" at line 1, column 29"))) << malformed.toStdString();
    EXPECT_FALSE(malformed.contains(QLatin1String(". at line"))) << "one sentence: " << malformed.toStdString();
    EXPECT_NE(ErrorOf<EXmlConfigError>([&] { LoadConfigText(config, "<CONFIG/><CONFIG/>"); }),
              QLatin1String("no error"));
    EXPECT_NE(ErrorOf<EXmlConfigError>([&] { LoadConfigText(config, ""); }), QLatin1String("no error"));
    EXPECT_EQ(config.GetText(QStringLiteral("Name"), QString()), QLatin1String("kept"));
}

TEST(XmlConfig, SavingIntoAMissingFolderFailsAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("no/such/folder/layout.xml"));
    // The folder is never created, and a failed save must not leave a partial file behind.
    EXPECT_NE(ErrorOf<EXmlConfigError>([&] { TXmlConfig().SaveToFile(fileName); }), QLatin1String("no error"));
    EXPECT_FALSE(QFile::exists(fileName));
}

TEST(XmlConfig, SavingReplacesAnExistingFileAsAWhole)
{
    QTemporaryDir dir;
    // 4096 bytes of junk stand in an existing file; the save must replace it so the reread finds a
    // well-formed document.
    const QString fileName = WriteFile(dir, QStringLiteral("layout.xml"), QByteArray(4096, 'x'));
    TXmlConfig config;
    // Markup characters in a value must be escaped on save and restored on load.
    config.SetText(QStringLiteral("A/Name"), QStringLiteral("<&\"'>"), QString());
    config.SaveToFile(fileName);
    TXmlConfig reread;
    reread.LoadFromFile(fileName);
    EXPECT_EQ(reread.GetText(QStringLiteral("A/Name"), QString()), QLatin1String("<&\"'>"));
    // Only layout.xml remains in the folder, so the save leaves no temporary or backup file beside
    // it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("layout.xml")});
}

TEST(DockLayoutFile, ATreeWrittenAndReadBackIsEqualAndWritesTheSameBytes)
{
    TDockLayoutTree tree;
    BuildRichTree(tree);
    const QByteArray written = WriteTree(tree);
    TDockLayoutTree reread;
    ReadTree(reread, written);
    // Equal dumps show every field survived; equal bytes on the second write show the output
    // depends only on the tree.
    EXPECT_EQ(DumpTree(*reread.Root()), DumpTree(*tree.Root()));
    EXPECT_EQ(WriteTree(reread), written);
    EXPECT_TRUE(written.contains("Width=\"-30\" Height=\"-40\""));
}

TEST(DockLayoutFile, TheTwoControlFixtureReadsToItsTree)
{
    TXmlConfig config;
    // The fixture is read step by step here, entering MainConfig before the tree loads from its
    // Nodes.
    config.LoadFromFile(FixturePath("two_controls.xml"));
    config.EnterPath(MainConfig);
    TDockLayoutTree tree;
    tree.LoadFromConfig(config);
    TDockLayoutTree expected;
    BuildTwoControls(expected);
    EXPECT_EQ(DumpTree(*tree.Root()), DumpTree(*expected.Root()));
    // Writing the loaded tree reproduces the fixture byte for byte, so the fixture is in the
    // writer's own form.
    EXPECT_EQ(WriteTree(tree), ReadBytes(FixturePath("two_controls.xml")));
}

TEST(DockLayoutFile, DefaultsAreLeftOutOfTheFile)
{
    // An empty tree writes no Nodes element at all.
    const QByteArray empty = WriteTree(TDockLayoutTree());
    EXPECT_FALSE(empty.contains("Nodes")) << empty.constData();

    TDockLayoutTree tree;
    TNode *site = AddNode(tree.Root(), TType::Layout, QStringLiteral("DockSite1"));
    AddNode(site, TType::Control, QStringLiteral("consoleform"));
    const QByteArray written = WriteTree(tree);
    // Default values are omitted: the root has no Name or Type, nodes carry only Name, Type and a
    // non-zero ChildCount, and a childless control writes a self-closing tag; output declares
    // UTF-8 and indents two spaces.
    EXPECT_EQ(written, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<CONFIG>\n"
                                  "  <MainConfig>\n"
                                  "    <Nodes ChildCount=\"1\">\n"
                                  "      <Item1 Name=\"DockSite1\" Type=\"Layout\" ChildCount=\"1\">\n"
                                  "        <Item1 Name=\"consoleform\" Type=\"Control\"/>\n"
                                  "      </Item1>\n"
                                  "    </Nodes>\n"
                                  "  </MainConfig>\n"
                                  "</CONFIG>\n"));
}

TEST(DockLayoutFile, ValuesReadLeniently)
{
    const struct {
        const char *Attributes;
        const char *Dump;
    } cases[] = {
        {"Type=\"layout\"", "None"},
        {"Type=\"Pages\"", "Pages"},
        {"><Header Position=\"Top\" TabPosition=\"bottom\"/", "header=0 tabs=Top"},
        {"><Header Position=\"top\" TabPosition=\"Bottom\"/", "header=2 tabs=Bottom"},
        {"><Anchors Align=\"client\"/", "align=None"},
        {"><Anchors Align=\"Client\" Top=\"a b\"/", "anchors=a b|||| align=Client"},
        {"WindowState=\"maximized\" Monitor=\"-3\"", "state=Normal header=0 tabs=Top monitor=-3"},
        {"><Bounds Left=\"12px\" Top=\"-5\" Width=\"-50\" Height=\" \"/", "bounds=(0,-5,-50,-5)"},
        {"><Bounds Left=\"1e3\" Width=\"10\" SplitterPos=\"-1\"/", "bounds=(0,0,10,0)"},
        {"><Bounds><WorkArea><Rect Left=\"-1\" Bottom=\"x\"/></WorkArea></Bounds", "workarea=(-1,0,0,0)"},
    };
    for (const auto &c : cases) {
        TXmlConfig config;
        // Cases starting with '>' close the Nodes tag early and add a child element; their
        // trailing '/' meets the following '>' to close that child.
        LoadConfigText(config, QByteArray("<CONFIG><Nodes ") + c.Attributes + "></Nodes></CONFIG>");
        config.EnterPath(QStringLiteral("Nodes/"));
        TNode node;
        // A lone node is loaded here, not a tree, so only the per-field reading is tested.
        node.LoadFromConfig(config);
        EXPECT_TRUE(DumpTree(node).contains(QLatin1String(c.Dump))) << c.Attributes << " read as "
                                                                     << DumpTree(node).toStdString();
    }
}

TEST(DockLayoutFile, AChildCountBeyondTheItemsPresentIsRefused)
{
    TDockLayoutTree tree;
    EXPECT_EQ(ErrorOf<EDockLayoutError>([&] {
                  // Item2 is absent, so Item3 is not counted and only one item is found against
                  // the three declared; the root has no name, hence Node="".
                  ReadTree(tree, MainTreeFile("ChildCount=\"3\"",
                                              "<Item1 Name=\"consoleform\" Type=\"Control\"/>"
                                              "<Item3 Name=\"historyform\" Type=\"Control\"/>"));
              }),
              QLatin1String("Layout file refused: Node=\"\" has ChildCount=\"3\", items found: 1"));
}

TEST(DockLayoutFile, ItemsBeyondTheChildCountAreIgnored)
{
    TDockLayoutTree tree;
    ReadTree(tree, MainTreeFile("ChildCount=\"1\"", "<Item1 Name=\"consoleform\" Type=\"Control\"/>"
                                                    "<Item2 Name=\"historyform\" Type=\"Control\"/>"));
    // The second item lies past ChildCount and is skipped without an error.
    EXPECT_EQ(ShapeOf(*tree.Root()), QLatin1String("None  [Control consoleform]"));
}

TEST(DockLayoutFile, DeepButReasonableNestingLoads)
{
    QByteArray items;
    // Sixty nested layout sites stay within the nesting limit the hostile test hits at 100 levels.
    for (int i = 1; i <= 60; ++i)
        items += "<Item1 Name=\"DockSite" + QByteArray::number(i) + "\" Type=\"Layout\" ChildCount=\"1\">";
    items += "<Item1 Name=\"consoleform\" Type=\"Control\"/>";
    for (int i = 1; i <= 60; ++i)
        items += "</Item1>";
    TDockLayoutTree tree;
    ReadTree(tree, MainTreeFile("ChildCount=\"1\"", items));
    EXPECT_NE(tree.Root()->FindChildByName(QStringLiteral("consoleform"), true), nullptr);
}

// Each hostile file is refused with its message and leaves the tree that was
// loaded before as it was.
TEST(DockLayoutFile, HostileFilesAreRefusedAndLeaveTheLayoutAlone)
{
    QByteArray deep;
    // Each of the 10,000 Item1 tags is on its own line and none is closed, so the refusal happens
    // at the depth limit, not at the end of the file, and names the line where it is crossed.
    for (int i = 0; i < 10000; ++i)
        deep += "<Item1 Type=\"Layout\" ChildCount=\"1\">\n";
    const QByteArray nested = MainTreeFile("ChildCount=\"1\"", deep);

    QTemporaryDir dir;
    const QString oversized = dir.filePath(QStringLiteral("oversized.xml"));
    {
        QFile file(oversized);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The oversized file is MaxFileSize + 1 bytes and is loaded separately after the loop; its
        // message gives both sizes.
        ASSERT_TRUE(file.resize(TXmlConfig::MaxFileSize + 1));
    }
    using namespace LargeLayoutFiles;
    const struct {
        const char *Title;
        QByteArray File;
        QString Message;
    } cases[] = {
        {"20,000 sites side by side", SitesSideBySide(20000), "Layout too large: more than 10000 nodes in one tree"},
        {"200,000 nodes", FlatNodes(200000), "Layout file too large: more than 100000 elements"},
        {"10,001 nodes", FlatNodes(10001), "Layout too large: more than 10000 nodes in one tree"},
        {"one element with 100,000 attributes", ManyAttributes(100000),
         "Layout file refused: a tag longer than 16384 characters at byte 42"},
        {"an entity of 4,000 characters referenced 100,000 times", EntityExpansion(4000, 100000),
         "Layout file refused: more than 16 entity references"},
        {"root other than CONFIG", "<?xml version=\"1.0\"?><LAYOUT><MainConfig/></LAYOUT>",
         "Not a layout file: the root element is \"LAYOUT\", not \"CONFIG\""},
        {"child count of 2^31-1", MainTreeFile("ChildCount=\"2147483647\""),
         "Layout file refused: Node=\"\" has ChildCount=\"2147483647\", items found: 0"},
        {"child count of 2^31-1 below a site",
         MainTreeFile("ChildCount=\"1\"", "<Item1 Name=\"DockSite1\" Type=\"Pages\" ChildCount=\"2147483647\">"
                                          "<Item1 Name=\"consoleform\" Type=\"Control\"/></Item1>"),
         "Layout file refused: Node=\"DockSite1\" has ChildCount=\"2147483647\", items found: 1"},
        {"child count of 2^32", MainTreeFile("ChildCount=\"4294967296\""),
         "Layout file refused: MainConfig/Nodes/ChildCount=\"4294967296\" does not fit a whole number from "
         "-2147483648 to 2147483647"},
        {"nesting 10,000 deep", nested, "Layout file nested too deeply: more than 100 levels at line 99"},
        {"left edge plus width beyond 2^31",
         MainTreeFile("ChildCount=\"1\"", "<Item1 Name=\"consoleform\" Type=\"Control\">"
                                          "<Bounds Left=\"2147483600\" Width=\"100\"/></Item1>"),
         "Bounds out of range: Node=\"consoleform\" Left=2147483600 Top=0 Width=100 Height=0"},
        {"top edge plus height below -2^31",
         MainTreeFile("ChildCount=\"1\"", "<Item1 Name=\"consoleform\" Type=\"Control\">"
                                          "<Bounds Top=\"-2147483600\" Height=\"-2147483647\"/></Item1>"),
         "Bounds out of range: Node=\"consoleform\" Left=0 Top=-2147483600 Width=0 Height=-2147483647"},
        {"width of 2^31-1 from the left edge 1",
         MainTreeFile("ChildCount=\"1\"", "<Item1 Name=\"consoleform\" Type=\"Control\">"
                                          "<Bounds Left=\"1\" Width=\"2147483647\"/></Item1>"),
         "Bounds out of range: Node=\"consoleform\" Left=1 Top=0 Width=2147483647 Height=0"},
    };
    for (const auto &c : cases) {
        TDockLayoutTree tree;
        // Each case starts from a freshly loaded two-control tree, so a refusal can be checked to
        // leave both its nodes and its change stamp untouched.
        BuildTwoControls(tree);
        const QString before = DumpTree(*tree.Root());
        const std::int64_t stamp = tree.ChangeStamp();
        QString message = QStringLiteral("no error");
        try {
            // Both error classes are caught because limits are enforced partly while parsing and
            // partly while building the tree; any other exception fails the test.
            ReadTree(tree, c.File);
        } catch (const EDockLayoutError &error) {
            message = error.Message();
        } catch (const EXmlConfigError &error) {
            message = error.Message();
        }
        EXPECT_EQ(message, c.Message) << c.Title;
        EXPECT_EQ(DumpTree(*tree.Root()), before) << c.Title;
        EXPECT_EQ(tree.ChangeStamp(), stamp) << c.Title;
    }
    TXmlConfig config;
    EXPECT_EQ(ErrorOf<EXmlConfigError>([&] { config.LoadFromFile(oversized); }),
              "Layout file too large: 8388609 bytes, at most 8388608 are read");
}

// Files near the limits, far beyond real layouts, still load.
TEST(DockLayoutFile, LargeFilesWithinTheLimitsLoad)
{
    using namespace LargeLayoutFiles;
    TDockLayoutTree row;
    ReadTree(row, SitesSideBySide(4000));
    const TNode *site = row.Root()->Nodes(0);
    // 4000 controls with a splitter between each pair give 7999 children; the last is s3999,
    // anchored left to splitter p3999.
    ASSERT_EQ(site->ChildCount(), 7999);
    EXPECT_EQ(site->Nodes(7998)->Name(), QStringLiteral("s3999"));
    EXPECT_EQ(site->Nodes(7998)->Anchors(TDockAnchorSide::Left), QStringLiteral("p3999"));

    TDockLayoutTree tree;
    // A thousand attributes keep the tag under the length limit; the file declares no nodes, so
    // the root stays empty.
    ReadTree(tree, ManyAttributes(1000));
    EXPECT_EQ(tree.Root()->ChildCount(), 0);

    // The eleven-character entity text is replaced by a control name, so the name reaches the node
    // through the entity reference.
    ReadTree(tree, EntityExpansion(11, 1).replace(QByteArray(11, 'x'), "consoleform"));
    ASSERT_EQ(tree.Root()->ChildCount(), 1);
    EXPECT_EQ(tree.Root()->Nodes(0)->Name(), QStringLiteral("consoleform"));
    // Sixteen references, exactly the limit, of a two-character entity give a name of 32 x's;
    // reading again into the same tree replaces the previous node.
    ReadTree(tree, EntityExpansion(2, 16));
    EXPECT_EQ(tree.Root()->Nodes(0)->Name(), QString(32, u'x'));
}

// Checks and freeing take time in proportion to the nodes, also for a
// layout site with very many children.
TEST(DockLayoutTree, AWideTreeIsCheckedAndFreed)
{
    // The tree is held by unique_ptr so the reset at the end frees it within the test's own
    // timing.
    auto tree = std::make_unique<TDockLayoutTree>();
    TNode *site = AddNode(tree->Root(), TType::Layout, QStringLiteral("DockSite1"));
    constexpr int Sites = 50000;
    for (int i = 0; i < Sites; ++i) {
        TTestAnchors anchors;
        // Control s{i} is anchored left to splitter p{i} and right to p{i+1}, with p{i} added just
        // before s{i}; the first control has no left anchor and the last no right one.
        if (i > 0)
            anchors.Left = QStringLiteral("p%1").arg(i);
        if (i + 1 < Sites)
            anchors.Right = QStringLiteral("p%1").arg(i + 1);
        if (i > 0)
            AddNode(site, TType::SplitterVertical, QStringLiteral("p%1").arg(i));
        AddNode(site, TType::Control, QStringLiteral("s%1").arg(i), anchors);
    }
    EXPECT_NO_THROW(tree->Root()->CheckConsistency());
    // extra takes the same pair of splitters as s5, so the check reports the two as overlapping.
    AddNode(site, TType::Control, QStringLiteral("extra"), {.Left = QStringLiteral("p5"), .Right = QStringLiteral("p6")});
    EXPECT_EQ(ErrorOf<EDockLayoutError>([&] { tree->Root()->CheckConsistency(); }),
              "overlapping controls found :s5,extra");
    tree.reset();
}

TEST(DockLayoutFile, ALoadedTreeReplacesTheOldOneWithinTheSameRoot)
{
    TDockLayoutTree tree;
    BuildRichTree(tree);
    TNode *root = tree.Root();
    const std::int64_t stamp = tree.ChangeStamp();
    ReadTree(tree, ReadBytes(FixturePath("two_controls.xml")));
    TDockLayoutTree expected;
    BuildTwoControls(expected);
    // Loading keeps the same root object and fills it with the fixture's nodes, and the change
    // stamp grows.
    EXPECT_EQ(tree.Root(), root);
    EXPECT_EQ(DumpTree(*tree.Root()), DumpTree(*expected.Root()));
    EXPECT_GT(tree.ChangeStamp(), stamp);
    // The loaded nodes report their changes to this tree.
    const std::int64_t loaded = tree.ChangeStamp();
    TNode *site = tree.Root()->Nodes(0);
    EXPECT_EQ(site->Parent(), root);
    site->Nodes(0)->SetName(QStringLiteral("renamed"));
    // Renaming a loaded node raises this tree's stamp by exactly one, so the loaded nodes report
    // to this tree and sit under the kept root.
    EXPECT_EQ(tree.ChangeStamp(), loaded + 1);
}

} // namespace
