// Any variable name works: a matrix under an ordinary name, or under any
// name a request of the program calls, is opened, edited, pasted into,
// renamed, quick-saved and deleted through the whole program against the
// real octave-cli, as one named x is. Only who, whos and clear, which the
// program must call in the user's workspace to list and clear variables,
// hold the requests (tested with the data files).
#include "ProgramOctaveFixture.h"
#include "ViewerTabWait.h"

#include "core/RequestGuard.h"
#include "workspace/TViewerGridModel.h"
#include "workspace/VariableCommands.h"
#include "workspace/Tvariablelistform.h"
#include "workspace/Tvariableviewerform.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QRegularExpression>

namespace {

std::vector<std::string> NamesToTry()
{
    QStringList names = {"x",     "d",      "rows", "columns", "length",  "all",    "true",   "format", "disp",
                         "save",  "load",   "plot", "area",    "sparse",  "isempty", "warning", "delete", "zeros",
                         "printf", "isequal", "getfield"};
    for (const QString &name : RequestTemplateNames()) {
        if (!names.contains(name) && name != u"who" && name != u"whos" && name != u"clear")
            names << name;
    }
    std::vector<std::string> texts;
    for (const QString &name : names)
        texts.push_back(name.toStdString());
    return texts;
}

class VariableNamesOctaveTest : public ProgramOctaveTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The grid's cells row by row, joined by blanks.
    static QString Cells(const Tvarviewdata &tab)
    {
        QStringList cells;
        for (int row = 0; row < tab.Model->rowCount(); ++row) {
            for (int col = 0; col < tab.Model->columnCount(); ++col)
                cells << tab.Model->data(tab.Model->index(row, col), Qt::DisplayRole).toString();
        }
        return cells.join(u' ');
    }

    QString Tail() const { return consoleform->Console()->text().right(800); }
};

TEST_P(VariableNamesOctaveTest, AMatrixUnderTheNameWorksAsUnderX)
{
    const QString name = QString::fromStdString(GetParam());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run(name + QStringLiteral(" = [1 2; 3 4];"))) << Tail().toStdString();
    ASSERT_NE(Variable(name), nullptr) << Tail().toStdString();

    variablelistform->SelectNames({name});
    variablelistform->varlistDblClick();
    const Tvarviewdata *tab = WaitForViewerPage(name, nullptr);
    ASSERT_NE(tab, nullptr) << Tail().toStdString();
    EXPECT_EQ(Cells(*tab), QStringLiteral("1.0000 2.0000 3.0000 4.0000"));

    // Cut zeroes the cell, a paste grows the matrix.
    variableviewerform->SetSelection(*tab, {2, 1, 2, 1});
    const TViewerPage *before = tab->Model->Page();
    variableviewerform->CutViewerSelection();
    tab = WaitForViewerPage(name, before);
    ASSERT_NE(tab, nullptr) << Tail().toStdString();
    EXPECT_EQ(Cells(*tab), QStringLiteral("1.0000 0.0000 3.0000 4.0000"));
    QApplication::clipboard()->setText(QStringLiteral("7 8\n9 10"));
    variableviewerform->SetSelection(*tab, {2, 2, 2, 2});
    before = tab->Model->Page();
    variableviewerform->PasteIntoViewer();
    tab = WaitForViewerPage(name, before);
    ASSERT_NE(tab, nullptr) << Tail().toStdString();
    EXPECT_EQ(Cells(*tab), QStringLiteral("1.0000 0.0000 0.0000 3.0000 7.0000 8.0000 0.0000 9.0000 10.0000"));

    // Renamed away and back.
    dialogs.Inputs = {QStringLiteral("kel_other")};
    ASSERT_TRUE(dumps.SendAndWait([&] { RenameVariable(name); }, Ready)) << Tail().toStdString();
    EXPECT_EQ(Variable(name), nullptr) << Tail().toStdString();
    ASSERT_NE(Variable(QStringLiteral("kel_other")), nullptr) << Tail().toStdString();
    dialogs.Inputs = {name};
    ASSERT_TRUE(dumps.SendAndWait([&] { RenameVariable(QStringLiteral("kel_other")); }, Ready)) << Tail().toStdString();
    EXPECT_EQ(Variable(QStringLiteral("kel_other")), nullptr) << Tail().toStdString();
    ASSERT_NE(Variable(name), nullptr) << Tail().toStdString();

    const QString file = QuickSaveFile(workFolder);
    SaveVariables(false, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(file) && Ready(); }, OctaveTimeoutMs))
        << Tail().toStdString();

    variablelistform->SelectNames({name});
    variablelistform->RememberVariableSelection();
    dialogs.Results = {TModalResult::OK};
    ASSERT_TRUE(dumps.SendAndWait([] { DeleteSelectedVariables(); }, Ready)) << Tail().toStdString();
    EXPECT_EQ(Variable(name), nullptr) << Tail().toStdString();

    // With the variable gone, the check may call any function.
    ASSERT_TRUE(Run(QStringLiteral("kel_ok = isequal (getfield (load ('%1'), '%2'), [1 0 0; 3 7 8; 0 9 10]) "
                                   "&& ! exist ('%2', 'var');")
                        .arg(QString(file).replace(u'\'', QStringLiteral("''")), name)))
        << Tail().toStdString();
    ASSERT_TRUE(Run(QStringLiteral("printf ('kel-ok:%d\\n', kel_ok)"))) << Tail().toStdString();
    EXPECT_TRUE(consoleform->Console()->text().contains(QStringLiteral("kel-ok:1"))) << Tail().toStdString();
    EXPECT_FALSE(consoleform->Console()->text().contains(QStringLiteral("Kelmora holds"))) << Tail().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, VariableNamesOctaveTest, ::testing::ValuesIn(NamesToTry()),
                         [](const ::testing::TestParamInfo<std::string> &name) { return name.param; });

} // namespace
