// Files reaching the whole program from outside, against the real
// octave-cli: dropped text files through the import wizard into Octave,
// files opened by their kind, and the files named on the command line.
#include "ProgramOctaveFixture.h"

#include "editor/Tscriptsform.h"
#include "support/SpecialFiles.h"
#include "support/TestFiles.h"
#include "workspace/LoadSelection.h"
#include "workspace/TimportForm.h"
#include "workspace/TloadselectionFrm.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>

namespace {

class FilesOctaveTest : public ProgramOctaveTest {
protected:
    void TearDown() override
    {
        LoadWithoutAsking = false;
        ProgramOctaveTest::TearDown();
    }
};

TEST_F(FilesOctaveTest, DroppedTextFilesImportAsNumericMatrices)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(importForm, nullptr);
    const struct {
        const char *file;
        const char *text;
        QRadioButton *TimportForm::*separator;
        const char *firstRows;
    } cases[] = {
        {"with header.csv", "x,y,z\n1,2,3\n4,5.5,6\n", &TimportForm::RadioButton2, "1"},
        {"semi.txt", "1;2;3\n4;5.5;6\n", &TimportForm::RadioButton3, "0"},
        {"tabbed.dat", "1\t2\t3\r\n4\t5.5\t6\r\n", &TimportForm::RadioButton1, "0"},
    };
    for (const auto &c : cases) {
        const QString file = WriteFile(workFolder, c.file, c.text);
        ProgramHooks().OpenFiles({file});
        ASSERT_TRUE(importForm->isVisible()) << c.file;
        EXPECT_TRUE((importForm->*c.separator)->isChecked()) << c.file;
        importForm->varnameedit->setText("imported");
        importForm->isoverwrite->setChecked(true);
        importForm->first_rows->setText(c.firstRows);
        ASSERT_TRUE(dumps.SendAndWait([] { importForm->okbtnClick(); }, Ready)) << c.file;
        EXPECT_FALSE(importForm->isVisible());
        ASSERT_TRUE(Run("clear matched; if isequal(imported,[1 2 3;4 5.5 6]) matched=1; end")) << c.file;
        EXPECT_NE(Variable("matched"), nullptr) << c.file;
    }
}

// Ragged rows lose no number: the import equals Octave's own dlmread of the
// file, with the gaps read as NaN, as the wizard fills them.
TEST_F(FilesOctaveTest, RaggedRowsImportAsDlmreadReadsThem)
{
    ASSERT_TRUE(Start());
    const struct {
        const char *file;
        const char *text;
        const char *firstRows;
    } cases[] = {
        {"ragged.csv", "1,2\n3,4,5\n6\n", "0"},
        {"wide head.csv", "1,2,3,4\n5,6\n7,8,9\n", "1"},
    };
    for (const auto &c : cases) {
        const QString file = WriteFile(workFolder, c.file, c.text);
        ProgramHooks().OpenFiles({file});
        ASSERT_TRUE(importForm->isVisible()) << c.file;
        EXPECT_TRUE(importForm->RadioButton2->isChecked()) << c.file;
        importForm->varnameedit->setText("imported");
        importForm->isoverwrite->setChecked(true);
        importForm->first_rows->setText(c.firstRows);
        ASSERT_TRUE(dumps.SendAndWait([] { importForm->okbtnClick(); }, Ready)) << c.file;
        EXPECT_FALSE(importForm->isVisible());
        const QString read = QStringLiteral("dlmread('%1', ',', %2, 0, 'emptyvalue', NaN)")
                                 .arg(QString(file).replace(u'\'', QStringLiteral("''")), c.firstRows);
        ASSERT_TRUE(Run("clear matched; if isequaln(imported," + read + ") matched=1; end")) << c.file;
        EXPECT_NE(Variable("matched"), nullptr) << c.file;
    }
}

// A folder or a pipe among the dropped files is named in a message and never
// read; the others open all the same.
TEST_F(FilesOctaveTest, DroppedFilesOpenByTheirKind)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("A=magic(3); save('-mat7-binary','vars.mat','A'); clear all"));
    const QString script = WriteFile(workFolder, "show.m", "disp(1)\n");
    const QString table = WriteFile(workFolder, "table.csv", "1,2\n3,4\n");
    const QString folder = workFolder + "folder.m";
    QDir().mkpath(folder);
    const QString pipe = workFolder + "pipe.csv";
    ASSERT_TRUE(MakeNamedPipe(pipe));
    TPipeGuard guard({pipe});
    loadselectionFrm->ShowModal = [](TloadselectionFrm &form) { form.SelectallVariablesAndLoad(); };
    dialogs.Log.clear();
    ASSERT_TRUE(dumps.SendAndWait(
        [&] { ProgramHooks().OpenFiles({workFolder + "vars.mat", script, folder, pipe, table}); },
        [] { return Ready() && Variable("A"); }));
    EXPECT_TRUE(guard.Finished()) << "the pipe was opened";
    EXPECT_GE(scriptsform->FindScriptByPath(script), 0);
    EXPECT_EQ(scriptsform->ScriptArray().size(), 1u);
    EXPECT_TRUE(importForm->isVisible());
    EXPECT_EQ(importForm->ImportedFile(), table);
    const QString messages[] = {
        QStringLiteral("\"%1\" is a folder, not a file: it is not opened.").arg(folder),
        QStringLiteral("\"%1\" is a pipe, socket or device, not a file: it is not opened.").arg(pipe),
    };
    ASSERT_EQ(dialogs.Log.size(), std::size(messages));
    for (std::size_t i = 0; i < std::size(messages); ++i) {
        EXPECT_EQ(dialogs.Log[i].Caption, "Error");
        EXPECT_EQ(dialogs.Log[i].Text, messages[i]);
    }
}

// Dropped on the console, a script opens in a tab as it would dropped on the
// main window, and a data file is loaded; nothing of the drop is typed.
TEST_F(FilesOctaveTest, FilesDroppedOnTheConsoleOpenByTheirKind)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Run("B=eye(2); save('-mat7-binary','dropped.mat','B'); clear all"));
    const QString script = WriteFile(workFolder, "dropped.m", "disp(2)\n");
    loadselectionFrm->ShowModal = [](TloadselectionFrm &form) { form.SelectallVariablesAndLoad(); };
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(script), QUrl::fromLocalFile(workFolder + "dropped.mat")});
    QWidget *console = consoleform->Console()->viewport();
    ASSERT_TRUE(dumps.SendAndWait(
        [&] {
            const QPointF at(5, 5);
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(console, &enter);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(console, &drop);
        },
        [] { return Ready() && Variable("B"); }));
    EXPECT_GE(scriptsform->FindScriptByPath(script), 0);
    EXPECT_TRUE(consoleform->Console()->TypedText().isEmpty());
}

TEST_F(FilesOctaveTest, CommandLineFilesOpenAfterTheFirstConnection)
{
    const QString script = WriteFile(workFolder, "a.m", "x=1;\n");
    // Octave's text format: load() tells it apart by itself, whatever the extension.
    const QString data = WriteFile(workFolder, "b.mat", "# name: q\n# type: scalar\n42\n");
    ProgramHooks().Arguments = [&] { return QStringList{"kelmora", script, data}; };
    LoadWithoutAsking = true;
    StartProgram();
    EXPECT_TRUE(QTest::qWaitFor([] { return Ready() && Variable("q"); }, OctaveTimeoutMs));
    EXPECT_GE(scriptsform->FindScriptByPath(script), 0);
}

// A file on the command line that cannot be opened is named in a message;
// the files before and after it open all the same, and nothing else happens.
TEST_F(FilesOctaveTest, ACommandLineFileThatCannotBeOpenedIsNamedAndTheOthersOpen)
{
    const QString first = WriteFile(workFolder, "first.m", "x=1;\n");
    const QString bad = WriteFile(workFolder, "bad.m", QByteArray("\xff\xfe" "a\0b", 5));
    const QString last = WriteFile(workFolder, "last.m", "y=2;\n");
    const QString data = WriteFile(workFolder, "c.mat", "# name: q\n# type: scalar\n42\n");
    ProgramHooks().Arguments = [&] { return QStringList{"kelmora", first, bad, last, data}; };
    LoadWithoutAsking = true;
    StartProgram();
    EXPECT_TRUE(QTest::qWaitFor([] { return Ready() && Variable("q"); }, OctaveTimeoutMs));
    ASSERT_EQ(scriptsform->ScriptArray().size(), 2u) << "no tab for the bad file, no empty tab";
    EXPECT_GE(scriptsform->FindScriptByPath(first), 0);
    EXPECT_GE(scriptsform->FindScriptByPath(last), 0);
    ASSERT_EQ(dialogs.Log.size(), 1u);
    EXPECT_EQ(dialogs.Log[0].Kind, "message");
    EXPECT_EQ(dialogs.Log[0].Caption, "Error");
    EXPECT_EQ(dialogs.Log[0].Text,
              QStringLiteral("The file \"%1\" starts like UTF-16 but is not UTF-16 text: it is not opened, so that "
                             "it stays as it is.").arg(bad));
    EXPECT_EQ(ReadBytes(bad), QByteArray("\xff\xfe" "a\0b", 5));
}

} // namespace
