// The panels of the docking benchmarks: plain widgets named "panel<n>",
// which the dock master finds by name when a layout names them, and their
// arrangement saved as a layout file.
#pragma once

#include "docking/TDockMaster.h"
#include "docking/TXmlConfig.h"

#include <QString>
#include <QWidget>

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
