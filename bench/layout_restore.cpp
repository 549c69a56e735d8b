// Restoring a layout file of 30 panels with pages: five windows, each of
// three sites side by side holding two tabs. Timed twice: over the sites
// that already show it (every site and splitter reused), and after every
// panel was floated on its own (windows, splitters and pages made anew).
// Target for each: under 80 ms.
#include "BenchApplication.h"
#include "BenchPanels.h"

#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int PanelCount = 30;
constexpr int WindowPanels = 6;
constexpr qint64 TargetUs = 80000;
constexpr int Runs = 10;

void Arrange(TDockMaster &master, const std::vector<std::unique_ptr<QWidget>> &panels)
{
    for (const auto &panel : panels)
        master.MakeDockable(panel.get(), true);
    for (int window = 0; window < PanelCount / WindowPanels; ++window) {
        auto site = [&](int i) { return master.GetAnchorSite(panels[window * WindowPanels + i].get()); };
        site(0)->setGeometry(20 + window * 30, 20 + window * 30, 900, 600);
        site(0)->ExecuteDock(site(2), site(0), TDockAlign::Right);
        master.SimplifyPendingLayouts();
        site(2)->ExecuteDock(site(4), site(2), TDockAlign::Right);
        master.SimplifyPendingLayouts();
        for (int i = 0; i < WindowPanels; i += 2) {
            site(i)->ExecuteDock(site(i + 1), site(i), TDockAlign::Client);
            master.SimplifyPendingLayouts();
        }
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

    qint64 worstReuse = 0;
    qint64 worstRebuild = 0;
    for (int run = 0; run < Runs; ++run) {
        worstReuse = std::max(worstReuse, TimedLayoutLoad(master, file));
        for (const auto &panel : panels)
            master.ManualFloat(panel.get());
        master.SimplifyPendingLayouts();
        QApplication::processEvents();
        worstRebuild = std::max(worstRebuild, TimedLayoutLoad(master, file));
    }
    int placed = 0;
    for (const auto &panel : panels)
        placed += qobject_cast<TDockHostSite *>(panel->window()) != master.GetAnchorSite(panel.get());

    std::printf("layout with pages restored over its own sites, %d panels (%d docked): worst %lld us (target under "
                "%lld us) %s\n",
                PanelCount, placed, static_cast<long long>(worstReuse), static_cast<long long>(TargetUs),
                worstReuse < TargetUs ? "OK" : "OVER");
    std::printf("layout with pages restored after every panel floated: worst %lld us (target under %lld us) %s\n",
                static_cast<long long>(worstRebuild), static_cast<long long>(TargetUs),
                worstRebuild < TargetUs ? "OK" : "OVER");
    return 0;
}
