// The question with "Don't show anymore" and the name input, answered by
// scripted dialogs.
#include "dialogs/CommonDialogs.h"
#include "dialogs/TQtDialogService.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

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

void PrintTo(const QuestionCase &c, std::ostream *os)
{
    *os << c.Title;
}

class AskQuestionTest : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(AskQuestionTest, SuppressionRules)
{
    const QuestionCase &c = GetParam();
    ScriptedDialogs dialogs;
    dialogs.Results = {c.Answer};
    dialogs.Checks = {c.Ticked};
    bool flag = c.FlagBefore;
    EXPECT_EQ(AskQuestionEx(QStringLiteral("Delete it?"), flag, c.ShowBox), c.Expected);
    EXPECT_EQ(flag, c.FlagAfter);
    if (!c.AskedKind) {
        EXPECT_TRUE(dialogs.Log.empty());
        return;
    }
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Kind, QString::fromLatin1(c.AskedKind));
    EXPECT_EQ(dialogs.Log[0].Caption, QStringLiteral("Question"));
    EXPECT_EQ(dialogs.Log[0].Text, QStringLiteral("Delete it?"));
    EXPECT_EQ(dialogs.Log[0].Buttons, mbOK | mbCancel);
}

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

TEST(NameInput, IsWideEnoughForItsCaptionAndAnswersTheText)
{
    TQtDialogService service;
    QSize shown;
    QObject answerer;
    // The box runs its own event loop: it is answered from there once shown.
    const std::function<void()> answer = [&shown, &answerer, &answer] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(0, &answerer, answer);
            return;
        }
        shown = box->size();
        box->setTextValue(QStringLiteral("speed"));
        box->accept();
    };
    QTimer::singleShot(0, &answerer, answer);
    EXPECT_EQ(service.InputQuery(QStringLiteral("Rename selected variable"),
                                 QStringLiteral("Please select a variable name"), QStringLiteral("v")),
              QStringLiteral("speed"));
    EXPECT_GE(shown.width(), 400) << "a narrower box cuts its caption off";
}

} // namespace
