// The token scanner of Octave source: splits one line into tokens and tells
// the style of each. The block-comment state and the fold blocks are added by
// the classes built on it; the editors' lexer drives the most derived one.
#pragma once

#include <string_view>

// The styles of Octave source; the numbers are the editor's style numbers.
enum class TOctaveStyle { Identifier = 0, Comment = 1, Keyword = 2, String = 3 };

class TSynOctaveHlFoldBase {
public:
    virtual ~TSynOctaveHlFoldBase() = default;

    // Starts on a line (its UTF-8 bytes without the line end) and scans its
    // first token. The text must outlive the scan of the line.
    virtual void SetLine(std::string_view line);
    // Scans the token after the current one.
    virtual void Next();
    // True when the line holds no more tokens.
    bool GetEol() const;
    std::string_view GetToken() const;
    // Byte offset of the current token in the line.
    int GetTokenPos() const;
    virtual TOctaveStyle GetTokenAttribute() const;

    // True for the 42 keywords of the language (case-sensitive).
    static bool IsKeyword(std::string_view word);

protected:
    std::string_view LineText;
    int TokenStart = 0;
    int TokenEnd = 0;
};
