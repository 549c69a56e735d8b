// The script tab's editing component.
#include "editor/TScriptEditor.h"

#include "editor/ScriptEditorText.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

namespace {

// The plain text the component offers other programs cannot hold a stray
// byte, and ends at a NUL.
const QString BytesFormat = QStringLiteral("application/x-kelmora-script-bytes");

QByteArray WithLineEnds(QByteArray bytes, QsciScintilla::EolMode mode)
{
    bytes.replace("\r\n", "\n").replace('\r', '\n');
    if (mode == QsciScintilla::EolWindows)
        bytes.replace("\n", "\r\n");
    else if (mode == QsciScintilla::EolMac)
        bytes.replace('\n', '\r');
    return bytes;
}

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

QByteArray TScriptEditor::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    QByteArray text = QsciScintilla::fromMimeData(source, rectangular);
    return source->hasFormat(BytesFormat) ? source->data(BytesFormat) : text;
}

bool TScriptEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(BytesFormat) || QsciScintilla::canInsertFromMimeData(source);
}

// The component's own paste ends at a NUL byte: the copied bytes go in
// whole here, as one undo step, their line ends made the editor's.
void TScriptEditor::paste()
{
    const QMimeData *source = QGuiApplication::clipboard()->mimeData();
    bool rectangular = false;
    if (source)
        QsciScintilla::fromMimeData(source, rectangular);
    if (isReadOnly() || !source || !source->hasFormat(BytesFormat) || rectangular) {
        QsciScintilla::paste();
        return;
    }
    QByteArray bytes = source->data(BytesFormat);
    if (SendScintilla(SCI_GETPASTECONVERTENDINGS))
        bytes = WithLineEnds(bytes, eolMode());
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
