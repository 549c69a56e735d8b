// The script panel's pop-up menus, tool bar and drop-downs, built from the
// main window's actions: which items the editor pop-up shows and enables,
// and the function list with its jump to a line.
#include "editor/TOctavefile.h"
#include "editor/Tscriptsform.h"

#include "core/TSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace {

// Each test gets a new panel whose actions are made on demand by name and kept in Actions, so a
// test can fetch the very QAction the panel placed on its tool bar.
class ScriptPopupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Panel = std::make_unique<Tscriptsform>(Config);
        Panel->UseActions([this](const QString &name) {
            // operator[] inserts an empty pointer for a name not seen before and the action is
            // created only then, so asking twice for one name yields the same object.
            auto &action = Actions[name];
            if (!action)
                action = std::make_unique<QAction>(name);
            return action.get();
        });
    }

    // Looks the action up by object name among the script pop-up's children.
    QAction *Item(const char *name) const { return Panel->ScriptPopup()->findChild<QAction *>(name); }

    QTemporaryDir Folder;
    TSettings Config;
    ScriptedDialogs Dialogs;
    std::map<QString, std::unique_ptr<QAction>> Actions;
    // Declared last, the panel is destroyed first, while the actions it was handed still exist.
    std::unique_ptr<Tscriptsform> Panel;
};

TEST_F(ScriptPopupsTest, EditorPopupFollowsTheSelectionAndTheFile)
{
    // Each check below reads the state this call sets from the current tab, so the call comes
    // before every group of checks.
    Panel->ScriptPopupPopup();
    EXPECT_FALSE(Item("evalexecute")->isVisible());
    EXPECT_FALSE(Item("MenuItem_setcurrentpath")->isEnabled());

    TOctavefile *script = Panel->AddScriptTab();
    script->Editor->setText("x = 1;");
    Panel->ScriptPopupPopup();
    EXPECT_FALSE(Item("evalexecute")->isVisible());
    EXPECT_FALSE(Item("MenuItem_addtopath")->isEnabled()) << "a new script has no folder";

    // With a file from Folder loaded and all its text selected, evaluate shows and both path items
    // are enabled.
    Panel->LoadScriptFile(script, WriteFile(Folder, "demo.m", "x = 1;\n"));
    script->Editor->selectAll();
    Panel->ScriptPopupPopup();
    EXPECT_TRUE(Item("evalexecute")->isVisible());
    EXPECT_TRUE(Item("MenuItem_setcurrentpath")->isEnabled());
    EXPECT_TRUE(Item("MenuItem_addtopath")->isEnabled());
}

TEST_F(ScriptPopupsTest, ToolBarHoldsTheActionsAndTheDropDowns)
{
    QToolBar *bar = Panel->ToolBar1();
    // The plain actions sit on the bar as the same QAction objects the factory made.
    for (const char *name : {"S_NewFile", "S_save", "SE_Run", "SE_DBstep", "se_dbquit", "S_Indent", "SE_dbup"})
        EXPECT_TRUE(bar->actions().contains(Actions.at(name).get())) << name;
    // The open action appears as a tool button whose drop-down is the recent-files pop-up.
    const auto *open = qobject_cast<QToolButton *>(bar->widgetForAction(Actions.at("S_openfile").get()));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->menu(), Panel->PopupPreviousFiles());
    // A bar too narrow for its buttons offers only its actions in its
    // overflow menu: the drop-downs must be among them, each with its menu.
    const std::pair<const char *, QMenu *> dropDowns[] = {{"ToolBtn_fcn", Panel->FunctionPopup()},
                                                          {"ToolBtn_folding", Panel->findChild<QMenu *>("Popupfolding")},
                                                          {"Toolbtn_debugStack", Panel->findChild<QMenu *>("DebugPopup")}};
    const QList<QAction *> items = bar->actions();
    for (const auto &[name, menu] : dropDowns) {
        const auto *button = bar->findChild<QToolButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_NE(menu, nullptr) << name;
        // The bar action whose widget is the button is the one the overflow menu lists for it.
        const auto item = std::find_if(items.cbegin(), items.cend(),
                                       [&](QAction *action) { return bar->widgetForAction(action) == button; });
        ASSERT_NE(item, items.cend()) << name;
        EXPECT_EQ((*item)->menu(), menu) << name;
    }
    // Takes object names paired with their enabled state: here one drop-down is turned off and one
    // on.
    Panel->ApplyControlStates({{"Toolbtn_debugStack", false}, {"ToolBtn_fcn", true}});
    EXPECT_FALSE(bar->findChild<QToolButton *>("Toolbtn_debugStack")->isEnabled());
    EXPECT_TRUE(bar->findChild<QToolButton *>("ToolBtn_fcn")->isEnabled());
    EXPECT_EQ(Panel->PopupNotebook()->actions().size(), 3);
}

TEST_F(ScriptPopupsTest, FunctionListJumpsToTheLineAndFoldingAlternates)
{
    TOctavefile *script = Panel->AddScriptTab();
    script->Editor->setText("x = 1;\nfunction y = foo(a)\n  if a\n    y = 1;\n  end\nend\n");
    Panel->FillFunctionList(script);
    ASSERT_EQ(Panel->FunctionPopup()->actions().size(), 1);
    // An entry reads the 1-based line, " : ", the name and a trailing blank; the first line holds
    // no function and gives no entry.
    EXPECT_EQ(Panel->FunctionPopup()->actions()[0]->text(), "2 : foo ");
    Panel->FunctionItemClick("2 : foo ");
    int line = -1;
    int index = -1;
    script->Editor->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);

    // The button starts showing fold, and each click flips what it shows.
    EXPECT_TRUE(Panel->FoldingShowsFold());
    Panel->ToolBtn_foldingClick();
    EXPECT_FALSE(Panel->FoldingShowsFold()) << "the first click unfolds";
    Panel->ToolBtn_foldingClick();
    EXPECT_TRUE(Panel->FoldingShowsFold());
    EXPECT_FALSE(script->Editor->SendScintilla(QsciScintilla::SCI_GETFOLDEXPANDED, 1)) << "folded";
}

} // namespace
