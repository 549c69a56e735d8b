// The editor adapter of the search engine.
#include "editor/TEditorSearchTarget.h"

#include "editor/ScriptEditorText.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace {

using Sci = QsciScintillaBase;

// The last indicator the container may use, far from the ones the editor
// hands out from the bottom of that range.
constexpr int ScopeIndicator = Sci::INDIC_IME - 1;

} // namespace

TEditorSearchTarget::TEditorSearchTarget(QsciScintilla *editor) : editor_(editor), document_(WholeBytes(editor))
{
}

int TEditorSearchTarget::Anchor() const
{
    return ToCharacter(static_cast<int>(editor_->SendScintilla(Sci::SCI_GETANCHOR)));
}

int TEditorSearchTarget::Caret() const
{
    return ToCharacter(static_cast<int>(editor_->SendScintilla(Sci::SCI_GETCURRENTPOS)));
}

void TEditorSearchTarget::Select(int anchor, int caret)
{
    const long from = ToByte(std::min(anchor, caret));
    const long to = ToByte(std::max(anchor, caret));
    // A match inside a folded block would be selected out of sight: unfold
    // every block that holds a line of it.
    const long last = editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(to));
    for (long line = editor_->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(from));
         line <= last; ++line)
        editor_->SendScintilla(Sci::SCI_ENSUREVISIBLE, static_cast<unsigned long>(line));
    editor_->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(ToByte(anchor)),
                           static_cast<long>(ToByte(caret)));
    editor_->SendScintilla(Sci::SCI_SCROLLCARET);
}

void TEditorSearchTarget::Replace(int start, int end, const QString &text)
{
    ReplaceEditorText(editor_, ToByte(start), ToByte(end), text);
    document_ = TDocumentText(WholeBytes(editor_));
}

std::optional<TTextMatch> TEditorSearchTarget::Scope() const
{
    const auto at = [this](unsigned int message, long position) {
        return editor_->SendScintilla(message, static_cast<unsigned long>(ScopeIndicator), position);
    };
    // The indicator is set on one run only: from where its value starts to
    // where it ends. A scope whose text was all deleted is gone with it.
    const long start = at(Sci::SCI_INDICATORVALUEAT, 0) != 0 ? 0 : at(Sci::SCI_INDICATOREND, 0);
    if (at(Sci::SCI_INDICATORVALUEAT, start) == 0)
        return std::nullopt;
    const long end = at(Sci::SCI_INDICATOREND, start);
    return TTextMatch{ToCharacter(static_cast<int>(start)), ToCharacter(static_cast<int>(end))};
}

void TEditorSearchTarget::SetScope(TTextMatch scope)
{
    editor_->indicatorDefine(QsciScintilla::HiddenIndicator, ScopeIndicator);
    editor_->SendScintilla(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(ScopeIndicator));
    editor_->SendScintilla(Sci::SCI_INDICATORCLEARRANGE, 0UL, editor_->SendScintilla(Sci::SCI_GETLENGTH));
    const int start = ToByte(scope.Start);
    editor_->SendScintilla(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start),
                           static_cast<long>(ToByte(scope.End) - start));
}
