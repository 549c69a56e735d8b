// The shipped layout loaded again and again over the panels that show it,
// as Load Layout does each time: the heap that each load leaves behind,
// over 300 loads after 100 that fill the caches. Target: under 1 KB per
// load, no growth without end.
#include "BenchApplication.h"
#include "BenchHeap.h"
#include "BenchPanels.h"

#include "docking/TDockMaster.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int WarmUp = 100;
constexpr int Loads = 300;
constexpr double TargetBytes = 1024;

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    TDockMaster master;
    // The shipped layout names the program's panels: plain widgets of those
    // names stand in for them.
    std::vector<std::unique_ptr<QWidget>> forms;
    for (const char *name : {"consoleform", "variablelistform", "directoryviewerform", "historyform", "scriptsform",
                             "variableviewerform"}) {
        auto form = std::make_unique<QWidget>();
        form->setObjectName(QString::fromLatin1(name));
        form->setWindowTitle(form->objectName());
        forms.push_back(std::move(form));
    }
    master.OnCreateControl = [&](const QString &name, bool) -> QWidget * {
        for (const auto &form : forms) {
            if (form->objectName() == name)
                return form.get();
        }
        return nullptr;
    };
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/layouts/default.xml");
    if (!QFile::exists(file)) {
        std::printf("layout reload memory: the shipped layout is missing from the build\n");
        return 1;
    }
    for (int i = 0; i < WarmUp; ++i)
        TimedLayoutLoad(master, file);
    const std::size_t before = HeapInUse();
    for (int i = 0; i < Loads; ++i)
        TimedLayoutLoad(master, file);
    const double perLoad = (static_cast<double>(HeapInUse()) - static_cast<double>(before)) / Loads;
    std::printf("shipped layout loaded %d times over its own sites: %.0f bytes of heap kept per load (target under "
                "%.0f) %s\n",
                Loads, perLoad, TargetBytes, perLoad < TargetBytes ? "OK" : "OVER");
    return 0;
}
