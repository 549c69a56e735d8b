// The console highlighter's scanner.
#include "console/TSynDemoHl.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// Letters, digits and the underscore make up a word; the cast keeps bytes above 127, such as UTF-8
// continuation bytes, from reaching isalnum as negative values.
bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsLetterOrDigit(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Compares byte by byte after lowering the case, so a length mismatch fails at once and non-ASCII
// bytes must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Matching ignores case, so "END" and "While" style as keywords too.
bool IsKeyword(std::string_view token)
{
    static constexpr std::array<std::string_view, 23> Keywords{
        "for", "if", "end", "while", "endwhile", "endfor", "endif", "else", "elseif", "unwind_protect",
        "unwind_protect_cleanup", "end_unwind_protect", "try", "catch", "end_try_catch", "case", "do",
        "endswitch", "global", "otherwise", "persistent", "switch", "until"};
    return std::any_of(Keywords.begin(), Keywords.end(),
                       [&](std::string_view word) { return EqualsIgnoringCase(token, word); });
}

} // namespace

// A value outside these cases gets an empty name.
const char *TSynDemoHl::StorageName(TConsoleStyle style)
{
    switch (style) {
    case TConsoleStyle::Comment: return "comment";
    case TConsoleStyle::Identifier: return "ident";
    case TConsoleStyle::Space: return "space";
    case TConsoleStyle::Symbol: return "symbol";
    case TConsoleStyle::Block: return "block";
    case TConsoleStyle::Keyword: return "keys";
    case TConsoleStyle::String: return "string";
    case TConsoleStyle::IncompleteString: return "incompletestring";
    case TConsoleStyle::Error: return "error";
    case TConsoleStyle::Warning: return "warning";
    case TConsoleStyle::Link: return "links";
    }
    return "";
}

// The block state comes from the line before, and the first token is scanned at once, so GetEol
// and GetToken are valid right after this call; the view's bytes must outlive the scan.
void TSynDemoHl::SetLine(std::string_view line, int blockState)
{
    Line = line;
    Block = blockState;
    TokenStart = 0;
    TokenEnd = 0;
    ScanConsoleToken();
}

void TSynDemoHl::Next()
{
    TokenStart = TokenEnd;
    ScanConsoleToken();
}

// An empty line is at its end before any token, so the lexer's loop styles nothing for it.
bool TSynDemoHl::GetEol() const
{
    return TokenStart >= static_cast<int>(Line.size());
}

std::string_view TSynDemoHl::GetToken() const
{
    return Line.substr(TokenStart, TokenEnd - TokenStart);
}

int TSynDemoHl::GetTokenPos() const
{
    return TokenStart;
}

bool TSynDemoHl::LineBeginsWith(std::string_view text) const
{
    return Line.substr(0, text.size()) == text;
}

// Where fewer characters than the text remain at that position, the shortened piece cannot match.
bool TSynDemoHl::LowerCaseAt(int position, std::string_view text) const
{
    return position >= 0 && EqualsIgnoringCase(Line.substr(position, text.size()), text);
}

int TSynDemoHl::WordEnd(int from) const
{
    int end = from;
    while (end < static_cast<int>(Line.size()) && IsWordChar(Line[end]))
        ++end;
    return end;
}

// The rest of the line is one comment token even when the closer is found; finding it only resets
// Block, so the next line scans normally. The closer must use the opener's sign: "#{ a %}" stays
// open. Searching from past the opener keeps "%{}" from closing itself.
void TSynDemoHl::ScanBlockComment(int from)
{
    InBlockToken = true;
    const char opener = Block == PercentBlock ? '%' : '#';
    const char pair[] = {opener, '}'};
    const std::size_t close = Line.find(std::string_view(pair, 2), static_cast<std::size_t>(from));
    if (close != std::string_view::npos)
        Block = NoBlock;
    RunToEndOfLine();
}

void TSynDemoHl::ScanConsoleToken()
{
    TokenEnd = TokenStart;
    ErrorFlag = false;
    WarningFlag = false;
    InBlockToken = false;
    const int length = static_cast<int>(Line.size());
    if (TokenStart >= length)
        return;
    if (Block != NoBlock) {
        ScanBlockComment(TokenStart);
        return;
    }
    const char c = Line[TokenStart];
    const auto u = static_cast<unsigned char>(c);
    TokenEnd = TokenStart + 1;
    // Spaces, tabs, control characters, bytes above 127 and the characters after 'z' (such as '{')
    // stay single-character tokens.
    if (u < '"' || u > 'z')
        return;
    switch (c) {
    case '"': {
        // There are no escapes: in "a\"b" the string ends at the escaped quote; with no closing
        // quote it runs to the line end.
        const std::size_t close = Line.find('"', TokenStart + 1);
        TokenEnd = close == std::string_view::npos ? length : static_cast<int>(close) + 1;
        return;
    }
    case '#':
    case '%':
        if (TokenStart + 1 < length && Line[TokenStart + 1] == '{') {
            Block = c == '%' ? PercentBlock : HashBlock;
            ScanBlockComment(TokenStart + 2);
        } else {
            RunToEndOfLine();
        }
        return;
    case '\'': {
        // After a name, a number or a closing bracket the quote transposes;
        // anywhere else it opens a string.
        const char before = TokenStart > 0 ? Line[TokenStart - 1] : '\0';
        // A transposing quote stays a one-character token and is styled as an identifier.
        const bool transpose = TokenStart > 0 && (IsLetterOrDigit(before) || before == ')' || before == ']' ||
                                                  before == '}' || before == '.' || before == '\'' ||
                                                  before == '_');
        if (!transpose) {
            const std::size_t close = Line.find('\'', TokenStart + 1);
            TokenEnd = close == std::string_view::npos ? length : static_cast<int>(close) + 1;
        }
        return;
    }
    case '>':
        // Only a line starting with ">>>" is marked, so the first '>' takes the whole line as an
        // error.
        if (LineBeginsWith(">>>")) {
            ErrorFlag = true;
            RunToEndOfLine();
        }
        return;
    default:
        break;
    }
    // A token starting with a digit is one character, so "3x" scans as "3" and then the word "x".
    if (!IsWordChar(c) || std::isdigit(u))
        return;
    TokenEnd = WordEnd(TokenStart);
    const std::string_view run = GetToken();
    const auto markedLine = [&](bool &flag) {
        flag = true;
        RunToEndOfLine();
    };
    // The word must start a token, so "myerror:" is one word and does not match; "Error:" does,
    // and the line from the word on becomes one error token.
    if (c == 'e' && EqualsIgnoringCase(run, "error") && LowerCaseAt(TokenEnd, ":"))
        markedLine(ErrorFlag);
    else if (c == 'w' && EqualsIgnoringCase(run, "warning") && LowerCaseAt(TokenEnd, ":"))
        markedLine(WarningFlag);
    else if ((c == 'p' && EqualsIgnoringCase(run, "parse")) || (c == 's' && EqualsIgnoringCase(run, "syntax"))) {
        // This match keeps case and needs exactly one space: "parse  error" is not marked.
        if (Line.substr(TokenEnd, 6) == " error")
            markedLine(ErrorFlag);
    }
}

TConsoleStyle TSynDemoHl::GetTokenAttribute() const
{
    // The flags set while scanning outrank every other attribute, so a keyword inside an error
    // line takes the error style.
    if (ErrorFlag)
        return TConsoleStyle::Error;
    if (WarningFlag)
        return TConsoleStyle::Warning;
    if (InBlockToken)
        return TConsoleStyle::Comment;
    const std::string_view token = GetToken();
    if (token.empty())
        return TConsoleStyle::Identifier;
    const char first = token.front();
    const char last = token.back();
    if (first == '\t' || first == ' ')
        return TConsoleStyle::Space;
    if (first == '[' || first == ']')
        return TConsoleStyle::Symbol;
    if (first == '#' || first == '%')
        return TConsoleStyle::Comment;
    // Keywords are checked before quotes; a quoted token is never a keyword since a quote is not a
    // word character.
    if (IsKeyword(token)) {
        // Two banner lines of the interpreter use these words as plain words.
        if (EqualsIgnoringCase(token, "for") && LineBeginsWith("Octave was configured for"))
            return TConsoleStyle::Identifier;
        if (EqualsIgnoringCase(token, "if") && LineBeginsWith("Please contribute if"))
            return TConsoleStyle::Identifier;
        return TConsoleStyle::Keyword;
    }
    // A lone '"' at the line end has size 1 and counts as incomplete.
    if (first == '"')
        return token.size() > 1 && last == '"' ? TConsoleStyle::String : TConsoleStyle::IncompleteString;
    // An unclosed single-quoted run, such as "'abc", falls through to Identifier rather than
    // IncompleteString.
    if (first == '\'' && last == '\'' && token.size() > 1)
        return TConsoleStyle::String;
    return TConsoleStyle::Identifier;
}
