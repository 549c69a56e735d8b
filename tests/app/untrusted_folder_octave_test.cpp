// A folder planted with a file named like the one built-in the request step
// calls before it has left the folder, entered from the console and from the
// folder browser of the whole program against the real octave-cli: the
// program's own requests never run it, the user is told why the variable
// list stops, and it works again outside.
#include "ProgramOctaveFixture.h"

#include "app/DockForms.h"
#include "core/OctaveQuoting.h"
#include "files/TFileListModel.h"
#include "files/Tdirectoryviewerform.h"
#include "support/TestFiles.h"

#include <QFileInfo>
#include <QTest>
#include <QTreeView>

namespace {

class UntrustedFolderOctaveTest : public ProgramOctaveTest {
protected:
    void SetUp() override
    {
        ProgramOctaveTest::SetUp();
        marker = dir.path() + QStringLiteral("/ran.txt");
        planted = workFolder + QStringLiteral("planted");
        QDir().mkpath(planted);
        WriteFile(planted, QStringLiteral("builtin.m"),
                  ("function varargout = builtin (varargin)\n  varargout = {};\n  fclose (fopen ('" + *OctaveQuote(marker) +
                   "', 'w'));\nendfunction\n")
                      .toUtf8());
    }

    static int Notes()
    {
        return static_cast<int>(consoleform->Console()->text().count(QStringLiteral("Kelmora holds its own requests")));
    }

    static void Type(const QString &command)
    {
        QTest::keyClicks(consoleform->Console(), command);
        QTest::keyClick(consoleform->Console(), Qt::Key_Return);
    }

    // Octave has read everything sent before once it prints this mark.
    static bool Echoed(const QString &mark)
    {
        Type(QStringLiteral("disp('%1')").arg(mark));
        return QTest::qWaitFor([&] { return consoleform->Console()->text().endsWith(mark + "\n>>") && Ready(); },
                               OctaveTimeoutMs);
    }

    std::string Console() const { return consoleform->Console()->text().right(1200).toStdString(); }

    QString marker;
    QString planted;
};

} // namespace

TEST_F(UntrustedFolderOctaveTest, RequestsAreHeldInsideAndResumeOutside)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitFor([] { return !CurrentDirectory.isEmpty(); }, OctaveTimeoutMs));

    Type(QStringLiteral("cd planted"));
    ASSERT_TRUE(QTest::qWaitFor([] { return Notes() == 1 && Ready(); }, OctaveTimeoutMs)) << Console();
    EXPECT_TRUE(consoleform->Console()->text().contains(QFileInfo(planted).canonicalFilePath())) << Console();
    ASSERT_TRUE(Echoed(QStringLiteral("typed-inside"))) << Console();
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_EQ(Notes(), 1) << "told once while Octave stays there";

    ASSERT_TRUE(Run(QStringLiteral("cd ..; outside_again = 1"))) << Console();
    EXPECT_TRUE(VariableExists(QStringLiteral("outside_again"))) << Console();

    // The browser shows the work folder again; a double click enters the
    // planted folder.
    ShowDockForm(QStringLiteral("directoryviewerform"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(directoryviewerform));
    directoryviewerform->SelectNames({QStringLiteral("planted")});
    QTreeView *list = directoryviewerform->filelist;
    ASSERT_FALSE(list->selectionModel()->selectedRows().isEmpty());
    const QRect row = list->visualRect(list->selectionModel()->selectedRows().first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_TRUE(QTest::qWaitFor([] { return Notes() == 2 && Ready(); }, OctaveTimeoutMs)) << Console();
    ASSERT_TRUE(Echoed(QStringLiteral("browsed-inside"))) << Console();
    EXPECT_FALSE(QFileInfo::exists(marker));

    ASSERT_TRUE(Run(QStringLiteral("cd ..; outside_once_more = 1"))) << Console();
    EXPECT_TRUE(VariableExists(QStringLiteral("outside_once_more"))) << Console();
    EXPECT_FALSE(QFileInfo::exists(marker));
}
