// The search and replace engine of the editors: finds a text forwards or
// backwards from the selection, in the whole text or only in the selection,
// with case and whole-word matching, and replaces the next match or all of
// them. It works on a small target interface, so it needs no window; the
// find dialog drives it on the editor it targets.
#pragma once

#include <QString>

#include <optional>

// The search options as bits of one set.
enum TSearchOption : unsigned {
    ssoMatchCase = 0x01,
    ssoWholeWord = 0x02,
    ssoBackwards = 0x04,
    ssoSelectedOnly = 0x10,
    ssoReplace = 0x20,
    ssoReplaceAll = 0x40,
    ssoPrompt = 0x80,
};
using TSearchOptions = unsigned;

struct TTextMatch {
    int Start = 0;
    int End = 0;
    bool operator==(const TTextMatch &) const = default;
};

// A text with a selection, in character positions; with no selection the
// anchor equals the caret.
class TSearchTarget {
public:
    virtual ~TSearchTarget() = default;
    virtual QString Text() const = 0;
    virtual int Anchor() const = 0;
    virtual int Caret() const = 0;
    virtual void Select(int anchor, int caret) = 0;
    // Replaces the text between the positions as one undo step.
    virtual void Replace(int start, int end, const QString &text) = 0;
    // The selection that a search in the selected text last kept to, as it
    // stands after the edits since; find-next walks through it.
    virtual std::optional<TTextMatch> Scope() const = 0;
    virtual void SetScope(TTextMatch scope) = 0;
};

// The first match at or after from (backwards: the last one ending at or
// before from) that lies within [scopeStart, scopeEnd].
std::optional<TTextMatch> FindMatch(const QString &text, const QString &pattern, int from, int scopeStart,
                                    int scopeEnd, TSearchOptions options);

// One search, replace or replace-all on the target; the number of matches
// found (and replaced). A match found is selected; after a replace the caret
// stands behind the new text, and a selection searched stays selected.
// Searching the selected text takes the selection as the scope; with goOn
// (find-next) a selection that is a match inside the target's scope is the
// current match instead, and the search goes on from it within that scope.
int SearchReplace(TSearchTarget &target, const QString &pattern, const QString &replacement,
                  TSearchOptions options, bool goOn = false);
