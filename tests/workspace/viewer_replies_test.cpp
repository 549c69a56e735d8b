// The viewer's window-free half: reply pages read from good and malformed
// files, request texts and their pairing with replies, the format table,
// and the commands (or refusals) of the edits.
#include "core/ReplyLines.h"
#include "core/RequestGuard.h"
#include "core/kelmorastrings.h"
#include "workspace/TViewerPage.h"
#include "workspace/ViewerEdits.h"
#include "workspace/ViewerFormats.h"
#include "workspace/ViewerNumberFormat.h"
#include "workspace/ViewerRequests.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <gtest/gtest.h>

namespace {

// The grid as text: header row, then one row per data row led by its header.
QStringList Grid(const TViewerPage &page)
{
    // The first cell of the header row is an empty corner, and cells are joined by '|'. For
    // example, a 1 x 2 page holding -2 and 15 gives "|1|2" and "1|-2|15".
    QStringList rows;
    QStringList header{QString()};
    for (int c = 0; c < page.Cols(); ++c)
        header << page.ColumnHeader(c);
    rows << header.join(u'|');
    for (int r = 0; r < page.Rows(); ++r) {
        QStringList cells{page.RowHeader(r)};
        for (int c = 0; c < page.Cols(); ++c)
            cells << page.Cell(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

// Kind is the viewer kind, ListMode asks for the sparse list layout, Content is the reply text and
// Expected is its Grid.
struct GoodReply {
    const char *Name;
    int Kind;
    bool ListMode;
    const char *Content;
    QStringList Expected;
};

// The first line gives rows, columns and an optional element count. Elements arrive in column
// order, so in the 3 x 4 case the value 4.0 lands in row 1, column 2. Logical pages show 1 as True
// and 0 as False, and keep 7 as it is. A list has as many rows as the larger of the matrix rows
// and the element count: 4 and 2 give 4 rows, while 2 and 3 give 3 rows. A struct's rows are its
// fields, and a field without a colon shows "struct". Text after a tab is not shown.
TEST(ViewerReplies, GoodRepliesGiveTheirGrids)
{
    const GoodReply cases[] = {
        {"3x4 double", vkFloat, false,
         "3 4 12\n1 1 1.0\n2 1 2.0\n3 1 3.0\n1 2 4.0\n2 2 5.0\n3 2 6.0\n1 3 7.0\n2 3 8.0\n3 3 9.0\n1 4 10\n2 4 11\n3 4 "
         "12\n",
         {"|1|2|3|4", "1|1.0|4.0|7.0|10", "2|2.0|5.0|8.0|11", "3|3.0|6.0|9.0|12"}},
        {"padded values, CR LF, no count", vkInteger, false, "1 2\r\n1 1  -2\r\n   1 2 15\r\n", {"|1|2", "1|-2|15"}},
        {"logical", vkLogical, false, "1 3 3\n1 1 1\n1 2 0\n1 3 7\n", {"|1|2|3", "1|True|False|7"}},
        {"empty matrix", vkFloat, false, "0 3 0\n", {"|1|2|3"}},
        {"sparse list keeps the matrix rows", vkFloat, true, "4 4 2\n1 2 5\n3 2 6\n",
         {"|Row|Column|Value", "1|1|2|5", "2|3|2|6", "3|||", "4|||"}},
        {"sparse list grows past the rows", vkLogical, true, "2 2 3\n1 1 1\n2 1 1\n2 2 0\n",
         {"|Row|Column|Value", "1|1|1|True", "2|2|1|True", "3|2|2|False"}},
        {"char rows", vkChar, false, "2 3 2\n1 hi \n2 yo!\n", {"|String", "1|hi ", "2|yo!"}},
        {"cell", vkCell, false, "2 2 4\n1 1 1.0000\n2 1 [1x3 double]\n1 2 a\n2 2 [0x0 cell]\n",
         {"|1|2", "1|1.0000|a", "2|[1x3 double]|[0x0 cell]"}},
        {"scalar struct", vkStruct, false, "3 1\n1\n1 a: 1\n2 b: [1x3 double]\n3 inner\n",
         {"|1", "a|1", "b|[1x3 double]", "inner|struct"}},
        {"struct array repeats the first element", vkStruct, false, "1 1\n3\n1 a: x\n", {"|1|2|3", "a|x|x|x"}},
        {"cell with the classes of its cells", vkCell, false, "1 3 3\n1 1 1\tdouble\n1 2 x\tchar\n1 3 [2x2 double sparse]\tdouble sparse\n",
         {"|1|2|3", "1|1|x|[2x2 double sparse]"}},
        {"struct with the classes of its fields", vkStruct, false, "2 1\n1\n1 a: 1\tdouble\n2 b: [mixed]\t\n",
         {"|1", "a|1", "b|[mixed]"}},
    };
    for (const GoodReply &c : cases) {
        SCOPED_TRACE(c.Name);
        // The empty braces pass default limits.
        const TViewerPage page = TViewerPage::Read(QByteArray(c.Content), c.Kind, c.ListMode, {});
        EXPECT_EQ(Grid(page), c.Expected);
    }
    // What each cell or field holds, by which it opens.
    const TViewerPage cells = TViewerPage::Read("1 2 2\n1 1 1\tdouble\n1 2 x\n", vkCell, false, {});
    // A cell without a tab part has an empty class.
    EXPECT_EQ(cells.ElementClass(0, 0), QStringLiteral("double"));
    EXPECT_EQ(cells.ElementClass(0, 1), QString());
    const TViewerPage fields = TViewerPage::Read("2 1\n2\n1 a: x\tchar\n2 b: [mixed]\t\n", vkStruct, false, {});
    // The struct has two elements, and column 1 repeats the first element, so its class shows
    // there as well.
    EXPECT_EQ(fields.ElementClass(0, 1), QStringLiteral("char"));
    EXPECT_EQ(fields.ElementClass(1, 0), QString());
    // "hi " keeps its blank: the row above is written with it.
    EXPECT_EQ(TViewerPage::Read("1 3 1\n1 hi \n", vkChar, false, {}).Cell(0, 0), QStringLiteral("hi "));
}

// Reason is a piece of text that the error message must contain.
struct BadReply {
    const char *Name;
    int Kind;
    bool ListMode;
    const char *Content;
    const char *Reason;
};

// Every case must throw EReplyFileError, and its message must name the fault. In "cut short" the
// last line stops before its value. In "other count" the header announces 3 elements while 4 lines
// follow. Sizes too large to hold, or field counts too large, are refused as well.
TEST(ViewerReplies, MalformedRepliesRaiseNamingTheFault)
{
    const BadReply cases[] = {
        {"empty file", vkFloat, false, "", "empty"},
        {"size is text", vkFloat, false, "x 2\n", "row count is not a number"},
        {"negative size", vkFloat, false, "-1 2\n", "negative"},
        {"row outside the size", vkFloat, false, "2 1 2\n3 1 5\n1 1 5\n", "row 3 is outside 1..2"},
        {"column zero", vkInteger, false, "1 2 2\n1 0 5\n1 1 5\n", "column 0 is outside"},
        {"column not a number", vkFloat, false, "1 2 2\n1 x 5\n1 1 5\n", "column is not a number"},
        {"cut short in a line", vkFloat, false, "2 2 4\n1 1 1\n2 1 2\n1 2 3\n2 2", "cut short"},
        {"other count than announced", vkFloat, false, "2 2 3\n1 1 1\n2 1 2\n1 2 3\n2 2 4\n",
         "3 elements announced, 4 found"},
        {"list row outside", vkFloat, true, "3 3 1\n4 1 2\n", "row 4 is outside"},
        {"char row outside", vkChar, false, "1 2 1\n2 hi\n", "row 2 is outside"},
        {"struct without element count", vkStruct, false, "1 1\n", "element count is missing"},
        {"struct field outside", vkStruct, false, "1 1\n1\n2 a: 1\n", "field 2 is outside"},
        {"struct fields missing", vkStruct, false, "2 1\n1\n1 a: 1\n", "2 stated, 1 lines"},
        {"too many fields", vkStruct, false, "100000000 1\n1\n", "too many"},
        {"huge number", vkFloat, false, "99999999999999999999 1\n", "too large"},
    };
    for (const BadReply &c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            TViewerPage::Read(QByteArray(c.Content), c.Kind, c.ListMode, {});
            ADD_FAILURE() << "read without error";
        } catch (const EReplyFileError &error) {
            EXPECT_NE(std::string(error.what()).find(c.Reason), std::string::npos) << error.what();
        }
    }
}

// Bytes of a binary page: its first line, then the doubles.
QByteArray BinaryReply(const char *line, std::initializer_list<double> values)
{
    QByteArray reply(line);
    for (double value : values)
        reply.append(reinterpret_cast<const char *>(&value), sizeof value);
    return reply;
}

// The first line gives the variable's size, the page's size, real or complex, and a number format.
// Values come in column order: 1 and -2.5 fill column 1, and 1e6 and -0.0 fill column 2. A complex
// value is a real part followed by its imaginary part, so NaN and -Inf show as "NaN-Infi".
TEST(ViewerReplies, BinaryPagesShowTheirValuesInTheirFormat)
{
    const TViewerPage real = TViewerPage::Read(BinaryReply("2 2 2 2 real %1.4f\n", {1, -2.5, 1e6, -0.0}), vkFloat,
                                               false, {});
    EXPECT_EQ(Grid(real), QStringList({"|1|2", "1|1.0000|1000000.0000", "2|-2.5000|-0.0000"}));
    EXPECT_TRUE(real.Note().isEmpty());

    const TViewerPage complex = TViewerPage::Read(
        BinaryReply("1 2 1 2 complex %1.4e\n", {1, std::nan(""), 2, -std::numeric_limits<double>::infinity()}),
        vkFloat, false, {});
    EXPECT_EQ(Grid(complex), QStringList({"|1|2", "1|1.0000e+00+2.0000e+00i|NaN-Infi"}));

    const TViewerPage logical = TViewerPage::Read(BinaryReply("1 2 1 2 real %d\n", {1, 0}), vkLogical, false, {});
    EXPECT_EQ(Grid(logical), QStringList({"|1|2", "1|True|False"}));

    // 6000 x 2 sent as its first 5000 rows.
    QByteArray tall("6000 2 5000 2 real %g\n");
    // 5000 rows x 2 columns x 8 bytes of zero doubles, which %g shows as "0".
    tall.append(QByteArray(5000 * 2 * 8, '\0'));
    const TViewerPage cut = TViewerPage::Read(tall, vkFloat, false, {});
    EXPECT_EQ(cut.Rows(), 5000);
    EXPECT_EQ(cut.Cell(4999, 1), QStringLiteral("0"));
    EXPECT_EQ(cut.Note(), QStringLiteral("This page shows the first 5000 of 6000 rows only."));
}

// The first page read from the mapped file is copied and then destroyed, and the copy must still
// show the grid. Once the copy is released as well, the file no longer exists.
TEST(ViewerReplies, PagesReadTheirMappedReplyFileAfterItsNameIsGone)
{
    QTemporaryDir dir;
    struct Case {
        const char *Name;
        int Kind;
        QByteArray Content;
        QStringList Expected;
    };
    const Case cases[] = {
        {"binary", vkFloat, BinaryReply("1 2 1 2 real %1.2f\n", {0.5, -3}), {"|1|2", "1|0.50|-3.00"}},
        {"text", vkCell, "1 2\n1 1 [2x2 double]\tdouble\n1 2 x\tchar\n", {"|1|2", "1|[2x2 double]|x"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        QFile file(path);
        // The file must be written in full before it is read.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.Content) == c.Content.size());
        file.close();
        std::optional<TViewerPage> kept;
        {
            const TViewerPage page = TViewerPage::Read(TMappedFile::Take(path, 1024), c.Kind, false, {});
            kept = page;
        }
        EXPECT_EQ(Grid(*kept), c.Expected);
        kept.reset();
        EXPECT_FALSE(QFile::exists(path));
    }
}

// An empty Refusal means the read must succeed and give exactly that Note. A page that is read
// must never exceed 5000 x 5000 cells. Counts that cannot be met are refused before anything is
// allocated. Counts beyond the shown part are cut, with a note.
TEST(ViewerReplies, HostileCountsAreRefusedOrCutBeforeAnythingIsAllocated)
{
    struct Case {
        const char *Name;
        int Kind;
        QByteArray Content;
        const char *Refusal;  // empty: read, with this note
        const char *Note;
    };
    QByteArray manyFields("6000 1\n1\n");
    // Builds 6000 field lines of the form "n fn: 1", one more thousand than the 5000 that can be
    // shown.
    for (int field = 1; field <= 6000; ++field)
        manyFields += QByteArray::number(field) + " f" + QByteArray::number(field) + ": 1\n";
    const Case cases[] = {
        {"struct of 2^31-1 elements", vkStruct, "1 1\n2147483647\n1 a: 1\n", "",
         "This page shows the first 5000 of 2147483647 elements only."},
        {"struct claiming 25,000,000 fields", vkStruct, "25000000 1\n1\n1 a: 1\n", "too many cells", ""},
        {"struct of 6000 fields", vkStruct, manyFields, "", "This page shows the first 5000 of 6000 fields only."},
        {"struct with a negative count", vkStruct, "1 1\n-3\n1 a: 1\n", "negative", ""},
        {"table claiming 2^31-1 squared", vkFloat, "2147483647 2147483647 0\n", "too many cells", ""},
        {"cell array claiming 5000 x 5000", vkCell, "5000 5000 1\n1 1 a\n", "too many cells", ""},
        {"char rows claimed", vkChar, "100000000 1 1\n1 a\n", "too many cells", ""},
        {"text part beyond the variable", vkFloat, "2 2 4 3 2\n", "not part of the variable", ""},
        {"cell page of part of the columns", vkCell, "1 6000 2 1 2\n1 1 a\tchar\n1 2 b\tchar\n", "",
         "This page shows the first 2 of 6000 columns only."},
        {"text part of the rows", vkFloat, "3 1 1 1 1\n1 1 5\n", "", "This page shows the first 1 of 3 rows only."},
        {"binary page beyond the cap", vkFloat, "6000 2 6000 2 real %g\n", "beyond the cap", ""},
        {"binary page claiming 2^31-1 rows", vkFloat, "2147483647 1 2147483647 1 real %g\n", "beyond the cap", ""},
        {"binary values cut short", vkFloat, BinaryReply("2 1 2 1 real %g\n", {1}), "16 bytes of values expected, 8",
         ""},
        {"binary text conversion", vkFloat, BinaryReply("1 1 1 1 real %s\n", {1}), "not a number format", ""},
        {"binary format with a long width", vkFloat, BinaryReply("1 1 1 1 real %300f\n", {1}), "not a number format",
         ""},
        {"binary neither real nor complex", vkFloat, BinaryReply("1 1 1 1 imaginary %g\n", {1}), "neither", ""},
        {"binary cell page", vkCell, BinaryReply("1 1 1 1 real %g\n", {1}), "only a page of numbers", ""},
        {"two numbers after the size", vkFloat, "2 2 1 1\n", "not a page's shape", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            const TViewerPage page = TViewerPage::Read(c.Content, c.Kind, false, {});
            // The read succeeded, so this case must not be one that expects a refusal.
            EXPECT_STREQ(c.Refusal, "");
            EXPECT_EQ(page.Note(), QString::fromLatin1(c.Note));
            EXPECT_LE(qint64(page.Rows()) * page.Cols(), qint64(5000) * 5000);
        } catch (const EReplyFileError &error) {
            EXPECT_STRNE(c.Refusal, "") << error.what();
            EXPECT_NE(std::string(error.what()).find(c.Refusal), std::string::npos) << error.what();
        }
    }
    // A sparse list that goes on beyond the cap says how many it holds.
    const TViewerPage list = TViewerPage::Read("9 9 5\n1 1 1\n2 2 2\n3 3 3\n", vkFloat, true, {2, 2, 2});
    EXPECT_EQ(list.Note(), QStringLiteral("This page shows the first 2 of 5 elements only."));
}

// Every accepted format must print each value as the table shows. NaN, Inf and NA stay words: zero
// padding and the %d conversion do not change them, and the '+' flag still prefixes them. %d
// prints 1.5 as "1.5", not as an integer.
TEST(ViewerNumberFormat, TextsAreOctavesSprintf)
{
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // The last value is built from raw bits; every row expects it to print as NA.
    double na = 0;
    const quint64 naBits = 0x7FF840F440000000ULL;
    std::memcpy(&na, &naBits, sizeof na);
    // Octave 7.3's sprintf of NaN, Inf, -Inf, -0, 0, 1.5, -2, NA.
    const std::pair<const char *, QStringList> table[] = {
        {"%1.4f", {"NaN", "Inf", "-Inf", "-0.0000", "0.0000", "1.5000", "-2.0000", "NA"}},
        {"%1.4E", {"NaN", "Inf", "-Inf", "-0.0000E+00", "0.0000E+00", "1.5000E+00", "-2.0000E+00", "NA"}},
        {"%g", {"NaN", "Inf", "-Inf", "-0", "0", "1.5", "-2", "NA"}},
        {"%+1.4f", {"+NaN", "+Inf", "-Inf", "-0.0000", "+0.0000", "+1.5000", "-2.0000", "+NA"}},
        {"%10.3f", {"       NaN", "       Inf", "      -Inf", "    -0.000", "     0.000", "     1.500", "    -2.000",
                    "        NA"}},
        {"%-8.2f", {"NaN     ", "Inf     ", "-Inf    ", "-0.00   ", "0.00    ", "1.50    ", "-2.00   ", "NA      "}},
        {"%010.2f", {"       NaN", "       Inf", "      -Inf", "-000000.00", "0000000.00", "0000001.50", "-000002.00",
                     "        NA"}},
        {"% g", {"NaN", "Inf", "-Inf", "-0", " 0", " 1.5", "-2", "NA"}},
        {"%#g", {"NaN", "Inf", "-Inf", "-0.00000", "0.00000", "1.50000", "-2.00000", "NA"}},
        {"%5d", {"  NaN", "  Inf", " -Inf", "    0", "    0", "  1.5", "   -2", "   NA"}},
    };
    for (const auto &[spec, expected] : table) {
        SCOPED_TRACE(spec);
        const std::optional<TViewerNumberFormat> format = TViewerNumberFormat::Parse(spec);
        ASSERT_TRUE(format);
        QStringList texts;
        for (double value : {nan, inf, -inf, -0.0, 0.0, 1.5, -2.0, na})
            texts << format->Text(value);
        EXPECT_EQ(texts, expected);
    }
    // A complex text joins the real and the imaginary text. A NaN imaginary part still gets a '+'
    // before it.
    EXPECT_EQ(TViewerNumberFormat::Parse("%1.4f")->ComplexText(-0.0, nan), QStringLiteral("-0.0000+NaNi"));
    // The refused formats are a missing %, a text or bare conversion, a three-digit width or
    // precision, a precision without digits, a precision on d, trailing text, %% and an empty
    // string.
    for (const char *refused : {"1.4f", "%s", "%1.4", "%123f", "%1.123f", "%.f", "%5.2d", "%1.4fx", "%%f", ""})
        EXPECT_FALSE(TViewerNumberFormat::Parse(refused)) << refused;
}

TEST(ViewerReplies, LimitsCutTheGridAndStopBeyondBoth)
{
    // The first two limits bound the grid to 2 x 2 here, and the third caps list elements at 3.
    const TViewerLimits limits{2, 2, 3};
    // 3x3 in row order: (1,3) and (2,3) are beyond one limit and skipped;
    // (3,3) lies beyond both and ends the reading, so the short count is fine.
    const TViewerPage table = TViewerPage::Read(
        "3 3 9\n1 1 a\n1 3 skip\n2 2 d\n3 1 skip\n3 3 stop\n", vkCell, false, limits);
    EXPECT_EQ(Grid(table), QStringList({"|1|2", "1|a|", "2||d"}));

    // Lists stop after MaxCells elements; the line beyond is not shown.
    const TViewerPage list =
        TViewerPage::Read("9 9 5\n1 1 1\n2 2 2\n3 3 3\n4 4 4\n5 5 5\n", vkFloat, true, limits);
    // Three elements are kept, and Value is the list's third column.
    EXPECT_EQ(list.Rows(), 3);
    EXPECT_EQ(list.Cell(2, 2), QStringLiteral("3"));

    // Character arrays keep their first rows.
    const TViewerPage text = TViewerPage::Read("3 1 3\n1 a\n2 b\n3 c\n", vkChar, false, limits);
    EXPECT_EQ(Grid(text), QStringList({"|String", "1|a", "2|b"}));
}

// Classes are matched exactly, so "Double" is refused just like unknown classes.
TEST(ViewerRequests, KindsByClass)
{
    const std::pair<const char *, int> known[] = {{"double", vkFloat},  {"single", vkFloat},   {"int8", vkInteger},
                                                  {"uint64", vkInteger}, {"logical", vkLogical}, {"char", vkChar},
                                                  {"cell", vkCell},      {"struct", vkStruct}};
    for (const auto &[name, kind] : known)
        EXPECT_EQ(ViewerKindOfClass(QString::fromLatin1(name)), kind) << name;
    for (const char *name : {"Double", "function_handle", "", "bool"})
        EXPECT_FALSE(ViewerKindOfClass(QString::fromLatin1(name))) << name;
}

// A name is an identifier followed by fields, brace pairs of two positive indices, or
// parenthesised element numbers. The refused names include a zero index, a single brace index,
// end, a dynamic field, a transpose, a trailing dot, a line feed and injected commands.
TEST(ViewerRequests, NamesAreVariablesWithElementSelectors)
{
    for (const char *name : {"A", "_x1", "c{2,1}", "st(3).a", "st.a.b", "c{1,2}{3,1}", "s.a(2).b"})
        EXPECT_TRUE(IsViewerName(QString::fromLatin1(name))) << name;
    for (const char *name : {"", "1a", "a b", "a;system('x')", "c{0,1}", "end", "a.(x)", "c{1}", "a'", "s.", "a\n"})
        EXPECT_FALSE(IsViewerName(QString::fromLatin1(name))) << name;
}

// The float open and refresh texts drop the format's leading blank, while the cell texts keep it.
// Integer and logical pages always use 'd'. For kinds other than float and cell, refresh adds an
// empty argument before the rest. The open texts for char, cell and struct end with a line feed.
TEST(ViewerRequests, OpenAndRefreshTexts)
{
    struct Case {
        int Kind;
        const char *Open;
        const char *Refresh;
    };
    const Case cases[] = {
        {vkFloat, "Kelmora_DataView(`r:v`,'1.15f',7);", "Kelmora_DataView(`r:v`,'1.15f',7);"},
        {vkInteger, "Kelmora_DataView(`r:v`,'d',7);", "Kelmora_DataView(`r:v`,'','d',7);"},
        {vkLogical, "Kelmora_DataView(`r:v`,'d',7);", "Kelmora_DataView(`r:v`,'','d',7);"},
        {vkChar, "Kelmora_ChView(`r:v`,7);\n", "Kelmora_ChView(`r:v`,'',7);"},
        {vkCell, "Kelmora_CellView(`r:v`,' 1.15f',7)\n", "Kelmora_CellView(`r:v`,' 1.15f',7);"},
        {vkStruct, "Kelmora_StView(`r:v`,7);\n", "Kelmora_StView(`r:v`,'',7);"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Kind);
        EXPECT_EQ(ViewerOpenRequest("v", c.Kind, " 1.15f", 7), QString::fromLatin1(c.Open));
        EXPECT_EQ(ViewerRefreshRequest("v", c.Kind, " 1.15f", 7), QString::fromLatin1(c.Refresh));
    }
    // A typed format is quoted; a name that is not one is refused.
    EXPECT_EQ(ViewerOpenRequest("v", vkFloat, "x');system('y", 1),
              QStringLiteral("Kelmora_DataView(`r:v`,'x'');system(''y',1);"));
    EXPECT_FALSE(ViewerOpenRequest("v);system('y", vkFloat, "g", 1));
    EXPECT_FALSE(ViewerOpenRequest("v", 9, "g", 1));
}

TEST(ViewerRequests, RepliesPairWithTheirRequestWhateverCameBefore)
{
    // Add returns each request's id. Taking an id drops every request queued before it, so a
    // request whose reply never came cannot capture a later reply.
    TViewerRequestQueue queue;
    const int a = queue.Add("a", vkFloat, false);
    const int b = queue.Add("b", vkCell, false);
    const int c = queue.Add("c", vkFloat, true);
    // a raised an error in Octave: b's reply takes b and drops a.
    const std::optional<TViewerRequest> second = queue.Take(b);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Name, QStringLiteral("b"));
    EXPECT_FALSE(queue.Take(a));
    const std::optional<TViewerRequest> third = queue.Take(c);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->ListMode);
    EXPECT_EQ(queue.Count(), 0);

    // The id is the number between the prefix and ".reply". A different prefix, no digits, a
    // non-digit after them, ten digits or another extension all give -1.
    EXPECT_EQ(ViewerReplyId("Kelmora_DataView", "/cb/Kelmora_DataView12.reply"), 12);
    for (const char *file : {"/cb/Kelmora_CellView12.reply", "/cb/Kelmora_DataView.reply", "/cb/Kelmora_DataView1x.reply",
                             "/cb/Kelmora_DataView1234567890.reply", "/cb/Kelmora_DataView3.dump"})
        EXPECT_EQ(ViewerReplyId("Kelmora_DataView", file), -1) << file;
}

TEST(ViewerFormats, EntriesGiveTheirFormats)
{
    // "none", "free" and "hex" fall back to the default 1.4f.
    const std::pair<const char *, const char *> table[] = {
        {"none", "1.4f"},    {"free", "1.4f"},    {"rational", "r"},  {"short", "1.4f"}, {"long", "1.15f"},
        {"short e", "1.4e"}, {"long e", "1.15e"}, {"short E", "1.4E"}, {"long E", "1.15E"}, {"short g", "g"},
        {"long g", "1.15g"}, {"short G", "1.4G"}, {"long G", "1.15G"}, {"hex", "1.4f"}};
    for (const auto &[name, format] : table)
        EXPECT_EQ(ViewerFormatOf(QString::fromLatin1(name)), QString::fromLatin1(format)) << name;
    // Unknown names give nothing, and names are case-sensitive.
    EXPECT_FALSE(ViewerFormatOf("user"));
    EXPECT_FALSE(ViewerFormatOf("Short e"));
    EXPECT_EQ(DefaultViewerFormat(), QStringLiteral("1.4f"));
    // The entry list holds 15 names, one more than this table checks.
    EXPECT_EQ(ViewerFormatEntries().size(), 15);
}

TEST(ViewerEdits, CommandsOfNumberPages)
{
    // A selection is left, top, right, bottom, 1-based, so {3, 2, 3, 2} is row 2, column 3. A cut
    // first echoes its assignment, then sets the block to zeros.
    const TViewerTarget a{"A", vkFloat, false, 3, 3};
    EXPECT_EQ(CutCommands(a, {3, 2, 3, 2}).Commands,
              QStringList({"disp('A(2:2,3:3)=zeros(1,1);')", "`m:A`(2:2,3:3)=zeros(1,1);"}));
    // The paste first assigns the block's far corner, so A grows to fit, then fills the block.
    // Quotes in the path are doubled, "%s" stays literal, and the temporary variable and the file
    // are removed afterwards.
    EXPECT_EQ(PasteCommands(a, {4, 4, 4, 4}, "/tmp/x'%s.txt", "T1").Commands,
              QStringList({"T1=load('-ascii','/tmp/x''%s.txt');`m:A`(4+rows(T1)-1,4+columns(T1)-1)=T1(end);"
                           "`m:A`(4:4+rows(T1)-1,4:4+columns(T1)-1)=T1;clear T1;delete('/tmp/x''%s.txt');"}));
    // The third argument chooses columns (true) or rows (false), and the swap goes through the
    // temporary variable.
    EXPECT_EQ(SwapCommands(a, true, 1, 3, "T2").Commands,
              QStringList({"T2=`m:A`(:,1);`m:A`(:,1)=`m:A`(:,3);`m:A`(:,3)=T2;clear T2;"}));
    EXPECT_EQ(SwapCommands(a, false, 2, 1, "T2").Commands,
              QStringList({"T2=`m:A`(2,:);`m:A`(2,:)=`m:A`(1,:);`m:A`(1,:)=T2;clear T2;"}));
    // The suffix 4712 matches the time's minute, second and millisecond written one after another.
    EXPECT_EQ(ViewerTempName(162, QTime(10, 4, 7, 12)), QStringLiteral("___kelmora_tmpvar_4712"));
}

TEST(ViewerEdits, DeleteFollowsTheSelectionShape)
{
    struct Case {
        const char *Name;
        TViewerTarget Target;
        TViewerSelection Selection;
        TViewerPick Pick;
        QStringList Commands;
        QString Refusal;
    };
    using enum TViewerPick;
    // A has 3 rows and 4 columns.
    const TViewerTarget a{"A", vkFloat, false, 3, 4};
    const TViewerTarget row{"rv", vkFloat, false, 1, 3};
    const TViewerTarget column{"cv", vkFloat, false, 3, 1};
    const TViewerTarget scalar{"x", vkFloat, false, 1, 1};
    // With cells picked, only a block spanning every column deletes rows, and only one spanning
    // every row deletes columns; a full selection goes by rows. A single cell of any page deletes
    // nothing. On a vector, a block that spans all of its one row or column deletes along the
    // other axis. Header picks delete their rows or columns outright. A struct's columns are
    // elements, which can be deleted; its rows are fields, which are refused. Lists are refused
    // too.
    const Case cases[] = {
        {"single cell", a, {2, 2, 2, 2}, Cells, {}, {}},
        {"rows 2..3", a, {1, 2, 4, 3}, Cells, {"`m:A`(2:3,:)=[];"}, {}},
        {"columns 2..3", a, {2, 1, 3, 3}, Cells, {"`m:A`(:,2:3)=[];"}, {}},
        {"everything goes by rows", a, {1, 1, 4, 3}, Cells, {"`m:A`(1:3,:)=[];"}, {}},
        {"rows 2..3 of columns 1..3 only: nothing", a, {1, 2, 3, 3}, Cells, {}, {}},
        {"rows 2..3 picked by their headers", a, {1, 2, 4, 3}, Rows, {"`m:A`(2:3,:)=[];"}, {}},
        {"column 2 picked by its header", a, {2, 1, 2, 3}, Columns, {"`m:A`(:,2:2)=[];"}, {}},
        {"one cell of a row vector", row, {2, 1, 2, 1}, Cells, {}, {}},
        {"one cell of a column vector", column, {1, 2, 1, 2}, Cells, {}, {}},
        {"a scalar's cell", scalar, {1, 1, 1, 1}, Cells, {}, {}},
        {"two cells of a row vector span columns", row, {1, 1, 2, 1}, Cells, {"`m:rv`(:,1:2)=[];"}, {}},
        {"column 2 of a row vector by its header", row, {2, 1, 2, 1}, Columns, {"`m:rv`(:,2:2)=[];"}, {}},
        {"row 2 of a column vector by its header", column, {1, 2, 1, 2}, Rows, {"`m:cv`(2:2,:)=[];"}, {}},
        {"a scalar's column by its header", scalar, {1, 1, 1, 1}, Columns, {"`m:x`(:,1:1)=[];"}, {}},
        {"every column of a row vector by the headers", row, {1, 1, 3, 1}, Columns, {"`m:rv`(:,1:3)=[];"}, {}},
        {"cell columns", {"c", vkCell, false, 2, 2}, {2, 1, 2, 2}, Cells, {"`m:c`(:,2:2)=[];"}, {}},
        {"char rows", {"s", vkChar, false, 2, 1}, {1, 2, 1, 2}, Rows, {"`m:s`(2:2,:)=[];"}, {}},
        {"one char row's cell", {"s", vkChar, false, 2, 1}, {1, 2, 1, 2}, Cells, {}, {}},
        {"sparse list", {"S", vkFloat, true, 5, 3}, {1, 2, 3, 2}, Cells, {}, rsViewerListNotEditable},
        {"struct elements", {"st", vkStruct, false, 2, 3}, {2, 1, 3, 2}, Cells, {"`m:st`(2:3)=[];"}, {}},
        {"struct fields", {"st", vkStruct, false, 2, 3}, {1, 1, 3, 1}, Cells, {}, rsViewerStructRowsNotEditable},
        {"one field's cell of a scalar struct", {"st", vkStruct, false, 2, 1}, {1, 1, 1, 1}, Cells, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const TViewerEdit edit = DeleteCommands(c.Target, c.Selection, c.Pick);
        EXPECT_EQ(edit.Commands, c.Commands);
        EXPECT_EQ(edit.Refusal, c.Refusal);
    }
}

// List pages refuse both cut and paste, and char pages refuse paste. List, char and logical pages
// cannot be moved, and swapping on them sends nothing; integer pages can be moved.
TEST(ViewerEdits, EditsRefusedWhereThePageCannotShowThem)
{
    const TViewerTarget list{"S", vkFloat, true, 5, 3};
    const TViewerTarget text{"s", vkChar, false, 2, 1};
    const TViewerTarget logical{"L", vkLogical, false, 1, 2};
    EXPECT_EQ(CutCommands(list, {1, 1, 1, 1}).Refusal, rsViewerListNotEditable);
    EXPECT_EQ(PasteCommands(list, {1, 1, 1, 1}, "f", "t").Refusal, rsViewerListNotEditable);
    EXPECT_EQ(PasteCommands(text, {1, 1, 1, 1}, "f", "t").Refusal, rscannotpaste);
    // Cutting a char page copies only: nothing is sent, nothing refused.
    const TViewerEdit cut = CutCommands(text, {1, 1, 1, 1});
    EXPECT_TRUE(cut.Commands.isEmpty() && cut.Refusal.isEmpty());
    for (const TViewerTarget &target : {list, text, logical}) {
        EXPECT_FALSE(ViewerPageMovable(target)) << target.Name.toStdString();
        EXPECT_TRUE(SwapCommands(target, true, 1, 2, "t").Commands.isEmpty());
    }
    EXPECT_TRUE(ViewerPageMovable({"B", vkInteger, false, 1, 2}));
}

// The arguments are the current selection, whether a column header was clicked, the index clicked,
// whether to extend, then the row and column counts. A click selects the whole column or row.
// Extending grows the selection only when it covers whole columns and the click is next to them:
// clicking 3 after 2 gives 2..3, and clicking 1 after 2..3 gives 1..3.
TEST(ViewerEdits, HeaderClicksSelectWholeColumnsAndRows)
{
    // rows 5, columns 4
    EXPECT_EQ(HeaderClickSelection({}, true, 2, false, 5, 4), (TViewerSelection{2, 1, 2, 5}));
    EXPECT_EQ(HeaderClickSelection({2, 1, 2, 5}, true, 3, true, 5, 4), (TViewerSelection{2, 1, 3, 5}));
    EXPECT_EQ(HeaderClickSelection({2, 1, 3, 5}, true, 1, true, 5, 4), (TViewerSelection{1, 1, 3, 5}));
    // Not adjacent, or not whole columns: the clicked column alone.
    EXPECT_EQ(HeaderClickSelection({2, 1, 2, 5}, true, 4, true, 5, 4), (TViewerSelection{4, 1, 4, 5}));
    EXPECT_EQ(HeaderClickSelection({2, 2, 2, 5}, true, 3, true, 5, 4), (TViewerSelection{3, 1, 3, 5}));
    EXPECT_EQ(HeaderClickSelection({}, false, 3, false, 5, 4), (TViewerSelection{1, 3, 4, 3}));
    EXPECT_EQ(HeaderClickSelection({1, 3, 4, 3}, false, 4, true, 5, 4), (TViewerSelection{1, 3, 4, 4}));
}

} // namespace
