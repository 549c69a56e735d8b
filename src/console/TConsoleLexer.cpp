// The console lexer.
#include "console/TConsoleLexer.h"

#include "console/TSynDemoHl.h"
#include "core/TSettings.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>

#include <algorithm>

namespace {

using Sci = QsciScintillaBase;

// The second style of each attribute.
constexpr int TwinStyles = ConsoleStyleCount;
// The characters of a run of one style: pairs are few enough for the
// editor's cache of measured pieces (below), and each run is drawn by one
// call, which single characters made the larger part of a paint.
constexpr int CharactersPerRun = 2;
// Entries of that cache, enough for the pairs of characters that output
// holds (the editor keeps 1024).
constexpr unsigned long MeasuredPieces = 16384;

// The characters of the line (its bytes, a character's continuation bytes
// with it) take the attribute's two styles in turn, a run at a time,
// starting afresh at the line's start so that restyling a line gives the
// same styles.
void AlternateStyles(const char *bytes, char *styles, int length)
{
    bool twin = false;
    int characters = 0;
    for (int i = 0; i < length; ++i) {
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80 && characters++ % CharactersPerRun == 0)
            twin = !twin;
        if (twin)
            styles[i] = static_cast<char>(styles[i] + TwinStyles);
    }
}

} // namespace

TConsoleLexer::TConsoleLexer(const TSettings &settings, QObject *parent)
    : QsciLexerCustom(parent), Config(settings)
{
    setDefaultFont(Config.EditorFont.font);
    setDefaultColor(defaultColor(static_cast<int>(TConsoleStyle::Identifier)));
    setDefaultPaper(defaultPaper(0));
}

void TConsoleLexer::setEditor(QsciScintilla *editor)
{
    QsciLexerCustom::setEditor(editor);
    if (editor)
        editor->SendScintilla(Sci::SCI_SETPOSITIONCACHE, MeasuredPieces);
}

const char *TConsoleLexer::language() const
{
    return "Console";
}

TConsoleStyle TConsoleLexer::AttributeOf(int style)
{
    return static_cast<TConsoleStyle>(style % TwinStyles);
}

QString TConsoleLexer::description(int style) const
{
    if (style < 0 || style >= 2 * TwinStyles)
        return {};
    return QString::fromLatin1(TSynDemoHl::StorageName(AttributeOf(style)));
}

// The console's own colours; the colour settings of the console section are
// not applied to them.
QColor TConsoleLexer::defaultColor(int style) const
{
    switch (AttributeOf(style)) {
    case TConsoleStyle::Comment: return QColor(0, 128, 0);
    case TConsoleStyle::Keyword: return QColor(0, 0, 255);
    case TConsoleStyle::String: return QColor(255, 0, 0);
    case TConsoleStyle::IncompleteString: return QColor(255, 0, 255);
    case TConsoleStyle::Error: return QColor(255, 0, 0);
    case TConsoleStyle::Warning: return QColor(255, 127, 39);
    default: return WinColorToQColor(Config.ScriptHighlighter.IdentifierColor);
    }
}

QFont TConsoleLexer::defaultFont(int style) const
{
    QFont font = Config.EditorFont.font;
    const TConsoleStyle kind = AttributeOf(style);
    font.setBold(kind == TConsoleStyle::Keyword || kind == TConsoleStyle::Error || kind == TConsoleStyle::Warning);
    return font;
}

QColor TConsoleLexer::defaultPaper(int) const
{
    return WinColorToQColor(Config.BackgroundColor);
}

void TConsoleLexer::styleText(int start, int end)
{
    QsciScintilla *sci = editor();
    if (!sci || end <= start)
        return;
    const long firstLine = sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, start);
    const long lastLine = sci->SendScintilla(Sci::SCI_LINEFROMPOSITION, end - 1);
    const long from = sci->SendScintilla(Sci::SCI_POSITIONFROMLINE, firstLine);
    const long to = sci->SendScintilla(Sci::SCI_GETLINEENDPOSITION, lastLine);
    const long length = std::max(to, static_cast<long>(end)) - from;
    if (length <= 0)
        return;

    QByteArray text(static_cast<int>(length) + 1, Qt::Uninitialized);
    sci->SendScintilla(Sci::SCI_GETTEXTRANGE, from, from + length, text.data());
    QByteArray styles(static_cast<int>(length), static_cast<char>(TConsoleStyle::Identifier));
    int block = firstLine > 0 ? static_cast<int>(sci->SendScintilla(Sci::SCI_GETLINESTATE, firstLine - 1))
                              : TSynDemoHl::NoBlock;

    TSynDemoHl highlighter;
    const char *bytes = text.constData();
    int lineStart = 0;
    for (long line = firstLine; line <= lastLine && lineStart <= length; ++line) {
        int lineEnd = lineStart;
        while (lineEnd < length && bytes[lineEnd] != '\n' && bytes[lineEnd] != '\r')
            ++lineEnd;
        for (highlighter.SetLine(std::string_view(bytes + lineStart, lineEnd - lineStart), block);
             !highlighter.GetEol(); highlighter.Next()) {
            std::fill_n(styles.data() + lineStart + highlighter.GetTokenPos(), highlighter.GetToken().size(),
                        static_cast<char>(highlighter.GetTokenAttribute()));
        }
        block = highlighter.BlockState();
        sci->SendScintilla(Sci::SCI_SETLINESTATE, line, block);
        int next = lineEnd;
        if (next < length && bytes[next] == '\r')
            ++next;
        if (next < length && bytes[next] == '\n')
            ++next;
        if (block != TSynDemoHl::NoBlock)
            std::fill(styles.data() + lineEnd, styles.data() + next, static_cast<char>(TConsoleStyle::Comment));
        AlternateStyles(bytes + lineStart, styles.data() + lineStart, next - lineStart);
        lineStart = next;
        if (lineEnd == next)
            break;
    }

    startStyling(static_cast<int>(from));
    sci->SendScintilla(Sci::SCI_SETSTYLINGEX, static_cast<uintptr_t>(length), styles.constData());
}
