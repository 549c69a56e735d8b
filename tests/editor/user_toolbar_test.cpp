// The user tool bar: macro expansion of its commands, its ini section, and
// the bar with its buttons, pop-up and button dialog.
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/TIniFile.h"
#include "core/kelmorastrings.h"
#include "editor/TUserMacros.h"
#include "editor/Tmytoolbar.h"
#include "editor/Tmytoolbutton.h"
#include "editor/Tusertoolbarform.h"
#include "editor/UserToolbarFile.h"
#include "support/RecordingInput.h"
#include "support/ScriptedDialogs.h"

#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// Each command is expanded against the map and compared with the expected text; no case is
// refused, since every value here is plain. Macro names match whatever their case ($ACTIVESCRIPT,
// $ActiveScriptFull), and $activescriptfull is taken whole rather than as $activescript followed
// by "full".
TEST(UserMacros, Expansion)
{
    // Values keyed by the lower-case macro name; $files maps to an empty string, so "ls $files."
    // loses only the macro and keeps the dot.
    const std::map<QString, QString> values{
        {"$selectedvar", "a,b"},          {"$variables", "a,b,c"},     {"$activescript", "demo"},
        {"$activescriptfull", "/w/demo.m"}, {"$selectedconsoletext", "$variables"},
        {"$files", ""},
    };
    // Any macro not in the map gets an empty QString, yet "cost $5 $unknown" comes back unchanged:
    // dollar words that are not known macros are left alone instead of being replaced by this
    // empty lookup.
    const auto value = [&](const QString &macro) {
        const auto found = values.find(macro);
        return found == values.end() ? QString() : found->second;
    };
    struct Case {
        QString Command;
        QString Expanded;
    };
    const Case cases[] = {
        {"disp(size($selectedvar))", "disp(size(a,b))"},
        {"disp('$ACTIVESCRIPT')", "disp('demo')"},
        {"run $activescriptfull", "run /w/demo.m"},
        {"x=$ActiveScriptFull;y=$activescript", "x=/w/demo.m;y=demo"},
        {"f($selectedvar,$selectedvar)", "f(a,b,a,b)"},
        // text put in by one macro is not read again
        {"echo $selectedconsoletext", "echo $variables"},
        {"ls $files.", "ls ."},
        {"cost $5 $unknown", "cost $5 $unknown"},
    };
    // The command is streamed with each failed expectation so the failing case can be identified.
    for (const Case &c : cases) {
        const TMacroExpansion result = ExpandMacros(c.Command, value);
        EXPECT_TRUE(result.Refused.isEmpty()) << c.Command.toStdString();
        EXPECT_EQ(result.Command, c.Expanded) << c.Command.toStdString();
    }
}

// Names chosen by whoever made the files or variables: bare they must be
// plain, inside a single-quoted string they are quoted there.
TEST(UserMacros, HostileNamesAreRefusedBareAndQuotedInsideStrings)
{
    // A file name followed by a comma and a call; no case lets it through bare, only inside a
    // single-quoted string.
    const QString hostile = "x.m,system(char([101 99 104 111]))";
    struct Case {
        QString Command;
        QString Macro;
        QString Value;
        QString Expanded;  // empty: refused as not plain
    };
    // Bare values pass only as plain comma-separated names, paths or indexed fields; a semicolon,
    // space, pipe or call is refused, and so is the single word if for $variables. Inside single
    // quotes the value is kept as it is, with each quote doubled ('it''s.m').
    const Case cases[] = {
        {"which $selecteddirfiles", "$selecteddirfiles", hostile, ""},
        {"which $selecteddirfiles", "$selecteddirfiles", "a.m,b_2.txt,+pkg", "which a.m,b_2.txt,+pkg"},
        {"which('$selecteddirfiles')", "$selecteddirfiles", hostile,
         "which('x.m,system(char([101 99 104 111]))')"},
        {"which('$selecteddirfiles')", "$selecteddirfiles", "it's.m", "which('it''s.m')"},
        {"disp($files)", "$files", "a.m;b.m", ""},
        {"disp($files)", "$files", "my file.m", ""},
        {"disp($files)", "$files", "", "disp()"},
        {"disp(size($selectedvar))", "$selectedvar", "a,b", "disp(size(a,b))"},
        {"disp(size($selectedvar))", "$selectedvar", "a,b(1)", ""},
        {"clear $variables", "$variables", "if", ""},
        {"plot($viewedvariable)", "$viewedvariable", "s.a{1,2}", "plot(s.a{1,2})"},
        {"plot($viewedvariable)", "$viewedvariable", "s.a{1,2};system(1)", ""},
        {"run $activescriptfull", "$activescriptfull", "/w/dé.m", "run /w/dé.m"},
        {"run $activescriptfull", "$activescriptfull", "/w/a b/x.m", ""},
        {"edit $activescript", "$activescript", "x.m|rm", ""},
        // double quotes take backslash escapes: they do not count as quoting
        {"disp(\"$files\")", "$files", hostile, ""},
        // after a doubled quote the string goes on; after a transpose it ends
        {"disp('a'' $files')", "$files", hostile, "disp('a'' x.m,system(char([101 99 104 111]))')"},
        {"x = a'; disp($files)", "$files", hostile, ""},
        {"x = a'; disp('$files')", "$files", hostile, "x = a'; disp('x.m,system(char([101 99 104 111]))')"},
        {"disp('x') % '$files'", "$files", hostile, ""},
        // a quote after a blank and a name: a string in a matrix or after a
        // command word, a transpose elsewhere; the scan stays strict
        {"which '$selecteddirfiles'", "$selecteddirfiles", hostile, ""},
        {"which '$selecteddirfiles'", "$selecteddirfiles", "ok.m", "which 'ok.m'"},
        {"x = [a '$files']", "$files", hostile, ""},
        {"x = [a ''; '$files']", "$files", hostile, ""},
        // selected text is code the user chose, but a quote in it could close
        // a string around it
        {"$selectedscripttext", "$selectedscripttext", "disp(1)", "disp(1)"},
        {"$selectedscripttext", "$selectedscripttext", "disp('x')", ""},
        {"eval('$selectedscripttext')", "$selectedscripttext", "disp('x')", "eval('disp(''x'')')"},
    };
    // The lookup answers only the macro the case is about; every other macro gets an empty value.
    for (const Case &c : cases) {
        const TMacroExpansion result =
            ExpandMacros(c.Command, [&](const QString &macro) { return macro == c.Macro ? c.Value : QString(); });
        const std::string label = (c.Command + " <- " + c.Value).toStdString();
        // An empty expected text means a refusal: Refused names the macro, Reason is
        // rsMacroValueNotPlain filled with macro and value, and Command stays empty so nothing can
        // be sent.
        if (c.Expanded.isEmpty()) {
            EXPECT_EQ(result.Refused, c.Macro) << label;
            EXPECT_EQ(result.Reason, rsMacroValueNotPlain.arg(c.Macro, c.Value)) << label;
            EXPECT_TRUE(result.Command.isEmpty()) << label;
        } else {
            EXPECT_TRUE(result.Refused.isEmpty()) << label;
            EXPECT_EQ(result.Command, c.Expanded) << label;
        }
    }
}

// A newline, a tab or the character 0x7F refuses the command even inside single quotes, and the
// message is rsUnsafeMacroValue, which names only the macro and not its value.
TEST(UserMacros, ControlCharactersRefuseTheCommandEvenQuoted)
{
    for (const QString &bad : {QString("a\nb"), QString("tab\there"), QString(QChar(0x7F))}) {
        const TMacroExpansion result = ExpandMacros("disp('$activescript')", [&](const QString &) { return bad; });
        EXPECT_EQ(result.Refused, "$activescript") << bad.toStdString();
        EXPECT_EQ(result.Reason, rsUnsafeMacroValue.arg("$activescript"));
        EXPECT_TRUE(result.Command.isEmpty());
    }
    // Macros the command does not hold are never asked for.
    int asked = 0;
    // The counter shows how many lookups happen; "disp(1)" holds no macro, so it must stay at
    // zero.
    ExpandMacros("disp(1)", [&](const QString &) {
        ++asked;
        return QString();
    });
    EXPECT_EQ(asked, 0);
}

// Writing replaces the whole section: the stale key disappears while the Other section survives.
// Keys are count, then caption, image and function for each button, numbered from 1. A button with
// an empty caption and command and image 0 still round-trips, and a missing section or a missing
// file both read back as an empty list.
TEST(UserToolbarFile, SectionRoundTrip)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("local.ini");
    // Seeds the file with a foreign section and a stale key, which the section write is expected
    // to drop.
    TIniFile before(file);
    before.WriteString("Other", "Key", "kept");
    before.WriteString("usertoolbar", "stale", "gone");
    ASSERT_TRUE(before.UpdateFile());

    const QList<TUserButtonDef> buttons{{"Size", 3, "disp(size($selectedvar))"}, {"Clear", -1, "clc"},
                                        {"", 0, ""}};
    // Reopened from the file, so the write starts from the seeded keys rather than from an empty
    // store.
    TIniFile ini(file);
    WriteToolbarSection(ini, "usertoolbar", buttons);
    ASSERT_TRUE(ini.UpdateFile());
    // A fresh TIniFile reads what actually reached the disk, not what ini holds in memory.
    const TIniFile after(file);
    EXPECT_EQ(after.ReadSection("usertoolbar"),
              QStringList({"count", "caption1", "image1", "function1", "caption2", "image2", "function2",
                           "caption3", "image3", "function3"}));
    EXPECT_EQ(after.ReadString("Other", "Key", ""), "kept");
    EXPECT_EQ(ReadToolbarSection(after, "usertoolbar"), buttons);
    EXPECT_TRUE(ReadToolbarSection(after, "missing").isEmpty());
    EXPECT_TRUE(ReadToolbarSection(TIniFile(dir.filePath("none.ini")), "usertoolbar").isEmpty());
}

// A count builds only the buttons the section holds, and no more than the
// bound; what is left out is reported.
TEST(UserToolbarFile, ButtonsAreTheKeysPresentUpToTheBound)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("local.ini");
    // Builds the lines "captionN=bN" for N from from to to, so the first caption read tells which
    // button number came first.
    const auto buttons = [](int from, int to) {
        QByteArray keys;
        for (int i = from; i <= to; ++i)
            keys += "caption" + QByteArray::number(i) + "=b" + QByteArray::number(i) + "\n";
        return keys;
    };
    // Each case is the section body after the header, the number of buttons expected, the first
    // caption, and whether a cut must be reported. A count of 2000000000 with only captions 1 and
    // 3 present (3 from function3 alone) gives 2 buttons, with nothing reported. A count of 2 with
    // five captions gives 2. More than MaxUserButtons gives exactly MaxUserButtons and reports the
    // rest. A count of 0 gives none.
    const struct {
        QByteArray section;
        qsizetype read;
        const char *first;
        bool reported;
    } cases[] = {
        {"count=2000000000\ncaption1=a\nfunction3=c\n", 2, "a", false},
        {"count=2\n" + buttons(1, 5), 2, "b1", false},
        {"count=100000\n" + buttons(1, MaxUserButtons + 100), MaxUserButtons, "b1", true},
        {"count=0\n" + buttons(1, 3), 0, "", false},
    };
    // The file is rewritten whole for each case, so no keys carry over from the one before.
    for (const auto &c : cases) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("[usertoolbar]\n" + c.section);
        out.close();
        QStringList cut;
        // cut collects what ReadToolbarSection left out; only the case past the bound expects it
        // to be non-empty.
        const QList<TUserButtonDef> read = ReadToolbarSection(TIniFile(file), "usertoolbar", &cut);
        EXPECT_EQ(read.size(), c.read) << c.section.left(40).toStdString();
        EXPECT_EQ(read.isEmpty() ? QString() : read.first().Caption, c.first);
        EXPECT_EQ(cut.isEmpty(), !c.reported) << cut.join(u'\n').toStdString();
    }
}

// The fixture installs its own dialog as the global usertoolbarform. Its ShowModal runs fill, when
// set, on the form and returns Accepted or Rejected according to accept, so tests script the
// dialog without showing it. TearDown clears the global and every macro source, so one test's
// lookups never reach the next.
class UserToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        usertoolbarform = &dialog;
        dialog.ShowModal = [this](Tusertoolbarform &form) {
            if (fill)
                fill(form);
            return accept ? QDialog::Accepted : QDialog::Rejected;
        };
        // Cleared so that each test reads only the refresh request its own click made.
        RefreshAtPrompt = false;
    }
    void TearDown() override
    {
        usertoolbarform = nullptr;
        for (const QString &macro : UserMacros())
            SetMacroSource(macro, nullptr);
        RefreshAtPrompt = false;
    }

    // Message boxes land in dialogs.Log and text sent to the console lands in octave.Writes; the
    // tests assert on both.
    ScriptedDialogs dialogs;
    RecordingInput octave;
    Tusertoolbarform dialog;
    Tmytoolbar bar;
    std::function<void(Tusertoolbarform &)> fill;
    bool accept = true;
};

// The tooltip shows the command unexpanded. A click writes the expanded command with a newline and
// sets RefreshAtPrompt. When the value is not plain, nothing more is written, no refresh is asked
// for, and a single dialog shows the refusal reason.
TEST_F(UserToolbarTest, ClickSendsTheExpandedCommandWithARefresh)
{
    SetMacroSource("$selectedvar", [] { return QStringLiteral("m"); });
    Tmytoolbutton *button = AddToolbarButton(&bar, "Size", "disp(size($selectedvar))", 2);
    EXPECT_EQ(button->toolTip(), "disp(size($selectedvar))");
    button->click();
    EXPECT_EQ(octave.Writes, QStringList({"disp(size(m))\n"}));
    EXPECT_TRUE(RefreshAtPrompt);

    RefreshAtPrompt = false;
    SetMacroSource("$selectedvar", [] { return QStringLiteral("m');system('rm x"); });
    button->click();
    EXPECT_EQ(octave.Writes.size(), 1);
    EXPECT_FALSE(RefreshAtPrompt);
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Text, rsMacroValueNotPlain.arg("$selectedvar", "m');system('rm x"));
}

// With no clicked button, only Add is enabled. Add runs the scripted dialog and builds a button
// from its fields. A right mouse press picks that button, which enables Edit and Remove. An
// accepted edit updates command, tooltip and image, a rejected one changes nothing, and Remove
// deletes the button and clears the pick.
TEST_F(UserToolbarTest, PopupAddEditRemove)
{
    bar.SetClickedButton(nullptr);
    bar.ToolbarPopupPopup();
    EXPECT_TRUE(bar.AddItem->isEnabled());
    EXPECT_FALSE(bar.EditItem->isEnabled());
    EXPECT_FALSE(bar.RemoveItem->isEnabled());

    fill = [](Tusertoolbarform &form) {
        form.Edit1->setText("Hello");
        form.Edit2->setText("disp('hello')");
        form.SelectImage(4);
    };
    bar.AddItem->trigger();
    ASSERT_EQ(bar.Buttons().size(), 1);
    Tmytoolbutton *button = bar.Buttons().first();
    EXPECT_EQ(button->text(), "Hello");
    EXPECT_EQ(button->Command(), "disp('hello')");
    EXPECT_EQ(button->ImageIndex(), 4);

    // A mouse-down on the button makes it the one the pop-up acts on.
    bar.resize(600, 74);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QTest::mousePress(button, Qt::RightButton);
    EXPECT_EQ(bar.ClickedButton(), button);
    bar.ToolbarPopupPopup();
    EXPECT_FALSE(bar.AddItem->isEnabled());
    EXPECT_TRUE(bar.EditItem->isEnabled());
    EXPECT_TRUE(bar.RemoveItem->isEnabled());

    fill = [](Tusertoolbarform &form) {
        EXPECT_EQ(form.Edit1->text(), "Hello");
        EXPECT_EQ(form.SelectedImage(), 4);
        form.Edit2->setText("disp(2)");
        form.SelectImage(-1);
    };
    bar.EditItem->trigger();
    EXPECT_EQ(button->Command(), "disp(2)");
    EXPECT_EQ(button->toolTip(), "disp(2)");
    EXPECT_EQ(button->ImageIndex(), -1);
    // From here the dialog is rejected, so the caption typed in fill must not reach the button.
    accept = false;
    fill = [](Tusertoolbarform &form) { form.Edit1->setText("Changed"); };
    bar.EditItem->trigger();
    EXPECT_EQ(button->text(), "Hello");

    bar.RemoveItem->trigger();
    EXPECT_TRUE(bar.Buttons().isEmpty());
    EXPECT_EQ(bar.ClickedButton(), nullptr);
}

// Saving and reloading keeps button order, caption, command, and an image index of -1.
TEST_F(UserToolbarTest, SavedBarLoadsInOrder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("local.ini");
    AddToolbarButton(&bar, "One", "disp(1)", 0);
    AddToolbarButton(&bar, "Two", "disp(2)", -1);
    ASSERT_TRUE(SaveToolbarToFile(&bar, file, "usertoolbar"));
    Tmytoolbar loaded;
    LoadToolbarFromFile(&loaded, file, "usertoolbar");
    ASSERT_EQ(loaded.Buttons().size(), 2);
    EXPECT_EQ(loaded.Buttons()[0]->text(), "One");
    EXPECT_EQ(loaded.Buttons()[1]->Command(), "disp(2)");
    EXPECT_EQ(loaded.Buttons()[1]->ImageIndex(), -1);
}

} // namespace
