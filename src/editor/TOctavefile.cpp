// Builds a script tab: the page, the editor with the shared look of all
// script editors (font, colours, gutter, folding, right edge) and its lexer.
#include "editor/TOctavefile.h"

#include "core/TSettings.h"
#include "core/WinColor.h"
#include "docking/TmyExtendedNotebook.h"
#include "editor/DebugMarks.h"
#include "editor/TOctaveLexer.h"
#include "editor/TScriptEditor.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int LineNumberMargin = 0;
// The margin is never narrower than five digits, so that it does not change
// width while an ordinary script grows.
constexpr qsizetype LineNumberDigits = 5;
// The component draws the numbers a few pixels inside the margin's right
// edge; a margin only as wide as the text loses a pixel column of the first.
constexpr int LineNumberPadding = 4;
constexpr int MarkMargin = 1;
constexpr int MarkMarginWidth = 16;
constexpr int FoldMargin = 2;
constexpr int FoldMarginWidth = 15;
constexpr int RightEdgeColumn = 80;

QsciScintilla::EolMode EolModeOf(TLineEnd lineEnd)
{
    switch (lineEnd) {
    case TLineEnd::CrLf: return QsciScintilla::EolWindows;
    case TLineEnd::Cr: return QsciScintilla::EolMac;
    case TLineEnd::Lf: break;
    }
    return QsciScintilla::EolUnix;
}

// The gutter images of the debug marks: a red disc for a breakpoint, a
// yellow arrow for the debugger's line, the arrow on the disc for both, and
// an arrow pointing down when the debugger's line lies past the text's end.
QPixmap DebugMarkPixmap(int image)
{
    constexpr int size = 14;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool breakpoint = image == BreakpointImage || image == FrameOnBreakpointImage
                            || image == FrameBeyondOnBreakpointImage;
    if (breakpoint) {
        painter.setPen(QColor(0x80, 0x10, 0x10));
        painter.setBrush(QColor(0xe0, 0x20, 0x20));
        painter.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    }
    if (image == BreakpointImage)
        return pixmap;
    QPainterPath arrow;
    if (image == FrameBeyondImage || image == FrameBeyondOnBreakpointImage) {
        arrow.moveTo(4, 1);
        arrow.lineTo(10, 1);
        arrow.lineTo(10, 7);
        arrow.lineTo(13, 7);
        arrow.lineTo(7, 13);
        arrow.lineTo(1, 7);
        arrow.lineTo(4, 7);
    } else {
        arrow.moveTo(1, 4);
        arrow.lineTo(7, 4);
        arrow.lineTo(7, 1);
        arrow.lineTo(13, 7);
        arrow.lineTo(7, 13);
        arrow.lineTo(7, 10);
        arrow.lineTo(1, 10);
    }
    arrow.closeSubpath();
    painter.setPen(QColor(0x60, 0x50, 0x00));
    painter.setBrush(QColor(0xff, 0xd8, 0x20));
    painter.drawPath(arrow);
    return pixmap;
}

// Editing keys of the editing component that a script editor does not have:
// zoom (the font-size keys change the font instead), and the line commands
// whose keys the script editor gives to its own commands or leaves unbound.
void RemoveForeignKeys(QsciScintilla *editor)
{
    for (const QsciCommand::Command command :
         {QsciCommand::ZoomIn, QsciCommand::ZoomOut, QsciCommand::LineCut, QsciCommand::LineDelete,
          QsciCommand::LineCopy, QsciCommand::LineTranspose, QsciCommand::LineDuplicate,
          QsciCommand::SelectionDuplicate, QsciCommand::SelectionLowerCase, QsciCommand::SelectionUpperCase}) {
        if (QsciCommand *bound = editor->standardCommands()->find(command)) {
            bound->setKey(0);
            bound->setAlternateKey(0);
        }
    }
}

// Sized from the number of the last line: a margin too narrow for it cuts
// off the first digits of every long number.
void FitLineNumberMargin(QsciScintilla *editor)
{
    const qsizetype digits = std::max(LineNumberDigits, QString::number(editor->lines()).size());
    const long width = editor->SendScintilla(QsciScintilla::SCI_TEXTWIDTH, QsciScintilla::STYLE_LINENUMBER,
                                             QByteArray(digits, '0').constData());
    editor->setMarginWidth(LineNumberMargin, static_cast<int>(width) + LineNumberPadding);
}

} // namespace

TOctavefile::TOctavefile(TmyExtendedNotebook *notebook, const TSettings &settings)
    : DisplayName(settings.NewScriptName)
{
    Page = new QWidget;
    auto *layout = new QVBoxLayout(Page);
    layout->setContentsMargins(0, 0, 0, 0);
    Editor = new TScriptEditor(Page);
    layout->addWidget(Editor);

    Editor->setUtf8(true);
    auto *lexer = new TOctaveLexer(settings, Editor);
    Editor->setLexer(lexer);
    Editor->setFont(settings.EditorFont.font);
    const QColor background = WinColorToQColor(settings.BackgroundColor);
    Editor->setPaper(background);
    Editor->setMarginType(LineNumberMargin, QsciScintilla::NumberMargin);
    FitLineNumberMargin(Editor);
    QObject::connect(Editor, &QsciScintilla::linesChanged, Editor, [editor = Editor] { FitLineNumberMargin(editor); });
    // The numbers take the lexer's font: a font change or a zoom resizes them.
    QObject::connect(lexer, &QsciLexer::fontChanged, Editor, [editor = Editor] { FitLineNumberMargin(editor); });
    Editor->setMarginsBackgroundColor(WinColorToQColor(settings.ScriptHighlighter.GutterColor));
    Editor->setMarginsForegroundColor(WinColorToQColor(settings.ScriptHighlighter.GutterNumberColor));
    Editor->setFolding(QsciScintilla::BoxedTreeFoldStyle, FoldMargin);
    Editor->setMarginWidth(FoldMargin, FoldMarginWidth);
    Editor->setFoldMarginColors(background, background);
    const QColor frame = WinColorToQColor(settings.ScriptHighlighter.IdentifierColor);
    for (int marker = QsciScintilla::SC_MARKNUM_FOLDEREND; marker <= int(QsciScintilla::SC_MARKNUM_FOLDEROPEN);
         ++marker) {
        Editor->setMarkerForegroundColor(background, marker);
        Editor->setMarkerBackgroundColor(frame, marker);
    }
    if (settings.ShowRightEdge) {
        Editor->setEdgeMode(QsciScintilla::EdgeLine);
        Editor->setEdgeColumn(RightEdgeColumn);
    } else {
        Editor->setEdgeMode(QsciScintilla::EdgeNone);
        Editor->setEdgeColor(background);
    }
    Editor->setEolMode(QsciScintilla::EolUnix);

    Editor->setMarginType(MarkMargin, QsciScintilla::SymbolMargin);
    Editor->setMarginWidth(MarkMargin, MarkMarginWidth);
    Editor->setMarginSensitivity(LineNumberMargin, true);
    Editor->setMarginSensitivity(MarkMargin, true);
    for (int image = BreakpointImage; image <= FrameBeyondOnBreakpointImage; ++image)
        Editor->markerDefine(DebugMarkPixmap(image), image);
    Editor->setMarginMarkerMask(MarkMargin, (1 << (FrameBeyondOnBreakpointImage + 1)) - 1);
    RemoveForeignKeys(Editor);

    notebook->addTab(Page, DisplayName);
}

TOctavefile::~TOctavefile()
{
    delete Page;
}

void TOctavefile::SetLoadedText(const TScriptText &text)
{
    Editor->setEolMode(EolModeOf(text.LineEnd));
    Encoding = text.Encoding;
    // The component's own setText ends the text at the first NUL character,
    // and a save would then cut the file short there.
    const QByteArray &bytes = text.EditorBytes;
    Editor->SendScintilla(QsciScintilla::SCI_CLEARALL);
    Editor->SendScintilla(QsciScintilla::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    Editor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    Editor->setModified(false);
}

void TOctavefile::TakeEditorFont(const QFont &font)
{
    Editor->setFont(font);
    QsciLexer *lexer = Editor->lexer();
    if (!lexer)
        return;
    lexer->setDefaultFont(font);
    for (int style = 0; !lexer->description(style).isEmpty(); ++style)
        lexer->setFont(lexer->defaultFont(style), style);
}
