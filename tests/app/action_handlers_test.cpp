// Every action of the main window reaches its operation: each row puts the
// program into the state the action needs, triggers the action as its button
// would (nothing happens while it is disabled), and names one thing that
// shows the operation ran: a command sent to the interpreter, a question or
// file dialog asked, a window shown, or a change of the panels' state.
// Besides, no action is left without a handler.
#include "AppFixture.h"

#include "app/ActionTable.h"
#include "app/DockForms.h"
#include "app/PanelFocus.h"
#include "app/PanelWiring.h"
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "console/TConsoleEditor.h"
#include "console/Tconsoleform.h"
#include "core/TkelmoraSession.h"
#include "core/WorkspaceState.h"
#include "docking/TmyExtendedNotebook.h"
#include "editor/TOctavefile.h"
#include "editor/Tscriptfindtextform.h"
#include "editor/Tscriptsform.h"
#include "files/TFileListModel.h"
#include "files/Tdirectoryviewerform.h"
#include "files/Thistoryform.h"
#include "support/RecordingInput.h"
#include "support/TestFiles.h"
#include "workspace/ListViewSort.h"
#include "workspace/TVariableListModel.h"
#include "workspace/Tvariablelistform.h"
#include "workspace/Tvariableviewerform.h"
#include "workspace/ViewerRequests.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <Qsci/qsciscintilla.h>

#include <optional>

namespace {

// The state a row's action needs.
enum class TNeeds {
    Nothing,
    // The script states have the script's editor holding the focus: the
    // user is in the script, where the edit actions go.
    Script,       // an unsaved script with an edit to undo, its first line selected
    Undone,       // the same script after the undo
    ScriptFile,   // a script saved in a folder, the start of its first line selected
    Folded,       // the same script with its blocks folded
    Scripts,      // three scripts, the second one active
    Debugging,    // a saved script stopped in the debugger, two frames deep
    Console,      // typed input after the prompt, selected
    History,      // three commands, the second selected
    Variables,    // three variables, "b" selected
    Viewer,       // a viewer tab of a 2 by 2 matrix, its first row selected
    Files,        // a folder of a file and a subfolder, the file selected
    Folder,       // the same folder, the subfolder selected
    FilesCopied,  // the folder, and a file of another folder copied
    OtherPage,    // the ribbon shows another page than the one it starts with
};

struct THandlerCase {
    const char *Action;
    TNeeds Needs;
    // The start of one observation; empty: the action does nothing at all.
    const char *Observed;
};

const THandlerCase Cases[] = {
    // Panels, windows, layouts and the program
    {"Action_showconsole", TNeeds::Nothing, "shown consoleform"},
    {"Action_ShowScripts", TNeeds::Nothing, "shown scriptsform"},
    {"Action_ShowHistory", TNeeds::Nothing, "shown historyform"},
    {"Action_ShowVariableList", TNeeds::Nothing, "shown variablelistform"},
    {"Action_showvariableviewer", TNeeds::Nothing, "shown variableviewerform"},
    {"Action_Showdirectoryfiles", TNeeds::Nothing, "shown directoryviewerform"},
    {"Action_ShowPackages", TNeeds::Nothing, "shown inspackages"},
    {"Action_ShowPackages", TNeeds::Nothing, "send Kelmora_PckList"},
    {"Action_showpaths", TNeeds::Nothing, "send Kelmora_PathList"},
    {"Action_ShowOctaveConfig", TNeeds::Nothing, "send Kelmora_ocnf"},
    {"Action_SaveLayout", TNeeds::Nothing, "save Save layout as ..."},
    {"Action_LoadLayout", TNeeds::Nothing, "open Open layout file ..."},
    {"Action_undockall", TNeeds::Nothing, "shown variableviewerform"},
    {"Action_selectLayoutforautoStart", TNeeds::Nothing, ""},
    {"Action_Restart", TNeeds::Nothing, "message Error: Error : Kelmora can't find kelmoramultilang"},
    {"I_exit", TNeeds::Nothing, "message Question: Do you want to exit?"},
    {"I_restart", TNeeds::Nothing, "message Question: Would you like to restart?"},
    {"I_showfile", TNeeds::Nothing, "page Tab_file"},
    {"I_showedit", TNeeds::Nothing, "page Tab_edit"},
    {"I_showview", TNeeds::OtherPage, "page Tab_view"},
    {"I_ShowRun", TNeeds::Nothing, "page Tab_run"},
    {"I_ShowHelp", TNeeds::Nothing, "page Tab_help"},
    {"I_showConsole", TNeeds::Nothing, "page Tab_console"},
    {"I_showScripts", TNeeds::Nothing, "page Tab_scripts"},
    {"I_showDirFiles", TNeeds::Nothing, "page Tab_directoryfiles"},
    {"I_showHistory", TNeeds::Nothing, "page Tab_history"},
    {"I_showvarlist", TNeeds::Nothing, "page Tab_variableList"},
    {"I_showVariableViewer", TNeeds::Nothing, "page Tab_variableviewer"},
    {"I_user", TNeeds::Nothing, "page Tab_user"},
    {"he_help", TNeeds::Nothing, "url Kelmora Documentation.html"},
    {"he_About", TNeeds::Nothing, "modal Aboutform"},
    {"CD_gotohome", TNeeds::Nothing, "send cd('"},
    {"CD_goup", TNeeds::Files, "send cd('"},
    // Workspace variables
    {"Action_GetvariableList", TNeeds::Nothing, "send Kelmora_GetVars(whos,Kelmora_userbreakpoints,dbstack);"},
    {"Action_CreateaBlankVar", TNeeds::Nothing, "input Create a new variable"},
    {"Action_SaveSelectedVar", TNeeds::Variables, "save Save variable(s)"},
    {"Action_SaveALLVariables", TNeeds::Variables, "save Save variable(s)"},
    {"Action_quickSAVEvariables", TNeeds::Variables, "send Kelmora_SaveVars('-mat7-binary','"},
    {"Action_loadvariables", TNeeds::Nothing, "open Load variable(s)"},
    {"Action_deleteSelectedvar", TNeeds::Variables, "check Question: Are you sure you want to delete following variable(s)?\r\nb"},
    {"Action_clearselectedvar", TNeeds::Variables, "check Question: Are you sure you want to delete following variable(s)?\r\nb"},
    {"Action_deleteallvariables", TNeeds::Variables, "send clear all;"},
    {"VL_Rename", TNeeds::Variables, "input Rename"},
    {"VL_showSelectedinVariableViewer", TNeeds::Variables, "send Kelmora_DataView(b,"},
    {"VL_sort_name", TNeeds::Variables, "variables a b c"},
    {"VL_sort_size", TNeeds::Variables, "variables a c b"},
    {"VL_sort_byte", TNeeds::Variables, "variables b c a"},
    {"VL_sort_class", TNeeds::Variables, "variables c a b"},
    {"VL_dublicatevar", TNeeds::Variables, ""},
    // Console
    {"C_evalselection", TNeeds::Console, "send typed"},
    {"C_clearConsole", TNeeds::Console, "send clc;"},
    {"c_copy", TNeeds::Console, "clipboard typed"},
    {"C_cut", TNeeds::Console, "console >> "},
    {"C_cut", TNeeds::Console, "clipboard typed"},
    {"C_paste", TNeeds::Console, "console >> from the clipboard"},
    {"C_find", TNeeds::Console, "modal scriptfindtextform"},
    {"C_print", TNeeds::Console, "print CommandWindow"},
    {"C_Format", TNeeds::Console, ""},
    {"cf_none", TNeeds::Nothing, "send format none"},
    {"cf_free", TNeeds::Nothing, "send format free"},
    {"cf_rational", TNeeds::Nothing, "send format rat"},
    {"cf_short", TNeeds::Nothing, "send format short"},
    {"cf_long", TNeeds::Nothing, "send format long"},
    {"cf_shorte", TNeeds::Nothing, "send format shorte"},
    {"cf_longe", TNeeds::Nothing, "send format longe"},
    {"cf_short_E", TNeeds::Nothing, "send format shortE"},
    {"cf_Long_E", TNeeds::Nothing, "send format longE"},
    {"cf_Shortg", TNeeds::Nothing, "send format shortg"},
    {"cf_Longg", TNeeds::Nothing, "send format longg"},
    {"cf_Short_G", TNeeds::Nothing, "send format shortG"},
    {"cf_Long_G", TNeeds::Nothing, "send format longG"},
    {"cf_hex", TNeeds::Nothing, "send format hex"},
    // History
    {"H_evalselection", TNeeds::History, "send b=2"},
    {"H_deleteselection", TNeeds::History, "history a=1 c=3"},
    {"H_copy", TNeeds::History, "clipboard b=2"},
    {"H_print", TNeeds::History, "print HistoryWindow"},
    {"H_exportTXT", TNeeds::History, "save "},
    {"H_exportHTML", TNeeds::History, "save "},
    {"H_find", TNeeds::History, "modal scriptfindtextform"},
    // Scripts
    {"S_NewFile", TNeeds::Nothing, "scripts 1"},
    {"S_openfile", TNeeds::Nothing, "open "},
    {"S_save", TNeeds::Script, "save "},
    {"S_saveas", TNeeds::ScriptFile, "save "},
    {"S_saveall", TNeeds::Script, "save "},
    {"S_CloseActive", TNeeds::ScriptFile, "scripts 0"},
    {"S_closeAll", TNeeds::Scripts, "scripts 0"},
    {"S_closeallexceptActive", TNeeds::Scripts, "scripts 1"},
    {"S_Cut", TNeeds::Script, "script \nb = 2;"},
    {"S_Copy", TNeeds::Script, "clipboard a = 1;"},
    {"S_paste", TNeeds::Script, "script from the clipboard\nb = 2;"},
    {"S_Undo", TNeeds::Script, "script a = 1;\n"},
    {"S_Redo", TNeeds::Undone, "script a = 1;\nb = 2;"},
    {"S_selectall", TNeeds::Script, "selection a = 1;\nb = 2;"},
    {"S_selectline", TNeeds::ScriptFile, "selection   %X = 1;"},
    {"S_selectparagraf", TNeeds::ScriptFile, "selection   %X = 1;\ny = 2;"},
    {"S_selectedtexttoLowercase", TNeeds::ScriptFile, "script   %x = 1;"},
    {"S_selectedtexttoUppercase", TNeeds::Script, "script A = 1;"},
    {"S_Indent", TNeeds::Script, "script  a = 1;"},
    {"S_unindent", TNeeds::ScriptFile, "script  %X = 1;"},
    {"S_comment", TNeeds::Script, "script %a = 1;"},
    {"S_uncomment", TNeeds::ScriptFile, "script    X = 1;"},
    {"s_fold", TNeeds::ScriptFile, "hidden lines 1"},
    {"s_unfold", TNeeds::Folded, "hidden lines 0"},
    {"S_find", TNeeds::Script, "modal scriptfindtextform"},
    {"S_evalselection", TNeeds::Script, "send a = 1;"},
    {"S_setfilepath", TNeeds::ScriptFile, "send cd('"},
    {"S_addpath", TNeeds::ScriptFile, "send addpath('"},
    {"S_exporttoHTML", TNeeds::Script, ""},
    // Run and debug
    {"SE_Run", TNeeds::ScriptFile, "send Kelmora_enter 'Kelmora_which(''demo'',"},
    {"SE_DBstep", TNeeds::Debugging, "send Kelmora_enter 'dbstep;';"},
    {"SE_DBContinue", TNeeds::Debugging, "send Kelmora_enter 'dbcont;';"},
    {"SE_dbup", TNeeds::Debugging, "send Kelmora_enter ';' 'p::builtin'; builtin dbup;"},
    {"SE_dbdown", TNeeds::Debugging, "send Kelmora_enter ';' 'p::builtin'; builtin dbdown;"},
    {"se_dbquit", TNeeds::Debugging, "send Kelmora_enter 'dbquit;';"},
    // Folder browser
    {"DF_refresh", TNeeds::Files, "files data.txt late.txt sub"},
    {"DF_goup", TNeeds::Files, "send cd('"},
    {"DF_NavigateToFolder", TNeeds::Files, "dir "},
    {"DF_Newfolder", TNeeds::Files, "input "},
    {"DF_createNewScript", TNeeds::Files, "input "},
    {"DF_rename", TNeeds::Files, "input "},
    {"DF_delete", TNeeds::Files, "check "},
    {"df_cut", TNeeds::Files, "clipboard x"},
    {"df_copy", TNeeds::Files, "clipboard c"},
    {"df_paste", TNeeds::FilesCopied, "files data.txt extra.txt"},
    {"DF_import", TNeeds::Files, "shown importForm"},
    {"DF_OSrun", TNeeds::Files, "url data.txt"},
    {"DF_zip", TNeeds::Files, "files data.txt data.zip"},
    {"DF_tar", TNeeds::Files, "files data.tar data.txt"},
    {"DF_addtoPaths", TNeeds::Folder, "send Kelmora_ipup('"},
    {"DF_addSelectedTopaths", TNeeds::Folder, "send addpath(['"},
    {"DF_addselectedwithSubFolders", TNeeds::Folder, "message Question: 1 folders will be added to search paths."},
    {"SF_autocomplete", TNeeds::Nothing, ""},
    // Variable viewer
    {"VV_refresh", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VV_CutfromTable", TNeeds::Viewer, "clipboard 1\t2"},
    {"VV_Copyfromtable", TNeeds::Viewer, "clipboard 1\t2"},
    {"VV_PastetoTable", TNeeds::Viewer, "send ___kelmora_tmpvar_"},
    {"VV_deleteRow", TNeeds::Viewer, "send m(1:1,:)=[];"},
    {"VV_deleteColumn", TNeeds::Viewer, "send m(1:1,:)=[];"},
    {"VV_print", TNeeds::Viewer, "print m"},
    {"VV_save_StringGrid", TNeeds::Viewer, "menu PopupSAVE"},
    {"VV_exportCSV", TNeeds::Viewer, "message Warning: Presicion will be lost"},
    {"VV_exportTAB", TNeeds::Viewer, "message Warning: Presicion will be lost"},
    {"VV_exportTEXT", TNeeds::Viewer, "message Warning: Presicion will be lost"},
    {"VV_exportXLS", TNeeds::Viewer, "message Warning: Presicion will be lost"},
    {"VV_exportOpenOffice", TNeeds::Viewer, "message Warning: Presicion will be lost"},
    {"VV_exportXML", TNeeds::Viewer, "message Warning: Presicion will be lost"},
    {"VV_exportMAT", TNeeds::Viewer, "save"},
    {"VLF_none", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_Free", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_Rational", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_short", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_long", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_shorte", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_longe", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_shortE_", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_longE_", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_shortg", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_longg", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_shortG_", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_longG_", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_Hex", TNeeds::Viewer, "send Kelmora_DataView(m,"},
    {"VLF_user", TNeeds::Viewer, "input "},
};

// Records the addresses the program asks the system to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList Opened;
public slots:
    void Open(const QUrl &url) { Opened << url.fileName(); }
};

class ActionHandlers : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Settings.HistoryFile = Folder("settings") + QStringLiteral("history.hst");
        Settings.StartupDirectory = Folder("temp");
        Session->SetUrlOpener([this](const QUrl &url) {
            urls.Open(url);
            return true;
        });
        WirePanels();
        StartUp();
        input = std::make_unique<RecordingInput>(RecordingInput::Keep::Trimmed);
        scriptfindtextform->ShowModal = [this](Tscriptfindtextform &form) {
            Observed << QStringLiteral("modal ") + form.objectName();
            return static_cast<int>(QDialog::Rejected);
        };
        ViewerRequests().Clear();
        CommandRunning = 0;
        RefreshAtPrompt = false;
        DebugMode = 0;
    }

    void TearDown() override
    {
        input.reset();
        WorkspaceDebugStack.clear();
        WorkspaceVariables.clear();
        CurrentDirectory.clear();
        ViewerRequests().Clear();
        CommandRunning = 0;
        RefreshAtPrompt = false;
        DebugMode = 0;
        AppTest::TearDown();
    }

    QString Work(const QString &name = {}) const { return Folder("temp") + QStringLiteral("work/") + name; }

    void Prepare(TNeeds needs)
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("from the clipboard"));
        QDir().mkpath(Session->HelpFolder());
        WriteFile(Session->HelpFolder(), QStringLiteral("Kelmora Documentation.html"), "<html></html>");
        switch (needs) {
        case TNeeds::Nothing: break;
        case TNeeds::Script:
        case TNeeds::Undone: {
            QsciScintilla *editor = scriptsform->AddScriptTab()->Editor;
            editor->setText(QStringLiteral("a = 1;\n"));
            editor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
            editor->insertAt(QStringLiteral("b = 2;"), 1, 0);
            if (needs == TNeeds::Undone)
                editor->undo();
            editor->setSelection(0, 0, 0, 6);
            Focus(editor);
            break;
        }
        case TNeeds::ScriptFile:
        case TNeeds::Folded:
        case TNeeds::Debugging:
            QDir().mkpath(Work());
            scriptsform->OpenScript(
                WriteFile(Work(), QStringLiteral("demo.m"), "  %X = 1;\ny = 2;\n\nif true\n  z = 3;\nend\n"));
            scriptsform->ActiveScript()->Editor->setSelection(0, 0, 0, 4);
            Focus(scriptsform->ActiveScript()->Editor);
            if (needs == TNeeds::Folded)
                scriptsform->FoldAll(true);
            if (needs != TNeeds::Debugging)
                break;
            DebugMode = 1;
            WorkspaceDebugStack = {{Work(QStringLiteral("demo.m")), QStringLiteral("demo"), 2},
                                   {Work(QStringLiteral("demo.m")), QStringLiteral("demo"), 1}};
            break;
        case TNeeds::Scripts:
            for (int i = 0; i < 3; ++i)
                scriptsform->AddScriptTab();
            scriptsform->Notebook()->setCurrentIndex(1);
            break;
        case TNeeds::Console: {
            TConsoleEditor *console = consoleform->Console();
            console->AppendText(QStringLiteral("ans = 1\n>> typed"));
            InputStart = console->TextLength() - 5;
            const int line = console->LineCount() - 1;
            console->setSelection(line, 3, line, 8);
            break;
        }
        case TNeeds::History:
            for (const char *command : {"a=1", "b=2", "c=3"})
                historyform->AddToHistory(QString::fromLatin1(command));
            historyform->Editor()->setSelection(1, 0, 1, 3);
            break;
        case TNeeds::Variables:
            WorkspaceVariables = {{QStringLiteral("b"), QStringLiteral("double"), QStringLiteral("3x3"), 0, 0, 8},
                                  {QStringLiteral("a"), QStringLiteral("char"), QStringLiteral("1x3"), 0, 0, 300},
                                  {QStringLiteral("c"), QStringLiteral("cell"), QStringLiteral("2x2"), 0, 0, 32}};
            variablelistform->WorkspaceChanged();
            variablelistform->SelectNames({QStringLiteral("b")});
            variablelistform->RememberVariableSelection();
            // The next sort is the first of a run: ascending.
            ListSortAscending = false;
            break;
        case TNeeds::Viewer: {
            variableviewerform->OpenVariableInViewer(QStringLiteral("m"), QStringLiteral("double"), false);
            QDir().mkpath(Work());
            // The reply file carries the number the request ended with.
            const QString request = input->Writes.value(0);
            const QString id = request.section(u',', -1).chopped(2);
            variableviewerform->OnDataView(WriteFile(Work(), QStringLiteral("Kelmora_DataView%1.reply").arg(id),
                                                     "2 2 4\n1 1 1\n1 2 2\n2 1 3\n2 2 4\n"));
            const Tvarviewdata *tab = variableviewerform->ActiveTab();
            ASSERT_NE(tab, nullptr) << request.toStdString();
            variableviewerform->SetSelection(*tab, {1, 1, 2, 1});
            // The viewer pastes numbers only.
            QGuiApplication::clipboard()->setText(QStringLiteral("5\t6"));
            break;
        }
        case TNeeds::Files:
        case TNeeds::Folder:
        case TNeeds::FilesCopied:
            QDir().mkpath(Work(QStringLiteral("sub")));
            WriteFile(Work(), QStringLiteral("data.txt"), "1 2\n");
            CurrentDirectory = Work();
            directoryviewerform->FillFileList(Work());
            directoryviewerform->SelectNames({needs == TNeeds::Folder ? QStringLiteral("sub")
                                                                      : QStringLiteral("data.txt")});
            if (needs == TNeeds::FilesCopied) {
                QDir().mkpath(Folder("temp") + QStringLiteral("other"));
                const QString extra =
                    WriteFile(Folder("temp") + QStringLiteral("other"), QStringLiteral("extra.txt"), "5\n");
                auto *mime = new QMimeData;
                mime->setData(QStringLiteral("Application/kelmora"), ("c" + extra + "\r\n").toUtf8());
                QGuiApplication::clipboard()->setMimeData(mime);
            } else {
                WriteFile(Work(), QStringLiteral("late.txt"), "3 4\n");
            }
            break;
        case TNeeds::OtherPage: MainIDE->SelectPage(QStringLiteral("Tab_file")); break;
        }
        input->Writes.clear();
        dialogs.Log.clear();
    }

    // The panels the Edit page's buttons are tried in, each prepared; the
    // script last, so that it is the panel the user was in last.
    struct TEditPanels {
        QsciScintilla *Script;
        TConsoleEditor *Console;
        QTableView *Grid;
    };

    TEditPanels PrepareEditPanels()
    {
        Prepare(TNeeds::Viewer);
        Prepare(TNeeds::History);
        Prepare(TNeeds::Variables);
        Prepare(TNeeds::Files);
        Prepare(TNeeds::Script);
        return {scriptsform->ActiveScript()->Editor, consoleform->Console(), variableviewerform->ActiveTab()->Grid};
    }

    // Gives the widget the keyboard focus, its panel shown, as a click would.
    static void Focus(QWidget *widget)
    {
        for (const QString &name : TFormRegistry::PanelNames()) {
            QWidget *panel = Forms().Find(name);
            if (panel && panel->isAncestorOf(widget))
                ShowDockForm(name);
        }
        widget->window()->activateWindow();
        widget->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }));
    }

    // Clicks the action's button on the ribbon's page, which takes the focus
    // into the main window, as a click there does.
    static void ClickRibbon(const QString &page, const char *action)
    {
        QWidget *button = RibbonButton(page, action);
        ASSERT_NE(button, nullptr) << action;
        ASSERT_TRUE(button->isEnabled()) << action << " is enabled by the state of the panel in use";
        MainIDE->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([] { return MainIDE->window()->isActiveWindow(); }));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A button its state disables takes no click: its handler is run as a
    // state a moment old would let it run, and must change nothing either.
    static void RunDisabled(const QString &page, const char *action)
    {
        QWidget *button = RibbonButton(page, action);
        ASSERT_NE(button, nullptr) << action;
        ASSERT_FALSE(button->isEnabled()) << action << " is enabled where it does nothing";
        QAction *own = MainIDE->Action(QString::fromLatin1(action));
        own->setEnabled(true);
        own->trigger();
        MainIDE->Timer1Timer();
    }

    // The action's button on the ribbon's page, enabled by the state now.
    static QWidget *RibbonButton(const QString &page, const char *action)
    {
        MainIDE->SelectPage(page);
        MainIDE->Timer1Timer();
        auto *ribbon = MainIDE->PageControl1->findChild<QToolBar *>(page + QStringLiteral("_ToolBar"));
        return ribbon ? ribbon->widgetForAction(MainIDE->Action(QString::fromLatin1(action))) : nullptr;
    }

    // What can be seen of the program's state, one "what value" line each.
    QStringList State() const
    {
        QStringList state;
        for (const QString &name : TFormRegistry::CreationOrder()) {
            const QWidget *form = Forms().Find(name);
            if (form && form->isVisible())
                state << QStringLiteral("shown ") + name;
        }
        state << QStringLiteral("page ") + MainIDE->ActivePage();
        state << QStringLiteral("clipboard ") + QGuiApplication::clipboard()->text();
        if (const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
            mime && mime->hasFormat(QStringLiteral("Application/kelmora")))
            state << QStringLiteral("clipboard ") + QString::fromUtf8(mime->data(QStringLiteral("Application/kelmora")));
        state << QStringLiteral("scripts %1").arg(scriptsform->ScriptArray().size());
        if (const TOctavefile *script = scriptsform->ActiveScript()) {
            state << QStringLiteral("script ") + script->Editor->text();
            state << QStringLiteral("selection ") + script->Editor->selectedText();
            int hidden = 0;
            for (int line = 0; line < script->Editor->lines(); ++line)
                hidden += script->Editor->SendScintilla(QsciScintilla::SCI_GETLINEVISIBLE, line) ? 0 : 1;
            state << QStringLiteral("hidden lines %1").arg(hidden);
        }
        state << QStringLiteral("console ") + consoleform->Console()->LastLine();
        state << QStringLiteral("history ") + historyform->Editor()->text().split(u'\n', Qt::SkipEmptyParts).join(u' ');
        QStringList variables;
        for (int row = 0; row < variablelistform->Model()->rowCount(); ++row)
            variables << variablelistform->Model()->index(row, 0).data().toString();
        state << QStringLiteral("variables ") + variables.join(u' ');
        QStringList files;
        for (int row = 0; row < directoryviewerform->Model()->rowCount(); ++row)
            files << directoryviewerform->Model()->index(row, 0).data().toString();
        state << QStringLiteral("files ") + files.join(u' ');
        for (const QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<const QMenu *>(widget) && widget->isVisible())
                state << QStringLiteral("menu ") + widget->objectName();
        }
        return state;
    }

    // Triggers the action and gives everything it did: the commands sent,
    // the dialogs asked, the modal windows shown and the lines of the state
    // that changed.
    QStringList Trigger(const QString &name)
    {
        const QStringList before = State();
        // A modal window shown by exec() is closed from its own event loop.
        QObject closer;
        const std::function<void()> closeModal = [this, &closer, &closeModal] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                Observed << QStringLiteral("modal ")
                                + (modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                                 : modal->objectName());
                modal->close();
            } else {
                QTimer::singleShot(0, &closer, closeModal);
            }
        };
        QTimer::singleShot(0, &closer, closeModal);
        MainIDE->Action(name)->trigger();

        QStringList observed = Observed;
        for (const QString &write : std::as_const(input->Writes))
            observed << QStringLiteral("send ") + write;
        for (const ScriptedDialogs::Asked &asked : dialogs.Log)
            observed << asked.Kind + u' ' + asked.Caption + (asked.Text.isEmpty() ? QString() : ": " + asked.Text);
        for (const QString &url : std::as_const(urls.Opened))
            observed << QStringLiteral("url ") + url;
        for (const QString &line : State()) {
            if (!before.contains(line))
                observed << line;
        }
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu *>(widget))
                widget->hide();
        }
        return observed;
    }

    std::unique_ptr<RecordingInput> input;
    UrlRecorder urls;
    QStringList Observed;
};

class ActionHandlersTest : public ActionHandlers, public ::testing::WithParamInterface<THandlerCase> {};

TEST_P(ActionHandlersTest, ReachesItsOperation)
{
    const THandlerCase &c = GetParam();
    const QString name = QString::fromLatin1(c.Action);
    Prepare(c.Needs);
    MainIDE->Timer1Timer();
    ASSERT_TRUE(MainIDE->Action(name)->isEnabled()) << c.Action << " is disabled in the state it needs";
    const QStringList observed = Trigger(name);
    const QString expected = QString::fromUtf8(c.Observed);
    if (expected.isEmpty()) {
        EXPECT_TRUE(observed.isEmpty()) << c.Action << " did: " << observed.join(" | ").toStdString();
        return;
    }
    EXPECT_TRUE(std::any_of(observed.begin(), observed.end(), [&](const QString &line) { return line.startsWith(expected); }))
        << c.Action << ": expected " << c.Observed << ", observed: " << observed.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryAction, ActionHandlersTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<THandlerCase> &param) {
                             return std::string(param.param.Action) + '_' + std::to_string(param.index);
                         });

TEST_F(ActionHandlers, PasteGoesToTheConsoleWhileItHasTheFocus)
{
    Prepare(TNeeds::Script);
    const QString script = scriptsform->ActiveScript()->Editor->text();
    Prepare(TNeeds::Console);
    ShowDockForm(QStringLiteral("consoleform"));
    TConsoleEditor *console = consoleform->Console();
    console->window()->activateWindow();
    console->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([console] { return console->hasFocus(); }));
    MainIDE->Timer1Timer();
    const QStringList observed = Trigger(QStringLiteral("S_paste"));
    EXPECT_TRUE(observed.contains(QStringLiteral("console >> from the clipboard"))) << observed.join(" | ").toStdString();
    EXPECT_EQ(scriptsform->ActiveScript()->Editor->text(), script);
}

// The ribbon's Paste button is clicked in the main window, which takes the
// focus from the panel: the paste goes where the focus was before.
TEST_F(ActionHandlers, RibbonPasteGoesToThePanelThatHadTheFocusLast)
{
    Prepare(TNeeds::Script);
    Prepare(TNeeds::Console);
    ShowDockForm(QStringLiteral("consoleform"));
    ShowDockForm(QStringLiteral("scriptsform"));
    TConsoleEditor *console = consoleform->Console();
    QsciScintilla *script = scriptsform->ActiveScript()->Editor;
    const struct {
        const char *Panel;
        QsciScintilla *Focused;
        const char *Console;  // the console's last line after the paste
        const char *Script;   // the script's text after the paste
    } cases[] = {
        {"script", script, ">> typed", "from the clipboard\nb = 2;"},
        {"console", console, ">> from the clipboard", "from the clipboard\nb = 2;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Panel);
        Focus(c.Focused);
        ClickRibbon(QStringLiteral("Tab_scripts"), "S_paste");
        ASSERT_FALSE(c.Focused->hasFocus()) << "the click took the focus into the main window";
        EXPECT_EQ(console->LastLine(), QLatin1String(c.Console));
        EXPECT_EQ(script->text(), QLatin1String(c.Script));
    }
}

// The user clicks a cell of the viewer, or a line of the history, and then
// Edit > Paste on the ribbon: neither panel takes text, so nothing changes;
// the script that an earlier tab left active is not touched.
TEST_F(ActionHandlers, RibbonPasteChangesNothingWhileThePanelInUseTakesNoText)
{
    Prepare(TNeeds::Script);
    QsciScintilla *script = scriptsform->ActiveScript()->Editor;
    script->setModified(false);
    const QString text = script->text();
    Prepare(TNeeds::Viewer);
    Prepare(TNeeds::History);
    QTableView *grid = variableviewerform->ActiveTab()->Grid;
    const struct {
        const char *Panel;
        QWidget *Clicked;
        QPoint At;
    } cases[] = {
        {"viewer cell", grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center()},
        {"history line", historyform->Editor()->viewport(), QPoint(40, 5)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Panel);
        Focus(c.Clicked);
        QTest::mouseClick(c.Clicked, Qt::LeftButton, {}, c.At);
        QGuiApplication::clipboard()->setText(QStringLiteral("9"));
        input->Writes.clear();
        RunDisabled(QStringLiteral("Tab_edit"), "S_paste");
        EXPECT_EQ(script->text(), text);
        EXPECT_FALSE(script->isModified());
        EXPECT_TRUE(input->Writes.isEmpty()) << input->Writes.join(" | ").toStdString();
    }
}

// The script panel's own Paste button takes no focus: a click on it after
// typing in the console still pastes into the script, the panel clicked.
TEST_F(ActionHandlers, TheScriptPanelsOwnPasteButtonPastesIntoItsScript)
{
    Prepare(TNeeds::Script);
    Prepare(TNeeds::Console);
    QsciScintilla *script = scriptsform->ActiveScript()->Editor;
    Focus(consoleform->Console());
    MainIDE->Timer1Timer();
    QToolButton *own = nullptr;
    for (QToolButton *button : scriptsform->findChildren<QToolButton *>()) {
        if (button->defaultAction() == MainIDE->Action(QStringLiteral("S_paste")))
            own = button;
    }
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(own->isEnabled());
    QTest::mouseClick(own, Qt::LeftButton);
    EXPECT_EQ(script->text(), QStringLiteral("from the clipboard\nb = 2;"));
    EXPECT_EQ(consoleform->Console()->LastLine(), QStringLiteral(">> typed"));
}

// Each button of the ribbon's Edit page that changes text or the clipboard
// acts on the panel the user was in last: in the script it edits the script,
// in the console Copy and Paste are the console's own, and in any other panel
// nothing changes, above all not the script an earlier tab left active.
TEST_F(ActionHandlers, RibbonEditActionsGoToThePanelTheUserWasInLast)
{
    const TEditPanels prepared = PrepareEditPanels();
    QsciScintilla *script = prepared.Script;
    TConsoleEditor *console = prepared.Console;
    QTableView *grid = prepared.Grid;
    // Where the user was last: the widget given the focus, the point clicked
    // (none: a click would drop the selection the action works on), and the
    // text a copy there puts on the clipboard.
    const struct {
        const char *Name;
        QWidget *Panel;
        QWidget *Widget;
        std::optional<QPoint> Click;
        const char *Selected;
    } panels[] = {
        {"script", scriptsform, script, std::nullopt, "  %a = 1;"},
        {"console", consoleform, console, std::nullopt, "typed"},
        {"history", historyform, historyform->Editor(), std::nullopt, ""},
        {"viewer", variableviewerform, grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center(), ""},
        {"variables", variablelistform, variablelistform->varlist->viewport(), QPoint(5, 5), ""},
        {"files", directoryviewerform, directoryviewerform->filelist->viewport(), QPoint(5, 5), ""},
    };
    // What the action changes while the user is in the script and in the
    // console; in the other panels it changes nothing.
    const struct {
        const char *Action;
        const char *InScript;
        const char *InConsole;
    } actions[] = {
        {"S_Cut", "clipboard script", ""},
        {"S_Copy", "clipboard", "clipboard"},
        {"S_paste", "script", "console"},
        {"S_Undo", "script", ""},
        {"S_Redo", "script", ""},
        {"S_Indent", "script", ""},
        {"S_unindent", "script", ""},
        {"S_comment", "script", ""},
        {"S_uncomment", "script", ""},
    };
    const auto seen = [&] {
        return QStringList{QStringLiteral("clipboard ") + QGuiApplication::clipboard()->text(),
                           QStringLiteral("script ") + script->text(),
                           QStringLiteral("modified %1").arg(script->isModified()),
                           QStringLiteral("console ") + console->LastLine()};
    };
    for (const auto &action : actions) {
        for (const auto &panel : panels) {
            SCOPED_TRACE(std::string(action.Action) + " in the " + panel.Name);
            // A script with an edit to undo and one to redo, its first line
            // selected; typed console input, selected.
            script->setText(QStringLiteral("  %a = 1;\n"));
            script->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
            script->insertAt(QStringLiteral("b = 2;"), 1, 0);
            script->SendScintilla(QsciScintilla::SCI_BEGINUNDOACTION);
            script->insertAt(QStringLiteral("c = 3;\n"), 1, 0);
            script->SendScintilla(QsciScintilla::SCI_ENDUNDOACTION);
            script->undo();
            script->setSelection(0, 0, 0, 9);
            script->setModified(false);
            Prepare(TNeeds::Console);
            QGuiApplication::clipboard()->setText(QStringLiteral("9"));
            Focus(panel.Widget);
            if (panel.Click)
                QTest::mouseClick(panel.Widget, Qt::LeftButton, {}, *panel.Click);
            ASSERT_EQ(LastFocusedPanel(), panel.Panel);
            const QStringList before = seen();
            const char *expected = panel.Panel == scriptsform    ? action.InScript
                                   : panel.Panel == consoleform ? action.InConsole
                                                                : "";
            // A button is enabled exactly where it changes something.
            if (*expected)
                ClickRibbon(QStringLiteral("Tab_edit"), action.Action);
            else
                RunDisabled(QStringLiteral("Tab_edit"), action.Action);
            ASSERT_EQ(LastFocusedPanel(), panel.Panel) << "the ribbon click kept the panel";
            QStringList changed;
            for (const QString &line : seen()) {
                if (!before.contains(line))
                    changed << line.section(u' ', 0, 0);
            }
            // A script edit marks it modified; that follows from "script".
            changed.removeAll(QStringLiteral("modified"));
            EXPECT_EQ(changed.join(u' ').toStdString(), expected);
            if (changed.contains(QStringLiteral("clipboard"))) {
                EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), panel.Selected);
            }
            if (panel.Panel != scriptsform) {
                EXPECT_FALSE(script->isModified());
            }
            EXPECT_TRUE(input->Writes.isEmpty()) << input->Writes.join(" | ").toStdString();
        }
    }
}

// The Edit page's buttons are enabled by what the panel the user was in last
// can do with them, whatever the active script holds: a script left with a
// selection enables nothing while the user is in another panel, and with no
// script open the buttons follow the console all the same.
TEST_F(ActionHandlers, EditPageButtonsAreEnabledByThePanelTheUserWasInLast)
{
    const TEditPanels prepared = PrepareEditPanels();
    QsciScintilla *script = prepared.Script;
    TConsoleEditor *console = prepared.Console;
    QTableView *grid = prepared.Grid;
    const auto scriptSelected = [script] { script->setSelection(0, 0, 0, 5); };
    const auto consoleSelected = [this, scriptSelected] {
        scriptSelected();
        Prepare(TNeeds::Console);
    };
    const struct {
        const char *Name;
        std::function<void()> Arrange;
        QWidget *Panel;
        QWidget *Focused;  // none: a click alone puts the user in the panel
        QWidget *Clicked;
        QPoint At;
        QStringList Enabled;
    } cases[] = {
        {"script: a selection, an edit to undo", scriptSelected, scriptsform, script, nullptr, {},
         {"S_Cut", "S_Copy", "S_paste", "S_Undo", "S_Indent", "S_unindent", "S_find", "S_comment", "S_uncomment"}},
        {"script: nothing selected, an edit to redo",
         [script] {
             script->undo();
             script->setCursorPosition(0, 0);
         },
         scriptsform, script, nullptr, {}, {"S_paste", "S_Redo", "S_find"}},
        {"console: a selection", consoleSelected, consoleform, console, nullptr, {}, {"S_Copy", "S_paste", "S_find"}},
        {"console: nothing selected",
         [&] {
             consoleSelected();
             console->selectAll(false);
         },
         consoleform, console, nullptr, {}, {"S_paste", "S_find"}},
        {"history: a line selected", scriptSelected, historyform, historyform->Editor(), nullptr, {}, {"S_find"}},
        {"viewer: a cell", scriptSelected, variableviewerform, grid->viewport(), grid->viewport(),
         grid->visualRect(grid->model()->index(0, 0)).center(), {}},
        {"variable list", scriptSelected, variablelistform, variablelistform->varlist->viewport(),
         variablelistform->varlist->viewport(), QPoint(5, 5), {}},
        {"folder browser", scriptSelected, directoryviewerform, directoryviewerform->filelist->viewport(),
         directoryviewerform->filelist->viewport(), QPoint(5, 5), {}},
        {"console, no script open: a selection",
         [&] {
             script->setModified(false);
             ASSERT_TRUE(scriptsform->CloseScript(scriptsform->ActiveScript(), false));
             ASSERT_EQ(scriptsform->ActiveScript(), nullptr);
             Prepare(TNeeds::Console);
         },
         consoleform, console, nullptr, {}, {"S_Copy", "S_paste", "S_find"}},
        {"scripts, none open", [] {}, scriptsform, nullptr, scriptsform->Notebook(),
         scriptsform->Notebook()->rect().center(), {}},
    };
    QStringList editPage;
    for (const TRibbonPage &page : RibbonPages()) {
        if (page.Name == QLatin1String("Tab_edit"))
            editPage = page.Actions;
    }
    ASSERT_FALSE(editPage.isEmpty());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Arrange();
        if (c.Focused)
            Focus(c.Focused);
        if (c.Clicked)
            QTest::mouseClick(c.Clicked, Qt::LeftButton, {}, c.At);
        ASSERT_EQ(LastFocusedPanel(), c.Panel);
        QStringList enabled;
        for (const QString &action : std::as_const(editPage)) {
            QWidget *button = RibbonButton(QStringLiteral("Tab_edit"), action.toLatin1().constData());
            ASSERT_NE(button, nullptr) << action.toStdString();
            if (button->isEnabled())
                enabled << action;
        }
        EXPECT_EQ(enabled.join(u' ').toStdString(), c.Enabled.join(u' ').toStdString());
    }
}

// The Edit page's buttons follow the user into another panel at once, not
// at the next tick of the one-second timer, which is stopped here.
TEST_F(ActionHandlers, EditPageButtonsFollowAChangeOfPanelAtOnce)
{
    const TEditPanels prepared = PrepareEditPanels();
    prepared.Script->setSelection(0, 0, 0, 5);
    Focus(prepared.Script);
    MainIDE->Timer1Timer();
    QAction *cut = MainIDE->Action(QStringLiteral("S_Cut"));
    ASSERT_TRUE(cut->isEnabled());
    MainIDE->Timer1->stop();
    Focus(prepared.Console);
    EXPECT_TRUE(QTest::qWaitFor([cut] { return !cut->isEnabled(); }));
    Focus(prepared.Script);
    EXPECT_TRUE(QTest::qWaitFor([cut] { return cut->isEnabled(); }));
}

// Until the user has been in a panel, the Edit page's buttons act on the
// console, where the user types: Copy copies its selection there.
TEST_F(ActionHandlers, BeforeTheUserWasInAnyPanelTheEditButtonsActOnTheConsole)
{
    Prepare(TNeeds::Console);
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    MainIDE->Timer1Timer();
    QAction *copy = MainIDE->Action(QStringLiteral("S_Copy"));
    ASSERT_TRUE(copy->isEnabled());
    copy->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("typed"));
}

TEST_F(ActionHandlers, SaveAllGoesOnAfterARefusedSave)
{
    for (const char *text : {"first = 1;", "second = 2;", "third = 3;"})
        scriptsform->AddScriptTab()->Editor->setText(QString::fromLatin1(text));
    QDir().mkpath(Work());
    dialogs.Inputs = {Work(QStringLiteral("first.m")), std::nullopt, Work(QStringLiteral("third.m"))};
    MainIDE->Timer1Timer();
    const QStringList observed = Trigger(QStringLiteral("S_saveall"));
    EXPECT_EQ(observed.filter(QRegularExpression(QStringLiteral("^save "))).size(), 3) << observed.join(" | ").toStdString();
    EXPECT_EQ(ReadText(Work(QStringLiteral("first.m"))), QStringLiteral("first = 1;"));
    EXPECT_EQ(ReadText(Work(QStringLiteral("third.m"))), QStringLiteral("third = 3;"));
    EXPECT_TRUE(scriptsform->ScriptArray()[1]->Editor->isModified());
}

TEST_F(ActionHandlers, DeleteAllClearsTheWorkspaceWithoutAQuestion)
{
    Prepare(TNeeds::Variables);
    MainIDE->Timer1Timer();
    EXPECT_EQ(Trigger(QStringLiteral("Action_deleteallvariables")), QStringList({"send clear all;"}));
    EXPECT_TRUE(RefreshAtPrompt);
}

TEST_F(ActionHandlers, ListButtonsFollowTheWorkspaceNotTheSelection)
{
    // The delete and save buttons carry "delete all", "save all" and "quick
    // save" in their drop-downs: those stay at hand while no row is selected.
    Prepare(TNeeds::Variables);
    variablelistform->varlist->clearSelection();
    MainIDE->Timer1Timer();
    ASSERT_FALSE(MainIDE->Action(QStringLiteral("Action_SaveSelectedVar"))->isEnabled());
    QToolButton *const buttons[] = {variablelistform->ToolButton3, variablelistform->ToolButton4};
    for (QToolButton *button : buttons) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    }
    QStringList menu;
    for (const QAction *action : variablelistform->ToolButton4->menu()->actions())
        menu << action->objectName();
    EXPECT_TRUE(menu.contains(QStringLiteral("Action_quickSAVEvariables"))) << menu.join(u' ').toStdString();

    // A click runs the button's action as before.
    variablelistform->SelectNames({QStringLiteral("b")});
    variablelistform->RememberVariableSelection();
    MainIDE->Timer1Timer();
    QSignalSpy deleted(MainIDE->Action(QStringLiteral("Action_clearselectedvar")), &QAction::triggered);
    variablelistform->ToolButton3->click();
    EXPECT_EQ(deleted.count(), 1);

    WorkspaceVariables.clear();
    variablelistform->WorkspaceChanged();
    MainIDE->Timer1Timer();
    for (QToolButton *button : buttons)
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
}

// Actions that others are still building; every other action must have a
// handler, or be one of those whose effect is nothing.
const QStringList StillBeingBuilt{
};

class ActionHandlerListTest : public AppTest {};

TEST(ActionHandlerTable, WalksEveryActionOfTheMainWindow)
{
    // Besides those still being built: the preferences and their actions
    // (preferences_wiring_test.cpp), printing, the interrupt, which needs a
    // running interpreter (actions_octave_test.cpp), the plug-ins window
    // (plugins_wiring_test.cpp) and the file dialogs' actions, which act in
    // their modal dialogs (file_dialogs_wiring_test.cpp).
    const QStringList elsewhere{"Action_showpreferences", "P_addtouserpaths",   "P_deleteuserpaths",
                                "P_configmemosave",       "P_searchoctave",     "P_SelectEditorFont",
                                "S_print",                "S_printerMargin",    "C_Interrupt",
                                "Action_ShowPlugins",     "SF_loadopen",        "SF_import",
                                "SF_OSExecute",           "SF_ShowContents",    "DF_SearchinFiles",
                                "Df_showcontents",        "DF_Showfilepropertes"};
    QStringList walked;
    for (const THandlerCase &c : Cases)
        walked << QString::fromLatin1(c.Action);
    QStringList left;
    for (const TActionDef &def : ActionTable()) {
        const QString name = QString::fromLatin1(def.Name);
        if (!walked.contains(name) && !StillBeingBuilt.contains(name) && !elsewhere.contains(name))
            left << name;
    }
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

TEST_F(ActionHandlerListTest, NoActionIsLeftWithoutAnOperation)
{
    WirePanels();
    StartUp();
    QStringList missing;
    for (const QAction *action : MainIDE->ActionList1()) {
        const QString name = action->objectName();
        if (!MainIDE->HasHandler(name) && !IsInertAction(name) && !StillBeingBuilt.contains(name))
            missing << name;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
    for (const char *inert : {"Action_selectLayoutforautoStart", "VL_dublicatevar", "SF_autocomplete"})
        EXPECT_TRUE(MainIDE->Action(QString::fromLatin1(inert))->isEnabled()) << inert;
}

TEST_F(ActionHandlerListTest, RibbonDropDownsCarryTheirPanelsMenus)
{
    WirePanels();
    StartUp();
    const auto button = [](const char *page, const char *action) {
        const auto *toolbar = MainIDE->PageControl1->findChild<QToolBar *>(QString::fromLatin1(page) + "_ToolBar");
        return toolbar ? qobject_cast<QToolButton *>(toolbar->widgetForAction(MainIDE->Action(action))) : nullptr;
    };
    const struct {
        const char *Page;
        const char *Action;
        QMenu *Menu;
    } cases[] = {
        {"Tab_scripts", "S_openfile", scriptsform->PopupPreviousFiles()},
        {"Tab_console", "C_Format", consoleform->findChild<QMenu *>("PopupMenu_consoleformat")},
        {"Tab_variableviewer", "VV_save_StringGrid", variableviewerform->PopupSAVE},
        {"Tab_file", "S_openfile", nullptr},
    };
    for (const auto &c : cases) {
        const QToolButton *ribbonButton = button(c.Page, c.Action);
        ASSERT_NE(ribbonButton, nullptr) << c.Page << ' ' << c.Action;
        EXPECT_EQ(ribbonButton->menu(), c.Menu) << c.Page << ' ' << c.Action;
    }
    QStringList exports;
    for (const QAction *action : variableviewerform->PopupSAVE->actions())
        exports << action->objectName();
    EXPECT_EQ(exports, QStringList({"VV_exportCSV", "VV_exportTAB", "VV_exportTEXT", "VV_exportXLS",
                                    "VV_exportOpenOffice", "VV_exportXML", "VV_exportMAT"}));
}

} // namespace

#include "action_handlers_test.moc"
