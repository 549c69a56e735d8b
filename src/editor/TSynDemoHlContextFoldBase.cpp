// Block-comment state of the Octave scanner, carried from line to line by the
// fold highlighter's line range.
#include "editor/TSynDemoHlContextFoldBase.h"

namespace {

// The line without leading and trailing blanks and control characters.
std::string_view Trimmed(std::string_view text)
{
    // Compared as unsigned, so only bytes up to the blank count; UTF-8 bytes above 127 are kept.
    auto isSpace = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

void TSynDemoHlContextFoldBase::SetLine(std::string_view line)
{
    const std::string_view trimmed = Trimmed(line);
    // The marker must be known before the base SetLine runs, because that call scans the first
    // token through the virtual Next, which reads it.
    if (trimmed == "#{")
        LineMarker = TLineMarker::HashOpen;
    else if (trimmed == "%{")
        LineMarker = TLineMarker::PercentOpen;
    else if (trimmed == "#}")
        LineMarker = TLineMarker::HashClose;
    else if (trimmed == "%}")
        LineMarker = TLineMarker::PercentClose;
    else
        LineMarker = TLineMarker::None;
    TSynOctaveHlFoldBase::SetLine(line);
}

void TSynDemoHlContextFoldBase::Next()
{
    TSynOctaveHlFoldBase::Next();
    // Runs for every token of the line, so an opening marker already makes the first token of its
    // own line a comment.
    switch (LineMarker) {
    case TLineMarker::HashOpen:
        CommentState = InHashBlock;
        break;
    case TLineMarker::PercentOpen:
        CommentState = InPercentBlock;
        break;
    case TLineMarker::HashClose:
        // A closer only ends a block of its own kind; "%}" inside a "#{" block stays comment text.
        if (CommentState == InHashBlock)
            CommentState = ClosingHashBlock;
        break;
    case TLineMarker::PercentClose:
        if (CommentState == InPercentBlock)
            CommentState = ClosingPercentBlock;
        break;
    case TLineMarker::None:
        break;
    }
}

TOctaveStyle TSynDemoHlContextFoldBase::GetTokenAttribute() const
{
    // The closing states are above zero too, so the closing line is still a comment until the fold
    // step resets the state.
    if (CommentState > NoBlockComment)
        return TOctaveStyle::Comment;
    return TSynOctaveHlFoldBase::GetTokenAttribute();
}
