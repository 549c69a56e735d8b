// Times what the request step adds to each request in the real octave-cli:
// an empty request with and without the step, from a user's folder of 10
// files and of 10,000 files, each once just made and once settled (its last
// change an hour back). Timed inside Octave over 200 rounds, so the pipe and
// the relay are left out. In a folder changed just now the step goes into
// the callback folder and back, and each change of folder makes Octave look
// over its whole path again (some 5 ms on a path of 46 folders, for a plain
// builtin ('cd', ...)); a settled folder with nothing that could stand in for
// a function is judged once and then not left. Target: the step under 15 ms
// a request in every folder.
#include "BenchOctave.h"

#include "core/OctaveQuoting.h"
#include "core/RequestGuard.h"
#include "platform/FileTimes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int Rounds = 200;
constexpr double TargetMs = 15.0;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TBenchOctave octave;
    if (!octave.CheckStarted())
        return 1;
    QTemporaryDir dir;
    const QString result = dir.filePath(QStringLiteral("result.txt"));
    const QString step = *OctaveQuote(RequestStatement(QStringLiteral(";")));
    QString script;
    // The settled ones first: each is made under the plain name and moved.
    for (const bool settled : {true, false}) {
        for (const int files : {10, 10000}) {
            QString folder = MakeFunctionFolder(dir, files);
            if (settled) {
                const QString moved = folder + QStringLiteral(" settled");
                QDir().rename(folder, moved);
                SetModificationTime(moved, QDateTime::currentDateTime().addSecs(-3600));
                folder = moved;
            }
            script += QStringLiteral("builtin('cd','%1');"
                                     "t = tic; for k = 1:%2, eval(';'); end; plain = toc(t);"
                                     "t = tic; for k = 1:%2, eval('%3'); end; stepped = toc(t);"
                                     "fid = fopen('%4','a'); fprintf(fid, '%5 %6 %.3f %.3f\\n', "
                                     "1000*plain/%2, 1000*stepped/%2); fclose(fid);")
                          .arg(*OctaveQuote(folder), QString::number(Rounds), step, *OctaveQuote(result),
                               QString::number(files), QString::number(int(settled)));
        }
    }
    script += QStringLiteral("fclose(fopen('%1.done','w'));").arg(*OctaveQuote(result));
    SendToOctave(script);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (QFile::exists(result + QStringLiteral(".done")))
            loop.quit();
    });
    poll.start(50);
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    loop.exec();
    QFile file(result);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fputs("no result from octave-cli\n", stderr);
        return 1;
    }
    std::printf("request_step (an empty request, %d rounds; target for the step under %.1f ms)\n", Rounds, TargetMs);
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 4)
            continue;
        const double plain = parts[2].toDouble();
        const double stepped = parts[3].toDouble();
        std::printf("  folder of %6s files, %-16s plain %6.3f ms, with the step %6.3f ms, the step %6.3f ms %s\n",
                    parts[0].constData(), parts[1] == "1" ? "settled:" : "changed just now:", plain, stepped,
                    stepped - plain, stepped - plain < TargetMs ? "(met)" : "(missed)");
    }
    return 0;
}
