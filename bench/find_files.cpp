// The find-files search for a word in 20,000 text files of 10 KB (200 MB in
// 100 folders), through the dialog's worker thread until its end is reported,
// beside `grep -rl` on the same tree, run in turn in one process; target: the
// median within twice grep's.
#include "BenchFigures.h"
#include "files/TFileSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QEventLoop>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int Folders = 100;
constexpr int FilesPerFolder = 200;
constexpr int FileBytes = 10 * 1024;
constexpr int Runs = 5;
constexpr double TargetRatio = 2.0;
const char *const Word = "kelmoraneedle";

// Lines of ordinary words; one file in fifty holds the word near its end.
void MakeTree(const QString &root)
{
    static const char *const words[] = {"matrix", "vector", "function", "result", "value", "plot", "index",
                                        "sum",    "mean",   "disp",     "for",    "end",   "while", "data"};
    // A fixed seed makes the same tree on every run; each step is a linear congruential update,
    // and the high sixteen bits are returned.
    quint32 seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int folder = 0; folder < Folders; ++folder) {
        const QString path = root + QStringLiteral("/dir%1").arg(folder);
        QDir().mkpath(path);
        for (int file = 0; file < FilesPerFolder; ++file) {
            QByteArray text;
            text.reserve(FileBytes + 64);
            // Lines of eight words are added until the text reaches FileBytes, so each file ends a
            // little over 10 KB.
            while (text.size() < FileBytes) {
                for (int word = 0; word < 8; ++word)
                    text.append(words[next() % std::size(words)]).append(' ');
                text.append('\n');
            }
            // The index counts across folders, so 400 of the 20,000 files get the word: file 0 of
            // folder 0, file 50 of folder 0, and so on.
            if ((folder * FilesPerFolder + file) % 50 == 0)
                text.append(Word).append('\n');
            QFile out(path + QStringLiteral("/file%1.m").arg(file));
            if (out.open(QIODevice::WriteOnly))
                out.write(text);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/tree");
    MakeTree(root);

    TFileSearchRequest request;
    request.Folders = {root};
    request.WithSubfolders = true;
    request.ReportProgress = true;
    // With "*" and subfolders on, every file of the tree is searched, as grep -r does.
    request.Pattern = QStringLiteral("*");
    request.FindText = QString::fromLatin1(Word);

    std::vector<double> ours;
    std::vector<double> grep;
    int foundByUs = 0;
    int foundByGrep = 0;
    // A first pass of each fills the page cache for both.
    for (int run = 0; run <= Runs; ++run) {
        TFileSearch search;
        QEventLoop loop;
        // The search reports its end through Finished; the loop below blocks until this handler
        // quits it, so the timer covers the whole worker run.
        QObject::connect(&search, &TFileSearch::Finished, &loop, [&](const TFileSearchOutcome &outcome) {
            foundByUs = outcome.FilesFound;
            loop.quit();
        });
        QElapsedTimer timer;
        timer.start();
        search.Start(request);
        loop.exec();
        const double ms = double(timer.nsecsElapsed()) / 1e6;

        QProcess process;
        timer.restart();
        // grep's time includes starting the process, and the wait gives up after ten minutes.
        process.start(QStringLiteral("grep"), {QStringLiteral("-rl"), QString::fromLatin1(Word), root});
        process.waitForFinished(600000);
        const double grepMs = double(timer.nsecsElapsed()) / 1e6;
        // With -l, grep prints one path per matching file, so the newline count is the number of
        // files found.
        foundByGrep = static_cast<int>(process.readAllStandardOutput().count('\n'));
        if (run > 0) {
            ours.push_back(ms);
            grep.push_back(grepMs);
        }
    }
    const double ratio = Median(ours) / Median(grep);
    std::printf("word in %d files of %d KB: ours median %.0f ms, grep -rl median %.0f ms, ratio %.2f "
                "(target at most %.1f) %s\n",
                Folders * FilesPerFolder, FileBytes / 1024, Median(ours), Median(grep), ratio, TargetRatio,
                ratio <= TargetRatio ? "OK" : "OVER");
    std::printf("files found: ours %d, grep %d\n", foundByUs, foundByGrep);
    // The exit code is 0 whether or not the ratio meets the target; only the printed OK or OVER
    // tells.
    return 0;
}
