// The folder browser after a workspace dump: a folder of 20,000 files from
// the dump's folder announcement to the painted list (target under 150 ms),
// and a dump that names the same unchanged folder, where the refill is
// skipped after the comparison (target under 5 ms).
#include "BenchApplication.h"

#include "core/TSettings.h"
#include "core/TWorkspaceNotifier.h"
#include "core/WorkspaceState.h"
#include "files/TFileListModel.h"
#include "files/Tdirectoryviewerform.h"
#include "platform/FileTimes.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int FileCount = 20000;
constexpr qint64 FillTargetMs = 150;
constexpr double SkipTargetMs = 5.0;
constexpr int Runs = 10;

void MakeFiles(const QString &folder)
{
    for (int i = 0; i < FileCount; ++i) {
        QFile file(folder + QStringLiteral("/data_%1.%2").arg(i).arg(i % 3 == 0 ? "m" : "txt"));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(i % 5000, 'x'));
    }
}

// The dump names the folder; the list follows and is painted.
qint64 AnnounceAndPaint(Tdirectoryviewerform &form, const QString &folder, qint64 *nanoseconds = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    CurrentDirectory = folder;
    emit WorkspaceNotifier().CurrentDirectoryChanged(folder);
    if (nanoseconds) {
        // A skipped refill has nothing new to paint.
        *nanoseconds = timer.nsecsElapsed();
        return timer.elapsed();
    }
    form.filelist->viewport()->repaint();
    return timer.elapsed();
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    QTemporaryDir big;
    QTemporaryDir small;
    MakeFiles(big.path());
    // A folder that was last changed a while ago, as most shown folders are.
    SetModificationTime(big.path(), QDateTime::currentDateTime().addSecs(-60));
    Settings.CompareDirContentBeforeFill = true;

    Tdirectoryviewerform form;
    form.resize(400, 800);
    form.show();
    QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::CurrentDirectoryChanged, &form,
                     [&form](const QString &folder) { form.FillFileList(folder); });
    QApplication::processEvents();

    qint64 worstFill = 0;
    qint64 totalFill = 0;
    for (int run = 0; run < Runs; ++run) {
        AnnounceAndPaint(form, small.path());
        const qint64 ms = AnnounceAndPaint(form, big.path());
        worstFill = std::max(worstFill, ms);
        totalFill += ms;
    }
    qint64 worstSkipNs = 0;
    qint64 totalSkipNs = 0;
    for (int run = 0; run < Runs; ++run) {
        qint64 ns = 0;
        AnnounceAndPaint(form, big.path(), &ns);
        worstSkipNs = std::max(worstSkipNs, ns);
        totalSkipNs += ns;
    }
    const double worstSkipMs = double(worstSkipNs) / 1e6;
    std::printf("folder of %d files, dump to painted list: mean %.1f ms, worst %lld ms (target under %lld ms) %s\n",
                FileCount, double(totalFill) / Runs, static_cast<long long>(worstFill),
                static_cast<long long>(FillTargetMs), worstFill < FillTargetMs ? "OK" : "OVER");
    std::printf("same folder unchanged, refill skipped: mean %.2f ms, worst %.2f ms (target under %.0f ms) %s\n",
                double(totalSkipNs) / Runs / 1e6, worstSkipMs, SkipTargetMs,
                worstSkipMs < SkipTargetMs ? "OK" : "OVER");
    std::printf("rows shown: %d\n", form.Model()->rowCount());
    return 0;
}
