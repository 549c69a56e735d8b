// The question with "Don't show anymore" and the name input, answered by
// scripted dialogs.
#include "dialogs/CommonDialogs.h"
#include "dialogs/TQtDialogService.h"
#include "support/ScriptedDialogs.h"
#include "support/WhenModalShown.h"

#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "dialogs/TinputFRM.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One AskQuestionEx scenario. It holds the flag before the call, whether the box is offered, and
// the scripted button and tick. It also holds the expected result, the flag afterwards and the
// dialog kind expected in the log.
struct QuestionCase {
    const char *Title;
    bool FlagBefore;
    bool ShowBox;
    TModalResult Answer;
    bool Ticked;
    TModalResult Expected;
    bool FlagAfter;
    const char *AskedKind;  // nullptr: nothing shown
};

// gtest uses this PrintTo to name a failing case by its title instead of dumping the struct's
// bytes.
void PrintTo(const QuestionCase &c, std::ostream *os)
{
    *os << c.Title;
}

class AskQuestionTest : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(AskQuestionTest, SuppressionRules)
{
    // The scripted dialogs answer from Results and Checks and record what is shown in Log, so no
    // window appears.
    const QuestionCase &c = GetParam();
    ScriptedDialogs dialogs;
    dialogs.Results = {c.Answer};
    dialogs.Checks = {c.Ticked};
    bool flag = c.FlagBefore;
    // The flag is passed by reference; AskQuestionEx may set it but never clear it, as the cases
    // below show.
    EXPECT_EQ(AskQuestionEx(QStringLiteral("Delete it?"), flag, c.ShowBox), c.Expected);
    EXPECT_EQ(flag, c.FlagAfter);
    // A null AskedKind means no dialog may appear at all.
    if (!c.AskedKind) {
        EXPECT_TRUE(dialogs.Log.empty());
        return;
    }
    // Exactly one dialog is shown, captioned "Question", with the given text and the OK and Cancel
    // buttons.
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Kind, QString::fromLatin1(c.AskedKind));
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Question"));
    EXPECT_EQ(dialogs.Log[0].Text, QStringLiteral("Delete it?"));
    EXPECT_EQ(dialogs.Log[0].Buttons, mbOK | mbCancel);
}

// A set flag answers OK without asking, whether or not the box is offered. Only OK with the box
// ticked sets the flag; a tick with Cancel does not. Closing with no button (None) returns Cancel.
// With the box hidden a plain "message" dialog is used, and a scripted tick has no effect.
INSTANTIATE_TEST_SUITE_P(
    Questions, AskQuestionTest,
    ::testing::Values(
        QuestionCase{"set flag answers OK without asking", true, true, TModalResult::Cancel, false,
                     TModalResult::OK, true, nullptr},
        QuestionCase{"set flag, box hidden: still OK without asking", true, false, TModalResult::Cancel, false,
                     TModalResult::OK, true, nullptr},
        QuestionCase{"OK with the box ticked stores the flag", false, true, TModalResult::OK, true, TModalResult::OK,
                     true, "check"},
        QuestionCase{"OK without the box leaves the flag", false, true, TModalResult::OK, false, TModalResult::OK,
                     false, "check"},
        QuestionCase{"ticked but cancelled does not suppress later questions", false, true, TModalResult::Cancel,
                     true, TModalResult::Cancel, false, "check"},
        QuestionCase{"closed without a button counts as Cancel", false, true, TModalResult::None, true,
                     TModalResult::Cancel, false, "check"},
        QuestionCase{"box hidden: a plain question, flag stays", false, false, TModalResult::OK, true,
                     TModalResult::OK, false, "message"}));

// The first OK with a tick sets the flag, so the second call returns OK without a dialog and Log
// holds a single entry.
TEST(AskQuestion, SuppressedCallerIsNotAskedAgain)
{
    ScriptedDialogs dialogs;
    bool flag = false;
    dialogs.Results = {TModalResult::OK};
    dialogs.Checks = {true};
    EXPECT_EQ(AskQuestion(QStringLiteral("Overwrite?"), flag), TModalResult::OK);
    EXPECT_EQ(AskQuestion(QStringLiteral("Overwrite?"), flag), TModalResult::OK);
    EXPECT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Kind, QStringLiteral("check"));
}

// On OK the typed name is trimmed ("  speed  " gives "speed"), and blanks give an empty name while
// still returning OK. A nullopt input means Cancel and leaves the name as it was. AskForName
// passes its own caption and text to the dialog.
TEST(AskForName, TrimsOnOkAndKeepsTheNameOnCancel)
{
    ScriptedDialogs dialogs;
    QString name = QStringLiteral("x");
    dialogs.Inputs = {QStringLiteral("  speed  ")};
    EXPECT_EQ(AskForVariableName(name), TModalResult::OK);
    EXPECT_EQ(name, QStringLiteral("speed"));
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Create a new variable"));
    EXPECT_EQ(dialogs.Log[0].Text, QStringLiteral("Please pick a variable name"));

    dialogs.Inputs = {QStringLiteral("   ")};
    EXPECT_EQ(AskForVariableName(name), TModalResult::OK);
    EXPECT_TRUE(name.isEmpty()) << "blanks give an empty name";

    name = QStringLiteral("kept");
    dialogs.Inputs = {std::nullopt};
    EXPECT_EQ(AskForName(name, QStringLiteral("Rename"), QStringLiteral("New name"), QStringLiteral("old")),
              TModalResult::Cancel);
    EXPECT_EQ(name, QStringLiteral("kept"));
    EXPECT_EQ(dialogs.Log.back().Caption, QStringLiteral("Rename"));
    EXPECT_EQ(dialogs.Log.back().Text, QStringLiteral("New name"));
}

// The handler runs on the TinputFRM once it is shown modally. InputName blocks until the dialog
// closes, so the handler must be set up before that call.
void WhenNameDialogShown(QObject &context, std::function<void(TinputFRM &)> handle)
{
    WhenModalShown<TinputFRM>(context, std::move(handle));
}

// The dialog's caption, label and edit come from the InputName arguments, and the window is at
// least 400 by 117. The edit's base and text colours are the Settings background and identifier
// colours converted by WinColorToQColor. Pressing Return answers with the edit's text.
TEST(NameInput, ShowsCaptionLabelAndNameAndEnterAnswersTheTypedText)
{
    TQtDialogService service;
    Settings.BackgroundColor = 0x112233;
    Settings.ScriptHighlighter.IdentifierColor = 0x445566;
    QObject context;
    QString caption, label, proposed;
    QSize shown;
    QColor base, text;
    WhenNameDialogShown(context, [&](TinputFRM &dialog) {
        caption = dialog.windowTitle();
        label = dialog.Label1->text();
        proposed = dialog.Edit1->text();
        shown = dialog.size();
        base = dialog.Edit1->palette().color(QPalette::Base);
        text = dialog.Edit1->palette().color(QPalette::Text);
        dialog.Edit1->clear();
        QTest::keyClicks(dialog.Edit1, QStringLiteral("speed"));
        QTest::keyClick(dialog.Edit1, Qt::Key_Return);
    });
    EXPECT_EQ(service.InputName(QStringLiteral("Rename selected variable"),
                                QStringLiteral("Please select a variable name"), QStringLiteral("v")),
              QStringLiteral("speed"));
    EXPECT_EQ(caption, QStringLiteral("Rename selected variable"));
    EXPECT_EQ(label, QStringLiteral("Please select a variable name"));
    EXPECT_EQ(proposed, QStringLiteral("v"));
    EXPECT_GE(shown.width(), 400);
    EXPECT_GE(shown.height(), 117);
    EXPECT_EQ(base, WinColorToQColor(Settings.BackgroundColor));
    EXPECT_EQ(text, WinColorToQColor(Settings.ScriptHighlighter.IdentifierColor));
    // Settings is global, so it is reset to defaults to keep these colours out of later tests.
    Settings = TSettings();
}

// A name typed without an extension gets that of the file type chosen, as
// long as the caller asks for an extension at all.
TEST(SaveDialog, AddsTheExtensionOfTheChosenType)
{
    struct Case {
        int Filter;
        const char *DefaultExt;
        const char *Added;
    };
    // FilterIndex counts the description and pattern pairs from 1, and the chosen pattern's
    // extension is added (2 gives hdf5). For "*.m;*.txt" the first pattern is used (5 gives m).
    // "*.*", index 6 past the last pair and index 0 all fall back to DefaultExt. An empty
    // DefaultExt adds nothing, even for the hdf5 type.
    const Case cases[] = {
        {1, "mat", "mat"},   {2, "mat", "hdf5"}, {3, ".mat", "txt"}, {4, "mat", "mat"},
        {5, "mat", "m"},     {6, "mat", "mat"},  {2, "", ""},        {0, "mat", "mat"},
    };
    TFileDialogRequest request;
    request.Filter = QStringLiteral("Matlab File v7(*.mat)|*.mat|Hdf5 Format(*.hdf5)|*.hdf5|Ascii File(*.txt)|*.txt|"
                                    "All files|*.*|Scripts|*.m;*.txt");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.Filter) + " " + c.DefaultExt);
        request.FilterIndex = c.Filter;
        request.DefaultExt = QString::fromLatin1(c.DefaultExt);
        EXPECT_EQ(SaveDialogExtension(request), QString::fromLatin1(c.Added));
    }
}

// What the user types replaces the proposed name: the box opens with it
// selected.
TEST(NameInput, TypingReplacesTheProposedName)
{
    struct Case {
        const char *Proposed;
        const char *Typed;
    };
    const Case cases[] = {{"var", "v"}, {"old", "renamed"}, {"x", "x"}};
    TQtDialogService service;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Proposed);
        QObject context;
        // The typed text goes in without clearing the edit, yet the answer is exactly that text.
        // This shows the proposed name starts selected and is replaced, even when the typed text
        // equals it.
        WhenNameDialogShown(context, [&](TinputFRM &dialog) {
            QTest::keyClicks(dialog.Edit1, QString::fromLatin1(c.Typed));
            QTest::keyClick(dialog.Edit1, Qt::Key_Return);
        });
        EXPECT_EQ(service.InputName(QStringLiteral("Create a new variable"),
                                    QStringLiteral("Please pick a variable name"), QString::fromLatin1(c.Proposed)),
                  QString::fromLatin1(c.Typed));
    }
}

TEST(NameInput, HelpOpensItsPageAndLeavesTheDialogOpen)
{
    QTemporaryDir dir;
    // The session uses temporary folders, and its URL opener only records URLs, so no browser
    // starts.
    Session = std::make_unique<TkelmoraSession>(
        TkelmoraSession::Folders{dir.filePath("data"), dir.filePath("program"), dir.path()});
    QList<QUrl> opened;
    Session->SetUrlOpener([&opened](const QUrl &url) { opened << url; return true; });
    QDir().mkpath(Session->HelpFolder());
    QFile page(Session->HelpFolder() + "Creatinganewvariable.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();

    TQtDialogService service;
    QObject context;
    bool stillOpen = false;
    // Clicking the help button must open the help page while the dialog stays visible. Rejecting
    // the dialog afterwards makes InputName return nullopt.
    WhenNameDialogShown(context, [&](TinputFRM &dialog) {
        dialog.findChild<QPushButton *>(QStringLiteral("helpbtn"))->click();
        stillOpen = dialog.isVisible();
        dialog.reject();
    });
    EXPECT_EQ(service.InputName(QStringLiteral("Create a new variable"), QStringLiteral("Please pick a variable name"),
                                QStringLiteral("var")),
              std::nullopt);
    EXPECT_TRUE(stillOpen);
    // Exactly one URL is opened: the local file Creatinganewvariable.html in the session's help
    // folder.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), Session->HelpFolder() + "Creatinganewvariable.html");
    // The global Session is reset so later tests do not use these temporary folders.
    Session.reset();
}

} // namespace
