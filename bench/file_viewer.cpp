// The quick file viewer given a text file whose second line is 300 MB: from
// the call to the page painted, with the process's peak resident memory
// (VmHWM) before and after; the file is made first by streaming, so it adds
// little to the peak. Targets: the peak within a few tens of MB of what the
// process held before, since only the file's head is read; the page painted
// within half a second.
#include "BenchApplication.h"
#include "BenchMemory.h"

#include "files/FileViewerKinds.h"
#include "files/TviewcontentsForm.h"

#include <Qsci/qsciscintilla.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>

namespace {

constexpr long TargetGrowthKilobytes = 64 * 1024;
constexpr qint64 TargetPaintMs = 500;

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("second line.csv"));
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("a short first line\n");
        const QByteArray block(1024 * 1024, 'x');
        for (int i = 0; i < 300; ++i)
            file.write(block);
        file.write("\n");
    }
    TviewcontentsForm form;
    qsizetype shown = -1;
    qint64 painted = -1;
    QElapsedTimer clock;
    form.ShowModal = [&](TviewcontentsForm &window) {
        window.resize(800, 600);
        window.show();
        while (!window.windowHandle()->isExposed())
            QCoreApplication::processEvents();
        if (auto *editor = qobject_cast<QsciScintilla *>(window.PageControl->widget(0))) {
            editor->viewport()->repaint();
            shown = editor->text().size();
        }
        painted = clock.elapsed();
        window.hide();
    };
    const long before = PeakKilobytes();
    clock.start();
    form.ShowFileContents({source});
    const long after = PeakKilobytes();
    const bool met = shown == ViewerHeadBytes && after >= 0 && after - before < TargetGrowthKilobytes
                     && painted < TargetPaintMs;
    std::printf("file_viewer: 300 MB second line, %lld characters shown, painted after %lld ms (target under %lld "
                "ms), peak resident %ld kB (before: %ld kB; target: under %ld kB more): targets %s\n",
                static_cast<long long>(shown), static_cast<long long>(painted),
                static_cast<long long>(TargetPaintMs), after, before, TargetGrowthKilobytes,
                met ? "met" : "NOT met");
    return met ? 0 : 1;
}
