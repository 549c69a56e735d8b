// Layout files large and hostile: each is read, its tree loaded and checked,
// and freed, or refused (target: each under one second). Also checks and
// frees a layout site of 50,000 sites side by side built in memory.
#include "../tests/docking/LargeLayoutFiles.h"

#include "docking/EDockLayoutError.h"
#include "docking/EXmlConfigError.h"
#include "docking/TDockLayoutTree.h"
#include "docking/TXmlConfig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr qint64 TargetMs = 1000;

// Runs the case and prints its title padded to 55 characters, its time, OK if under TargetMs and
// OVER otherwise, and the outcome text; the time covers all of run, file writing included.
void Report(const char *title, const std::function<QString()> &run)
{
    QElapsedTimer timer;
    timer.start();
    const QString outcome = run();
    const qint64 ms = timer.elapsed();
    std::printf("%-55s %6lld ms %s  (%s)\n", title, static_cast<long long>(ms), ms < TargetMs ? "OK  " : "OVER",
                qPrintable(outcome));
}

QString LoadFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString fileName = dir.filePath(QStringLiteral("layout.xml"));
    QFile file(fileName);
    // A short write counts as a failure, so the case reports "file not written" instead of a load
    // result.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QStringLiteral("file not written");
    file.close();
    // Only these two error types are caught; their message becomes the outcome, so a refused file
    // shows why it was refused.
    try {
        TXmlConfig config;
        config.LoadFromFile(fileName);
        // The tree is read from below "MainConfig/", so that path is entered before
        // LoadFromConfig.
        config.EnterPath(QStringLiteral("MainConfig/"));
        auto tree = std::make_unique<TDockLayoutTree>();
        tree->LoadFromConfig(config);
        // The tree is freed when it leaves scope here, so freeing counts in the reported time.
        return QStringLiteral("loaded");
    } catch (const EXmlConfigError &error) {
        return error.Message();
    } catch (const EDockLayoutError &error) {
        return error.Message();
    }
}

// Builds one site whose children alternate controls and vertical splitters; for sites = 3: s0, p1,
// s1, p2, s2, with s1 anchored left to p1 and right to p2, and s0 and s2 anchored only on their
// inner side.
QString CheckAndFreeWideTree(int sites)
{
    auto tree = std::make_unique<TDockLayoutTree>();
    TDockLayoutTreeNode *site = tree->CreateChild(tree->Root());
    site->SetNodeType(TDockLayoutNodeType::Layout);
    site->SetName(QStringLiteral("DockSite1"));
    for (int i = 0; i < sites; ++i) {
        if (i > 0) {
            TDockLayoutTreeNode *splitter = tree->CreateChild(site);
            splitter->SetNodeType(TDockLayoutNodeType::SplitterVertical);
            splitter->SetName(QStringLiteral("p%1").arg(i));
        }
        TDockLayoutTreeNode *control = tree->CreateChild(site);
        control->SetNodeType(TDockLayoutNodeType::Control);
        control->SetName(QStringLiteral("s%1").arg(i));
        if (i > 0)
            control->SetAnchors(TDockAnchorSide::Left, QStringLiteral("p%1").arg(i));
        if (i + 1 < sites)
            control->SetAnchors(TDockAnchorSide::Right, QStringLiteral("p%1").arg(i + 1));
    }
    // Only the check and the free are timed, not the building above.
    QElapsedTimer timer;
    timer.start();
    tree->Root()->CheckConsistency();
    const qint64 checked = timer.elapsed();
    tree.reset();
    // The free time is the total elapsed time minus the check time.
    return QStringLiteral("check %1 ms, free %2 ms").arg(checked).arg(timer.elapsed() - checked);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Every file case writes the same layout.xml in this one directory, overwriting the previous
    // case's file.
    QTemporaryDir dir;
    using namespace LargeLayoutFiles;
    Report("4,999 sites side by side (within the node limit)", [&] { return LoadFile(dir, SitesSideBySide(4999)); });
    Report("20,000 sites side by side", [&] { return LoadFile(dir, SitesSideBySide(20000)); });
    Report("200,000 nodes", [&] { return LoadFile(dir, FlatNodes(200000)); });
    Report("the root and 9,999 nodes (the node limit)", [&] { return LoadFile(dir, FlatNodes(9999)); });
    Report("one element with 100,000 attributes", [&] { return LoadFile(dir, ManyAttributes(100000)); });
    Report("entity of 4,000 characters referenced 100,000 times",
           [&] { return LoadFile(dir, EntityExpansion(4000, 100000)); });
    Report("50,000 sites side by side in memory: check and free", [] { return CheckAndFreeWideTree(50000); });
    // Exits with 0 even when a case is OVER.
    return 0;
}
