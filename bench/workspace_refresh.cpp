// Times the workspace refresh with 10, 1,000 and 2,000 variables in the real
// octave-cli:
// from sending the refresh at the prompt to the filled workspace state, split
// into Octave's part (the callback script and the relay) and ours (reading,
// parsing and announcing the reply; target under 20 ms).
#include "BenchFigures.h"
#include "BenchOctave.h"

#include "core/ReplyLines.h"
#include "core/TWorkspaceNotifier.h"
#include "core/WorkspaceDump.h"
#include "core/WorkspaceReplies.h"
#include "core/WorkspaceState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int VariableCounts[] = {10, 1000, 2000};
constexpr int Rounds = 20;
constexpr double TargetMs = 20.0;

// Waits for the next workspace state, handling events; false on timeout.
bool WaitForWorkspace(int timeoutMs)
{
    QEventLoop loop;
    bool arrived = false;
    const auto connection = QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged, &loop,
                                             [&] { arrived = true; loop.quit(); });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return arrived;
}

void PrintRow(const char *what, const std::vector<double> &ms)
{
    PrintFigures(what, ms, 40, 7);
}

// One series of refreshes with that many variables; false when Octave did
// not answer or the state holds another count.
bool Measure(int variables, bool *met)
{
    // A mix of classes and shapes, as a working session holds them.
    SendToOctave(QStringLiteral("clear -v; for k = 1:%1, switch mod(k, 4), case 0, v = rand(3); case 1, v = 'text'; "
                        "case 2, v = {k, 'a'}; case 3, v = struct('a', k); end; "
                        "eval(sprintf('var%04d = v;', k)); end; clear k v;")
             .arg(variables));

    std::vector<double> total, ours, parse;
    QElapsedTimer handler;
    double handled = 0;
    QByteArray lastDump;
    OctaveLinkServer->SetHandler(QStringLiteral("Kelmora_GetVars"), [&](const QString &notice) {
        // Kept aside untimed, to time the parser alone afterwards.
        QFile noticeFile(notice);
        if (noticeFile.open(QIODevice::ReadOnly))
            lastDump = ReadReplyFile(QString::fromUtf8(noticeFile.readLine()).trimmed()).value_or(QByteArray());
        handler.start();
        OnGetVars(notice);
        handled = handler.nsecsElapsed() / 1e6;
    });

    QElapsedTimer round;
    for (int i = 0; i <= Rounds; ++i) {
        round.start();
        RefreshVariables();
        if (!WaitForWorkspace(30000)) {
            std::fputs("no workspace reply from Octave\n", stderr);
            return false;
        }
        const double ms = round.nsecsElapsed() / 1e6;
        if (i == 0)
            continue;  // the first call also loads the scripts
        total.push_back(ms);
        ours.push_back(handled);
        QElapsedTimer parser;
        parser.start();
        ParseWorkspaceDump(lastDump);
        parse.push_back(parser.nsecsElapsed() / 1e6);
    }
    if (WorkspaceVariables.size() != variables) {
        std::fprintf(stderr, "expected %d variables, the state holds %lld\n", variables,
                     qint64(WorkspaceVariables.size()));
        return false;
    }
    std::vector<double> octavePart(total.size());
    std::transform(total.begin(), total.end(), ours.begin(), octavePart.begin(), std::minus<>());

    std::printf("Workspace refresh with %d variables, %d rounds:\n", variables, Rounds);
    PrintRow("prompt to filled workspace state", total);
    PrintRow("Octave's part (callback, relay)", octavePart);
    PrintRow("ours (read, parse, notify)", ours);
    PrintRow("  of which parsing the dump", parse);
    *met = *met && Median(ours) < TargetMs;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchOctave octave;
    if (!octave.CheckStarted())
        return 1;
    bool met = true;
    for (const int variables : VariableCounts) {
        if (!Measure(variables, &met))
            return 1;
    }
    std::printf("Target for ours: under %.0f ms: %s\n", TargetMs, met ? "met" : "NOT met");
    return met ? 0 : 2;
}
