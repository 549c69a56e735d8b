// Layout files and layout checks for the docking tests: saving and loading
// through a file, where a panel stands, and the rule that a layout site is
// covered by its children without gap or overlap.
#pragma once

#include "DockSiteTestSupport.h"

#include "docking/TDockLayoutTree.h"
#include "docking/TXmlConfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <ostream>

// Adds a per-test temporary directory to DockSiteTest, with helpers that move the master's layout
// through real files there.
class DockLayoutFileTest : public DockSiteTest {
protected:
    // Returns the bytes actually written, so tests can compare two saves exactly. EXPECT is used
    // because gtest's ASSERT cannot appear in a function returning a value; a failed open yields
    // an empty array.
    QByteArray Save(const QString &name)
    {
        TXmlConfig config;
        master->SaveLayoutToConfig(config);
        const QString file = dir.filePath(name);
        config.SaveToFile(file);
        QFile read(file);
        EXPECT_TRUE(read.open(QIODevice::ReadOnly));
        return read.readAll();
    }

    void Load(const QString &name)
    {
        TXmlConfig config;
        config.LoadFromFile(dir.filePath(name));
        // Any exception from the load propagates to the caller before simplification runs.
        master->LoadLayoutFromConfig(config, true);
        master->SimplifyPendingLayouts();
    }

    void WriteFile(const QString &name, const QByteArray &text)
    {
        QFile file(dir.filePath(name));
        // ASSERT in a helper returns only from this helper, not from the calling test. The QFile
        // destructor closes the file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The window's geometry plus the site rectangle inside it, compared as a pair. PrintTo lets
    // gtest print both when an EXPECT_EQ fails.
    struct TPlace {
        QRect Window;
        QRect Site;
        friend bool operator==(const TPlace &, const TPlace &) = default;
        friend void PrintTo(const TPlace &place, std::ostream *out)
        {
            const auto text = [](const QRect &r) {
                // For example, QRect(20, 30, 400, 300) prints as (20,30 400x300).
                return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
            };
            *out << "window " << text(place.Window) << " site " << text(place.Site);
        }
    };

    TPlace PlaceOf(const char *name) { return {Panel(name)->window()->geometry(), InWindow(name)}; }

    // QTemporaryDir deletes itself with the fixture, so each test starts with an empty directory.
    QTemporaryDir dir;
};

// Every layout site in the window is covered exactly by its shown child
// sites and splitters, and the window's layout tree passes the file checks.
inline void ExpectNoGaps(TDockHostSite *window)
{
    ASSERT_NE(window, nullptr);
    // findChildren searches recursively. The window is prepended because it is not its own child.
    QList<TDockHostSite *> sites = window->findChildren<TDockHostSite *>();
    sites.prepend(window);
    for (TDockHostSite *site : sites) {
        // Only Layout sites shown within the window's top-level are checked; pages and hidden
        // sites are skipped.
        if (site->SiteType() != TDockHostSite::TSiteType::Layout || !site->isVisibleTo(window->window()))
            continue;
        QList<QWidget *> parts;
        // Only direct children count, and only shown sites and splitters: labels or other widgets
        // inside a site are not parts.
        for (QObject *child : site->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isHidden()
                && (qobject_cast<TDockHostSite *>(widget) || qobject_cast<TDockSplitter *>(widget)))
                parts << widget;
        }
        const auto name = [](const QWidget *widget) {
            const QRect r = widget->geometry();
            return QStringLiteral("%1 (%2,%3 %4x%5)")
                .arg(widget->objectName())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .toStdString();
        };
        // Once containment and no overlap hold, equal areas mean full coverage. For example, a
        // 500x300 site holding 245x300 and 250x300 sites and a 5x300 splitter sums to
        // 73500+75000+1500=150000. qint64 keeps the products from overflowing int.
        qint64 area = 0;
        for (int i = 0; i < parts.size(); ++i) {
            // Child geometry is in the parent's coordinates, so it is compared against
            // site->rect(), not site->geometry().
            EXPECT_TRUE(site->rect().contains(parts[i]->geometry())) << name(parts[i]);
            area += qint64(parts[i]->width()) * parts[i]->height();
            for (int j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry())) << name(parts[i]) << " over "
                                                                                     << name(parts[j]);
        }
        EXPECT_EQ(area, qint64(site->width()) * site->height()) << site->objectName().toStdString();
    }
    TDockLayoutTree tree;
    // The window is serialised under a fresh child of an empty tree's root, and the root's
    // consistency check is run on it.
    window->SaveLayout(tree, tree.CreateChild(tree.Root()));
    EXPECT_NO_THROW(tree.Root()->CheckConsistency());
}
