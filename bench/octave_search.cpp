// The interpreter finder's search over a generated tree of 102,041 folders
// and 100,000 files: the walk alone, and the "Where is Octave?" dialog's
// search with its status line and event processing, each over the whole
// tree without an Octave in it, beside `find` listing the same tree for
// Octave's names; and the dialog meeting an installation laid out as on
// Windows ("Octave-7.3/mingw64/bin" below the chosen folder), whose folders
// it scans before the rest. Targets: the dialog's whole search within twice
// `find`'s time, and the installation met within a tenth of the whole
// search's time.
#include "BenchApplication.h"
#include "BenchFigures.h"

#include "core/TDialogService.h"
#include "dialogs/OctaveSearch.h"
#include "dialogs/Toctavefinderform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>
#include <vector>

namespace {

constexpr int TopFolders = 40;
constexpr int MiddleFolders = 50;
constexpr int LeafFolders = 50;
constexpr int FilesPerLeaf = 1;
constexpr int Files = TopFolders * MiddleFolders * LeafFolders * FilesPerLeaf;
constexpr int Rounds = 3;
constexpr double WholeFactor = 2.0;
constexpr double EarlyFraction = 0.1;

// Chooses the tree's root for the folder dialog and answers Yes to the
// question about a found executable.
class TBenchDialogs : public TDialogService {
public:
    QString Root;

    TModalResult MessageDlg(const QString &, const QString &, TMsgDlgType, TMsgDlgButtons) override
    {
        return TModalResult::Yes;
    }
    TModalResult QuestionWithCheck(const QString &, const QString &, TMsgDlgButtons, const QString &,
                                   bool *) override
    {
        return TModalResult::Yes;
    }
    std::optional<int> Choose(const QString &, const QString &, const QStringList &) override { return {}; }
    std::optional<QString> InputQuery(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> InputName(const QString &, const QString &, const QString &) override { return {}; }
    QStringList OpenFiles(const TFileDialogRequest &) override { return {}; }
    std::optional<QString> SaveFile(TFileDialogRequest &) override { return {}; }
    std::optional<QString> SelectDirectory(const QString &, const QString &) override { return Root; }
    void ShowText(const QString &, const QString &, QSize) override {}
    bool ChoosePrinter(TPrintRequest &) override { return false; }
    std::optional<QMarginsF> PageMargins(const QMarginsF &) override { return {}; }
};

bool MakeFile(const QString &path, bool executable)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("x = 1;\n") < 0)
        return false;
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// Folders named like a source tree's, a "bin" folder in each top folder;
// returns the number of folders below the root, or -1.
int MakeTree(const QString &root)
{
    int folders = 0;
    for (int top = 0; top < TopFolders; ++top) {
        for (int middle = 0; middle < MiddleFolders; ++middle) {
            const QString middleName = middle == 0 ? QStringLiteral("bin") : QStringLiteral("lib%1").arg(middle);
            for (int leaf = 0; leaf < LeafFolders; ++leaf) {
                const QString folder =
                    QStringLiteral("%1/project%2/%3/module%4").arg(root).arg(top).arg(middleName).arg(leaf);
                if (!QDir().mkpath(folder))
                    return -1;
                for (int file = 0; file < FilesPerLeaf; ++file) {
                    if (!MakeFile(QStringLiteral("%1/part%2.m").arg(folder).arg(file), false))
                        return -1;
                }
                ++folders;
            }
            ++folders;
        }
        ++folders;
    }
    return folders;
}

// The whole walk of the search, and the number of folders scanned.
double WalkMs(const QString &root, int &searched)
{
    QElapsedTimer timer;
    timer.start();
    TOctaveSearch search(root);
    while (!search.AtEnd())
        search.ScanNext();
    searched = search.Searched();
    return timer.nsecsElapsed() / 1e6;
}

// The dialog's search from the Search button until it ends; the status line
// it ended with.
double DialogMs(Toctavefinderform &form, TBenchDialogs &dialogs, const QString &root, QString &status)
{
    dialogs.Root = root;
    QEventLoop loop;
    QObject::connect(&form, &Toctavefinderform::SearchEnded, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    form.SpeedButton2->click();
    if (form.Searching())
        loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    status = form.StatusText();
    return ms;
}

double FindMs(const QString &root)
{
    QProcess find;
    QElapsedTimer timer;
    timer.start();
    find.start(QStringLiteral("find"), {root, QStringLiteral("-type"), QStringLiteral("f"),
                                        QStringLiteral("-name"), QStringLiteral("octave*")});
    find.waitForFinished(600000);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    TBenchApplication app(argc, argv);
    TBenchDialogs dialogs;
    SetDialogService(&dialogs);
    // The search prefers every folder whose path names Octave, the chosen
    // folder's own part included: the tree's path must not.
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kelmora-finder-XXXXXX"));
    const QString root = dir.filePath(QStringLiteral("tree"));
    const int folders = MakeTree(root);
    if (folders < 0) {
        std::fputs("the tree could not be made\n", stderr);
        return 1;
    }

    Toctavefinderform form;
    form.show();
    std::vector<double> walk, dialog, find;
    for (int round = 0; round < Rounds; ++round) {
        int searched = 0;
        walk.push_back(WalkMs(root, searched));
        if (searched != folders + 1) {
            std::fprintf(stderr, "the walk scanned %d folders of %d\n", searched, folders + 1);
            return 1;
        }
        QString status;
        dialog.push_back(DialogMs(form, dialogs, root, status));
        if (!status.endsWith(QString::number(folders + 1))) {
            std::fprintf(stderr, "the dialog's search ended with \"%s\"\n", qPrintable(status));
            return 1;
        }
        find.push_back(FindMs(root));
    }

    // Its folders name Octave or "bin", so they are scanned first.
    const QString installed = root + QStringLiteral("/Octave-7.3/mingw64/bin/octave-cli");
    if (!QDir().mkpath(QFileInfo(installed).path()) || !MakeFile(installed, true)) {
        std::fputs("the executable could not be made\n", stderr);
        return 1;
    }
    std::vector<double> early;
    for (int round = 0; round < Rounds; ++round) {
        QString status;
        early.push_back(DialogMs(form, dialogs, root, status));
        if (form.Edit1->text() != installed) {
            std::fprintf(stderr, "the dialog accepted \"%s\"\n", qPrintable(form.Edit1->text()));
            return 1;
        }
    }
    SetDialogService(nullptr);

    const double findMedian = Median(find);
    const double whole = Median(dialog);
    const double met = Median(early);
    std::printf("Interpreter finder over %d folders and %d files, %d rounds (medians):\n", folders + 1, Files,
                Rounds);
    std::printf("  find listing the tree for Octave's names  %8.1f ms\n", findMedian);
    std::printf("  the search's walk alone                   %8.1f ms (%.2fx find)\n", Median(walk),
                Median(walk) / findMedian);
    std::printf("  the dialog's whole search, not found      %8.1f ms (%.2fx find)\n", whole, whole / findMedian);
    std::printf("  the dialog meeting Octave-7.3/mingw64/bin  %8.1f ms\n", met);
    const bool ok = whole < WholeFactor * findMedian && met < EarlyFraction * whole;
    std::printf("Targets (whole search < %.0fx find, installation met within %.0f%% of it): %s\n", WholeFactor,
                EarlyFraction * 100, ok ? "met" : "NOT met");
    return ok ? 0 : 2;
}
