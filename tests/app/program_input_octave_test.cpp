// A program of the user's that reads its input, against the real octave-cli
// through the whole program: while it waits, the viewer, Go Up and a quick
// save are asked for; the answer typed then goes to the program as typed and
// once, and the requests run at Octave's next prompt, none of them read by
// the program.
#include "MarkedFolderFixture.h"

#include "files/Tdirectoryviewerform.h"
#include "platform/ProcessFolder.h"
#include "workspace/Tvariableviewerform.h"
#include "workspace/VariableCommands.h"

#include <QDir>
#include <QFileInfo>

namespace {

class ProgramInputOctaveTest : public MarkedFolderTest {
protected:
    static QString Console() { return consoleform->Console()->text(); }
    static std::string Tail() { return Console().right(1500).toStdString(); }

    static void Type(const QString &text)
    {
        QTest::keyClicks(consoleform->Console(), text);
        QTest::keyClick(consoleform->Console(), Qt::Key_Return);
    }

    static QString InterpreterFolder()
    {
        return QDir::cleanPath(ProcessCurrentFolder(consoleform->OctaveProcessId()).value_or(QString()));
    }

    // Octave is back at its own prompt with nothing left to send.
    static bool Settled() { return Ready() && OctaveInput()->AtOwnPrompt(); }

    std::string State() const
    {
        return QStringLiteral("waiting %1 refresh %2 swallow %3 own %4 waits %5 running %6 dumps %7/%8\n")
                   .arg(RequestsWaiting())
                   .arg(RefreshAtPrompt)
                   .arg(SwallowNextPrompt)
                   .arg(OctaveInput()->AtOwnPrompt())
                   .arg(OctaveInput()->WaitsForInput())
                   .arg(CommandRunning)
                   .arg(dumps.Dumps())
                   .arg(dumps.Refreshes())
                   .toStdString() +
               Tail();
    }

    static bool ViewerShows(const QString &name)
    {
        for (const Tvarviewdata &tab : variableviewerform->ViewerTabs) {
            if (tab.Name == name && tab.Model)
                return true;
        }
        return false;
    }
};

} // namespace

TEST_F(ProgramInputOctaveTest, TheAnswerGoesToTheProgramAndTheRequestsWaitForOctavesPrompt)
{
    const struct {
        const char *command;
        const char *shown;   // the program's prompt, as the console shows it
        const char *answer;  // typed while the requests wait
        const char *check;   // prints what the program got
        const char *got;
    } cases[] = {
        {"kel_v = input ('Name: ', 's');", "Name: ", "clear all", "printf ('[got:%s]\\n', kel_v)", "[got:clear all]"},
        {"kel_v = input ('value: ');", "value: ", "7", "printf ('[got:%d]\\n', kel_v)", "[got:7]"},
        {"kel_v = input ('>> ');", ">> ", "5", "printf ('[got:%d]\\n', kel_v)", "[got:5]"},
        {"pause; kel_v = 'paused';", "", "", "printf ('[got:%s]\\n', kel_v)", "[got:paused]"},
        {"kel_v = yes_or_no ('ok? ');", "ok? (yes or no) ", "yes", "printf ('[got:%d]\\n', kel_v)", "[got:1]"},
        // Octave 7 refuses fgetl (stdin) at its prompt; kbhit reads a key
        // from the input as pause does.
        {"kel_v = kbhit ();", "", "q", "printf ('[got:%s]\\n', kel_v)", "[got:q]"},
    };
    ASSERT_TRUE(Start()) << Tail();
    // A variable for each case's viewer.
    ASSERT_TRUE(Run(QStringLiteral("kel_d0 = kel_d1 = kel_d2 = kel_d3 = kel_d4 = kel_d5 = [1 2 3];"))) << Tail();
    const QString parent = QDir::cleanPath(QFileInfo(QDir::cleanPath(workFolder)).path());
    int round = 0;
    for (const auto &c : cases) {
        const QString viewed = QStringLiteral("kel_d%1").arg(round++);
        const QString command = QString::fromLatin1(c.command);
        ASSERT_TRUE(dumps.SendAndWait(
            [this] {
                ChangeDirectory(workFolder);
                RefreshVariables();
            },
            Settled))
            << c.command << "\n" << Tail();
        ASSERT_EQ(InterpreterFolder(), QDir::cleanPath(workFolder));
        const qsizetype consoleStart = Console().size();
        const QStringList snapshots = QDir(workFolder).entryList({QStringLiteral("*.mat")}, QDir::Files);

        Type(command);
        // The program reads: Octave waits for input behind its prompt.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return OctaveInput()->WaitsForInput() &&
                       Console().endsWith(command + u'\n' + QString::fromLatin1(c.shown));
            },
            OctaveTimeoutMs))
            << c.command << "\n" << Tail();
        const int written = dumps.Refreshes();
        variableviewerform->OpenVariableInViewer(viewed, QStringLiteral("double"), false);
        directoryviewerform->GoToParentFolder();
        SaveVariables(false, true);
        EXPECT_TRUE(RequestsWaiting()) << c.command;

        // The answer goes at once and alone: the program ends and Octave's
        // prompt brings the requests and the refresh.
        ASSERT_TRUE(dumps.SendAndWait([&] { Type(QString::fromLatin1(c.answer)); },
                                      [&] { return Settled() && ViewerShows(viewed); }))
            << c.command << "\n" << State();
        EXPECT_GT(dumps.Refreshes(), written);
        EXPECT_EQ(InterpreterFolder(), parent) << c.command;
        EXPECT_EQ(QDir(workFolder).entryList({QStringLiteral("*.mat")}, QDir::Files).size(), snapshots.size() + 1)
            << c.command;
        ASSERT_TRUE(Run(QString::fromLatin1(c.check))) << c.command << "\n" << Tail();

        const QString shown = Console().mid(consoleStart);
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.got) + u'\n')) << c.command << "\n" << Tail();
        // Nothing of a request reached the program or ran as its answer,
        // and the answer ran as no command.
        for (const char *foreign : {"Kelmora", "error", "ans =", "Please answer"})
            EXPECT_FALSE(shown.contains(QString::fromLatin1(foreign))) << c.command << ": " << foreign << "\n" << Tail();
        EXPECT_NE(Variable(viewed), nullptr) << c.command;
    }
}

// A program that Octave starts inherits Octave's input: system() children
// and theirs read the typed line as they would under octave-cli, while
// Octave itself only waits for them. The requests wait for Octave's prompt,
// never reach a child, and the variable list follows each command after.
TEST_F(ProgramInputOctaveTest, AProgramStartedFromOctaveReadsTheTypedLineAndTheConsoleKeepsItsPlace)
{
    const struct {
        const char *command;
        const char *answer;
        const char *shown;  // what the child made of the answer
    } cases[] = {
        {"system ('read x; echo got $x')", "hello42", "got hello42\nans = 0\n"},
        // The shell's own child reads, and Octave reads the shell's output.
        {"[kel_s, kel_o] = system ('sh -c ''read y; echo grand $y''')", "hi there", "kel_s = 0\nkel_o = grand hi there\n"},
    };
    ASSERT_TRUE(Start()) << Tail();
    const qsizetype consoleStart = Console().size();
    int round = 0;
    for (const auto &c : cases) {
        Type(QString::fromLatin1(c.command));
        ASSERT_TRUE(QTest::qWaitFor([] { return OctaveInput()->WaitsForInput(); }, OctaveTimeoutMs))
            << c.command << "\n" << State();
        EXPECT_FALSE(OctaveInput()->AtOwnPrompt()) << c.command;
        ASSERT_TRUE(dumps.SendAndWait([&] { Type(QString::fromLatin1(c.answer)); }, Settled))
            << c.command << "\n" << State();
        EXPECT_TRUE(Console().contains(QString::fromLatin1(c.answer) + u'\n' + QString::fromLatin1(c.shown)))
            << c.command << "\n" << Tail();
        const QString variable = QStringLiteral("kel_after%1").arg(round++);
        ASSERT_TRUE(Run(variable + QStringLiteral(" = 1;"))) << c.command << "\n" << State();
        EXPECT_NE(Variable(variable), nullptr) << c.command;
    }

    // A child that reads until its input ends: each line typed reaches it
    // in order, and the interrupt ends it as it would a command.
    Type(QStringLiteral("kel_r = system ('cat')"));
    ASSERT_TRUE(QTest::qWaitFor([] { return OctaveInput()->WaitsForInput(); }, OctaveTimeoutMs)) << State();
    Type(QStringLiteral("line one"));
    Type(QStringLiteral("line two"));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Console().endsWith("line two\nline one\nline two\n") && OctaveInput()->WaitsForInput(); },
        OctaveTimeoutMs))
        << State();
    ASSERT_TRUE(dumps.SendAndWait([] { QTest::keyClick(consoleform->Console(), Qt::Key_B, Qt::ControlModifier); },
                                  [] { return Settled() && Variable(QStringLiteral("kel_r")); }))
        << State();
    ASSERT_TRUE(Run(QStringLiteral("kel_last = 3;"))) << State();
    EXPECT_NE(Variable(QStringLiteral("kel_last")), nullptr);

    // No request was shown, after a prompt or anywhere.
    const QString shown = Console().mid(consoleStart);
    for (const char *foreign : {"Kelmora", "error", "undefined"})
        EXPECT_FALSE(shown.contains(QString::fromLatin1(foreign))) << foreign << "\n" << Tail();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("kel_last = 3;\n>>"))) << Tail();
}
