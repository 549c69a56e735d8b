// The program started with stand-in panels, as the docking tests of the
// whole program need it: the shipped layout, the panels by name, and where
// a panel lies in its window.
#pragma once

#include "AppFixture.h"

#include "app/TFormRegistry.h"
#include "core/TSettings.h"
#include "docking/TDockHeader.h"
#include "docking/TDockHostSite.h"

#include <QFile>
#include <QTest>

class DockingProgramTest : public AppTest {
protected:
    void RegisterPanels(const QStringList &skip = {})
    {
        for (const QString &name : TFormRegistry::PanelNames()) {
            if (!skip.contains(name))
                Forms().Register(name, [name] {
                    auto *panel = new QWidget;
                    panel->setWindowTitle(name);
                    return panel;
                });
        }
    }

    void WriteLocalIni(const QString &text)
    {
        QFile file(Session->SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    void ShipDefaultLayout()
    {
        QDir(Folder("program")).mkpath(QStringLiteral("layouts"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_BUILD_DIR "/bin/layouts/default.xml"), ShippedLayout()));
    }

    QString ShippedLayout() { return Folder("program") + QStringLiteral("layouts/default.xml"); }

    QWidget *Panel(const char *name) { return Forms().Find(QString::fromLatin1(name)); }

    // The program started without a layout, each panel in a window of its
    // own: the console's and the history's windows, the history on screen.
    void StartWithSeparateWindows(TDockHostSite *&console, TDockHostSite *&history)
    {
        RegisterPanels();
        WriteLocalIni(QStringLiteral("[General]\nshowsplashscreen=0\n"));
        StartUp();
        console = qobject_cast<TDockHostSite *>(Panel("consoleform")->window());
        history = qobject_cast<TDockHostSite *>(Panel("historyform")->window());
        ASSERT_NE(console, nullptr);
        ASSERT_NE(history, nullptr);
        ASSERT_NE(console, history);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(history));
    }

    // Presses on the header, moves far enough to start a drag, then on to
    // the point (in the header's coordinates), the button still down.
    static void DragHeaderTo(TDockHeader *header, QPoint to)
    {
        const QPoint start(4, header->height() / 2);
        QTest::mousePress(header, Qt::LeftButton, {}, start);
        QTest::mouseMove(header, start + QPoint(0, 20));
        QTest::mouseMove(header, to);
    }
    QRect InWindow(const char *name)
    {
        QWidget *panel = Panel(name);
        return QRect(panel->mapTo(panel->window(), QPoint(0, 0)), panel->size());
    }
};
