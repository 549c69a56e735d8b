// Redraws the debug marks of the script editors after a workspace dump: a
// 10,000-line script with 50 breakpoints and a 10-frame stack in it, beside
// a second open script, shown in the script panel (target: under 5 ms per
// redraw, the median of 200 redraws, each repainting the editor).
#include "BenchApplication.h"

#include "core/SettingsStore.h"
#include "core/TSettings.h"
#include "core/WorkspaceState.h"
#include "editor/TOctavefile.h"
#include "editor/TScriptDebugger.h"
#include "editor/Tscriptsform.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int ScriptLines = 10000;
constexpr int Breakpoints = 50;
constexpr int Frames = 10;
constexpr int Redraws = 200;
constexpr double TargetMs = 5.0;

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    Settings.EditorFont = DefaultEditorFont();
    QTemporaryDir folder;
    const QString path = folder.filePath("kel_long.m");

    Tscriptsform panel(Settings);
    TOctavefile *other = panel.AddScriptTab();
    other->Editor->setText(QStringLiteral("x = 1;\n").repeated(100));
    TOctavefile *script = panel.AddScriptTab();
    script->Editor->setText(QStringLiteral("y = y + 1;\n").repeated(ScriptLines));
    script->FilePath = path;
    script->HasFile = true;
    panel.resize(1000, 800);
    panel.show();
    while (!panel.windowHandle()->isExposed())
        QCoreApplication::processEvents();

    for (int i = 0; i < Breakpoints; ++i)
        WorkspaceBreakpoints.append({path, "kel_long", 1 + i * (ScriptLines / Breakpoints)});
    for (int i = 0; i < Frames; ++i)
        WorkspaceDebugStack.append({path, "kel_long", 1 + i * 997});

    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < Redraws; ++i) {
        timer.start();
        panel.Debugger()->ShowDebugMarks();
        script->Editor->viewport()->repaint();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const qsizetype marks = TScriptDebugger::MarksOf(script).size();
    std::printf("debug_marks: %d lines, %d breakpoints, %d frames: %lld marks, redraw median %.3f ms, worst %.3f ms "
                "(target under %.1f ms)\n",
                ScriptLines, Breakpoints, Frames, static_cast<long long>(marks), median, times.back(), TargetMs);
    return median < TargetMs && marks > 0 ? 0 : 1;
}
