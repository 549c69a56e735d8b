// HTML and text exports of an editor.
#include "dialogs/EditorExport.h"

#include "core/TDialogService.h"
#include "core/WholeFileWriter.h"
#include "core/kelmorastrings.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

namespace {

// Inline CSS for one style: its colour as #rrggbb (any alpha is not carried over), plus bold and
// italic when the lexer's font for that style has them. It is empty without a lexer, so the caller
// then writes the run with no span.
QString StyleCss(QsciScintilla *editor, int style)
{
    QsciLexer *lexer = editor->lexer();
    if (!lexer)
        return {};
    const QFont font = lexer->font(style);
    QString css = QStringLiteral("color:%1;").arg(lexer->color(style).name());
    if (font.bold())
        css += QStringLiteral("font-weight:bold;");
    if (font.italic())
        css += QStringLiteral("font-style:italic;");
    return css;
}

bool WriteFile(const QString &fileName, const QByteArray &data)
{
    // Returns true only when WriteWholeFile reports no failure. A failure's text is shown in an
    // error box before false is returned.
    const TWriteFailure failure = WriteWholeFile(fileName, data);
    if (failure)
        Dialogs().MessageDlg(rsError, *failure, TMsgDlgType::Error, mbOK);
    return !failure;
}

std::optional<QString> AskFile(const QString &startFolder, const QString &filter, const QString &ext)
{
    TFileDialogRequest request;
    request.InitialDir = startFolder;
    request.Filter = filter;
    request.DefaultExt = ext;
    const std::optional<QString> file = Dialogs().SaveFile(request);
    // Gives nullopt both when the save dialog is cancelled and when ConfirmReplace turns down the
    // chosen file, so callers write nothing in either case.
    if (!file || !ConfirmReplace(*file))
        return std::nullopt;
    return file;
}

} // namespace

QString EditorTextAsHtml(QsciScintilla *editor, const QString &title)
{
    // The editor styles only what it has shown; the export shows everything.
    editor->SendScintilla(QsciScintilla::SCI_COLOURISE, 0UL, -1L);
    const QByteArray bytes = editor->text().toUtf8();
    const QColor paper = editor->lexer() ? editor->lexer()->defaultPaper() : editor->paper();
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>")
                   + title.toHtmlEscaped() + QStringLiteral("</title>\n</head>\n<body style=\"background:")
                   + paper.name() + QStringLiteral("\">\n<pre style=\"font-family:'")
                   + editor->font().family().toHtmlEscaped() + QStringLiteral("',monospace\">");
    // start and end count bytes of the UTF-8 text, the units SCI_GETSTYLEAT is asked with. Each
    // pass extends end while the style stays the same, so bytes styled 3,3,5 give a two-byte run
    // and a one-byte run, each escaped and written with its own span.
    int start = 0;
    while (start < bytes.size()) {
        const int style = static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, start));
        int end = start + 1;
        while (end < bytes.size()
               && static_cast<int>(editor->SendScintilla(QsciScintilla::SCI_GETSTYLEAT, end)) == style)
            ++end;
        const QString run = QString::fromUtf8(bytes.mid(start, end - start)).toHtmlEscaped();
        const QString css = StyleCss(editor, style);
        html += css.isEmpty() ? run : QStringLiteral("<span style=\"") + css + QStringLiteral("\">") + run
                                          + QStringLiteral("</span>");
        start = end;
    }
    return html + QStringLiteral("</pre>\n</body>\n</html>\n");
}

bool ExportHistoryHtml(QsciScintilla *editor, const QString &startFolder)
{
    const auto file = AskFile(startFolder, QStringLiteral("HTML File (*.html)|*.html"), QStringLiteral(".html"));
    // The chosen path also serves as the HTML title, and WriteFile is not reached when no file was
    // picked.
    return file && WriteFile(*file, EditorTextAsHtml(editor, *file).toUtf8());
}

bool ExportHistoryText(QsciScintilla *editor, const QString &startFolder)
{
    const auto file = AskFile(startFolder, QStringLiteral("Ascii File (*.txt)|*.txt"), QStringLiteral(".txt"));
    if (!file)
        return false;
    QString text = editor->text();
    // Every CR is dropped before each LF becomes CR LF, so text already ending its lines in CR LF
    // does not turn into CR CR LF. A lone CR disappears: "a", CR, "b" is written as "ab".
    text.remove(u'\r');
    text.replace(u'\n', QStringLiteral("\r\n"));
    return WriteFile(*file, text.toUtf8());
}
