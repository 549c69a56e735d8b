// The Octave token scanner, block comments and fold blocks, driven line by
// line as the editors' lexer drives them.
#include "editor/TSynOctaveHlFold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One letter per byte of a line: i identifier, c comment, k keyword, s string.
char StyleLetter(TOctaveStyle style)
{
    switch (style) {
    case TOctaveStyle::Identifier: return 'i';
    case TOctaveStyle::Comment: return 'c';
    case TOctaveStyle::Keyword: return 'k';
    case TOctaveStyle::String: return 's';
    }
    return '?';
}

struct TScannedLine {
    std::vector<std::string> Tokens;
    std::string Styles;
    // Fewest fold blocks open on the line, then "+" when it ends with more.
    std::string Fold;
};

std::vector<TScannedLine> Scan(const std::vector<std::string> &lines)
{
    TSynOctaveHlFold highlighter;
    highlighter.ResetRange();
    std::vector<TScannedLine> result;
    for (const std::string &line : lines) {
        TScannedLine scanned;
        scanned.Styles.assign(line.size(), '-');
        for (highlighter.SetLine(line); !highlighter.GetEol(); highlighter.Next()) {
            const std::string_view token = highlighter.GetToken();
            scanned.Tokens.emplace_back(token);
            scanned.Styles.replace(highlighter.GetTokenPos(), token.size(), token.size(),
                                   StyleLetter(highlighter.GetTokenAttribute()));
        }
        scanned.Fold = std::to_string(highlighter.MinFoldDepth());
        if (highlighter.FoldDepth() > highlighter.MinFoldDepth())
            scanned.Fold += '+';
        result.push_back(scanned);
    }
    return result;
}

TScannedLine ScanLine(const std::string &line)
{
    return Scan({line}).front();
}

TEST(OctaveScanner, SplitsLinesIntoTokens)
{
    struct TCase {
        std::string Line;
        std::vector<std::string> Tokens;
    };
    const std::vector<TCase> cases = {
        {"x = a';", {"x", " ", "=", " ", "a'", ";"}},
        {"y = (a)' + b';", {"y", " ", "=", " ", "(", "a", ")", "' + b'", ";"}},
        {"'it''s'", {"'it'", "'s'"}},
        {"x%comment", {"x%comment"}},
        {"x %comment", {"x", " ", "%comment"}},
        {"a # b 'c'", {"a", " ", "# b 'c'"}},
        {"printf(\"abc", {"printf", "(", "\"abc"}},
        {"s = \"a\"\"b\"", {"s", " ", "=", " ", "\"a\"", "\"b\""}},
        {"\t \x01x", {"\t \x01", "x"}},
        {"a_b@c$d`e?f1", {"a_b@c$d`e?f1"}},
        {"!&()*+,-./:;<=>[\\]^{|}~", {"!", "&", "(", ")", "*", "+", ",", "-", ".", "/", ":", ";", "<", "=", ">",
                                      "[", "\\", "]", "^", "{", "|", "}", "~"}},
        {"\xC3\xA9=1", {"\xC3\xA9", "=", "1"}},
        {"", {}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ScanLine(c.Line).Tokens, c.Tokens) << c.Line;
}

TEST(OctaveScanner, StylesEachByte)
{
    struct TCase {
        std::string Line;
        std::string Styles;
    };
    const std::vector<TCase> cases = {
        {"x = a';", "iiiiiii"},                   // a transpose holds no string
        {"y = (a)' + b';", "iiiiiiissssssi"},     // the quote after ")" opens one
        {"'it''s'", "sssssss"},
        {"s = \"abc", "iiiiiiii"},                // unterminated: no string
        {"'", "s"},
        {"x%comment", "iiiiiiiii"},
        {"x %comment", "iicccccccc"},
        {"# note", "cccccc"},
        {"End IF end", "iiiiiiikkk"},              // keywords are case-sensitive
        {"if x, end_try_catch", "kkiiiikkkkkkkkkkkkk"},
        {"otherwise get", "iiiiiiiiiikkk"},
        {"t = 'a' % 'b'", "iiiisssiccccc"},
        {"\xC3\xA9 = 'x\xC3\xBC'", "iiiiisssss"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ScanLine(c.Line).Styles, c.Styles) << c.Line;
}

TEST(OctaveScanner, KnowsTheKeywords)
{
    const std::vector<std::string> keywords = {
        "function", "end", "case", "continue", "switch", "else", "end_try_catch", "for", "catch", "do",
        "return", "try", "until", "if", "endfunction", "endfor", "global", "endwhile", "endif",
        "unwind_protect", "unwind_protect_cleanup", "static", "while", "break", "endswitch", "properties",
        "persistent", "elseif", "classdef", "methods", "parfor", "endparfor", "enumeration", "get", "set",
        "endproperties", "end_unwind_protect", "endclassdef", "endevents", "endenumeration", "endmethods",
        "events"};
    EXPECT_EQ(keywords.size(), 42u);
    for (const std::string &word : keywords)
        EXPECT_TRUE(TSynOctaveHlFoldBase::IsKeyword(word)) << word;
    for (const char *word : {"End", "IF", "otherwise", "ends", "en", "", "function ", "endfunctions"})
        EXPECT_FALSE(TSynOctaveHlFoldBase::IsKeyword(word)) << word;
}

TEST(OctaveScanner, BlockCommentsSpanLines)
{
    struct TCase {
        std::vector<std::string> Lines;
        std::vector<std::string> Styles;
    };
    const std::vector<TCase> cases = {
        {{"%{", "x = 'a';", "%}", "x"}, {"cc", "cccccccc", "cc", "i"}},
        {{"#{", "if x", "#}", "if"}, {"cc", "cccc", "cc", "kk"}},
        // Indented markers and blanks after them count.
        {{"  %{ ", "end", "\t%}  ", "end"}, {"ccccc", "ccc", "ccccc", "kkk"}},
        // Only a line holding nothing but a marker opens a block.
        {{"x %{", "end"}, {"iicc", "kkk"}},
        // A "#}" does not close a "%{" block.
        {{"%{", "#}", "end", "%}", "end"}, {"cc", "cc", "ccc", "cc", "kkk"}},
        // "%{" inside a "#{" block switches it: only "%}" ends it then.
        {{"#{", "%{", "#}", "x", "%}", "x"}, {"cc", "cc", "cc", "c", "cc", "i"}},
        // A closing marker without its block is an ordinary comment.
        {{"%}", "x"}, {"cc", "i"}},
    };
    for (const TCase &c : cases) {
        const auto scanned = Scan(c.Lines);
        std::vector<std::string> styles;
        for (const TScannedLine &line : scanned)
            styles.push_back(line.Styles);
        EXPECT_EQ(styles, c.Styles) << c.Lines.front() << " / " << c.Lines[1];
    }
}

TEST(OctaveScanner, FoldsBlocks)
{
    struct TCase {
        std::vector<std::string> Lines;
        std::vector<std::string> Folds;
    };
    const std::vector<TCase> cases = {
        {{"function r = f(x)", "  if x > 0", "    r = 1;", "  else", "    r = 2;", "  end", "endfunction"},
         {"0+", "1+", "2", "2", "2", "1", "0"}},
        // end used as an index closes the block all the same.
        {{"function f(v)", "  v(end) = 0;", "x"}, {"0+", "0", "0"}},
        // A closer ends the innermost block whatever opened it.
        {{"for i = 1:3", "  while true", "  endif", "endwhile"}, {"0+", "1+", "1", "0"}},
        // One line may close a block and open the next.
        {{"if a", "end; if b", "end"}, {"0+", "0+", "0"}},
        {{"if a, b = 1; end"}, {"0"}},
        // Closers without an open block change nothing.
        {{"end", "end", "if x"}, {"0", "0", "0+"}},
        {{"do", "  x++;", "until x > 3"}, {"0+", "1", "0"}},
        {{"switch x", "  case 1", "  otherwise", "endswitch"}, {"0+", "1", "1", "0"}},
        {{"try", "  x", "catch", "  y", "end_try_catch"}, {"0+", "1", "1", "1", "0"}},
        {{"unwind_protect", "  x", "unwind_protect_cleanup", "  y", "end_unwind_protect"},
         {"0+", "1", "1", "1", "0"}},
        {{"parfor i = 1:3", "endparfor"}, {"0+", "0"}},
        {{"End", "IF x", "classdef c", "methods"}, {"0", "0", "0", "0"}},
        // Words inside strings and comments do not fold.
        {{"s = 'if';", "% for", "t = \"while\""}, {"0", "0", "0"}},
        // Block comments fold; the words inside them do not.
        {{"%{", "if x", "%}", "x"}, {"0+", "1", "0", "0"}},
        {{"function f", "  #{", "  end", "  #}", "end"}, {"0+", "1+", "2", "1", "0"}},
        {{"%{", "%}  ", "end"}, {"0+", "0", "0"}},
    };
    for (const TCase &c : cases) {
        std::vector<std::string> folds;
        for (const TScannedLine &line : Scan(c.Lines))
            folds.push_back(line.Fold);
        EXPECT_EQ(folds, c.Folds) << c.Lines.front();
    }
}

TEST(OctaveScanner, EachLineHandsItsRangeToTheNext)
{
    TSynOctaveHlFold highlighter;
    highlighter.ResetRange();
    for (const char *line : {"function f", "%{", "x"}) {
        for (highlighter.SetLine(line); !highlighter.GetEol(); highlighter.Next()) {
        }
    }
    const TOctaveLineRange range = highlighter.GetRange();
    EXPECT_EQ(range.FoldDepth, 2);
    EXPECT_EQ(range.BlockCommentState, TSynDemoHlContextFoldBase::InPercentBlock);

    // A second highlighter resumes from the stored range alone.
    TSynOctaveHlFold resumed;
    resumed.SetRange(range);
    resumed.SetLine("end");
    EXPECT_EQ(resumed.GetTokenAttribute(), TOctaveStyle::Comment);
    for (const char *line : {"end", "%}", "end"}) {
        for (resumed.SetLine(line); !resumed.GetEol(); resumed.Next()) {
        }
    }
    EXPECT_EQ(resumed.GetRange(), TOctaveLineRange{});

    resumed.SetRange({TSynDemoHlContextFoldBase::InHashBlock, 3});
    resumed.ResetRange();
    EXPECT_EQ(resumed.GetRange(), TOctaveLineRange{});
}

} // namespace
