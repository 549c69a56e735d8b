// The Octave highlighter with folding: the block-comment scanner plus the fold
// blocks of the language's block words and of block comments. The state that
// a line hands to the next is its range (block-comment state, fold depth).
#pragma once

#include "editor/TSynDemoHlContextFoldBase.h"

// What the end of one line hands to the start of the next.
struct TOctaveLineRange {
    int BlockCommentState = TSynDemoHlContextFoldBase::NoBlockComment;
    int FoldDepth = 0;  // fold blocks open
    bool operator==(const TOctaveLineRange &) const = default;
};

class TSynOctaveHlFold : public TSynDemoHlContextFoldBase {
public:
    void SetLine(std::string_view line) override;
    void Next() override;

    TOctaveLineRange GetRange() const;
    void SetRange(const TOctaveLineRange &range);
    // The state at the start of the text.
    void ResetRange();

    // Fold blocks open now, and the fewest open at any point of the line.
    int FoldDepth() const { return Depth; }
    int MinFoldDepth() const { return MinDepth; }

private:
    void StartCodeFoldBlock();
    // Ends the innermost block, whatever opened it; nothing when none is open.
    void EndCodeFoldBlock();

    int Depth = 0;
    int MinDepth = 0;
};
