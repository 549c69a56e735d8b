// The text-data import: separator guess, fields, ignored cells, the written
// import file, and the dialog from opening a file to the command it sends.
#include "WorkspaceTestSupport.h"
#include "core/RequestGuard.h"

#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"
#include "workspace/TextImport.h"
#include "workspace/TimportForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

TEST(TextImport, SeparatorIsTheMostFrequentOfTheFourWithTiesInOrder)
{
    // Each case pairs a line with the separator expected from it; nullopt stands for a line
    // holding none of the candidates, the empty line included.
    const struct {
        const char *line;
        std::optional<QString> separator;
    } cases[] = {
        {"a;b;c", QStringLiteral(";")},
        {"1 2,3 4", QStringLiteral(" ")},          // two blanks beat one comma
        {"1,2,3", QStringLiteral(",")},
        {"1\t2\t3", QStringLiteral("\t")},
        {"1,2;3", QStringLiteral(",")},            // a tie goes to the first of the order
        {"1;2\t3", QStringLiteral(";")},
        {"x;y; z\tw", QStringLiteral(";")},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DetectImportSeparator(QString::fromUtf8(c.line)), c.separator) << c.line;
}

// The cases expect one trailing separator to add no field ("1,2," gives two), while "1\t\t" still
// gives {"1", ""}, so only the last one is dropped; an empty line gives no field at all.
TEST(TextImport, FieldsAreCutAfterTheWholeSeparator)
{
    const struct {
        const char *separator;
        // The separator may be several characters long: with "::" a lone ':' stays inside the
        // field "b:c".
        const char *line;
        QStringList fields;
    } cases[] = {
        {",", "1,,3", {"1", "", "3"}},
        {",", "1,2,", {"1", "2"}},
        {",", "", {}},
        {",", "abc", {"abc"}},
        {"ab", "1ab2ab3", {"1", "2", "3"}},
        {"::", "a::b:c::", {"a", "b:c"}},
        {"\t", "1\t\t", {"1", ""}},
    };
    // The three field functions must agree on every case: the list, its count, and each field
    // fetched by a number that starts at 1.
    for (const auto &c : cases) {
        const QString separator = QString::fromUtf8(c.separator);
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(ImportFields(separator, line), c.fields) << c.line;
        EXPECT_EQ(CountImportFields(separator, line), c.fields.size()) << c.line;
        for (int n = 1; n <= c.fields.size(); ++n)
            EXPECT_EQ(GetImportField(separator, line, n), c.fields.at(n - 1)) << c.line << ' ' << n;
        // One past the last field gives an empty string rather than failing.
        EXPECT_EQ(GetImportField(separator, line, static_cast<int>(c.fields.size()) + 1), QString()) << c.line;
    }
}

// Grid row 0 and column 0 hold the headers and row numbers, so data rows are 1 to 4 and data
// columns 1 to 3; the four counts run top rows, bottom rows, left columns, right columns.
TEST(TextImport, IgnoredCellsCountFromBothEndsOfThePreview)
{
    // A preview of 4 data rows and 3 data columns: grid of 5 rows, 4 columns.
    const struct {
        // For example {0, 1, 0, 0} drops one row from the bottom: row 4 of the five grid rows is
        // ignored and row 3 is not.
        TImportIgnore ignore;
        int column;
        int row;
        bool ignored;
    } cases[] = {
        {{}, 1, 1, false},
        {{1, 0, 0, 0}, 2, 1, true},
        {{1, 0, 0, 0}, 2, 2, false},
        {{0, 1, 0, 0}, 2, 4, true},
        {{0, 1, 0, 0}, 2, 3, false},
        {{0, 0, 1, 0}, 1, 3, true},
        {{0, 0, 0, 1}, 3, 2, true},
        {{0, 0, 0, 1}, 2, 2, false},
        {{9, 9, 9, 9}, 0, 1, false},  // the numbered column is never marked
        {{9, 9, 9, 9}, 1, 0, false},
    };
    // The last two arguments are the grid's column count, 4, and row count, 5.
    for (const auto &c : cases)
        EXPECT_EQ(IsIgnoredCell(c.ignore, c.column, c.row, 4, 5), c.ignored) << c.column << ',' << c.row;
}

// The expected output puts a space after every kept field and ends each row in CR LF; an empty or
// missing field becomes NaN.
TEST(TextImport, WrittenFileKeepsTheChosenRowsAndColumns)
{
    QTemporaryDir dir;
    // Traced example: "1,2\n3,4,5\n6\n" with {1, 1, 1, 0} drops the first and last lines, leaving
    // "3,4,5", then drops its first column, so only "4 5 " remains.
    const struct {
        const char *text;
        const char *separator;
        TImportIgnore ignore;
        const char *written;
    } cases[] = {
        {"a\nb\nc\nd\ne\n", ",", {1, 1, 0, 0}, "b \r\nc \r\nd \r\n"},
        {"1,2,3,4\n5,6,7,8\n", ",", {0, 0, 1, 0}, "2 3 4 \r\n6 7 8 \r\n"},
        {"1,2,3,4\n5,6,7,8\n", ",", {0, 0, 1, 1}, "2 3 \r\n6 7 \r\n"},
        {"1,,3\n4,5\n", ",", {}, "1 NaN 3 \r\n4 5 NaN \r\n"},
        // Ragged rows: the widest kept line sets the columns, the others are filled up.
        {"1,2\n3,4,5\n6\n", ",", {}, "1 2 NaN \r\n3 4 5 \r\n6 NaN NaN \r\n"},
        {"1,2,3,4\n5,6\n7\n", ",", {1, 0, 0, 0}, "5 6 \r\n7 NaN \r\n"},
        {"1\n2,3\n4,5,6\n", ",", {0, 1, 0, 0}, "1 NaN \r\n2 3 \r\n"},
        {"1,2\n3,4,5\n", ",", {0, 0, 0, 1}, "1 2 \r\n3 4 \r\n"},
        {"1,2\n3,4,5\n6\n", ",", {1, 1, 1, 0}, "4 5 \r\n"},
        {"x;y\r\n1;2\r\n", ";", {1, 0, 0, 0}, "1 2 \r\n"},
        {"1ab2\n", "ab", {}, "1 2 \r\n"},
        {"", ",", {}, ""},
    };
    // Every case reuses the same in.txt and out.txt names in one folder.
    for (const auto &c : cases) {
        const QString source = WriteFile(dir, QStringLiteral("in.txt"), c.text);
        const QString target = dir.filePath(QStringLiteral("out.txt"));
        // An empty string returned means the file was written; the missing source below must give
        // a message instead.
        EXPECT_EQ(WriteImportFile(source, target, QString::fromUtf8(c.separator), c.ignore), QString());
        EXPECT_EQ(ReadBytes(target), QByteArray(c.written)) << c.text;
    }
    EXPECT_FALSE(WriteImportFile(dir.filePath("missing"), dir.filePath("out.txt"), ",", {}).isEmpty());
}

// Single quotes inside the path are doubled, as Octave's quoted strings need; each listed name is
// refused, as is a path with a line break.
TEST(TextImport, CommandQuotesTheFileAndRefusesNamesOctaveWouldMisread)
{
    EXPECT_EQ(ImportCommand("data1", "/tmp/it's/import.1"), "`w:data1`=load('-ascii','/tmp/it''s/import.1');");
    for (const char *name : {"", "1abc", "a b", "a-b", "x;system('rm')", "for"})
        EXPECT_EQ(ImportCommand(QString::fromUtf8(name), "/tmp/f"), std::nullopt) << name;
    EXPECT_EQ(ImportCommand("a", "/tmp/f\nx"), std::nullopt);

    // The first name must lie in the given folder; once a file of that name exists, the next call
    // must give another name.
    QTemporaryDir dir;
    const QString first = NewImportFileName(dir.path());
    EXPECT_TRUE(first.startsWith(dir.path() + u'/'));
    WriteFile(dir, QFileInfo(first).fileName(), "x");
    EXPECT_NE(NewImportFileName(dir.path()), first);
}

// The fixture builds a session whose settings, program and temp folders lie in the test's
// temporary folder, creates the callback folder before the session is pointed at it, and points
// the program-wide importForm at this test's form.
class ImportFormTest : public WorkspaceTest {
protected:
    void SetUp() override
    {
        WorkspaceTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("callback");
        Session = std::make_unique<TkelmoraSession>(
            TkelmoraSession::Folders{dir.filePath("settings/"), dir.filePath("program/"), dir.filePath("temp/")});
        Session->SetCallbackFolder(dir.filePath("callback/"));
        importForm = &form;
    }
    void TearDown() override
    {
        // The session goes before the workspace state is reset.
        Session.reset();
        WorkspaceTest::TearDown();
    }

    // A cell with no item reads as empty text.
    QString Cell(int row, int column) const
    {
        const QTableWidgetItem *item = form.psg->item(row, column);
        return item ? item->text() : QString();
    }

    QStringList CallbackFiles() const { return QDir(dir.filePath("callback")).entryList(QDir::Files); }

    // Declared first, so it is destroyed last, after the form and the recorders that may still
    // touch its files.
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingOctave octave;
    TimportForm form;
};

// Each case maps a separator to its button: semicolon to 3, tab to 1, comma to 2, blank to 4.
TEST_F(ImportFormTest, OpeningDetectsTheSeparatorAndPreviewsTheFields)
{
    const struct {
        const char *text;
        QRadioButton *TimportForm::*button;
    } cases[] = {
        {"a;b;c\n1;2;3\n", &TimportForm::RadioButton3},
        {"a\tb\tc\n1\t2\t3\n", &TimportForm::RadioButton1},
        {"a,b,c\n1,2,3\n", &TimportForm::RadioButton2},
        {"a b c\n1 2 3\n", &TimportForm::RadioButton4},
    };
    for (const auto &c : cases) {
        // The fifth button is checked before each opening, so only the detection can move the
        // check to the expected button.
        form.RadioButton5->setChecked(true);
        const QString file = WriteFile(dir, "My data.csv", c.text);
        form.ImportTextFile(file, false, " ");
        EXPECT_TRUE((form.*c.button)->isChecked()) << c.text;
        // The variable name is taken from the file's base name, blank included; the header line
        // counts as a preview row, hence two rows.
        EXPECT_EQ(form.varnameedit->text(), "My data");
        EXPECT_EQ(form.importfileLabel->text(), "My data.csv");
        EXPECT_EQ(form.windowTitle(), "Import " + QFileInfo(file).absoluteFilePath());
        ASSERT_EQ(form.psg->rowCount(), 2) << c.text;
        ASSERT_EQ(form.psg->columnCount(), 3) << c.text;
        EXPECT_EQ(Cell(0, 2), "c");
        EXPECT_EQ(Cell(1, 0), "1");
    }
}

// The first line "abc" holds none of the four candidates, so the caller's blank is used and the
// checked button is left alone.
TEST_F(ImportFormTest, LineWithoutSeparatorKeepsTheCallersSeparatorAndTheButtons)
{
    form.RadioButton3->setChecked(true);
    form.ImportTextFile(WriteFile(dir, "one.txt", "abc\n1 2\n"), false, " ");
    EXPECT_TRUE(form.RadioButton3->isChecked());
    EXPECT_EQ(Cell(1, 1), "2");  // previewed with the blank
}

// Over a modal dialog the form must itself be the active modal window, or it could not take input;
// opened without one it blocks nothing.
TEST_F(ImportFormTest, OpenedFromAModalDialogItTakesInput)
{
    const QString file = WriteFile(dir, "found.txt", "1 2\n3 4\n");
    QDialog finder;
    finder.setModal(true);
    finder.show();
    form.ImportTextFile(file, false, " ");
    EXPECT_EQ(QApplication::activeModalWidget(), &form) << "the window above the dialog is the one that takes input";
    form.close();
    finder.close();

    form.ImportTextFile(file, false, " ");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "opened from the panels it blocks nothing";
}

// Thirty lines are written, but the opening reads only twenty; the spin box can shrink the
// preview, while 50 still shows twenty because no more lines were read.
TEST_F(ImportFormTest, PreviewShowsAtMostTheLinesReadAtOpening)
{
    QByteArray text;
    for (int i = 1; i <= 30; ++i)
        text += QByteArray::number(i) + ",x\n";
    form.ImportTextFile(WriteFile(dir, "long.csv", text), false, " ");
    EXPECT_EQ(form.Memo1->toPlainText().split('\n').size(), 20);
    EXPECT_EQ(form.psg->rowCount(), 20);
    form.SpinEdit5->setValue(5);
    form.Button1Click();
    EXPECT_EQ(form.psg->rowCount(), 5);
    form.SpinEdit5->setValue(50);
    form.Button1Click();
    EXPECT_EQ(form.psg->rowCount(), 20);
}

TEST_F(ImportFormTest, IgnoredCellsAreDrawnRed)
{
    form.ImportTextFile(WriteFile(dir, "h.csv", "a,b\n1,2\n3,4\n"), false, " ");
    // The form is enlarged so the cells fall inside the viewport before it is grabbed.
    form.resize(900, 600);
    // Ignoring the first row marks the whole of grid row 0 in this colour, while row 1 stays
    // unmarked.
    form.first_rows->setText("1");
    const QImage image = form.psg->viewport()->grab().toImage();
    const auto colourAt = [&](int row, int column) {
        const QRect cell(form.psg->columnViewportPosition(column), form.psg->rowViewportPosition(row),
                         form.psg->columnWidth(column), form.psg->rowHeight(row));
        // Sampled two pixels inside the cell so the grid lines are not read.
        return image.pixelColor(cell.left() + 2, cell.top() + 2);
    };
    EXPECT_EQ(colourAt(0, 0), QColor(249, 172, 176));
    EXPECT_EQ(colourAt(0, 1), QColor(249, 172, 176));
    EXPECT_NE(colourAt(1, 0), QColor(249, 172, 176));
}

// The header is dropped and the empty value of 2024 becomes NaN; the only write sent loads that
// callback file, and RefreshAtPrompt is raised.
TEST_F(ImportFormTest, OkWritesTheCallbackFolderFileAndSendsItsLoad)
{
    form.ImportTextFile(WriteFile(dir, "sales 2024.csv", "year,value\n2023,1.5\n2024,\n"), false, " ");
    form.varnameedit->setText("sales");
    form.first_rows->setText("1");
    form.okbtnClick();
    ASSERT_EQ(CallbackFiles().size(), 1);
    const QString written = dir.filePath("callback/") + CallbackFiles().first();
    EXPECT_EQ(ReadBytes(written), "2023 1.5 \r\n2024 NaN \r\n");
    ASSERT_EQ(octave.Writes.size(), 1);
    EXPECT_EQ(octave.Writes.first(), "sales=load('-ascii','" + written + "');");
    EXPECT_TRUE(RefreshAtPrompt);
    EXPECT_TRUE(dialogs.Log.empty());
}

// Each case is refused with rsImportNotNumbers; nothing is written or sent, and the form stays
// open so the choices can be changed.
TEST_F(ImportFormTest, OkRefusesFieldsThatOctaveWouldLoadAsOtherNumbers)
{
    const struct {
        const char *text;
        QRadioButton *TimportForm::*separator;
    } cases[] = {
        // Read with the comma, every line would load as its first number.
        {"1;2;3\n4;5;6\n", &TimportForm::RadioButton2},
        {"1+2i,3\n4,5\n", &TimportForm::RadioButton2},
        {"x,y\n1,2\n", &TimportForm::RadioButton2},
    };
    for (const auto &c : cases) {
        dialogs.Log.clear();
        form.ImportTextFile(WriteFile(dir, "mixed.csv", c.text), false, " ");
        (form.*c.separator)->setChecked(true);
        form.varnameedit->setText("mixed");
        // Shown first so that staying visible after the refusal can be checked.
        form.show();
        form.okbtnClick();
        ASSERT_EQ(dialogs.Log.size(), 1u) << c.text;
        EXPECT_EQ(dialogs.Log.front().Text, rsImportNotNumbers);
        EXPECT_TRUE(octave.Writes.isEmpty()) << c.text;
        EXPECT_TRUE(CallbackFiles().isEmpty()) << c.text;
        EXPECT_TRUE(form.isVisible()) << "the choices can be changed: " << c.text;
    }
}

// Names that are empty, hold a blank or hyphen, or start with a digit all give the same message; a
// taken name passes only with overwriting checked.
TEST_F(ImportFormTest, OkRefusesBadNamesAndTakenNamesUnlessOverwriting)
{
    WorkspaceVariables = {Var("taken", "double")};
    form.ImportTextFile(WriteFile(dir, "d.csv", "1,2\n"), false, " ");
    const struct {
        const char *name;
        bool overwrite;
        QString error;
    } cases[] = {
        {"", false, rsimportnameconnotblank},
        {"a b", false, rsimportnameconnotblank},
        {"a-b", false, rsimportnameconnotblank},
        {"9lives", false, rsimportnameconnotblank},
        {"taken", false, "Variable taken already exists, please pick a different variable name."},
        {"taken", true, QString()},
        {"x1", false, QString()},
    };
    for (const auto &c : cases) {
        // Both recorders are cleared so each case sees only its own dialog and write.
        dialogs.Log.clear();
        octave.Writes.clear();
        form.varnameedit->setText(QString::fromUtf8(c.name));
        form.isoverwrite->setChecked(c.overwrite);
        form.okbtnClick();
        if (c.error.isEmpty()) {
            EXPECT_TRUE(dialogs.Log.empty()) << c.name;
            EXPECT_EQ(octave.Writes.size(), 1) << c.name;
        } else {
            ASSERT_EQ(dialogs.Log.size(), 1u) << c.name;
            EXPECT_EQ(dialogs.Log.front().Text, c.error);
            EXPECT_TRUE(octave.Writes.isEmpty()) << c.name;
        }
    }
}

// With the other separator chosen and its text empty, OK sends nothing; once "|" is typed and the
// preview is redone, the line splits into three columns and imports.
TEST_F(ImportFormTest, OtherSeparatorTakesTheTypedTextAndEmptyDoesNothing)
{
    form.ImportTextFile(WriteFile(dir, "o.txt", "1|2|3\n"), false, " ");
    form.RadioButton5->setChecked(true);
    form.okbtnClick();
    EXPECT_TRUE(octave.Writes.isEmpty());
    form.Edit1->setText("|");
    form.Button1Click();
    EXPECT_EQ(form.psg->columnCount(), 3);
    form.okbtnClick();
    ASSERT_EQ(CallbackFiles().size(), 1);
    EXPECT_EQ(ReadBytes(dir.filePath("callback/") + CallbackFiles().first()), "1 2 3 \r\n");
}

// A file of one long line: the preview reads a bounded head, the import
// streams it in chunks, a separator split across two chunks included.
TEST(TextImport, OneLongLineIsPreviewedByItsHeadAndImportedInChunks)
{
    // 24 MiB of one line; i stays near 2.8 million at most, so every field 1000000 + i keeps seven
    // digits and the separator formula holds.
    QTemporaryDir dir;
    // "100" then fields of seven digits, each after "<>": the separator
    // before field k starts at 3 + 9 (k - 1), so one starts one character
    // before the first chunk's end.
    QByteArray content = "100";
    QByteArray expected = "100 ";
    for (int i = 1; content.size() < 24 * 1024 * 1024; ++i) {
        const QByteArray field = QByteArray::number(1000000 + i);
        content += "<>" + field;
        expected += field + ' ';
    }
    expected += "\r\n";
    // The separator's '<' is the first chunk's last byte and its '>' the next chunk's first, so
    // the writer must join them across the boundary.
    ASSERT_EQ(content.mid(ImportChunkBytes - 1, 2), "<>");
    const QString source = WriteFile(dir, "long.csv", content);

    const std::optional<QStringList> preview = ReadImportLines(source, 20);
    ASSERT_TRUE(preview);
    ASSERT_EQ(preview->size(), 1);
    // The preview holds exactly ImportPreviewBytes characters, all from the start of the line.
    EXPECT_EQ(preview->first().size(), ImportPreviewBytes);
    EXPECT_TRUE(content.startsWith(preview->first().toLatin1()));

    const QString target = dir.filePath("out.txt");
    bool numbers = false;
    EXPECT_EQ(WriteImportFile(source, target, "<>", {}, &numbers), QString());
    EXPECT_TRUE(numbers);
    // Compared with == so a failure prints the written size instead of 24 MiB of bytes.
    EXPECT_TRUE(ReadBytes(target) == expected) << "written " << QFileInfo(target).size();
}

// A field longer than any number ends the import at once, as does the first
// field that is no number when the caller asks.
TEST(TextImport, FieldsThatAreNoNumbersEndTheWriting)
{
    // An empty field and nan or Inf count as numbers; a word, a field past MaxImportFieldLength,
    // or a file with no field clears the flag.
    QTemporaryDir dir;
    const struct {
        const char *name;
        QByteArray content;
        bool numbers;
    } cases[] = {
        {"numbers", "1,2.5,-3e4\n,nan,Inf\n", true},
        {"a word", "1,2\nx,3\n", false},
        {"a field past the bound", "1," + QByteArray(MaxImportFieldLength + 1, '7') + "\n", false},
        {"one huge field", QByteArray(8 * 1024 * 1024, '7'), false},
        {"no field at all", "", false},
    };
    for (const auto &c : cases) {
        const QString source = WriteFile(dir, "in.csv", c.content);
        // The flag starts opposite to the expected value, so the test proves the call sets it.
        bool numbers = !c.numbers;
        EXPECT_EQ(WriteImportFile(source, dir.filePath("out.txt"), ",", {}, &numbers), QString()) << c.name;
        EXPECT_EQ(numbers, c.numbers) << c.name;
        // Writing stops early: output never exceeds twice the field bound, even for 8 MiB of
        // digits with no separator.
        EXPECT_LE(QFileInfo(dir.filePath("out.txt")).size(), 2 * MaxImportFieldLength) << c.name;
    }
}

} // namespace
