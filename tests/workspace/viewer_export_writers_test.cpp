// The viewer's export writers, each file read back by a reader written apart
// from ours: CSV by a parser here, tab-separated text by Python's csv module,
// XLS by libfreexl (and xlrd when present), ODS by unzipping content.xml, the
// grid XML by an XML reader. Also what the writers refuse and that a failed
// export leaves earlier files alone.
#include "ExportTestSupport.h"

#include "support/TestFiles.h"
#include "workspace/GridTextExport.h"
#include "workspace/GridWorkbookExport.h"
#include "workspace/TBiff8Workbook.h"
#include "workspace/TViewerExportGrid.h"
#include "workspace/ViewerRequests.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, so Files() sees every file a writer leaves behind,
// temporaries included, and the folder is removed with the fixture.
class ExportWritersTest : public ::testing::Test {
protected:
    QString Path(const QString &name) const { return dir.filePath(name); }

    // The folder holds exactly these files (no temporary ones left behind).
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // Renders a sheet as "(row,column)=value" pairs for failure messages. Keys are zero-based
    // (row, column): the corner header at B3 is key {2,1}. Numbers print through std::to_string
    // and texts in single quotes.
    static std::string Describe(const TSheet &sheet)
    {
        std::string out;
        for (const auto &[at, cell] : sheet) {
            out += "(" + std::to_string(at.first) + "," + std::to_string(at.second) + ")=";
            out += cell.IsNumber ? std::to_string(cell.Number) : "'" + cell.Text.toStdString() + "'";
            out += " ";
        }
        return out;
    }

    QTemporaryDir dir;
};

// A 2 x 2 grid plus its headers is three rows, so the file holds three "\r\n": one before each
// row, none after the last. The empty corner cell gives the leading comma of ",1,2".
TEST_F(ExportWritersTest, CsvStartsEachRowWithALineBreakAndQuotesOnlyWhatNeedsIt)
{
    // A 2 x 2 double as the viewer shows it.
    const TTestGrid plain = TTestGrid::Table({{"", "1", "2"}, {"1", "0.5000", "1.2500"}, {"2", "-3.0000", "4.0000"}});
    ASSERT_FALSE(ExportGridToCsv(plain, Path("plain.csv")));
    EXPECT_EQ(ReadBytes(Path("plain.csv")), QByteArray("\r\n,1,2\r\n1,0.5000,1.2500\r\n2,-3.0000,4.0000"));

    // A cell is quoted only when it holds a comma, a quote, LF or CR, with inner quotes doubled.
    // Blanks alone stay unquoted and non-ASCII text is written as UTF-8 bytes.
    const struct {
        QString Cell;
        QByteArray Written;
    } cases[] = {
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {" padded ", " padded "},
        {QStringLiteral("\u00e9t\u00e9"), "\xc3\xa9t\xc3\xa9"},
    };
    // Each case overwrites case.csv, so the bytes checked are those of that case alone.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Cell.toStdString());
        const TTestGrid grid = TTestGrid::Table({{"", "1"}, {"1", c.Cell}});
        ASSERT_FALSE(ExportGridToCsv(grid, Path("case.csv")));
        EXPECT_EQ(ReadBytes(Path("case.csv")), QByteArray("\r\n,1\r\n1,") + c.Written);
    }
}

TEST_F(ExportWritersTest, CsvReadsBackAsTheGrid)
{
    const TTestGrid grid = MixedGrid();
    ASSERT_FALSE(ExportGridToCsv(grid, Path("mixed.csv")));
    // The file is parsed here rather than with a CSV library, so the check does not rest on the
    // writer's own reading of the format.
    const std::vector<QStringList> rows = ParseCsv(ReadText(Path("mixed.csv")));
    // The line break that opens the file makes an empty first record, so a grid of N rows reads
    // back as N + 1 records.
    ASSERT_EQ(rows.size(), size_t(grid.RowCount() + 1));
    EXPECT_EQ(rows[0], QStringList({""}));
    for (int row = 0; row < grid.RowCount(); ++row) {
        QStringList expected;
        for (int col = 0; col < grid.ColCount(); ++col)
            expected << grid.Cell(col, row);
        EXPECT_EQ(rows[size_t(row + 1)], expected) << row;
    }
}

// The header row and column are dropped and each data cell is trimmed, then followed by the
// separator. A line ends in CRLF. For example, "  0.5000" becomes "0.5000\t", and the empty cell
// leaves only its separator, giving "é\t\t\r\n".
TEST_F(ExportWritersTest, TextWritesTrimmedDataCellsEachFollowedByTheSeparator)
{
    const TTestGrid grid =
        TTestGrid::Table({{"", "1", "2"}, {"1", "  0.5000", "-1.2500  "}, {"2", QStringLiteral("\u00e9"), ""}});
    const struct {
        QChar Separator;
        QByteArray Written;
    } cases[] = {
        {u'\t', "0.5000\t-1.2500\t\r\n\xc3\xa9\t\t\r\n"},
        {u' ', "0.5000 -1.2500 \r\n\xc3\xa9  \r\n"},
    };
    for (const auto &c : cases) {
        ASSERT_FALSE(ExportGridToText(Path("grid.txt"), c.Separator, grid));
        EXPECT_EQ(ReadBytes(Path("grid.txt")), c.Written);
    }
}

// ['t' char(9) 'ab'] is one cell: the tab-separated file quotes a cell as
// the CSV file does, and Python's csv module reads it back cell for cell.
// Blank-separated text stays unquoted.
TEST_F(ExportWritersTest, TabTextReadsBackCellForCell)
{
    // The cell holds the very separator the tab-separated file uses, so it has to be quoted to
    // stay one cell.
    const QString tabbed = QStringLiteral("t\tab");
    const struct {
        QChar Separator;
        QString Cell;
        QByteArray Written;
    } cases[] = {
        {u'\t', tabbed, "\"t\tab\"\t\r\n"},
        {u'\t', "say \"hi\"", "\"say \"\"hi\"\"\"\t\r\n"},
        {u'\t', "a,b c", "a,b c\t\r\n"},
        {u' ', "a b", "a b \r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Cell.toStdString());
        ASSERT_FALSE(ExportGridToText(Path("one.txt"), c.Separator, TTestGrid::Table({{"", "1"}, {"1", c.Cell}})));
        EXPECT_EQ(ReadBytes(Path("one.txt")), c.Written);
    }

    const TTestGrid grid = TTestGrid::Table({{"", "1", "2", "3"},
                                             {"1", tabbed, "0.5000", "two\nlines"},
                                             {"2", "\"lead", "", QStringLiteral("h\u00e9llo \u2211")},
                                             {"3", "cr\rhere", "say \"hi\"", "a,b"}});
    ASSERT_FALSE(ExportGridToText(Path("tab.txt"), u'\t', grid));
    bool skipped = false;
    QString error;
    // skipped is set when no python3 is found; error carries the reader's message otherwise.
    const std::optional<std::vector<QStringList>> rows = ReadTabWithPython(Path("tab.txt"), &skipped, &error);
    if (skipped)
        GTEST_SKIP() << "no python3 to read the file back";
    ASSERT_TRUE(rows) << error.toStdString();
    // The header row is not written, so the four grid rows come back as three records. Quoted
    // newlines and carriage returns must not split a record.
    ASSERT_EQ(rows->size(), size_t(grid.RowCount() - 1));
    for (int row = 1; row < grid.RowCount(); ++row) {
        QStringList expected;
        // Starts at column 1 because the header column is not written either.
        for (int col = 1; col < grid.ColCount(); ++col)
            expected << grid.Cell(col, row);
        expected << QString();  // after the separator that ends every line
        EXPECT_EQ(rows->at(size_t(row - 1)), expected) << row;
    }
}

// Only finite real values become workbook numbers, after trimming blanks (" 3 " gives 3). Complex
// values, NaN, Inf, logical text, a decimal comma, a fraction and an empty cell give no number.
TEST_F(ExportWritersTest, WorkbookNumbersAreFiniteRealNumbers)
{
    const struct {
        const char *Text;
        std::optional<double> Number;
    } cases[] = {
        {"0.5000", 0.5},   {"-2.2500", -2.25}, {" 3 ", 3.0},      {"1e-300", 1e-300},  {"123456789012", 123456789012.0},
        {"1+2j", {}},      {"-0.5000j", {}},   {"NaN", {}},       {"Inf", {}},         {"-Inf", {}},
        {"True", {}},      {"1,5", {}},        {"1/3", {}},       {"abc", {}},         {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WorkbookNumber(QString::fromUtf8(c.Text)), c.Number) << c.Text;
}

TEST_F(ExportWritersTest, XlsReadsBackWithFreexlAndXlrd)
{
    const TTestGrid grid = MixedGrid();
    ASSERT_FALSE(ExportGridToXls(grid, Path("mixed.xls")));
    QString error;
    // libfreexl reads the file independently of the writer; error holds its message on failure.
    const std::optional<TWorkbook> book = ReadXlsWithFreexl(Path("mixed.xls"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->SheetNames, QStringList({"My Worksheet"}));
    EXPECT_EQ(book->Cells, ExpectedSheet(grid)) << Describe(book->Cells);
    // The grid's corner header lands in B3: the first column header in C3.
    EXPECT_EQ(book->Cells.at({2, 2}).Number, 1.0);

    bool skipped = false;
    // xlrd runs through python3 and is optional: when it is missing, the test stops after the
    // libfreexl check.
    const std::optional<TWorkbook> second = ReadXlsWithXlrd(Path("mixed.xls"), &skipped, &error);
    if (skipped)
        GTEST_SKIP() << "no python3 with xlrd: checked with libfreexl only";
    ASSERT_TRUE(second) << error.toStdString();
    EXPECT_EQ(second->SheetNames, QStringList({"My Worksheet"}));
    EXPECT_EQ(second->Cells, ExpectedSheet(grid)) << Describe(second->Cells);
}

// The container and the string table change form with size: the mini stream
// for a small workbook, plain sectors from 4096 bytes, DIFAT sectors beyond
// 109 FAT sectors, and CONTINUE records once the strings pass 8224 bytes,
// with strings split across them in one-byte and in UTF-16 form.
TEST_F(ExportWritersTest, XlsOfEverySizeReadsBack)
{
    // About one cell in three, where (row * 7 + col) % 3 == 0, carries Greek letters and so needs
    // the UTF-16 string form. The rest are one-byte strings padded with up to 39 x's, so the
    // shared strings run past several CONTINUE records.
    const auto text = [](int col, int row) {
        return (row * 7 + col) % 3 == 0 ? QStringLiteral("\u03b1\u03b2 %1/%2").arg(row).arg(col)
                                         : QStringLiteral("text %1/%2 %3").arg(row).arg(col).arg(QString(row % 40, u'x'));
    };
    const struct {
        const char *Name;
        int Rows;
        int Cols;
        std::function<QString(int, int)> Cell;
    } cases[] = {
        {"one cell", 1, 2, [](int col, int) { return col == 1 ? QStringLiteral("7") : QString(); }},
        {"plain sectors", 40, 10, [](int col, int row) { return QString::number(row * 10 + col); }},
        {"difat sectors", 2000, 250, [](int col, int row) { return QString::number(row + col / 1000.0); }},
        {"continued strings", 600, 30, text},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Builds a grid of the given rows and columns, asking Cell(col, row) for each text.
        const TTestGrid grid(c.Rows, c.Cols, c.Cell);
        ASSERT_FALSE(ExportGridToXls(grid, Path("size.xls")));
        QString error;
        const std::optional<TWorkbook> book = ReadXlsWithFreexl(Path("size.xls"), &error);
        ASSERT_TRUE(book) << error.toStdString();
        const TSheet expected = ExpectedSheet(grid);
        // The count is compared first, so a mismatch shows as two numbers rather than a dump of
        // thousands of cells.
        EXPECT_EQ(book->Cells.size(), expected.size());
        EXPECT_TRUE(book->Cells == expected) << "cells differ";
    }
}

TEST_F(ExportWritersTest, XlsRefusesWhatAWorksheetCannotHoldAndKeepsTheOldFile)
{
    // An earlier export stands in the target, so each refusal can be checked to leave it byte for
    // byte.
    const QString file = WriteFile(dir, "old.xls", "earlier export");
    const auto digits = [](int col, int row) { return QString::number(row + col); };
    const struct {
        const char *Name;
        TTestGrid Grid;
        const char *Named;
    } cases[] = {
        {"too many rows", TTestGrid(65535, 2, digits), "65,536 rows"},
        {"too many columns", TTestGrid(3, 256, digits), "256 columns"},
        {"too long a text", TTestGrid::Table({{"", "1"}, {"1", QString(32768, u'a')}}), "32,767 characters"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TExportError error = ExportGridToXls(c.Grid, file);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->contains(QLatin1String(c.Named))) << error->toStdString();
        // A refused export neither touches the old file nor leaves a temporary beside it.
        EXPECT_EQ(ReadBytes(file), QByteArray("earlier export"));
        EXPECT_EQ(Files(), QStringList({"old.xls"}));
    }

    // The largest grid that fits: 65,534 rows and 255 columns from B3.
    const TTestGrid fits(65534, 1, [](int, int row) { return row == 65533 ? QStringLiteral("last") : QString(); });
    ASSERT_FALSE(ExportGridToXls(fits, file));
    QString error;
    const std::optional<TWorkbook> book = ReadXlsWithFreexl(file, &error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->Cells, (TSheet{{{65535, 1}, TSheetCell{false, 0, "last"}}}));
    // 255 columns from B end exactly on the last column, so this grid is accepted.
    EXPECT_FALSE(ExportGridToXls(TTestGrid(3, 255, digits), file));
}

TEST_F(ExportWritersTest, OdsReadsBackFromItsContent)
{
    const TTestGrid grid = MixedGrid();
    ASSERT_FALSE(ExportGridToOds(grid, Path("mixed.ods")));
    QString error;
    const std::optional<TWorkbook> book = ReadOds(Path("mixed.ods"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->SheetNames, QStringList({"My Worksheet"}));
    EXPECT_EQ(book->Cells, ExpectedSheet(grid)) << Describe(book->Cells);
    // The package must carry the OpenDocument spreadsheet media type as its mimetype entry.
    EXPECT_EQ(UnzipEntry(Path("mixed.ods"), QStringLiteral("mimetype"), &error),
              QByteArray("application/vnd.oasis.opendocument.spreadsheet"));
}

// Spreadsheet programs fold white space written in a cell and cannot read
// characters XML does not carry.
TEST_F(ExportWritersTest, OdsTextComesBackAsTheGridShowsIt)
{
    // Runs of blanks, leading and trailing blanks, and tabs come back unchanged. CRLF reads back
    // as a single LF. Characters XML cannot carry, such as the bell and NUL, come back as U+FFFD.
    const struct {
        QString Cell;
        QString ReadBack;
    } cases[] = {
        {" leading", " leading"},
        {"trailing ", "trailing "},
        {"two  spaces and one", "two  spaces and one"},
        {"a\tb", "a\tb"},
        {"two\nlines", "two\nlines"},
        {"crlf\r\nends", "crlf\nends"},
        {"x \n y", "x \n y"},
        {"<tag> & \"quoted\" 'single'", "<tag> & \"quoted\" 'single'"},
        {QStringLiteral("bell\u0007 and nul\u0000"), QStringLiteral("bell\ufffd and nul\ufffd")},
        {QStringLiteral("\u00e9 \U0001F600 \u6f22"), QStringLiteral("\u00e9 \U0001F600 \u6f22")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Cell.toStdString());
        const TTestGrid grid = TTestGrid::Table({{"", "1"}, {"1", c.Cell}});
        ASSERT_FALSE(ExportGridToOds(grid, Path("text.ods")));
        QString error;
        const std::optional<TWorkbook> book = ReadOds(Path("text.ods"), &error);
        ASSERT_TRUE(book) << error.toStdString();
        // Key {3,2} is row 3, column 2, the sheet cell C4: the one data cell sits one row and one
        // column past the corner at B3.
        const auto cell = book->Cells.find({3, 2});
        ASSERT_NE(cell, book->Cells.end()) << Describe(book->Cells);
        EXPECT_FALSE(cell->second.IsNumber);
        EXPECT_EQ(cell->second.Text.toStdString(), c.ReadBack.toStdString());
    }
}

// Programs and file managers know an OpenDocument file by its first zip
// entry: "mimetype", stored, without extra field, so its text starts at byte 38.
TEST_F(ExportWritersTest, OdsPackageStartsWithItsMimetype)
{
    ASSERT_FALSE(ExportGridToOds(MixedGrid(), Path("mixed.ods")));
    const QByteArray bytes = ReadBytes(Path("mixed.ods"));
    const QByteArray mimeType("application/vnd.oasis.opendocument.spreadsheet");
    // Zip local header offsets: the method is at 8, the extra-field length at 28, the name at 30,
    // and the data at 30 plus the 8-byte name, that is 38.
    ASSERT_GT(bytes.size(), 38 + mimeType.size());
    EXPECT_EQ(bytes.first(4), QByteArray("PK\x03\x04"));
    EXPECT_EQ(bytes.mid(8, 2), QByteArray(2, '\0')) << "stored";
    EXPECT_EQ(bytes.mid(28, 2), QByteArray(2, '\0')) << "no extra field";
    EXPECT_EQ(bytes.mid(30, 8), QByteArray("mimetype"));
    EXPECT_EQ(bytes.mid(38, mimeType.size()), mimeType);
    QString error;
    const std::optional<QByteArray> manifest = UnzipEntry(Path("mixed.ods"), QStringLiteral("META-INF/manifest.xml"), &error);
    ASSERT_TRUE(manifest) << error.toStdString();
    EXPECT_TRUE(manifest->contains("manifest:full-path=\"content.xml\""));
}

// Content of several megabytes goes to the package in blocks.
TEST_F(ExportWritersTest, OdsOfALargeGridReadsBackWhole)
{
    // Heading cells, text on every seventh diagonal, blanks where row * col is a multiple of 11,
    // and four-decimal numbers elsewhere together make content of several megabytes.
    const TTestGrid grid(300, 200, [](int col, int row) {
        if (row == 0 || col == 0)
            return QString::number(row + col);
        if ((row + col) % 7 == 0)
            return QStringLiteral("text %1:%2").arg(row).arg(col);
        return (row * col) % 11 == 0 ? QString() : QString::number(row * 1000.25 - col, 'f', 4);
    });
    ASSERT_FALSE(ExportGridToOds(grid, Path("large.ods")));
    QString error;
    const std::optional<TWorkbook> book = ReadOds(Path("large.ods"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    // Compared with == so that a failure does not dump sixty thousand cells.
    EXPECT_TRUE(book->Cells == ExpectedSheet(grid));
}

TEST_F(ExportWritersTest, GridXmlHoldsTheShapeAndEveryCellWithItsPlace)
{
    const TTestGrid grid = MixedGrid();
    ASSERT_FALSE(ExportGridToXml(grid, Path("grid.xml")));
    QXmlStreamReader xml(ReadBytes(Path("grid.xml")));
    std::map<std::pair<int, int>, QString> cells;
    int cellCount = -1;
    QStringList path;
    // path mirrors the element nesting: an end element pops before the start-element test, so
    // siblings replace one another rather than piling up.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement())
            path.removeLast();
        if (!xml.isStartElement())
            continue;
        path << xml.name().toString();
        const QXmlStreamAttributes a = xml.attributes();
        if (path == QStringList({"CONFIG", "grid", "design"})) {
            EXPECT_EQ(a.value("columncount").toInt(), grid.ColCount());
            EXPECT_EQ(a.value("rowcount").toInt(), grid.RowCount());
        } else if (path == QStringList({"CONFIG", "grid", "content", "cells"})) {
            cellCount = a.value("cellcount").toInt();
        } else if (path.size() == 5 && path[3] == QLatin1String("cells")) {
            EXPECT_EQ(path[4], QStringLiteral("cell%1").arg(cells.size() + 1));
            cells[{a.value("row").toInt(), a.value("column").toInt()}] = a.value("text").toString();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Only non-empty cells are expected, which is also the count cellcount must give.
    std::map<std::pair<int, int>, QString> expected;
    for (int row = 0; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) {
            if (!grid.Cell(col, row).isEmpty())
                expected[{row, col}] = grid.Cell(col, row);
        }
    }
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(cellCount, int(expected.size()));
}

TEST_F(ExportWritersTest, AFailedWriteReportsTheErrorAndLeavesNoFile)
{
    const TTestGrid grid = MixedGrid();
    // The folder does not exist, so every writer fails when it opens its output.
    const QString missing = Path("no such folder/out");
    const struct {
        const char *Name;
        std::function<TExportError()> Write;
    } writers[] = {
        {"csv", [&] { return ExportGridToCsv(grid, missing); }},
        {"text", [&] { return ExportGridToText(missing, u'\t', grid); }},
        {"xml", [&] { return ExportGridToXml(grid, missing); }},
        {"xls", [&] { return ExportGridToXls(grid, missing); }},
        {"ods", [&] { return ExportGridToOds(grid, missing); }},
    };
    for (const auto &w : writers) {
        SCOPED_TRACE(w.Name);
        const TExportError error = w.Write();
        ASSERT_TRUE(error);
        EXPECT_FALSE(error->isEmpty());
        // Nothing is left in the folder, not even a partly written temporary file.
        EXPECT_TRUE(Files().isEmpty());
    }
}

// The viewer's page as the exports see it: the header row and column of its
// grid, then the cells as shown (logicals as True and False).
TEST_F(ExportWritersTest, AViewerPageExportsWithItsHeaders)
{
    const struct {
        const char *Name;
        int Kind;
        bool ListMode;
        QByteArray Reply;
        std::vector<QStringList> Grid;
    } cases[] = {
        {"double", vkFloat, false, "2 2\n1 1 0.5000\n1 2 -1.0000\n2 1 1.0000+2.0000j\n2 2 NaN\n",
         {{"", "1", "2"}, {"1", "0.5000", "-1.0000"}, {"2", "1.0000+2.0000j", "NaN"}}},
        {"logical", vkLogical, false, "1 2\n1 1 1\n1 2 0\n", {{"", "1", "2"}, {"1", "True", "False"}}},
        {"char", vkChar, false, "2 3\n1 abc\n2 d,e\n", {{"", "String"}, {"1", "abc"}, {"2", "d,e"}}},
        {"sparse", vkFloat, true, "3 3 1\n2 3 5.0000\n",
         {{"", "Row", "Column", "Value"}, {"1", "2", "3", "5.0000"}, {"2", "", "", ""}, {"3", "", "", ""}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Default limits, so nothing in these small replies is cut.
        const TViewerPage page = TViewerPage::Read(c.Reply, c.Kind, c.ListMode, TViewerLimits{});
        const TViewerExportGrid grid(page);
        std::vector<QStringList> cells;
        // Reads the grid the way the writers do, through Cell(col, row), with the header row and
        // column included.
        for (int row = 0; row < grid.RowCount(); ++row) {
            cells.emplace_back();
            for (int col = 0; col < grid.ColCount(); ++col)
                cells.back() << grid.Cell(col, row);
        }
        EXPECT_EQ(cells, c.Grid);
    }
}

} // namespace
