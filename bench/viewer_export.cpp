// Exports a viewer page of a million cells (4,000 rows by 250 columns of
// numbers as the viewer shows them, a few negative, complex and NaN) to
// XLS, ODS and CSV, from the page to the file on disk; the median of three
// rounds. Targets: XLS and CSV each under 1 s, ODS under 3 s.
#include "BenchFigures.h"
#include "workspace/GridTextExport.h"
#include "workspace/GridWorkbookExport.h"
#include "workspace/TViewerExportGrid.h"
#include "workspace/ViewerRequests.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Rows = 4000;
constexpr int Cols = 250;
constexpr int Rounds = 3;

QByteArray Reply()
{
    QByteArray reply = QByteArray::number(Rows) + ' ' + QByteArray::number(Cols) + '\n';
    for (int row = 1; row <= Rows; ++row) {
        for (int col = 1; col <= Cols; ++col) {
            QByteArray value = QByteArray::number((row * 31 + col * 17) % 1000 / 7.0 - 50.0, 'f', 4);
            if (col % 97 == 0)
                value += "+1.0000j";
            else if (col % 89 == 0)
                value = "NaN";
            reply += QByteArray::number(row) + ' ' + QByteArray::number(col) + ' ' + value + '\n';
        }
    }
    return reply;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const TViewerPage page = TViewerPage::Read(Reply(), vkFloat, false, TViewerLimits{});
    const TViewerExportGrid grid(page);
    const struct {
        const char *Name;
        const char *File;
        double TargetMs;
        std::function<TExportError(const QString &)> Write;
    } cases[] = {
        {"xls", "out.xls", 1000, [&](const QString &file) { return ExportGridToXls(grid, file); }},
        {"ods", "out.ods", 3000, [&](const QString &file) { return ExportGridToOds(grid, file); }},
        {"csv", "out.csv", 1000, [&](const QString &file) { return ExportGridToCsv(grid, file); }},
    };
    bool allMet = true;
    for (const auto &c : cases) {
        std::vector<double> times;
        const QString file = dir.filePath(QString::fromLatin1(c.File));
        for (int round = 0; round < Rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            if (const TExportError error = c.Write(file)) {
                std::printf("%s: failed: %s\n", c.Name, qPrintable(*error));
                return 1;
            }
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        const double median = Median(times);
        const bool met = median < c.TargetMs;
        allMet = allMet && met;
        std::printf("%s export of %d x %d cells: %.0f ms (target under %.0f ms, %s), %.1f MB\n", c.Name, Rows, Cols,
                    median, c.TargetMs, met ? "met" : "MISSED", double(QFileInfo(file).size()) / 1e6);
    }
    return allMet ? 0 : 1;
}
