// The panels of the docking benchmarks: plain widgets named "panel<n>",
// which the dock master finds by name when a layout names them, their
// arrangement saved as a layout file, and the timed load of that file.
#pragma once

#include "docking/TDockMaster.h"
#include "docking/TXmlConfig.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class TBenchPanels {
public:
    TBenchPanels(TDockMaster &master, int count)
    {
        for (int i = 0; i < count; ++i) {
            auto panel = std::make_unique<QWidget>();
            panel->setObjectName(QStringLiteral("panel%1").arg(i));
            panel->setWindowTitle(panel->objectName());
            panel->resize(300, 200);
            Panels.push_back(std::move(panel));
        }
        master.OnCreateControl = [this](const QString &name, bool) -> QWidget * {
            for (const auto &panel : Panels) {
                if (panel->objectName() == name)
                    return panel.get();
            }
            return nullptr;
        };
    }
    TBenchPanels(const TBenchPanels &) = delete;
    TBenchPanels &operator=(const TBenchPanels &) = delete;

    std::vector<std::unique_ptr<QWidget>> Panels;
};

inline void SaveLayoutFile(TDockMaster &master, const QString &file)
{
    TXmlConfig config;
    master.SaveLayoutToConfig(config);
    config.SaveToFile(file);
}

// The panels arranged by the benchmark, then saved as the layout file that
// the benchmark loads again.
class TBenchLayout {
public:
    using TArrange = std::function<void(TDockMaster &, const std::vector<std::unique_ptr<QWidget>> &)>;

    TBenchLayout(int count, const TArrange &arrange) : Panels(Master, count)
    {
        arrange(Master, Panels.Panels);
        QApplication::processEvents();
        File = dir_.filePath(QStringLiteral("layout.xml"));
        SaveLayoutFile(Master, File);
    }

    TDockMaster Master;
    TBenchPanels Panels;
    QString File;

private:
    QTemporaryDir dir_;
};

// Loads the layout file until every panel is placed; microseconds taken.
inline qint64 TimedLayoutLoad(TDockMaster &master, const QString &file)
{
    TXmlConfig config;
    config.LoadFromFile(file);
    QElapsedTimer timer;
    timer.start();
    master.LoadLayoutFromConfig(config, true);
    master.SimplifyPendingLayouts();
    QApplication::processEvents();
    return timer.nsecsElapsed() / 1000;
}
