// The console highlighter in an editor: the styles of typical console lines,
// block comments that arrive over several chunks of output, and styling that
// covers only what was appended.
#include "console/TConsoleEditor.h"
#include "console/TConsoleLexer.h"
#include "console/TSynDemoHl.h"
#include "console/Tconsoleform.h"
#include "core/TSettings.h"
#include "support/ScriptedDialogs.h"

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
            switch (static_cast<TConsoleStyle>(Editor->SendScintilla(Sci::SCI_GETSTYLEAT, pos))) {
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

} // namespace
