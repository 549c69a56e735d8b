// The console's highlighter: splits one line of interpreter output into
// tokens and tells each token's attribute (error and warning lines, comments,
// strings against the transpose, block comments, a few keywords). It holds no
// widget; the console's lexer drives it line by line.
#pragma once

#include <string_view>

// The eleven attributes, in their order of creation; the numbers are the
// console editor's style numbers.
enum class TConsoleStyle {
    Comment = 0,
    Identifier = 1,
    Space = 2,
    Symbol = 3,
    Block = 4,
    Keyword = 5,
    String = 6,
    IncompleteString = 7,
    Error = 8,
    Warning = 9,
    Link = 10,
};
constexpr int ConsoleStyleCount = 11;

class TSynDemoHl {
public:
    // The block comment open at the end of a line: what the next line starts in.
    enum TBlockState : int { NoBlock = 0, PercentBlock = 1, HashBlock = 2 };

    // The storage name of an attribute ("comment", "ident", ...).
    static const char *StorageName(TConsoleStyle style);

    // Starts on a line (its UTF-8 bytes without the line end) inside the
    // given block state and scans its first token. The text must outlive the
    // scan of the line.
    void SetLine(std::string_view line, int blockState);
    void Next();
    bool GetEol() const;
    std::string_view GetToken() const;
    int GetTokenPos() const;
    TConsoleStyle GetTokenAttribute() const;
    // The block state after the tokens scanned so far.
    int BlockState() const { return Block; }

private:
    void ScanConsoleToken();
    // The token runs to the block's closing pair (or to the line's end).
    void ScanBlockComment(int from);
    void RunToEndOfLine() { TokenEnd = static_cast<int>(Line.size()); }
    int WordEnd(int from) const;
    bool LineBeginsWith(std::string_view text) const;
    bool LowerCaseAt(int position, std::string_view text) const;

    std::string_view Line;
    int TokenStart = 0;
    int TokenEnd = 0;
    int Block = NoBlock;
    bool InBlockToken = false;
    bool ErrorFlag = false;
    bool WarningFlag = false;
};
