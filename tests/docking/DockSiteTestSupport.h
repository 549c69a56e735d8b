// A dock master with three plain panels for the docking tests: the panels
// are found by name as the program's forms are, and every site is gone
// after each test while the panels live on.
#pragma once

#include "docking/TDockHostSite.h"
#include "docking/TDockMaster.h"
#include "docking/TDockSplitter.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// The names of the menu's items, sub-menus in brackets after their item.
inline QStringList MenuItemNames(const QMenu &menu)
{
    QStringList names;
    for (QAction *action : menu.actions()) {
        names << action->objectName();
        if (action->menu())
            names << QStringLiteral("[") + MenuItemNames(*action->menu()).join(u' ') + QStringLiteral("]");
    }
    return names;
}

class DockSiteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        master.reset();
        panels.clear();
        master = std::make_unique<TDockMaster>();
        for (const char *name : {"consoleform", "historyform", "variablelistform"}) {
            auto panel = std::make_unique<QWidget>();
            panel->setObjectName(QString::fromLatin1(name));
            panel->setWindowTitle(QString::fromLatin1(name).chopped(4));
            panel->setGeometry(100, 100, 300, 200);
            panels[name] = std::move(panel);
        }
        master->OnCreateControl = [this](const QString &name, bool) -> QWidget * {
            auto found = panels.find(name.toStdString());
            return found == panels.end() ? nullptr : found->second.get();
        };
    }

    void TearDown() override
    {
        master.reset();
        for (auto &[name, panel] : panels)
            EXPECT_NE(panel.get(), nullptr) << name << " survives the master";
    }

    QWidget *Panel(const char *name) { return panels.at(name).get(); }
    TDockHostSite *SiteOf(const char *name) { return master->GetAnchorSite(Panel(name)); }

    // Console, history and variable list in one window, left to right:
    // variable list | console | history.
    TDockHostSite *DockThreeInARow()
    {
        master->ShowControl(QStringLiteral("consoleform"));
        master->ShowControl(QStringLiteral("historyform"));
        master->ShowControl(QStringLiteral("variablelistform"));
        TDockHostSite *console = SiteOf("consoleform");
        console->ExecuteDock(SiteOf("historyform"), console, TDockAlign::Right);
        TDockHostSite *window = qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
        window->ExecuteDock(SiteOf("variablelistform"), nullptr, TDockAlign::Left);
        master->SimplifyPendingLayouts();
        return qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
    }

    // A panel's bounds in its window.
    QRect InWindow(const char *name)
    {
        QWidget *site = SiteOf(name);
        return QRect(site->mapTo(site->window(), QPoint(0, 0)), site->size());
    }

    std::unique_ptr<TDockMaster> master;
    std::map<std::string, std::unique_ptr<QWidget>> panels;
};
