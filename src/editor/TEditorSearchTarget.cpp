// The editor adapter of the search engine.
#include "editor/TEditorSearchTarget.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace {

using Sci = QsciScintillaBase;

} // namespace

TEditorSearchTarget::TEditorSearchTarget(QsciScintilla *editor) : editor_(editor), text_(editor->text())
{
}

int TEditorSearchTarget::ToByte(int character) const
{
    return static_cast<int>(QStringView(text_).left(character).toUtf8().size());
}

int TEditorSearchTarget::ToCharacter(int byte) const
{
    return static_cast<int>(QString::fromUtf8(text_.toUtf8().left(byte)).size());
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
    const QByteArray bytes = text.toUtf8();
    editor_->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(ToByte(start)),
                           static_cast<long>(ToByte(end)));
    editor_->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    text_.replace(start, end - start, text);
}
