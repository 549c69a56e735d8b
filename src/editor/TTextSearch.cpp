// The search and replace engine.
#include "editor/TTextSearch.h"

#include <algorithm>

namespace {

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Position 0 and the text's size stand for the text's edges, which count as word boundaries.
bool IsWholeWord(const QString &text, int start, int end)
{
    return (start == 0 || !IsWordChar(text.at(start - 1))) && (end >= text.size() || !IsWordChar(text.at(end)));
}

} // namespace

std::optional<TTextMatch> FindMatch(const QString &text, const QString &pattern, int from, int scopeStart,
                                    int scopeEnd, TSearchOptions options)
{
    if (pattern.isEmpty())
        return std::nullopt;
    const Qt::CaseSensitivity cs = options & ssoMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int length = static_cast<int>(pattern.size());
    const bool wholeWord = options & ssoWholeWord;
    if (options & ssoBackwards) {
        // Starts at the last position whose match still ends by min(from, scopeEnd): with from 10,
        // scopeEnd 20 and a pattern of length 3, the first try is at 7. lastIndexOf then looks
        // from there towards the start.
        for (qsizetype at = std::min(from, scopeEnd) - length; at >= scopeStart;) {
            at = text.lastIndexOf(pattern, at, cs);
            if (at < scopeStart)
                break;
            if (!wholeWord || IsWholeWord(text, static_cast<int>(at), static_cast<int>(at) + length))
                return TTextMatch{static_cast<int>(at), static_cast<int>(at) + length};
            // One step back, so a candidate rejected as no whole word is not found again.
            --at;
        }
        return std::nullopt;
    }
    for (qsizetype at = std::max(from, scopeStart); at + length <= scopeEnd;) {
        at = text.indexOf(pattern, at, cs);
        // Matches further on only lie further right, so a match past the scope ends the search.
        if (at < 0 || at + length > scopeEnd)
            break;
        if (!wholeWord || IsWholeWord(text, static_cast<int>(at), static_cast<int>(at) + length))
            return TTextMatch{static_cast<int>(at), static_cast<int>(at) + length};
        ++at;
    }
    return std::nullopt;
}

int SearchReplace(TSearchTarget &target, const QString &pattern, const QString &replacement,
                  TSearchOptions options, bool goOn)
{
    const QString text = target.Text();
    // Normalised, because a backwards find leaves the anchor behind the caret.
    const TTextMatch selection{std::min(target.Anchor(), target.Caret()), std::max(target.Anchor(), target.Caret())};
    const bool backwards = options & ssoBackwards;
    // A find selects its match, so the selection no longer shows the range
    // searched: find-next takes the range kept from the first search while
    // the user has selected nothing else.
    const std::optional<TTextMatch> kept = goOn && options & ssoSelectedOnly ? target.Scope() : std::nullopt;
    // Find-next stays in the kept scope only while the selection lies inside it and is exactly a
    // forward match of the pattern. Any other selection means the user has selected something new.
    const bool onCurrentMatch = kept && kept->Start <= selection.Start && selection.End <= kept->End &&
                                FindMatch(text, pattern, selection.Start, selection.Start, selection.End,
                                          options & ~ssoBackwards) == selection;
    // Without a selection, "selected only" has nothing to keep to.
    const bool fromSelection = !onCurrentMatch && options & ssoSelectedOnly && selection.Start != selection.End;
    if (fromSelection)
        target.SetScope(selection);
    const bool selectedOnly = onCurrentMatch || fromSelection;
    const TTextMatch scope = onCurrentMatch  ? *kept
                             : fromSelection ? selection
                                             : TTextMatch{0, static_cast<int>(text.size())};
    const int scopeStart = scope.Start;
    const int scopeEnd = scope.End;
    // A new scope is searched from its edge in the search direction. Otherwise the search starts
    // behind the selection, or backwards before it, so the current match is not found again.
    const int from = fromSelection ? (backwards ? scopeEnd : scopeStart) : (backwards ? selection.Start : selection.End);
    // Shifts the scope end after replacing: "ab" to "xyz" gives 1, so three replacements in [0,20]
    // reselect [0,23].
    const int growth = static_cast<int>(replacement.size() - pattern.size());

    // Covers only the part from "from" to the scope end, or backwards from the scope start to
    // "from". Matches are collected forwards and the new region is built in one string, so a
    // single Replace call makes one undo step.
    if (options & ssoReplaceAll && options & ssoReplace) {
        const int regionStart = backwards ? scopeStart : from;
        const int regionEnd = backwards ? from : scopeEnd;
        QString region;
        int count = 0;
        int copied = regionStart;
        for (auto match = FindMatch(text, pattern, regionStart, regionStart, regionEnd, options & ~ssoBackwards);
             match; match = FindMatch(text, pattern, match->End, regionStart, regionEnd, options & ~ssoBackwards)) {
            region += QStringView(text).mid(copied, match->Start - copied);
            region += replacement;
            copied = match->End;
            ++count;
        }
        if (count == 0)
            return 0;
        // The text after the last match is copied through unchanged.
        region += QStringView(text).mid(copied, regionEnd - copied);
        target.Replace(regionStart, regionEnd, region);
        const int newEnd = regionStart + static_cast<int>(region.size());
        if (selectedOnly)
            target.Select(scopeStart, scopeEnd + count * growth);
        else
            target.Select(newEnd, newEnd);
        return count;
    }

    const std::optional<TTextMatch> match = FindMatch(text, pattern, from, scopeStart, scopeEnd, options);
    if (!match)
        return 0;
    if (!(options & ssoReplace)) {
        if (backwards)
            target.Select(match->End, match->Start);
        else
            target.Select(match->Start, match->End);
        return 1;
    }
    target.Replace(match->Start, match->End, replacement);
    const int after = match->Start + static_cast<int>(replacement.size());
    if (selectedOnly)
        target.Select(scopeStart, scopeEnd + growth);
    else if (backwards)
        target.Select(match->Start, match->Start);
    else
        target.Select(after, after);
    return 1;
}
