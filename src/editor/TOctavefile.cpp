// Builds a script tab: the page, the editor with the shared look of all
// script editors (font, colours, gutter, folding, right edge) and its lexer.
#include "editor/TOctavefile.h"

#include "core/TSettings.h"
#include "core/WinColor.h"
#include "docking/TmyExtendedNotebook.h"
#include "editor/TOctaveLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QVBoxLayout>

namespace {

constexpr int LineNumberMargin = 0;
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

} // namespace

TOctavefile::TOctavefile(TmyExtendedNotebook *notebook, const TSettings &settings)
    : DisplayName(settings.NewScriptName)
{
    Page = new QWidget;
    auto *layout = new QVBoxLayout(Page);
    layout->setContentsMargins(0, 0, 0, 0);
    Editor = new QsciScintilla(Page);
    layout->addWidget(Editor);

    Editor->setUtf8(true);
    Editor->setLexer(new TOctaveLexer(settings, Editor));
    Editor->setFont(settings.EditorFont.font);
    const QColor background = WinColorToQColor(settings.BackgroundColor);
    Editor->setPaper(background);
    Editor->setMarginType(LineNumberMargin, QsciScintilla::NumberMargin);
    Editor->setMarginWidth(LineNumberMargin, QStringLiteral("00000"));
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

    notebook->addTab(Page, DisplayName);
}

TOctavefile::~TOctavefile()
{
    delete Page;
}

void TOctavefile::SetLoadedText(const TScriptText &text)
{
    Editor->setEolMode(EolModeOf(text.LineEnd));
    Editor->setText(text.Text);
    Editor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    Editor->setModified(false);
}
