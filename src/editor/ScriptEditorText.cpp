// The bytes of a script editor, its line ends and its selection helpers.
#include "editor/ScriptEditorText.h"

#include "editor/TDocumentText.h"

#include <Qsci/qsciscintilla.h>

namespace {

// The selection runs from the first line's start to the end of the last line, without its line
// end.
void SelectLines(QsciScintilla *editor, int first, int last)
{
    const long from = editor->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, first);
    const long to = editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, last);
    editor->SendScintilla(QsciScintilla::SCI_SETSEL, from, to);
}

bool IsBlankLine(QsciScintilla *editor, int line)
{
    // The line's text includes its line end, which trimmed() drops, so a line of only whitespace
    // counts as blank.
    return editor->text(line).trimmed().isEmpty();
}

// Text of either kind, bytes or characters: line breaks are ASCII in both.
template <typename Text>
Text WithLineEnds(const Text &text, QsciScintilla::EolMode mode)
{
    Text result;
    // The extra room is for the carriage returns that Windows line ends add.
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = text.at(i);
        if (c != '\r' && c != '\n') {
            result += c;
            continue;
        }
        // CR LF is one break, so its LF is skipped. In Windows mode "a\nb" becomes "a\r\nb", Unix
        // mode turns "a\r\nb" into "a\nb", and Mac mode writes a lone "\r".
        if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
            ++i;
        if (mode != QsciScintilla::EolUnix)
            result += '\r';
        if (mode != QsciScintilla::EolMac)
            result += '\n';
    }
    return result;
}

} // namespace

QByteArray EditorBytes(const QsciScintilla *editor, long from, long to)
{
    // SCI_GETTEXTRANGE writes to − from bytes and a terminating NUL, so the buffer is one byte
    // longer and that byte is chopped off. Reading 0 to 5 fills 6 bytes and returns 5.
    QByteArray bytes(to - from + 1, '\0');
    editor->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, from, to, bytes.data());
    bytes.chop(1);
    return bytes;
}

void ReplaceEditorText(QsciScintilla *editor, long from, long to, const QString &text)
{
    // The bytes come from the document's exact text, so stray bytes go back as they were. The
    // explicit length writes NUL bytes inside the text too.
    const QByteArray bytes = TDocumentText::Bytes(text);
    editor->SendScintilla(QsciScintilla::SCI_SETTARGETSTART, from);
    editor->SendScintilla(QsciScintilla::SCI_SETTARGETEND, to);
    editor->SendScintilla(QsciScintilla::SCI_REPLACETARGET, bytes.size(), bytes.constData());
}

QByteArray WholeBytes(QsciScintilla *editor)
{
    // The range is the whole document, from 0 to its length in bytes.
    return EditorBytes(editor, 0, editor->SendScintilla(QsciScintilla::SCI_GETLENGTH));
}

QString WholeText(QsciScintilla *editor)
{
    return QString::fromUtf8(WholeBytes(editor));
}

QByteArray WithEditorLineEnds(const QsciScintilla *editor, const QByteArray &bytes)
{
    return WithLineEnds(bytes, editor->eolMode());
}

QString WithEditorLineEnds(const QsciScintilla *editor, const QString &text)
{
    return WithLineEnds(text, editor->eolMode());
}

void SelectCaretLine(QsciScintilla *editor)
{
    int line = 0;
    int index = 0;
    // Only the caret's line is used; its column is ignored.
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
    // The caret's own line is not tested, so from a blank line the selection still spreads into
    // the non-blank lines next to it.
    while (first > 0 && !IsBlankLine(editor, first - 1))
        --first;
    while (last + 1 < editor->lines() && !IsBlankLine(editor, last + 1))
        ++last;
    SelectLines(editor, first, last);
}
