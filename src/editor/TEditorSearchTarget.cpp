// The editor adapter of the search engine.
#include "editor/TEditorSearchTarget.h"

#include <Qsci/qsciscintilla.h>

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
