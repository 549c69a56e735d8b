// QScintilla adapter of the Octave fold highlighter. Each line's range is
// kept in the editor's line state, so styling can resume at any line; the
// fold level of a line is the fewest blocks open on it, and a line that ends
// with more blocks open than that is a fold header.
#include "editor/TOctaveLexer.h"

#include "core/TSettings.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>

#include <algorithm>

namespace {

using Sci = QsciScintillaBase;

// A line state keeps the block-comment state in its low 3 bits and the fold depth in the bits
// above them.
constexpr int CommentStateBits = 3;
constexpr int CommentStateMask = (1 << CommentStateBits) - 1;
// Capping the depth at 2^28 - 1 keeps depth << 3 within 31 bits, so the packed state stays a
// non-negative int.
constexpr int MaxStoredDepth = (1 << (31 - CommentStateBits)) - 1;
// This is the largest depth that, added to the fold-level base, still fits in the number bits of a
// fold level.
constexpr int MaxFoldLevel = Sci::SC_FOLDLEVELNUMBERMASK - Sci::SC_FOLDLEVELBASE;

// For example, depth 2 with comment state 1 packs to 2 << 3 | 1 = 17. A deeper nesting is stored
// as MaxStoredDepth.
int PackRange(const TOctaveLineRange &range)
{
    const int depth = range.FoldDepth < MaxStoredDepth ? range.FoldDepth : MaxStoredDepth;
    return depth << CommentStateBits | (range.BlockCommentState & CommentStateMask);
}

// This reverses PackRange: 17 gives 1 from the low three bits and 2 from the bits above them.
TOctaveLineRange UnpackRange(long state)
{
    return {static_cast<int>(state & CommentStateMask), static_cast<int>(state >> CommentStateBits)};
}

// Clamping the depth keeps a very deep nesting from spilling into the header and flag bits of the
// level.
int FoldLevel(int depth)
{
    return Sci::SC_FOLDLEVELBASE + (depth < MaxFoldLevel ? depth : MaxFoldLevel);
}

} // namespace

TOctaveLexer::TOctaveLexer(const TSettings &settings, QObject *parent)
    : QsciLexerCustom(parent), Config(settings)
{
    setDefaultFont(Config.EditorFont.font);
    setDefaultColor(defaultColor(static_cast<int>(TOctaveStyle::Identifier)));
    setDefaultPaper(defaultPaper(0));
}

const char *TOctaveLexer::language() const
{
    return "Octave";
}

QString TOctaveLexer::description(int style) const
{
    // An empty description ends the style loop in TOctavefile::TakeEditorFont. Each style the
    // highlighter produces therefore needs a description here.
    switch (static_cast<TOctaveStyle>(style)) {
    case TOctaveStyle::Identifier: return QStringLiteral("ident");
    case TOctaveStyle::Comment: return QStringLiteral("comments");
    case TOctaveStyle::Keyword: return QStringLiteral("keywords");
    case TOctaveStyle::String: return QStringLiteral("string");
    }
    return {};
}

QColor TOctaveLexer::defaultColor(int style) const
{
    const THighlighterSettings &styles = Config.ScriptHighlighter;
    switch (static_cast<TOctaveStyle>(style)) {
    case TOctaveStyle::Identifier: return WinColorToQColor(styles.IdentifierColor);
    case TOctaveStyle::Comment: return WinColorToQColor(styles.CommentColor);
    case TOctaveStyle::Keyword: return WinColorToQColor(styles.KeywordsColor);
    case TOctaveStyle::String: return WinColorToQColor(styles.StringColor);
    }
    return QsciLexerCustom::defaultColor(style);
}

QFont TOctaveLexer::defaultFont(int style) const
{
    const THighlighterSettings &styles = Config.ScriptHighlighter;
    // Every style starts from the shared editor font, and only its weight and slant come from the
    // highlighter settings. An unknown style stays plain.
    QFont font = Config.EditorFont.font;
    bool bold = false;
    bool italic = false;
    switch (static_cast<TOctaveStyle>(style)) {
    case TOctaveStyle::Identifier:
        bold = styles.IdentifierBold;
        italic = styles.IdentifierItal;
        break;
    case TOctaveStyle::Comment:
        bold = styles.CommentBold;
        italic = styles.CommentItal;
        break;
    case TOctaveStyle::Keyword:
        bold = styles.KeywordsBold;
        italic = styles.KeywordsItal;
        break;
    case TOctaveStyle::String:
        bold = styles.StringBold;
        italic = styles.StringItal;
        break;
    }
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The highlighter leaves backgrounds alone: every style shows the editors'
// background colour.
QColor TOctaveLexer::defaultPaper(int) const
{
    return WinColorToQColor(Config.BackgroundColor);
}

void TOctaveLexer::styleText(int start, int end)
{
    QsciScintilla *sci = editor();
    if (!sci || end <= start)
        return;
    const int firstLine = static_cast<int>(sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, start));
    // The end position is exclusive, so end - 1 is used. With a line starting at 100, a range
    // ending at 100 therefore stops at the previous line instead of pulling in the next one.
    const int lastLine = static_cast<int>(sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, end - 1));
    StyleLines(firstLine, lastLine);
}

void TOctaveLexer::StyleLines(int firstLine, int lastLine)
{
    QsciScintilla *sci = editor();
    const long start = sci->SendScintilla(Sci::SCI_POSITIONFROMLINE, firstLine);
    const long lineCount = sci->SendScintilla(Sci::SCI_GETLINECOUNT);
    // The last line has no following line start, so the text stops at the document length.
    const long stop = lastLine + 1 < lineCount
        ? sci->SendScintilla(Sci::SCI_POSITIONFROMLINE, lastLine + 1)
        : sci->SendScintilla(Sci::SCI_GETLENGTH);
    const int length = static_cast<int>(stop - start);
    if (length <= 0)
        return;

    // The extra byte holds the terminating NUL that SCI_GETTEXTRANGE writes after the copied text.
    QByteArray text(length + 1, Qt::Uninitialized);
    sci->SendScintilla(Sci::SCI_GETTEXTRANGE, start, stop, text.data());
    // Bytes that no token covers keep the Identifier style.
    QByteArray styles(length, static_cast<char>(TOctaveStyle::Identifier));

    if (firstLine > 0)
        Highlighter.SetRange(UnpackRange(sci->SendScintilla(Sci::SCI_GETLINESTATE, firstLine - 1)));
    else
        Highlighter.ResetRange();

    const char *bytes = text.constData();
    int lineStart = 0;
    for (int line = firstLine; line <= lastLine; ++line) {
        int lineEnd = lineStart;
        // A line ends at CR, LF or CRLF. The end-of-line bytes are not given to the highlighter
        // but are skipped via next.
        while (lineEnd < length && bytes[lineEnd] != '\n' && bytes[lineEnd] != '\r')
            ++lineEnd;
        int next = lineEnd;
        if (next < length && bytes[next] == '\r')
            ++next;
        if (next < length && bytes[next] == '\n')
            ++next;

        // Token positions are relative to the line, so lineStart shifts them to offsets within the
        // fetched text.
        for (Highlighter.SetLine(std::string_view(bytes + lineStart, lineEnd - lineStart));
             !Highlighter.GetEol(); Highlighter.Next()) {
            const auto style = static_cast<char>(Highlighter.GetTokenAttribute());
            std::fill_n(styles.data() + lineStart + Highlighter.GetTokenPos(),
                        Highlighter.GetToken().size(), style);
        }
        const TOctaveLineRange range = Highlighter.GetRange();
        // While a block comment stays open, the line's end-of-line bytes are styled as comment as
        // well.
        if (range.BlockCommentState > TSynDemoHlContextFoldBase::NoBlockComment)
            std::fill(styles.data() + lineEnd, styles.data() + next, static_cast<char>(TOctaveStyle::Comment));

        // For example, a line that starts at depth 0 and opens one block gets level base + 0 with
        // the header flag. The next line, whose minimum depth is 1, gets base + 1.
        int level = FoldLevel(Highlighter.MinFoldDepth());
        if (range.FoldDepth > Highlighter.MinFoldDepth())
            level |= Sci::SC_FOLDLEVELHEADERFLAG;
        sci->SendScintilla(Sci::SCI_SETFOLDLEVEL, line, level);
        // The packed range becomes the starting state for the next line whenever a later call
        // resumes there.
        sci->SendScintilla(Sci::SCI_SETLINESTATE, line, PackRange(range));
        lineStart = next;
    }

    // SCI_SETSTYLINGEX writes length style bytes starting from the position given to startStyling,
    // so the call order must stay as it is.
    startStyling(static_cast<int>(start));
    sci->SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<uintptr_t>(length), styles.constData());
}
