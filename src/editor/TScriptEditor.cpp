// The script tab's editing component.
#include "editor/TScriptEditor.h"

#include "editor/ScriptEditorText.h"
#include "editor/TDocumentText.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The plain text the component offers other programs cannot hold a stray
// byte, and ends at a NUL.
const QString BytesFormat = QStringLiteral("application/x-kelmora-script-bytes");

} // namespace

TScriptEditor::TScriptEditor(QWidget *parent) : QsciScintilla(parent)
{
}

// The component hands over its copy with each NUL turned into a blank. While
// the copied selection still stands (a cut deletes it only afterwards), its
// own bytes are taken instead; a copy of anything else (a whole line without
// a selection, a rectangle) stays as handed over.
QByteArray TScriptEditor::CopiedBytes(const QByteArray &text, bool rectangular) const
{
    const long from = SendScintilla(SCI_GETSELECTIONSTART);
    const long to = SendScintilla(SCI_GETSELECTIONEND);
    if (rectangular || SendScintilla(SCI_GETSELECTIONS) != 1 || to - from != text.size())
        return text;
    const QByteArray bytes = EditorBytes(this, from, to);
    return QByteArray(bytes).replace('\0', ' ') == text ? bytes : text;
}

QMimeData *TScriptEditor::toMimeData(const QByteArray &text, bool rectangular) const
{
    QMimeData *mime = QsciScintilla::toMimeData(text, rectangular);
    mime->setData(BytesFormat, CopiedBytes(text, rectangular));
    return mime;
}

// Everything inserted from outside the document, pasted or dropped, from
// another script or another program, takes the line ends of this file.
QByteArray TScriptEditor::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    const QByteArray text = QsciScintilla::fromMimeData(source, rectangular);
    return WithEditorLineEnds(this, source->hasFormat(BytesFormat) ? source->data(BytesFormat) : text);
}

bool TScriptEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(BytesFormat) || QsciScintilla::canInsertFromMimeData(source);
}

// The component's own paste ends at a NUL byte: the copied bytes go in
// whole here, as one undo step.
void TScriptEditor::paste()
{
    const QMimeData *source = QGuiApplication::clipboard()->mimeData();
    bool rectangular = false;
    const QByteArray bytes = source ? fromMimeData(source, rectangular) : QByteArray();
    if (isReadOnly() || !source || !source->hasFormat(BytesFormat) || rectangular) {
        QsciScintilla::paste();
        return;
    }
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_REPLACESEL, "");
    SendScintilla(SCI_ADDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    SendScintilla(SCI_ENDUNDOACTION);
    SendScintilla(SCI_SCROLLCARET);
}

void TScriptEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        paste();
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

// The component's own drop ends at a NUL byte, and a move would delete the
// whole selection it came from: such a drop is refused, and nothing moves.
void TScriptEditor::dropEvent(QDropEvent *event)
{
    if (event->mimeData()->data(BytesFormat).contains('\0')) {
        event->ignore();
        return;
    }
    QsciScintilla::dropEvent(event);
}

bool TScriptEditor::ApplyLineCommand(TLineSelection (*command)(const TLineSelection &))
{
    if (!hasSelectedText())
        return false;
    const long selStart = SendScintilla(SCI_GETSELECTIONSTART);
    const long selEnd = SendScintilla(SCI_GETSELECTIONEND);
    const long from = SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, selStart));
    const long to = SendScintilla(SCI_GETLINEENDPOSITION, SendScintilla(SCI_LINEFROMPOSITION, selEnd));
    const TDocumentText lines(EditorBytes(this, from, to));
    const TLineSelection changed = command(
        {lines.Text(), lines.ToCharacter(int(selStart - from)), lines.ToCharacter(int(selEnd - from))});
    ReplaceEditorText(this, from, to, changed.Text);
    const auto byteAt = [&](int character) {
        return from + long(TDocumentText::Bytes(QStringView(changed.Text).left(character)).size());
    };
    SendScintilla(SCI_SETSEL, byteAt(changed.Start), byteAt(changed.End));
    return true;
}

bool TScriptEditor::IndentSelection()
{
    return ApplyLineCommand(IndentLines);
}

bool TScriptEditor::UnindentSelection()
{
    return ApplyLineCommand(UnindentLines);
}

bool TScriptEditor::CommentSelection()
{
    return ApplyLineCommand(CommentLines);
}

bool TScriptEditor::UncommentSelection()
{
    return ApplyLineCommand(UncommentLines);
}

bool TScriptEditor::ChangeSelectionCase(bool lower)
{
    if (!hasSelectedText())
        return false;
    const long from = SendScintilla(SCI_GETSELECTIONSTART);
    const long to = SendScintilla(SCI_GETSELECTIONEND);
    const TDocumentText selected(EditorBytes(this, from, to));
    ReplaceEditorText(this, from, to, ChangeCase(selected.Text(), lower));
    // As typing over a selection: the caret ends behind the new text.
    SendScintilla(SCI_SETSEL, to, to);
    return true;
}

QStringList TScriptEditor::Lines() const
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text().split(lineEnd);
}

void TScriptEditor::GoToLine(int line)
{
    const int target = std::clamp(line - 1, 0, std::max(lines() - 1, 0));
    setCursorPosition(target, 0);
    ensureLineVisible(target);
}

void TScriptEditor::FoldAll(bool folded)
{
    // Fold levels exist only for text the lexer has styled.
    SendScintilla(SCI_COLOURISE, 0, -1);
    SendScintilla(SCI_FOLDALL, folded ? SC_FOLDACTION_CONTRACT : SC_FOLDACTION_EXPAND);
}
