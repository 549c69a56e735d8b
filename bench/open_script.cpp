// Opens a 100,000-line Octave script in a QScintilla editor with the Octave
// lexer and folding, and times it up to the editor's first paint (target:
// under 300 ms). Also times styling and folding the whole script, which the
// fold-all command and a jump to the end need.
#include "BenchApplication.h"

#include "core/SettingsStore.h"
#include "core/TSettings.h"
#include "editor/TOctaveLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <cstdio>

namespace {

constexpr int ScriptLines = 100000;
constexpr qint64 TargetMs = 300;

// Twenty lines of ordinary Octave: functions, blocks, comments, block
// comments, strings, transposes and a few non-ASCII characters.
const char *const ScriptBlock =
    "function [r, s] = step_%1(x, y)\n"
    "  % Advance one step; the result is x' * y.\n"
    "  r = x' * y;\n"
    "  if isempty(r)\n"
    "    s = 'empty';\n"
    "  elseif numel(r) > 10\n"
    "    s = \"large: \u00e9t\u00e9\";\n"
    "  else\n"
    "    s = sprintf('%d item''s', numel(r));\n"
    "  end\n"
    "  #{\n"
    "  for k = 1:numel(r) is commented out here\n"
    "  #}\n"
    "  for k = 1:numel(r)\n"
    "    while r(k) > 1, r(k) = r(k) / 2; end\n"
    "  endfor\n"
    "  try, r(end) = 0; catch err, disp(err.message); end_try_catch\n"
    "  v = [1 2 3]'; # column\n"
    "endfunction\n"
    "\n";

QString MakeScript()
{
    QString script;
    for (int line = 0; line < ScriptLines; line += 20)
        script += QString::fromUtf8(ScriptBlock).arg(line);
    return script;
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    Settings.EditorFont = DefaultEditorFont();
    const QString script = MakeScript();

    QElapsedTimer timer;
    timer.start();
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.setLexer(new TOctaveLexer(Settings, &editor));
    editor.setFolding(QsciScintilla::BoxedTreeFoldStyle);
    editor.setMarginLineNumbers(0, true);
    editor.setText(script);
    editor.resize(1000, 800);
    editor.show();
    while (!editor.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    editor.viewport()->repaint();
    const qint64 firstPaint = timer.elapsed();
    // The paint styles the lines it shows: proof that it really happened.
    const long styledLines = editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                  editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED));

    timer.restart();
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    const qint64 wholeScript = timer.elapsed();

    std::printf("open_script: %d lines, first paint after %lld ms (target under %lld ms), %ld lines styled by it\n",
                editor.lines(), static_cast<long long>(firstPaint), static_cast<long long>(TargetMs), styledLines);
    std::printf("open_script: styling and folding the whole script %lld ms\n", static_cast<long long>(wholeScript));
    return firstPaint < TargetMs && styledLines > 0 ? 0 : 1;
}
