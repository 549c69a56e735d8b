// The string table, the command catalogue, filling their places and quoting
// outside text for Octave.
#include "core/CommandCatalogue.h"
#include "core/OctaveQuoting.h"

#include <gtest/gtest.h>

namespace {

// GetStr gives an empty QString for 0, for 306 and for numbers without an entry, such as 1.
// GetCommandTemplate likewise gives an empty string for -2, -1 and 47, while 0 and 45 hold
// templates.
TEST(StringTable, BoundsAndEntries)
{
    EXPECT_EQ(GetStr(0), QString());
    EXPECT_EQ(GetStr(306), QString());
    EXPECT_EQ(GetStr(1), QString());  // numbers nothing reads have no entry
    EXPECT_EQ(GetStr(104), QStringLiteral(" -i --braindead"));
    EXPECT_EQ(GetStr(114), QStringLiteral("disp(\""));
    EXPECT_EQ(GetStr(235), QStringLiteral(" (sparse)"));
    EXPECT_EQ(GetCommandTemplate(-2), QString());
    EXPECT_EQ(GetCommandTemplate(47), QString());
    EXPECT_EQ(GetCommandTemplate(-1), QString());
    EXPECT_EQ(GetCommandTemplate(0), QStringLiteral("  Kelmora_GetVars(whos,Kelmora_userbreakpoints,dbstack);"));
    EXPECT_EQ(GetCommandTemplate(45), QStringLiteral("Kelmora_LoadVars"));
}

// FormatStr fills each %-place with the next argument, left to right, in one pass. Text it inserts
// is not scanned again, so a "%s" inside an argument survives. "%%" becomes a single "%", a place
// with no argument left stays as written, and a lone "%" at the end is kept.
TEST(FormatStr, FillsPlacesInOnePass)
{
    struct Case {
        QString Template;
        std::initializer_list<QString> Args;
        QString Expected;
    };
    const Case cases[] = {
        {GetCommandTemplate(37), {">>", ""}, "PS1('>>');PS2('');"},
        {GetCommandTemplate(3), {"/a/%s/b"}, "addpath('/a/%s/b');"},  // inserted text is not scanned again
        {"%d of %s", {"3", "x"}, "3 of x"},
        {"100%% %s", {"done"}, "100% done"},
        {"%s and %s", {"one"}, "one and %s"},
        {"trailing %", {"x"}, "trailing %"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatStr(c.Template, c.Args), c.Expected) << c.Template.toStdString();
    // FormatStr5 takes exactly five arguments; "%s%s%s%s%s" with a to e gives "abcde".
    EXPECT_EQ(FormatStr5("%s%s%s%s%s", "a", "b", "c", "d", "e"), QStringLiteral("abcde"));
}

// OctaveQuote doubles each single quote, so the text stays one literal between single quotes in an
// Octave command: "it's.mat" becomes "it''s.mat". Spaces and slashes pass unchanged and empty
// input gives an empty string. Newline, carriage return, NUL or tab gives no value at all, so the
// caller must check has_value.
TEST(OctaveQuote, DoublesQuotesAndRefusesControlCharacters)
{
    EXPECT_EQ(OctaveQuote("plain"), QStringLiteral("plain"));
    EXPECT_EQ(OctaveQuote("it's.mat"), QStringLiteral("it''s.mat"));
    EXPECT_EQ(OctaveQuote("'); system('rm -rf ~'); ('"), QStringLiteral("''); system(''rm -rf ~''); (''"));
    EXPECT_EQ(OctaveQuote("/home/user/my data/x.m"), QStringLiteral("/home/user/my data/x.m"));
    EXPECT_EQ(OctaveQuote(""), QString());
    EXPECT_FALSE(OctaveQuote("a\nb").has_value());
    EXPECT_FALSE(OctaveQuote("a\rb").has_value());
    EXPECT_FALSE(OctaveQuote(QStringLiteral("a") + QChar(0) + "b").has_value());
    EXPECT_FALSE(OctaveQuote("a\tb").has_value());
}

// The accepted names start with a letter or underscore, followed by letters, digits or
// underscores. These are refused: an empty name, a leading digit, spaces or punctuation, a
// non-ASCII letter, and the keywords end and function.
TEST(OctaveIdentifier, Cases)
{
    for (const char *name : {"x", "_tmp", "A1", "long_name_2"})
        EXPECT_TRUE(IsOctaveIdentifier(name)) << name;
    for (const char *name : {"", "1a", "a b", "a-b", "end", "function", "x;clear", "é", "a.b"})
        EXPECT_FALSE(IsOctaveIdentifier(QString::fromUtf8(name))) << name;
}

} // namespace
