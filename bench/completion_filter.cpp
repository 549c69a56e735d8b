// Times the completion pop-up on each typed key with 5,000 workspace names
// beside the built-in names: from the key in the pop-up's edit to the list
// refilled, and to the list painted. The typed keys narrow the list from
// every name down to a hundred, then backspaces widen it again to the word
// typed in the editor. Target: under 2 ms per key, refill and paint.
#include "BenchApplication.h"
#include "BenchFigures.h"

#include "core/SettingsStore.h"
#include "core/TSettings.h"
#include "core/WorkspaceState.h"
#include "editor/TcompletionForm.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Names = 5000;
constexpr int Rounds = 100;
constexpr double TargetMs = 2.0;

struct TKey {
    Qt::Key Key;
    const char *Text;
};

// After the editor's word "v": "var_12" keeps 5,000, 5,000, 5,000, 1,000 and
// 100 names; the backspaces go back up to every name.
const TKey Keys[] = {
    {Qt::Key_A, "a"},         {Qt::Key_R, "r"},         {Qt::Key_Underscore, "_"}, {Qt::Key_1, "1"},
    {Qt::Key_2, "2"},         {Qt::Key_Backspace, ""},  {Qt::Key_Backspace, ""},   {Qt::Key_Backspace, ""},
    {Qt::Key_Backspace, ""},  {Qt::Key_Backspace, ""},
};

void Press(QWidget *target, const TKey &key)
{
    const QString text = QString::fromLatin1(key.Text);
    QKeyEvent press(QEvent::KeyPress, key.Key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key.Key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    Settings.EditorFont = DefaultEditorFont();
    for (int i = 0; i < Names; ++i) {
        TVariable variable;
        variable.name = QStringLiteral("var_%1").arg(i, 4, 10, QLatin1Char('0'));
        WorkspaceVariables.append(variable);
    }

    QsciScintilla editor;
    editor.setText(QStringLiteral("v"));
    editor.setCursorPosition(0, 1);
    TcompletionForm form;
    completionForm = &form;

    std::vector<double> refill;
    std::vector<double> painted;
    std::vector<int> shown;
    bool ran = false;
    form.ShowModal = [&](TcompletionForm &popup) {
        popup.show();
        while (!popup.windowHandle()->isExposed())
            QCoreApplication::processEvents();
        QElapsedTimer timer;
        for (int round = 0; round < Rounds; ++round) {
            for (const TKey &key : Keys) {
                timer.start();
                Press(popup.Edit1, key);
                refill.push_back(timer.nsecsElapsed() / 1e6);
                popup.ListBox1->viewport()->repaint();
                painted.push_back(timer.nsecsElapsed() / 1e6);
                if (round == 0)
                    shown.push_back(popup.ListBox1->count());
            }
        }
        ran = true;
        popup.hide();
        return int(QDialog::Rejected);
    };
    form.ShowCompletion(&editor, Qt::Key_Tab);
    if (!ran) {
        std::fprintf(stderr, "the pop-up did not open\n");
        return 1;
    }

    std::printf("Completion filter (%d workspace names and %d built-in, %d rounds of %zu keys)\n", Names,
                int(BuiltinCompletionNames().size()), Rounds, std::size(Keys));
    // Per key of the round: the names it leaves and its median to the paint.
    std::printf("  %-28s", "names shown / median ms:");
    for (size_t key = 0; key < std::size(Keys); ++key) {
        std::vector<double> times;
        for (size_t at = key; at < painted.size(); at += std::size(Keys))
            times.push_back(painted[at]);
        std::printf(" %d/%.2f", shown[key], Median(times));
    }
    std::printf("\n");
    const double refillMs = Median(refill);
    const double paintedMs = Median(painted);
    const double worstMs = *std::max_element(painted.begin(), painted.end());
    std::printf("  %-28s median %6.3f ms\n", "key to list refilled", refillMs);
    std::printf("  %-28s median %6.3f ms  max %6.3f ms  (target under %.0f ms) %s\n", "key to list painted",
                paintedMs, worstMs, TargetMs, paintedMs < TargetMs ? "ok" : "MISSED");
    return 0;
}
