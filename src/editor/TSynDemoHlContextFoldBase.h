// Adds block comments to the Octave token scanner: a line holding only "%{"
// or "#{" opens one, a line holding only the matching "%}" or "#}" closes it,
// and every token of those lines and of the lines between is a comment.
#pragma once

#include "editor/TSynOctaveHlFoldBase.h"

class TSynDemoHlContextFoldBase : public TSynOctaveHlFoldBase {
public:
    // The block-comment state. The closing states last from the closing
    // line's marker until the fold step has seen its closing token.
    enum TBlockCommentState : int {
        NoBlockComment = 0,
        ClosingPercentBlock = 1,
        ClosingHashBlock = 2,
        InPercentBlock = 3,
        InHashBlock = 4,
    };

    void SetLine(std::string_view line) override;
    void Next() override;
    TOctaveStyle GetTokenAttribute() const override;

    int BlockCommentState() const { return CommentState; }

protected:
    int CommentState = NoBlockComment;

private:
    // What the whole line, trimmed, is: one of the four block markers or none.
    enum class TLineMarker { None, HashOpen, PercentOpen, HashClose, PercentClose };
    TLineMarker LineMarker = TLineMarker::None;
};
