// The console highlighter in an editor: the styles of typical console lines,
// block comments that arrive over several chunks of output, and styling that
// covers only what was appended.
#include "console/TConsoleEditor.h"
#include "console/TConsoleLexer.h"
#include "console/TSynDemoHl.h"
#include "console/Tconsoleform.h"
#include "core/TSettings.h"
#include "support/ScriptedDialogs.h"

#include <QTest>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Sci = QsciScintillaBase;

// Notes each range the editor asks to be styled.
class RecordingLexer : public TConsoleLexer {
public:
    using TConsoleLexer::TConsoleLexer;
    std::vector<std::pair<int, int>> Ranges;
    void styleText(int start, int end) override
    {
        Ranges.emplace_back(start, end);
        TConsoleLexer::styleText(start, end);
    }
};

class ConsoleHighlighterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Editor = std::make_unique<QsciScintilla>();
        Editor->setUtf8(true);
        Editor->setEolMode(QsciScintilla::EolUnix);
        Lexer = new RecordingLexer(Config, Editor.get());
        Editor->setLexer(Lexer);
    }

    // Appends output as the console does and styles what painting would.
    void Append(const QString &text)
    {
        const QByteArray bytes = text.toUtf8();
        Editor->SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
        Editor->SendScintilla(Sci::SCI_COLOURISE, Editor->SendScintilla(Sci::SCI_GETENDSTYLED), -1L);
    }

    // One letter per byte of the line: c comment, i identifier, s space,
    // y symbol, k keyword, t string, u incomplete string, E error, W warning.
    std::string LineStyles(int line) const
    {
        const long start = Editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
        const long end = Editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
        std::string letters;
        for (long pos = start; pos < end; ++pos) {
            switch (TConsoleLexer::AttributeOf(static_cast<int>(Editor->SendScintilla(Sci::SCI_GETSTYLEAT, pos)))) {
            case TConsoleStyle::Comment: letters += 'c'; break;
            case TConsoleStyle::Identifier: letters += 'i'; break;
            case TConsoleStyle::Space: letters += 's'; break;
            case TConsoleStyle::Symbol: letters += 'y'; break;
            case TConsoleStyle::Keyword: letters += 'k'; break;
            case TConsoleStyle::String: letters += 't'; break;
            case TConsoleStyle::IncompleteString: letters += 'u'; break;
            case TConsoleStyle::Error: letters += 'E'; break;
            case TConsoleStyle::Warning: letters += 'W'; break;
            default: letters += '?'; break;
            }
        }
        return letters;
    }

    TSettings Config;
    std::unique_ptr<QsciScintilla> Editor;
    RecordingLexer *Lexer = nullptr;
};

struct LineCase {
    const char *Line;
    const char *Styles;
};

TEST_F(ConsoleHighlighterTest, StylesOfConsoleLines)
{
    const LineCase cases[] = {
        // the transpose after a name, a string after an opening bracket
        {"y = a' * b';", "isisiisisiii"},
        {"disp('a')", "iiiiittti"},
        {"[c]' + d'", "yiyisisii"},
        // after a blank the quote opens a string, as in command syntax
        {"s = 'it'", "isistttt"},
        // error and warning lines, from the first letter to the line's end
        {"error: 'x' undefined", "EEEEEEEEEEEEEEEEEEEE"},
        {"warning: implicit", "WWWWWWWWWWWWWWWWW"},
        {"x warning: y", "isWWWWWWWWWW"},
        {"parse error:", "EEEEEEEEEEEE"},
        {"syntax error", "EEEEEEEEEEEE"},
        {">>> x", "EEEEE"},
        // only the lower-case first letter starts an error line
        {"Error: x", "iiiiiisi"},
        // a prompt followed by a keyword; case does not matter for keywords
        {">> for k=1:3", "iiskkksiiiii"},
        {">>FOR", "iikkk"},
        {"Octave was configured for", "iiiiiisiiisiiiiiiiiiisiii"},
        {"Please contribute if", "iiiiiisiiiiiiiiiisii"},
        // comments, and strings left open at the line's end
        {"a % note", "iscccccc"},
        {"\"abc\"", "ttttt"},
        {"\"abc", "uuuu"},
        {"'abc", "iiii"},
        {"42", "ii"},
        {"\tend", "skkk"},
    };
    for (const LineCase &c : cases) {
        Editor->clear();
        Append(QString::fromUtf8(c.Line));
        EXPECT_EQ(LineStyles(0), c.Styles) << c.Line;
    }
}

TEST_F(ConsoleHighlighterTest, BlockCommentAcrossChunks)
{
    Append(">> %{\nfirst ");
    Append("half, if\nsecond");
    Append(" %} tail\n>> x = 'a'\n");
    Append("#{ if\nend #} done\nend");
    EXPECT_EQ(LineStyles(0), "iiscc");
    EXPECT_EQ(LineStyles(1), std::string(14, 'c'));
    EXPECT_EQ(LineStyles(2), std::string(14, 'c'));
    EXPECT_EQ(LineStyles(3), "iisisisttt");
    EXPECT_EQ(LineStyles(4), "ccccc");
    EXPECT_EQ(LineStyles(5), std::string(11, 'c'));
    EXPECT_EQ(LineStyles(6), "kkk");
}

TEST_F(ConsoleHighlighterTest, StylesOnlyWhatWasAppended)
{
    QString output;
    for (int i = 0; i < 2000; ++i)
        output += QStringLiteral("ans = %1\n").arg(i);
    Append(output);
    const int before = static_cast<int>(Editor->SendScintilla(Sci::SCI_GETLENGTH));
    Lexer->Ranges.clear();
    Append(QStringLiteral("error: late\n>>"));
    ASSERT_FALSE(Lexer->Ranges.empty());
    for (const auto &[start, end] : Lexer->Ranges)
        EXPECT_GE(start, before) << start << ".." << end;
    EXPECT_EQ(LineStyles(2000), std::string(11, 'E'));
}

TEST(ConsoleFormHighlighter, TheConsoleColoursItsText)
{
    ScriptedDialogs dialogs;
    Tconsoleform form;
    EXPECT_NE(qobject_cast<TConsoleLexer *>(form.Console()->lexer()), nullptr);
}

// Each attribute has two styles that look alike, and the characters of a
// line take them in turn two at a time (the bytes of one character alike),
// the same again when the line is styled anew after it grew.
TEST_F(ConsoleHighlighterTest, CharactersTakeTheTwoStylesOfTheirAttributeInTurn)
{
    for (int style = 0; style < ConsoleStyleCount; ++style) {
        const int twin = style + ConsoleStyleCount;
        EXPECT_EQ(TConsoleLexer::AttributeOf(twin), static_cast<TConsoleStyle>(style));
        EXPECT_EQ(Lexer->color(twin), Lexer->color(style)) << style;
        EXPECT_EQ(Lexer->paper(twin), Lexer->paper(style)) << style;
        EXPECT_EQ(Lexer->font(twin), Lexer->font(style)) << style;
    }
    const auto styleAt = [&](long position) {
        return static_cast<int>(Editor->SendScintilla(Sci::SCI_GETSTYLEAT, position));
    };
    Append(QStringLiteral("x\nabcd\u00e9f"));
    std::vector<int> styles;
    for (long position = 2; position < 9; ++position)
        styles.push_back(styleAt(position));
    EXPECT_EQ(LineStyles(1), "iiiiiii");
    const std::vector<bool> startsRun = {true, false, true, false, true, false, false};
    for (std::size_t i = 1; i < styles.size(); ++i)
        EXPECT_EQ(styles[i] != styles[i - 1], startsRun[i]) << "byte " << i << " of abcd, e (two bytes), f";
    Append(QStringLiteral("gh"));
    for (long position = 2; position < 9; ++position)
        EXPECT_EQ(styleAt(position), styles[position - 2]) << position;
}

// The console's text is styled as it arrives, not only when painted: the
// editor lays out the caret's line at once, and unstyled text measures slowly.
TEST(ConsoleFormHighlighter, OutputIsStyledAsItArrives)
{
    ScriptedDialogs dialogs;
    Tconsoleform form;
    TConsoleEditor *console = form.Console();
    console->AppendText(QStringLiteral("error: late\n>>"));
    EXPECT_EQ(console->SendScintilla(Sci::SCI_GETENDSTYLED), console->length());
    EXPECT_EQ(TConsoleLexer::AttributeOf(static_cast<int>(console->SendScintilla(Sci::SCI_GETSTYLEAT, 0UL))),
              TConsoleStyle::Error);
}

// Long lines wrap on screen between words, never inside one.
TEST(ConsoleFormHighlighter, LongLinesWrapBetweenWords)
{
    ScriptedDialogs dialogs;
    Tconsoleform form;
    form.resize(400, 300);
    form.show();
    TConsoleEditor *console = form.Console();
    QString line;
    for (int i = 0; i < 300; ++i)
        line += QStringLiteral("w%1 ").arg(i * 7919);
    console->AppendText(line);
    // The editor wraps while the event loop is idle.
    ASSERT_TRUE(QTest::qWaitFor([&] { return console->SendScintilla(Sci::SCI_WRAPCOUNT, 0UL) > 1; }, 60000));
    int breaks = 0;
    long top = console->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, 0L);
    for (int position = 1; position < line.size(); ++position) {
        const long y = console->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(position));
        if (y == top)
            continue;
        top = y;
        ++breaks;
        EXPECT_EQ(line.at(position - 1), u' ') << "a wrap inside a word at " << position;
    }
    EXPECT_EQ(breaks + 1, console->SendScintilla(Sci::SCI_WRAPCOUNT, 0UL));
}

} // namespace
