// Times the whole workspace refresh request as the program sends it, with the
// real octave-cli, in a current folder of 10 files and in one of 10,000 `.m`
// files: from sending the request to Octave waiting at its prompt again, the
// reply read in between. The completion names of the folder's functions are
// part of each refresh; target: the 10,000-file figure within 1.5 times the
// 10-file one. An empty request in each folder shows what every request
// costs there, and so the refresh's own part. Also times a change of folder
// between the two, with the refresh that follows it and the folder browser's
// listing of the new folder.
#include "BenchFigures.h"
#include "BenchOctave.h"

#include "core/OctaveQuoting.h"
#include "core/RequestGuard.h"
#include "core/TWorkspaceNotifier.h"
#include "core/WorkspaceReplies.h"
#include "core/WorkspaceState.h"
#include "files/TFolderListing.h"
#include "platform/FileTimes.h"
#include "platform/ProcessFolder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 30;
constexpr int FolderChanges = 10;
constexpr double TargetRatio = 1.5;
constexpr int TimeoutMs = 60000;

QString MakeFolder(const QTemporaryDir &dir, int files)
{
    const QString folder = dir.filePath(QStringLiteral("files ") + QString::number(files));
    QDir().mkpath(folder);
    for (int n = 0; n < files; ++n) {
        QFile file(folder + QStringLiteral("/f%1.m").arg(n));
        if (file.open(QIODevice::WriteOnly))
            file.write("x = 1;\n");
    }
    // Settled, as a toolbox folder is: Octave's own look at a folder, and
    // the program's, trust its listing only once it is a moment old.
    SetModificationTime(folder, QDateTime::currentDateTime().addSecs(-3600));
    return folder;
}

// One request round: the workspace reply handled, then Octave back at its
// prompt (blocked reading its input), which the program's own request queue
// waits for too.
class TRefreshTimer {
public:
    explicit TRefreshTimer(qint64 processId)
        : processId_(processId)
    {
        OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_GetVars"), [this](const QString &notice) {
            QElapsedTimer ours;
            ours.start();
            OnGetVars(notice);
            oursMs_ = ours.nsecsElapsed() / 1e6;
            replied_ = true;
        });
    }

    // Runs send (which sends the request) and waits for its end; the time
    // taken, or a negative number when Octave did not answer.
    template <typename Send>
    double Time(Send send)
    {
        return Time(send, [this] { return replied_; });
    }

    template <typename Send, typename Done>
    double Time(Send send, Done done)
    {
        replied_ = false;
        QElapsedTimer round;
        round.start();
        send();
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done() && ProcessWaitsForInput(processId_).value_or(true))
                loop.quit();
        });
        poll.start(0);
        QTimer::singleShot(TimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        return done() ? round.nsecsElapsed() / 1e6 : -1;
    }

    double OursMs() const { return oursMs_; }

private:
    qint64 processId_;
    bool replied_ = false;
    double oursMs_ = 0;
};

// An empty request in its step, followed by a file made as the sign that the
// line has run: what any request costs in the folder, from sending it to
// Octave's prompt (its two changes of folder make Octave rebuild its table of
// the functions it finds, those of the user's folder among them).
double EmptyRequestMs(TRefreshTimer &timer, const QString &signFile)
{
    const QString command = RequestStatement(QStringLiteral(";")) +
                            QStringLiteral(" fclose(fopen('%1', 'w'));").arg(*OctaveQuote(signFile));
    QFile::remove(signFile);
    const double ms = timer.Time([&] { SendToOctave(command); }, [&] { return QFileInfo::exists(signFile); });
    QFile::remove(signFile);
    return ms;
}

void PrintRow(const char *what, const std::vector<double> &ms)
{
    std::printf("  %-52s median %8.2f ms   min %8.2f ms\n", what, Median(ms), Minimum(ms));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchOctave octave;
    if (!octave.Started()) {
        std::fputs("octave-cli could not be started\n", stderr);
        return 1;
    }
    QTemporaryDir dir;
    const QString small = MakeFolder(dir, 10);
    const QString big = MakeFolder(dir, 10000);
    TRefreshTimer timer(octave.ProcessId());
    // The folder browser's part of a change of folder, as its model asks.
    TFolderListing listing;
    double listingMs = 0;
    QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::CurrentDirectoryChanged, [&](const QString &folder) {
        QElapsedTimer browser;
        browser.start();
        if (listing.NeedsRefill(folder, true))
            listing.Refill(folder);
        listingMs += browser.nsecsElapsed() / 1e6;
    });
    const auto changeAndRefresh = [](const QString &folder) {
        ChangeDirectory(folder);
        RefreshVariables();
    };

    std::printf("Workspace refresh request, from sending it to Octave's prompt, %d rounds:\n", Rounds);
    std::vector<double> medians, beyondStep;
    for (const QString &folder : {small, big}) {
        if (timer.Time([&] { changeAndRefresh(folder); }) < 0
            || QFileInfo(CurrentDirectory).canonicalFilePath() != QFileInfo(folder).canonicalFilePath()) {
            std::fputs("Octave did not change to the bench's folder\n", stderr);
            return 1;
        }
        std::vector<double> total, ours;
        for (int i = 0; i < Rounds; ++i) {
            const double ms = timer.Time([] { RefreshVariables(); });
            if (ms < 0) {
                std::fputs("no workspace reply from Octave\n", stderr);
                return 1;
            }
            total.push_back(ms);
            ours.push_back(timer.OursMs());
        }
        const QByteArray label = QStringLiteral("folder of %1 files").arg(QDir(folder).count() - 2).toUtf8();
        PrintRow(label.constData(), total);
        PrintRow("  of which ours (reading the reply)", ours);
        medians.push_back(Median(total));
        std::vector<double> empty;
        for (int i = 0; i < Rounds; ++i) {
            const double ms = EmptyRequestMs(timer, dir.filePath(QStringLiteral("sign")));
            if (ms < 0) {
                std::fputs("an empty request did not end\n", stderr);
                return 1;
            }
            empty.push_back(ms);
        }
        PrintRow("  an empty request, for comparison", empty);
        beyondStep.push_back(Median(total) - Median(empty));
    }

    std::vector<double> changes, browser;
    for (int i = 0; i < FolderChanges; ++i) {
        for (const QString &folder : {small, big}) {
            listingMs = 0;
            const double ms = timer.Time([&] { changeAndRefresh(folder); });
            if (ms < 0) {
                std::fputs("no workspace reply from Octave\n", stderr);
                return 1;
            }
            if (folder == big) {
                changes.push_back(ms);
                browser.push_back(listingMs);
            }
        }
    }
    std::printf("Change of folder into the 10,000-file folder with its refresh, %d rounds:\n", FolderChanges);
    PrintRow("request to prompt", changes);
    PrintRow("  of which the folder browser's listing", browser);

    std::printf("The refresh beyond an empty request: 10,000 files against 10 files: %.2f times\n", beyondStep[1] / beyondStep[0]);
    const double ratio = medians[1] / medians[0];
    const bool met = ratio <= TargetRatio;
    std::printf("10,000 files against 10 files: %.2f times; target at most %.1f: %s\n", ratio, TargetRatio,
                met ? "met" : "NOT met");
    return met ? 0 : 2;
}
