// Text commands applied to a script editor.
#include "editor/ScriptEditorText.h"

#include <Qsci/qsciscintilla.h>

namespace {

QByteArray TextRange(QsciScintilla *editor, long from, long to)
{
    QByteArray bytes(to - from + 1, '\0');
    editor->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, from, to, bytes.data());
    bytes.chop(1);
    return bytes;
}

int CharsIn(const QByteArray &bytes)
{
    return int(QString::fromUtf8(bytes).size());
}

long BytesIn(const QString &text, int chars)
{
    return long(text.left(chars).toUtf8().size());
}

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

QByteArray WholeBytes(QsciScintilla *editor)
{
    return TextRange(editor, 0, editor->SendScintilla(QsciScintilla::SCI_GETLENGTH));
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
    const QByteArray bytes = TextRange(editor, from, to);
    const TLineSelection lines{QString::fromUtf8(bytes), CharsIn(bytes.left(selStart - from)),
                               CharsIn(bytes.left(selEnd - from))};
    const TLineSelection changed = command(lines);
    const QByteArray replacement = changed.Text.toUtf8();
    editor->SendScintilla(QsciScintilla::SCI_SETTARGETSTART, from);
    editor->SendScintilla(QsciScintilla::SCI_SETTARGETEND, to);
    editor->SendScintilla(QsciScintilla::SCI_REPLACETARGET, replacement.size(), replacement.constData());
    editor->SendScintilla(QsciScintilla::SCI_SETSEL, from + BytesIn(changed.Text, changed.Start),
                          from + BytesIn(changed.Text, changed.End));
    return true;
}

bool ApplyCaseChange(QsciScintilla *editor, bool lower)
{
    if (!editor->hasSelectedText())
        return false;
    editor->replaceSelectedText(ChangeCase(editor->selectedText(), lower));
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
