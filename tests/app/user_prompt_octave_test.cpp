// A main prompt of the user's own, against the real octave-cli through the
// whole program: typed or set by a script, it shows as set, and the refresh
// after each command, a double-click's viewer and the rest still find
// Octave's prompt. PS1 () gives back what the user set, without the marks
// the program keeps around it.
#include "ProgramOctaveFixture.h"
#include "ViewerTabWait.h"

#include "platform/FileTimes.h"
#include "workspace/TVariableListModel.h"
#include "workspace/Tvariablelistform.h"

#include <QFile>
#include <QRegularExpression>
#include <QTableView>

namespace {

class UserPromptOctaveTest : public ProgramOctaveTest {
protected:
    static QString Console() { return consoleform->Console()->text(); }
    static std::string Tail() { return Console().right(1500).toStdString(); }
    static QString LastLine() { return consoleform->LastLine(); }

    // Octave is back at its own prompt with nothing left to send.
    static bool Settled()
    {
        return QTest::qWaitFor([] { return Ready() && OctaveInput()->AtOwnPrompt(); }, OctaveTimeoutMs);
    }

    // Waits for the dump that answers the command, then for Octave's prompt.
    bool RunToOwnPrompt(const QString &command) { return Run(command) && Settled(); }

    // A double-click on the variable's row opens it in the viewer (the page
    // comes before Octave's prompt that ends the request).
    static bool DoubleClickOpens(const QString &name)
    {
        TVariableListModel *model = variablelistform->Model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() != name)
                continue;
            variablelistform->SelectNames({name});
            emit variablelistform->varlist->doubleClicked(model->index(row, 0));
            return WaitForViewerPage(name, nullptr) != nullptr;
        }
        return false;
    }
};

} // namespace

TEST_F(UserPromptOctaveTest, APromptOfTheUsersOwnKeepsTheRequestsGoing)
{
    // A script of the user's sets one too.
    QFile script(workFolder + QStringLiteral("kel_setprompt.m"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("PS1 ('script> ');\n");
    script.close();
    SetModificationTime(workFolder, QDateTime::currentDateTime().addSecs(-3600));
    const struct {
        const char *command;
        const char *shown;  // the console's last line after it, a pattern
    } cases[] = {
        {"PS1 ('>> ')", "^>> $"},
        {"PS1 ('my> ')", "^my> $"},
        {"PS1 ('')", "^$"},
        {"PS1 ('[\\#] ')", "^\\[\\d+\\] $"},
        {"PS1 ('top\\nkel> ')", "^kel> $"},
        {"kel_setprompt", "^script> $"},
    };
    ASSERT_TRUE(Start()) << Tail();
    int round = 0;
    for (const auto &c : cases) {
        const QString command = QString::fromLatin1(c.command);
        const QRegularExpression shown(QString::fromLatin1(c.shown));
        ASSERT_TRUE(RunToOwnPrompt(command)) << c.command << "\n" << Tail();
        EXPECT_TRUE(shown.match(LastLine()).hasMatch()) << c.command << "\n" << Tail();
        const QString name = QStringLiteral("kel_p%1").arg(round++);
        ASSERT_TRUE(RunToOwnPrompt(name + QStringLiteral(" = [1 2 3];"))) << c.command << "\n" << Tail();
        EXPECT_NE(Variable(name), nullptr) << c.command;
        EXPECT_TRUE(shown.match(LastLine()).hasMatch()) << c.command << "\n" << Tail();
        EXPECT_TRUE(DoubleClickOpens(name)) << c.command << "\n" << Tail();
        ASSERT_TRUE(Settled()) << c.command << "\n" << Tail();
        EXPECT_TRUE(shown.match(LastLine()).hasMatch()) << c.command << "\n" << Tail();
        EXPECT_FALSE(Console().contains(QStringLiteral("kelmora-prompt"))) << c.command << "\n" << Tail();
    }
}

// The prompt a program prints from PS1 () is text like any other: input
// waits for the answer typed, and PS1 () holds nothing of the marks.
TEST_F(UserPromptOctaveTest, PS1GivesBackThePromptWithoutItsMarks)
{
    ASSERT_TRUE(Start()) << Tail();
    const QString command = QStringLiteral("printf (PS1 ()); kel_v = input ('');");
    QTest::keyClicks(consoleform->Console(), command);
    QTest::keyClick(consoleform->Console(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return OctaveInput()->WaitsForInput() && Console().endsWith(command + QStringLiteral("\n>>")); },
        OctaveTimeoutMs))
        << Tail();
    ASSERT_TRUE(dumps.SendAndWait(
        [] {
            QTest::keyClicks(consoleform->Console(), QStringLiteral("42"));
            QTest::keyClick(consoleform->Console(), Qt::Key_Return);
        },
        [] { return Ready() && OctaveInput()->AtOwnPrompt(); }))
        << Tail();
    ASSERT_TRUE(RunToOwnPrompt(QStringLiteral("printf ('[got:%d] [%s] [%d]\\n', kel_v, PS1 (), "
                                              "any (PS1 () < 32) || ! isempty (strfind (PS1 (), 'kelmora')))")))
        << Tail();
    EXPECT_TRUE(Console().contains(QStringLiteral("[got:42] [>>] [0]\n"))) << Tail();
    ASSERT_TRUE(RunToOwnPrompt(QStringLiteral("kel_old = PS1 ('new> ');"))) << Tail();
    EXPECT_EQ(LastLine(), QStringLiteral("new> "));
    ASSERT_TRUE(RunToOwnPrompt(QStringLiteral("printf ('[old:%s] [new:%s]\\n', kel_old, PS1 ())"))) << Tail();
    EXPECT_TRUE(Console().contains(QStringLiteral("[old:>>] [new:new> ]\n"))) << Tail();
}
