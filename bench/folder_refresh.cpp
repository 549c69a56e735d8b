// Times the whole workspace refresh request as the program sends it, with the
// real octave-cli, in a current folder of 10 files and in one of 10,000 `.m`
// files: from sending the request to Octave waiting at its prompt again, the
// reply read in between. The completion names of the folder's functions are
// part of each refresh.
//
// Before each prompt Octave 7.3 looks at every entry of its current folder
// (for class and private folders that changed): a line of the user's that
// calls nothing pays it as well, some 20 ms for 10,000 files here. So the
// target is on the refresh beyond such a line in the same folder: the
// 10,000-file figure within 1.5 times the 10-file one. An empty request
// shows what the request step adds to a line. Also times a change of folder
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

constexpr int Rounds = 40;
constexpr int FolderChanges = 10;
constexpr double TargetRatio = 1.5;
constexpr int TimeoutMs = 60000;

QString MakeFolder(const QTemporaryDir &dir, int files)
{
    const QString folder = MakeFunctionFolder(dir, files);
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

// A line ending in a file made as the sign that it has run, from sending it
// to Octave's prompt: with prefix empty, Octave's own cost of a line in its
// folder; with an empty request as prefix, what any request costs there.
double LineMs(TRefreshTimer &timer, const QString &prefix, const QString &signFile)
{
    const QString command = prefix + QStringLiteral(" fclose(fopen('%1', 'w'));").arg(*OctaveQuote(signFile));
    QFile::remove(signFile);
    const double ms = timer.Time([&] { SendToOctave(command); }, [&] { return QFileInfo::exists(signFile); });
    QFile::remove(signFile);
    return ms;
}

void PrintRow(const char *what, const std::vector<double> &ms)
{
    PrintFigures(what, ms, 52, 8);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchOctave octave;
    if (!octave.CheckStarted())
        return 1;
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
    std::vector<double> medians, beyondLine;
    const QString sign = dir.filePath(QStringLiteral("sign"));
    const QString emptyRequest = RequestStatement(QStringLiteral(";"));
    for (const QString &folder : {small, big}) {
        if (timer.Time([&] { changeAndRefresh(folder); }) < 0
            || QFileInfo(CurrentDirectory).canonicalFilePath() != QFileInfo(folder).canonicalFilePath()) {
            std::fputs("Octave did not change to the bench's folder\n", stderr);
            return 1;
        }
        // The three kinds of round take turns, so that a slow spell of the
        // machine or of Octave falls on each alike.
        std::vector<double> total, ours, line, empty;
        for (int i = 0; i < Rounds; ++i) {
            const double refresh = timer.Time([] { RefreshVariables(); });
            if (refresh < 0) {
                std::fputs("no workspace reply from Octave\n", stderr);
                return 1;
            }
            total.push_back(refresh);
            ours.push_back(timer.OursMs());
            line.push_back(LineMs(timer, QString(), sign));
            empty.push_back(LineMs(timer, emptyRequest, sign));
            if (line.back() < 0 || empty.back() < 0) {
                std::fputs("a line did not end\n", stderr);
                return 1;
            }
        }
        const QByteArray label = QStringLiteral("folder of %1 files").arg(QDir(folder).count() - 2).toUtf8();
        PrintRow(label.constData(), total);
        PrintRow("  of which ours (reading the reply)", ours);
        PrintRow("  a line of Octave's own, for comparison", line);
        PrintRow("  an empty request, for comparison", empty);
        medians.push_back(Median(total));
        beyondLine.push_back(Median(total) - Median(line));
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

    std::printf("The whole request: 10,000 files against 10 files: %.2f times\n", medians[1] / medians[0]);
    const double ratio = beyondLine[1] / beyondLine[0];
    const bool met = ratio <= TargetRatio;
    std::printf("The refresh beyond a line of Octave's own: 10,000 files against 10 files: %.2f times; "
                "target at most %.1f: %s\n",
                ratio, TargetRatio, met ? "met" : "NOT met");
    return met ? 0 : 2;
}
