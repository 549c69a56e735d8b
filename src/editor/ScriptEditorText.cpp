// Text commands applied to a script editor.
#include "editor/ScriptEditorText.h"

#include "editor/TDocumentText.h"

#include <Qsci/qsciscintilla.h>

namespace {

void SelectLines(QsciScintilla *editor, int first, int last)
{
    const long from = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, first);
    const long to = editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, last);
    editor->SendScintilla(QsciScintilla::SCI_SETSEL, from, to);
}

bool IsBlankLine(QsciScintilla *editor, int line)
{
    return editor->text(line).trimmed().isEmpty();
}

} // namespace

QByteArray EditorBytes(const QsciScintilla *editor, long from, long to)
{
    QByteArray bytes(to - from + 1, '\0');
    editor->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, from, to, bytes.data());
    bytes.chop(1);
    return bytes;
}

void ReplaceEditorText(QsciScintilla *editor, long from, long to, const QString &text)
{
    const QByteArray bytes = TDocumentText::Bytes(text);
    editor->SendScintilla(QsciScintilla::SCI_SETTARGETSTART, from);
    editor->SendScintilla(QsciScintilla::SCI_SETTARGETEND, to);
    editor->SendScintilla(QsciScintilla::SCI_REPLACETARGET, bytes.size(), bytes.constData());
}

QByteArray WholeBytes(QsciScintilla *editor)
{
    return EditorBytes(editor, 0, editor->SendScintilla(QsciScintilla::SCI_GETLENGTH));
}

QString WholeText(QsciScintilla *editor)
{
    return QString::fromUtf8(WholeBytes(editor));
}

bool ApplyLineCommand(QsciScintilla *editor, TLineCommand command)
{
    if (!editor->hasSelectedText())
        return false;
    const long selStart = editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
    const long selEnd = editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND);
    const long first = editor->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, selStart);
    const long last = editor->SendScintilla(QsciScintilla::SCI_LINEFROMPOSITION, selEnd);
    const long from = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, first);
    const long to = editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, last);
    const TDocumentText lines(EditorBytes(editor, from, to));
    const TLineSelection changed = command(
        {lines.Text(), lines.ToCharacter(int(selStart - from)), lines.ToCharacter(int(selEnd - from))});
    ReplaceEditorText(editor, from, to, changed.Text);
    const TDocumentText result(TDocumentText::Bytes(changed.Text));
    editor->SendScintilla(QsciScintilla::SCI_SETSEL, from + result.ToByte(changed.Start),
                          from + result.ToByte(changed.End));
    return true;
}

bool ApplyCaseChange(QsciScintilla *editor, bool lower)
{
    if (!editor->hasSelectedText())
        return false;
    const long from = editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONSTART);
    const long to = editor->SendScintilla(QsciScintilla::SCI_GETSELECTIONEND);
    const TDocumentText selected(EditorBytes(editor, from, to));
    ReplaceEditorText(editor, from, to, ChangeCase(selected.Text(), lower));
    // As typing over a selection: the caret ends behind the new text.
    editor->SendScintilla(QsciScintilla::SCI_SETSEL, to, to);
    return true;
}

void SelectCaretLine(QsciScintilla *editor)
{
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    SelectLines(editor, line, line);
}

void SelectCaretParagraph(QsciScintilla *editor)
{
    int line = 0;
    int index = 0;
    editor->getCursorPosition(&line, &index);
    int first = line;
    int last = line;
    while (first > 0 && !IsBlankLine(editor, first - 1))
        --first;
    while (last + 1 < editor->lines() && !IsBlankLine(editor, last + 1))
        ++last;
    SelectLines(editor, first, last);
}
