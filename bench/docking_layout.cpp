// Docking layouts of 30 panels in nested sites: loading the layout file until
// every panel is placed (target: under 50 ms), and placing everything again
// after the window is resized (target: under 2 ms), and one mouse move of a
// header drag over them: the drop decided and its preview placed (target:
// under 1 ms).
#include "BenchApplication.h"
#include "BenchPanels.h"

#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int PanelCount = 30;
constexpr int GroupSize = 6;
constexpr qint64 LoadTargetUs = 50000;
constexpr qint64 ResizeTargetUs = 2000;
constexpr qint64 DragMoveTargetUs = 1000;
constexpr int Runs = 10;

TDockHostSite *WindowOf(QWidget *panel)
{
    return qobject_cast<TDockHostSite *>(panel->window());
}

// Five windows of six panels each, split alternately across and down, then
// docked into the first window: layouts inside a layout.
void Arrange(TDockMaster &master, const std::vector<std::unique_ptr<QWidget>> &panels)
{
    for (const auto &panel : panels)
        master.MakeDockable(panel.get(), true);
    for (int group = 0; group < PanelCount / GroupSize; ++group) {
        QWidget *first = panels[group * GroupSize].get();
        first->window()->setGeometry(20 + group * 10, 20 + group * 10, 1200, 800);
        for (int i = 1; i < GroupSize; ++i) {
            QWidget *panel = panels[group * GroupSize + i].get();
            TDockHostSite *target = master.GetAnchorSite(panels[group * GroupSize + i / 2].get());
            target->ExecuteDock(master.GetAnchorSite(panel), target, i % 2 ? TDockAlign::Right : TDockAlign::Bottom);
        }
        master.SimplifyPendingLayouts();
    }
    TDockHostSite *main = WindowOf(panels[0].get());
    for (int group = 1; group < PanelCount / GroupSize; ++group) {
        TDockHostSite *window = WindowOf(panels[group * GroupSize].get());
        window->resize(300, 300);
        main->ExecuteDock(window, nullptr, group % 2 ? TDockAlign::Right : TDockAlign::Bottom);
        master.SimplifyPendingLayouts();
    }
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    TBenchLayout layout(PanelCount, Arrange);
    TDockMaster &master = layout.Master;
    const std::vector<std::unique_ptr<QWidget>> &panels = layout.Panels.Panels;
    const QString &file = layout.File;

    qint64 worstLoad = 0;
    for (int run = 0; run < Runs; ++run)
        worstLoad = std::max(worstLoad, TimedLayoutLoad(master, file));
    TDockHostSite *window = WindowOf(panels[0].get());
    int placed = 0;
    for (const auto &panel : panels)
        placed += panel->isVisible() && panel->window() == window;

    qint64 worstResize = 0;
    for (int run = 0; run < Runs; ++run) {
        // A visible window places its children, and they theirs, inside
        // the resize itself.
        QElapsedTimer timer;
        timer.start();
        window->resize(window->width() + (run % 2 ? -37 : 37), window->height() + (run % 2 ? -23 : 23));
        worstResize = std::max(worstResize, timer.nsecsElapsed() / 1000);
        QApplication::processEvents();
    }

    // A floating panel dragged across the window, pointer over each site.
    QWidget *dragged = panels[PanelCount - 1].get();
    master.ManualFloat(dragged);
    master.SimplifyPendingLayouts();
    master.DragOperation().Start(master.GetAnchorSite(dragged), QPoint(0, 0));
    qint64 worstMove = 0;
    for (const auto &panel : panels) {
        if (panel.get() == dragged)
            continue;
        const QPoint over = panel->mapToGlobal(QPoint(panel->width() / 5, panel->height() / 2));
        QElapsedTimer timer;
        timer.start();
        master.DragOperation().MoveTo(over);
        worstMove = std::max(worstMove, timer.nsecsElapsed() / 1000);
    }
    master.DragOperation().Cancel();

    std::printf("docking layout load, %d panels in nested sites (%d placed): worst %lld us (target under %lld us) "
                "%s\n",
                PanelCount, placed, static_cast<long long>(worstLoad), static_cast<long long>(LoadTargetUs),
                worstLoad < LoadTargetUs ? "OK" : "OVER");
    std::printf("anchors resolved after a window resize: worst %lld us (target under %lld us) %s\n",
                static_cast<long long>(worstResize), static_cast<long long>(ResizeTargetUs),
                worstResize < ResizeTargetUs ? "OK" : "OVER");
    std::printf("drop decided and preview placed for one drag move over %d sites: worst %lld us (target under "
                "%lld us) %s\n",
                PanelCount - 1, static_cast<long long>(worstMove), static_cast<long long>(DragMoveTargetUs),
                worstMove < DragMoveTargetUs ? "OK" : "OVER");
    return 0;
}
