// Times the script editor's line commands (Comment, Uncomment, Indent,
// Unindent) and the upper-case command over the whole of a 10,000-line and a
// 100,000-line script, opened in the script panel as the user opens it,
// each command from Ctrl+A to the editor repainted after it. Targets: every
// 100,000-line figure under 1 s and under 12 times its 10,000-line figure,
// which a cost growing with the square of the text would miss by far.
#include "BenchApplication.h"
#include "BenchFigures.h"

#include "core/SettingsStore.h"
#include "core/TSettings.h"
#include "editor/TOctavefile.h"
#include "editor/Tscriptsform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <iterator>
#include <vector>

namespace {

constexpr int SmallScript = 10000;
constexpr int LargeScript = 100000;
constexpr int Rounds = 3;
constexpr double TargetMs = 1000.0;
constexpr double TargetRatio = 12.0;

// Lines of every kind the commands meet: indented, commented, blank, with a
// comment after code and a few characters beyond ASCII.
QByteArray ScriptOf(int lines)
{
    static const char *const kinds[] = {
        "function r = f%1(x)\n",     "  r = x' * %1; % scaled\n", "  # note %1\n",
        "\n",                        "  s = 'caf\u00e9 %1';\n",   "endfunction\n",
    };
    QByteArray script;
    for (int line = 0; line < lines; ++line) {
        const QString kind = QString::fromUtf8(kinds[line % std::size(kinds)]);
        script += (kind.contains(u'%') ? kind.arg(line) : kind).toUtf8();
    }
    return script;
}

struct TCommand {
    const char *Name;
    std::function<void(Tscriptsform &, TOctavefile *)> Run;
};

const TCommand Commands[] = {
    {"Comment", [](Tscriptsform &panel, TOctavefile *script) { panel.CommentSelection(script); }},
    {"Uncomment", [](Tscriptsform &panel, TOctavefile *script) { panel.UncommentSelection(script); }},
    {"Indent", [](Tscriptsform &panel, TOctavefile *script) { panel.IndentSelection(script); }},
    {"Unindent", [](Tscriptsform &panel, TOctavefile *script) { panel.UnindentSelection(script); }},
    {"UPPERCASE", [](Tscriptsform &panel, TOctavefile *script) { panel.ChangeSelectionCase(script, false); }},
};

// The median milliseconds of each command over the whole script, each round
// on the script as read from its file.
std::vector<double> TimeCommands(Tscriptsform &panel, const QString &path)
{
    TOctavefile *script = panel.ActiveScript();
    std::vector<double> medians;
    for (const TCommand &command : Commands) {
        std::vector<double> rounds;
        for (int round = 0; round < Rounds; ++round) {
            script->SetLoadedText(ReadScriptText(path));
            script->Editor->viewport()->repaint();
            QElapsedTimer timer;
            timer.start();
            script->Editor->selectAll();
            command.Run(panel, script);
            script->Editor->viewport()->repaint();
            rounds.push_back(timer.nsecsElapsed() / 1e6);
            if (!script->Editor->isModified())
                std::printf("line_commands: %s changed nothing\n", command.Name);
        }
        medians.push_back(Median(rounds));
    }
    return medians;
}

std::vector<double> TimeScript(Tscriptsform &panel, const QTemporaryDir &folder, int lines)
{
    const QString path = folder.filePath(QStringLiteral("kel_lines_%1.m").arg(lines));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ScriptOf(lines)) < 0)
        return {};
    file.close();
    panel.OpenScript(path);
    return TimeCommands(panel, path);
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    Settings.EditorFont = DefaultEditorFont();
    QTemporaryDir folder;
    Tscriptsform panel(Settings);
    panel.resize(1000, 800);
    panel.show();
    while (!panel.windowHandle()->isExposed())
        QCoreApplication::processEvents();

    const std::vector<double> small = TimeScript(panel, folder, SmallScript);
    const std::vector<double> large = TimeScript(panel, folder, LargeScript);
    if (small.size() != std::size(Commands) || large.size() != small.size()) {
        std::printf("line_commands: the scripts could not be written\n");
        return 1;
    }
    std::printf("line_commands: the whole script selected, median of %d rounds (targets: %d lines under %.0f ms and "
                "under %.0fx %d lines)\n",
                Rounds, LargeScript, TargetMs, TargetRatio, SmallScript);
    bool met = true;
    for (std::size_t i = 0; i < small.size(); ++i) {
        const double ratio = large[i] / small[i];
        const bool ok = large[i] < TargetMs && ratio < TargetRatio;
        met = met && ok;
        std::printf("  %-10s %d lines %8.1f ms   %d lines %8.1f ms   ratio %5.1f   %s\n", Commands[i].Name,
                    SmallScript, small[i], LargeScript, large[i], ratio, ok ? "met" : "MISSED");
    }
    return met ? 0 : 1;
}
