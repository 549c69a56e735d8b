// Every action that the main window must offer, with its caption and short
// cut, and the ribbon built from them.
#include "AppFixture.h"

#include "app/ActionTable.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

namespace {

// Name and caption of every action, one a line.
const char *const ExpectedCaptions = R"(
Action_showconsole|Console
Action_ShowScripts|Scripts
Action_ShowHistory|History
Action_ShowVariableList|Variable List
Action_showvariableviewer|Variable Viewer
Action_Showdirectoryfiles|Directory files
Action_ShowPackages|Packages
Action_showpaths|Paths
Action_ShowPlugins|Plugins
Action_ShowOctaveConfig|Octave Configuration
Action_showpreferences|Preferences
Action_SaveLayout|Save Layout
Action_LoadLayout|Load Layout
Action_undockall|Action_undockall
Action_selectLayoutforautoStart|Select ...
Action_Restart|Restart
I_exit|Exit
I_restart|Restart
I_showfile|File
I_showedit|Edit
I_showview|View
I_ShowRun|Run
I_ShowHelp|Help
I_showConsole|Console
I_showScripts|Scripts
I_showDirFiles|Directory Contents
I_showHistory|History
I_showvarlist|Variable List
I_showVariableViewer|Variable Viewer
I_user|User
he_help|Help
he_About|About Kelmora
P_searchoctave|Search Octave
P_addtouserpaths|Add
P_deleteuserpaths|Delete
P_configmemosave|Save
P_SelectEditorFont|Editor font
CD_gotohome|Go to home folder
CD_goup|Go up one level
Action_GetvariableList|Refresh
Action_CreateaBlankVar|New variable
Action_SaveSelectedVar|Save Selected
Action_SaveALLVariables|Save all
Action_quickSAVEvariables|Quick save all
Action_loadvariables|Load variable(s)..
Action_deleteSelectedvar|Delete selected
Action_clearselectedvar|Delete selected variable(s)
Action_deleteallvariables|Delete all
VL_Rename|Rename
VL_showSelectedinVariableViewer|View
VL_sort_name|Name
VL_sort_size|Size
VL_sort_byte|Byte
VL_sort_class|Class
VL_dublicatevar|Dublicate
C_evalselection|Evaluate Selection
C_clearConsole|Clear Console
c_copy|Copy
C_cut|Cut
C_paste|Paste
C_find|Find
C_Interrupt|Interrupt
C_print|Print
C_Format|Format
cf_none|None
cf_free|Free
cf_rational|Rational
cf_short|Short
cf_long|Long
cf_shorte|Short e
cf_longe|Long e
cf_short_E|Short E
cf_Long_E|Long E
cf_Shortg|Short g
cf_Longg|Long g
cf_Short_G|Short G
cf_Long_G|Long G
cf_hex|Hexadecimal
H_evalselection|Evaluate selection
H_deleteselection|Delete Selected
H_copy|Copy
H_print|Print
H_exportTXT|Ascii file (*.txt)
H_exportHTML|HTML
H_find|Find
S_NewFile|New
S_openfile|Open
S_save|Save
S_saveas|Save as
S_saveall|Save all
S_CloseActive|Close
S_closeAll|Close all
S_closeallexceptActive|Close all except active
S_Cut|Cut
S_Copy|Copy
S_paste|Paste
S_Undo|Undo
S_Redo|Redo
S_selectall|All
S_selectline|Line
S_selectparagraf|Paragraph
S_selectedtexttoLowercase|lowercase
S_selectedtexttoUppercase|UPPERCASE
S_Indent|Indent
S_unindent|Unindent
S_comment|Comment
S_uncomment|Uncomment
s_fold|Fold
s_unfold|Unfold
S_find|Search...
S_evalselection|Evaluate selection
S_setfilepath|Set as current directory
S_addpath|Add to paths
S_print|Print
S_printerMargin|Margins
S_exporttoHTML|Export
SE_Run|Run
SE_DBstep|Step
SE_DBContinue|Continue
SE_dbup|Up
SE_dbdown|Down
se_dbquit|Exit
DF_refresh|Refresh
DF_goup|Go Up
DF_NavigateToFolder|Go to folder
DF_Newfolder|New folder
DF_createNewScript|New script
DF_rename|Rename
DF_delete|Delete
df_cut|Cut
df_copy|Copy
df_paste|Paste
DF_import|Import
Df_showcontents|Show Contents
DF_Showfilepropertes|Properties
DF_OSrun|OS Run
DF_zip|Create Zip file
DF_tar|Create Tar file
DF_addtoPaths|Add selected to paths
DF_addSelectedTopaths|Selected folders
DF_addselectedwithSubFolders|Selected folders including subfolders
DF_SearchinFiles|Find in files
SF_loadopen|Load / open
SF_import|Import
SF_OSExecute|OS Run
SF_ShowContents|Show Contents
SF_autocomplete|Auto complete
VV_refresh|Refresh
VV_CutfromTable|Cut
VV_Copyfromtable|Copy
VV_PastetoTable|Paste
VV_deleteRow|Delete row
VV_deleteColumn|Delete selected column
VV_exportCSV|Comma separated values (CSV) file (*.csv)
VV_exportTAB|Tab delimited ascii file (*.txt)
VV_exportTEXT|Ascii File (*.txt)
VV_exportXLS|Excel file (*.xls)
VV_exportOpenOffice|Open Office file (*.ods)
VV_exportXML|XML file (*.xml)
VV_exportMAT|MAT file (*.mat)
VV_print|Print
VV_save_StringGrid|Save
VLF_none|None
VLF_Free|Free
VLF_Rational|Rational
VLF_short|Short
VLF_long|Long
VLF_shorte|Short e
VLF_longe|Long e
VLF_shortE_|Short E
VLF_longE_|Long E
VLF_shortg|Short g
VLF_longg|Long g
VLF_shortG_|Short G
VLF_longG_|Long G
VLF_Hex|Hex
VLF_user|User Defined
)";

// Pairs of action name and key text in Qt's portable form. Lookup is by name, so order does not
// matter, and every action left out must have no shortcut at all. S_NewFile and DF_createNewScript
// both take Ctrl+N; the shortcut-context checks below keep the two apart.
const std::pair<const char *, const char *> ExpectedShortcuts[] = {
    {"Action_showconsole", "Ctrl+F1"}, {"Action_ShowScripts", "Ctrl+F2"}, {"Action_ShowHistory", "Ctrl+F3"},
    {"Action_ShowVariableList", "Ctrl+F4"}, {"Action_Showdirectoryfiles", "Ctrl+F5"},
    {"Action_showvariableviewer", "Ctrl+F6"}, {"Action_undockall", "Ctrl+1"}, {"S_NewFile", "Ctrl+N"},
    {"DF_createNewScript", "Ctrl+N"}, {"S_openfile", "Ctrl+O"}, {"S_Undo", "Ctrl+Z"}, {"S_print", "Ctrl+P"},
    {"SE_Run", "F5"}, {"DF_Newfolder", "Ctrl+Shift+N"}, {"DF_SearchinFiles", "Ctrl+Shift+F"},
};

using ActionListTest = AppTest;

// Each non-empty line of ExpectedCaptions is split at its first bar: the name comes before it and
// the caption is everything after. The raw string's leading newline yields an empty piece, which
// SkipEmptyParts drops.
TEST_F(ActionListTest, EveryActionHasItsCaptionAndIcon)
{
    TMainIDE window;
    int count = 0;
    for (const QString &line : QString::fromUtf8(ExpectedCaptions).split(u'\n', Qt::SkipEmptyParts)) {
        const QString name = line.section(u'|', 0, 0);
        const QString caption = line.section(u'|', 1);
        // ASSERT rather than EXPECT, because the next lines dereference the action and a missing
        // name would otherwise crash the test.
        QAction *action = window.Action(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        EXPECT_EQ(action->text(), caption) << name.toStdString();
        // Menu headers such as I_showfile count as actions here too, so they also need an icon.
        EXPECT_FALSE(action->icon().isNull()) << name.toStdString();
        ++count;
    }
    // Every listed name was found. So when the names are distinct, a list longer than the line
    // count can only mean an action that has no line.
    EXPECT_EQ(window.ActionList1().size(), count) << "an action the main window should not have";
}

// Walks the window's actions rather than the table. An action missing from ExpectedShortcuts is
// compared against an empty QKeySequence, so a stray shortcut fails just as a wrong one does.
TEST_F(ActionListTest, ShortcutsAsGivenAndOnlyThose)
{
    TMainIDE window;
    for (QAction *action : window.ActionList1()) {
        const auto expected = std::find_if(std::begin(ExpectedShortcuts), std::end(ExpectedShortcuts),
                                           [&](const auto &entry) { return action->objectName() == entry.first; });
        // std::find_if returns the end iterator when no entry matches, and that case selects the
        // empty sequence. Otherwise the key text, for example "Ctrl+Shift+N", is parsed into a
        // sequence.
        const QKeySequence keys = expected == std::end(ExpectedShortcuts)
                                      ? QKeySequence()
                                      : QKeySequence(QString::fromLatin1(expected->second));
        EXPECT_EQ(action->shortcut(), keys) << action->objectName().toStdString();
    }
    // The panels are windows of their own: the keys work from each of them.
    EXPECT_EQ(window.Action("SE_Run")->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(window.Action("Action_showconsole")->shortcutContext(), Qt::ApplicationShortcut);
    // Ctrl+N of the folder browser must not make the script editor's ambiguous.
    EXPECT_NE(window.Action("DF_createNewScript")->shortcutContext(), Qt::ApplicationShortcut);
}

// The window is never shown, so isVisibleTo(&window) checks whether the tab bar would be visible
// inside the window, not whether it is on screen.
TEST_F(ActionListTest, RibbonPagesShowTheirActions)
{
    TMainIDE window;
    ASSERT_EQ(window.PageControl1->count(), 12);
    EXPECT_FALSE(window.PageControl1->tabBar()->isVisibleTo(&window));
    // Gathers the object names of the actions on the sheet's first QToolBar, in toolbar order, so
    // the comparisons below also check the button order. A page name matching no sheet gives an
    // empty list.
    const auto buttonsOf = [&](const char *page) {
        QStringList names;
        for (int i = 0; i < window.PageControl1->count(); ++i) {
            QWidget *sheet = window.PageControl1->widget(i);
            if (sheet->objectName() != QLatin1String(page))
                continue;
            // findChild searches all descendants and takes the first toolbar it meets.
            for (QAction *action : sheet->findChild<QToolBar *>()->actions())
                names << action->objectName();
        }
        return names;
    };
    EXPECT_EQ(buttonsOf("Tab_help"), (QStringList{"he_help", "he_About", "Action_ShowOctaveConfig"}));
    EXPECT_EQ(buttonsOf("Tab_run"), (QStringList{"se_dbquit", "SE_dbup", "SE_dbdown", "SE_Run", "SE_DBstep",
                                                 "SE_DBContinue", "C_Interrupt"}));
    EXPECT_TRUE(buttonsOf("Tab_user").isEmpty());
    // For the two largest pages only the number of buttons is checked, not their names.
    EXPECT_EQ(buttonsOf("Tab_scripts").size(), 22);
    EXPECT_EQ(buttonsOf("Tab_directoryfiles").size(), 15);
    // The viewer's column button has a shorter caption than its action.
    EXPECT_EQ(window.Action("VV_deleteColumn")->iconText(), QStringLiteral("Delete column"));
    EXPECT_EQ(window.Action("S_find")->iconText(), QStringLiteral("Search..."));
}

} // namespace
