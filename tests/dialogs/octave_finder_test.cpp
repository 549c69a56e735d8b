// The interpreter finder: typed, picked and searched paths, answered by
// scripted dialogs, with a real temporary tree for the search.
#include "dialogs/Toctavefinderform.h"

#include "core/TSettings.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Compared exactly, so the text is kept letter for letter as the form shows it.
const QString Found =
    QStringLiteral("Octave executible file is found successfully, please click on continue to proceed.");

// Settings is global. It is set to "/before" so each test can tell whether a path was stored, and
// cleared in TearDown. The form is shown so that isVisible on its buttons can be true at all.
class OctaveFinderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Settings.OctaveExecutable = QStringLiteral("/before");
        form.show();
    }

    void TearDown() override { Settings.OctaveExecutable.clear(); }

    // Creates the parent folders, then an empty file with owner execute permission, so the search
    // sees an executable file without real content.
    void Executable(const QString &relative) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(relative)).path()));
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    QString Path(const QString &relative) const { return dir.path() + u'/' + relative; }

    // Focus goes to the edit first so the Return key reaches it, as when a user types. The key
    // press, not setText, is what confirms the path.
    void Type(const QString &path)
    {
        form.Edit1->setFocus();
        form.Edit1->setText(path);
        QTest::keyClick(form.Edit1, Qt::Key_Return);
    }

    // Starts a search below the root and waits until it is over.
    bool Search(const QString &root)
    {
        // The spy exists before the click, so a search that ends at once is not missed. The root
        // is queued as the folder dialog's answer. wait returns false after 20 seconds without the
        // signal.
        QSignalSpy ended(&form, &Toctavefinderform::SearchEnded);
        dialogs.Inputs.push_back(root);
        form.SpeedButton2->click();
        return ended.wait(20000);
    }

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    Toctavefinderform form;
};

struct TypedCase {
    const char *Title;
    const char *Path;
    // Answer is empty when no question is expected. A null Caption means that no box at all may
    // appear.
    std::optional<TModalResult> Answer;  // the question's answer, when one is asked
    bool Accepted;
    const char *Caption;                 // of the box shown, if any
};

void PrintTo(const TypedCase &c, std::ostream *os)
{
    *os << c.Title;
}

class TypedPathTest : public OctaveFinderTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedPathTest, EnterConfirmsTheTypedPath)
{
    const TypedCase &c = GetParam();
    // An answer is queued only when the case expects a question, so an unexpected one is not
    // answered.
    if (c.Answer)
        dialogs.Results = {*c.Answer};
    Type(QString::fromLatin1(c.Path));
    // A refused path must leave the earlier "/before" untouched.
    EXPECT_EQ(Settings.OctaveExecutable, c.Accepted ? QString::fromLatin1(c.Path) : QStringLiteral("/before"));
    EXPECT_EQ(form.continueButton->isVisible(), c.Accepted);
    EXPECT_EQ(form.StatusText(), c.Accepted ? Found : QString());
    if (!c.Caption) {
        EXPECT_TRUE(dialogs.Log.empty());
        return;
    }
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Caption, QString::fromLatin1(c.Caption));
}

// Names of the octave form, versioned ones included, are taken without asking. The program's own
// executable gives an Error box. Any other name asks a Question and is kept only on Yes.
INSTANTIATE_TEST_SUITE_P(
    Paths, TypedPathTest,
    ::testing::Values(TypedCase{"octave name", "/usr/bin/octave-cli", std::nullopt, true, nullptr},
                      TypedCase{"versioned name", "/opt/o/bin/octave-7.3.0", std::nullopt, true, nullptr},
                      TypedCase{"the program itself", "/opt/KELMORA", std::nullopt, false, "Error"},
                      TypedCase{"other name kept on yes", "/opt/my interp", TModalResult::Yes, true, "Question"},
                      TypedCase{"other name refused on no", "/opt/my interp", TModalResult::No, false, "Question"}));

TEST_F(OctaveFinderTest, PickingAFileStoresItWithAQuestionForOtherNames)
{
    // One file-dialog answer for each of the two clicks. The single No answers the question that
    // the second, non-octave pick raises.
    dialogs.OpenAnswers = {{QStringLiteral("/somewhere/octave")}, {QStringLiteral("/somewhere/python")}};
    dialogs.Results = {TModalResult::No};
    form.SpeedButton1->click();
    EXPECT_EQ(Settings.OctaveExecutable, QStringLiteral("/somewhere/octave"));
    EXPECT_TRUE(form.continueButton->isVisible());
    // The only box logged is the file dialog itself, so an octave name asks nothing.
    EXPECT_TRUE(dialogs.Log.size() == 1u && dialogs.Log[0].Caption == QStringLiteral("Open existing file"));

    // Refusing the other name keeps the path stored before, but hides Continue.
    form.SpeedButton1->click();
    EXPECT_EQ(Settings.OctaveExecutable, QStringLiteral("/somewhere/octave"));
    EXPECT_FALSE(form.continueButton->isVisible());
    EXPECT_EQ(dialogs.Log.back().Caption, QStringLiteral("Question"));
}

TEST_F(OctaveFinderTest, SearchOffersEachFindUntilOneIsTaken)
{
    // Two finds in separate trees. The first one offered is refused with No and the second is
    // taken with Yes.
    Executable("a/bin/octave-cli");
    Executable("z/octave/bin/octave");
    dialogs.Results = {TModalResult::No, TModalResult::Yes};
    ASSERT_TRUE(Search(dir.path()));
    ASSERT_EQ(dialogs.Log.size(), 3u);  // the folder dialog and two questions
    EXPECT_EQ(dialogs.Log[0].Kind, QStringLiteral("dir"));
    // The offered path follows " -> " in the last question, and it must be what was stored and put
    // in the edit.
    const QString taken = dialogs.Log[2].Text.section(QStringLiteral(" -> "), 1);
    EXPECT_TRUE(dialogs.Log[2].Text.startsWith(
        QStringLiteral("The following file seems to be Octave executible. Do you want Kelmora to use it?")));
    EXPECT_EQ(Settings.OctaveExecutable, taken);
    EXPECT_EQ(form.Edit1->text(), taken);
    EXPECT_EQ(form.StatusText(), Found);
    EXPECT_TRUE(form.continueButton->isVisible());
    // BitBtn3 is visible during a search and must be hidden once the search has ended.
    EXPECT_FALSE(form.BitBtn3->isVisible());
}

TEST_F(OctaveFinderTest, ANewSearchDropsTheLastFindAtOnce)
{
    Executable("bin/octave");
    dialogs.Results = {TModalResult::Yes};
    ASSERT_TRUE(Search(dir.path()));
    ASSERT_EQ(form.StatusText(), Found);
    // Started again: before its first round the last find no longer shows,
    // and a folder choice cancelled leaves no stale find either.
    dialogs.Results = {TModalResult::No};
    dialogs.Inputs.push_back(dir.path());
    form.SpeedButton2->click();
    // Searching is true straight after the click, so the checks below run before the search's
    // first round.
    ASSERT_TRUE(form.Searching());
    EXPECT_NE(form.StatusText(), Found);
    EXPECT_FALSE(form.continueButton->isVisible());
    // The queued No ends this search. Waiting for the end here keeps it apart from the next
    // search.
    QSignalSpy ended(&form, &Toctavefinderform::SearchEnded);
    ASSERT_TRUE(ended.wait(20000));
    dialogs.Results = {TModalResult::Yes};
    ASSERT_TRUE(Search(dir.path()));
    ASSERT_EQ(form.StatusText(), Found);
    form.SpeedButton2->click();  // no folder chosen
    EXPECT_NE(form.StatusText(), Found);
}

TEST_F(OctaveFinderTest, ATreeWithoutOctaveEndsWithTheCount)
{
    // Root, one, one/two and three make the 4 folders named in the status.
    QDir().mkpath(Path("one/two"));
    QDir().mkpath(Path("three"));
    ASSERT_TRUE(Search(dir.path()));
    EXPECT_EQ(form.StatusText(), QStringLiteral("Octave executible is not found. Number of folders searched : 4"));
    EXPECT_EQ(Settings.OctaveExecutable, QStringLiteral("/before"));
    EXPECT_FALSE(form.continueButton->isVisible());
}

TEST_F(OctaveFinderTest, AbortStopsTheSearchAndClosesTheDialog)
{
    Executable("bin/octave");
    dialogs.Inputs.push_back(dir.path());
    form.SpeedButton2->click();
    // Abort is checked while the search is still running, or it would test nothing.
    ASSERT_TRUE(form.Searching());
    ASSERT_TRUE(form.BitBtn3->isVisible());
    form.BitBtn3->click();
    EXPECT_FALSE(form.Searching());
    EXPECT_EQ(form.StatusText(), QStringLiteral("Aborted."));
    EXPECT_FALSE(form.isVisible());
    // Nothing more is scanned after Abort: the find is never offered.
    QCoreApplication::processEvents();
    // Only the folder dialog is in the log, so no question was ever asked.
    EXPECT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(Settings.OctaveExecutable, QStringLiteral("/before"));
}

TEST_F(OctaveFinderTest, TheWholeStatusShowsInTheWindow)
{
    Type(QStringLiteral("/usr/bin/octave-cli"));
    // Activating the layout gives the labels their final geometry before any size is measured.
    form.layout()->activate();
    const QLabel *shown = nullptr;
    for (const QLabel *label : form.findChildren<QLabel *>()) {
        if (label->text() == Found)
            shown = label;
    }
    ASSERT_NE(shown, nullptr) << "no line shows the status in full";
    EXPECT_TRUE(shown->isVisible());
    // The label's right edge, mapped into the form, must lie inside the form.
    EXPECT_LE(shown->mapTo(&form, QPoint(shown->width(), 0)).x(), form.width());
    // The size the text needs when word-wrapped at the label's width. The rectangle is tall so
    // that its height does not limit the result, and both sides must fit in the label.
    const QRect needed =
        shown->fontMetrics().boundingRect(QRect(0, 0, shown->width(), 10000), Qt::TextWordWrap, Found);
    EXPECT_LE(needed.width(), shown->width());
    EXPECT_LE(needed.height(), shown->height());
}

TEST_F(OctaveFinderTest, ContinueClosesAndAsksForTheConnection)
{
    // Continue must emit ConnectRequested exactly once and hide the form.
    QSignalSpy connect(&form, &Toctavefinderform::ConnectRequested);
    Type(QStringLiteral("/usr/bin/octave-cli"));
    form.continueButton->click();
    EXPECT_EQ(connect.count(), 1);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
