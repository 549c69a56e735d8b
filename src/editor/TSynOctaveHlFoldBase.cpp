// Token scanner of Octave source. Positions are byte offsets: every character
// that splits tokens is ASCII, so a multi-byte UTF-8 character always stays
// inside one token.
#include "editor/TSynOctaveHlFoldBase.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view OperatorChars = "!&()*+,-./:;<=>[\\]^{|}~";

bool IsOperator(char c)
{
    return OperatorChars.find(c) != std::string_view::npos;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Sorted, so that the test is a binary search.
constexpr std::array<std::string_view, 42> SortedKeywords = [] {
    std::array<std::string_view, 42> words = {
        "function", "end", "case", "continue", "switch", "else", "end_try_catch", "for",
        "catch", "do", "return", "try", "until", "if", "endfunction", "endfor", "global",
        "endwhile", "endif", "unwind_protect", "unwind_protect_cleanup", "static", "while",
        "break", "endswitch", "properties", "persistent", "elseif", "classdef", "methods",
        "parfor", "endparfor", "enumeration", "get", "set", "endproperties",
        "end_unwind_protect", "endclassdef", "endevents", "endenumeration", "endmethods",
        "events"};
    std::sort(words.begin(), words.end());
    return words;
}();

} // namespace

void TSynOctaveHlFoldBase::SetLine(std::string_view line)
{
    LineText = line;
    TokenEnd = 0;
    Next();
}

void TSynOctaveHlFoldBase::Next()
{
    TokenStart = TokenEnd;
    const int length = static_cast<int>(LineText.size());
    if (TokenStart >= length)
        return;
    const char c = LineText[TokenStart];
    int end = TokenStart + 1;
    if (IsOperator(c)) {
        // one character
    } else if (IsBlank(c)) {
        while (end < length && static_cast<unsigned char>(LineText[end]) < 33)
            ++end;
    } else if (c == '%' || c == '#') {
        end = length;
    } else if (c == '"' || c == '\'') {
        // No escapes: a doubled quote closes one string and opens the next.
        const auto close = LineText.find(c, TokenStart + 1);
        end = close == std::string_view::npos ? length : static_cast<int>(close) + 1;
    } else {
        while (end < length && !IsOperator(LineText[end]) && !IsBlank(LineText[end]))
            ++end;
    }
    TokenEnd = end;
}

bool TSynOctaveHlFoldBase::GetEol() const
{
    return TokenStart >= static_cast<int>(LineText.size());
}

std::string_view TSynOctaveHlFoldBase::GetToken() const
{
    if (GetEol())
        return {};
    return LineText.substr(TokenStart, TokenEnd - TokenStart);
}

int TSynOctaveHlFoldBase::GetTokenPos() const
{
    return TokenStart;
}

TOctaveStyle TSynOctaveHlFoldBase::GetTokenAttribute() const
{
    const std::string_view token = GetToken();
    if (token.empty())
        return TOctaveStyle::Identifier;
    const char first = token.front();
    const char last = token.back();
    if (first == '#' || first == '%')
        return TOctaveStyle::Comment;
    // An unterminated string ends in another character and is no string.
    if ((first == '"' && last == '"') || (first == '\'' && last == '\''))
        return TOctaveStyle::String;
    if (IsKeyword(token))
        return TOctaveStyle::Keyword;
    return TOctaveStyle::Identifier;
}

bool TSynOctaveHlFoldBase::IsKeyword(std::string_view word)
{
    return std::binary_search(SortedKeywords.begin(), SortedKeywords.end(), word);
}
