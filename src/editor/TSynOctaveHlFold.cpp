// Fold blocks of Octave source. Closers end the innermost block whatever
// word opened it; else, elseif, case, catch and the like do not fold.
#include "editor/TSynOctaveHlFold.h"

#include <array>
#include <utility>

namespace {

// The block words: +1 opens a block, -1 closes one.
constexpr std::array<std::pair<std::string_view, int>, 19> BlockWords = {{
    {"function", 1}, {"for", 1}, {"if", 1}, {"while", 1}, {"do", 1}, {"switch", 1},
    {"endswitch", -1}, {"try", 1}, {"parfor", 1}, {"endparfor", -1}, {"end", -1},
    {"endfor", -1}, {"endfunction", -1}, {"end_try_catch", -1}, {"until", -1},
    {"endif", -1}, {"unwind_protect", 1}, {"end_unwind_protect", -1}, {"endwhile", -1},
}};

int BlockWordEffect(std::string_view token)
{
    for (const auto &[word, effect] : BlockWords) {
        if (word == token)
            return effect;
    }
    return 0;
}

// A block-comment marker token. The comment token runs to the line end, so
// blanks after the marker are part of it; they must not hide the marker.
bool IsMarker(std::string_view token, std::string_view marker)
{
    while (!token.empty() && static_cast<unsigned char>(token.back()) <= ' ')
        token.remove_suffix(1);
    return token == marker;
}

} // namespace

void TSynOctaveHlFold::SetLine(std::string_view line)
{
    MinDepth = Depth;
    TSynDemoHlContextFoldBase::SetLine(line);
}

void TSynOctaveHlFold::Next()
{
    TSynDemoHlContextFoldBase::Next();
    const std::string_view token = GetToken();
    if (token.empty())
        return;
    switch (CommentState) {
    case NoBlockComment:
        switch (BlockWordEffect(token)) {
        case 1:
            StartCodeFoldBlock();
            break;
        case -1:
            EndCodeFoldBlock();
            break;
        default:
            break;
        }
        break;
    case InHashBlock:
        if (IsMarker(token, "#{"))
            StartCodeFoldBlock();
        break;
    case InPercentBlock:
        if (IsMarker(token, "%{"))
            StartCodeFoldBlock();
        break;
    case ClosingHashBlock:
        if (IsMarker(token, "#}")) {
            EndCodeFoldBlock();
            CommentState = NoBlockComment;
        }
        break;
    case ClosingPercentBlock:
        if (IsMarker(token, "%}")) {
            EndCodeFoldBlock();
            CommentState = NoBlockComment;
        }
        break;
    default:
        break;
    }
}

TOctaveLineRange TSynOctaveHlFold::GetRange() const
{
    return {CommentState, Depth};
}

void TSynOctaveHlFold::SetRange(const TOctaveLineRange &range)
{
    CommentState = range.BlockCommentState;
    Depth = range.FoldDepth;
    MinDepth = Depth;
}

void TSynOctaveHlFold::ResetRange()
{
    SetRange({});
}

void TSynOctaveHlFold::StartCodeFoldBlock()
{
    ++Depth;
}

void TSynOctaveHlFold::EndCodeFoldBlock()
{
    if (Depth == 0)
        return;
    --Depth;
    if (Depth < MinDepth)
        MinDepth = Depth;
}
