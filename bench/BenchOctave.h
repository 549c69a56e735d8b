// The real octave-cli for the benchmarks that measure a round trip through
// it: a session in a temporary folder with the program's message servers,
// the interpreter started plain and quiet with its link server listening,
// the callback folder on its path, and everything sent through the
// program's own command sender.
#pragma once

#include "console/CommandSenders.h"
#include "core/CallbackFolder.h"
#include "core/IpcServers.h"
#include "core/TkelmoraSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

class TBenchOctave : public TOctaveInput {
public:
    TBenchOctave()
    {
        Session = std::make_unique<TkelmoraSession>(TkelmoraSession::Folders{
            dir_.filePath(QStringLiteral("settings")), QCoreApplication::applicationDirPath(), dir_.path()});
        CreateIpcServers();
        octave_.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&octave_, &QProcess::readyReadStandardOutput, [this] { octave_.readAllStandardOutput(); });
        octave_.start(QStringLiteral("/usr/bin/octave-cli"),
                      {QStringLiteral("-i"), QStringLiteral("--braindead"), QStringLiteral("--no-init-file"),
                       QStringLiteral("-q")});
        started_ = octave_.waitForStarted() && OctaveLinkServer->StartServer(octave_.processId());
        if (!started_)
            return;
        SetOctaveInput(this);
        // As the console's output poll does: requests go once Octave has read
        // what came before them.
        QObject::connect(&poll_, &QTimer::timeout, [] { SendWaitingRequests(); });
        poll_.start(10);
        const TCallbackInstall install =
            InstallCallbackScript(Session->ProgramFolder() + QStringLiteral("scripts/"));
        SendSetUp(install);
    }

    ~TBenchOctave() override
    {
        SetOctaveInput(nullptr);
        octave_.closeWriteChannel();
        if (!octave_.waitForFinished(5000)) {
            octave_.kill();
            octave_.waitForFinished();
        }
        Session->DeleteSessionScriptsFolder();
    }

    TBenchOctave(const TBenchOctave &) = delete;
    TBenchOctave &operator=(const TBenchOctave &) = delete;

    bool Started() const { return started_; }

    // Started(), said on stderr when not: a bench's first check.
    bool CheckStarted() const
    {
        if (!Started())
            std::fputs("octave-cli could not be started\n", stderr);
        return Started();
    }

    qint64 ProcessId() const { return octave_.processId(); }

    bool IsRunning() const override { return octave_.state() == QProcess::Running; }
    void Write(const QByteArray &bytes) override { octave_.write(bytes); }
    qint64 BytesToWrite() const override { return octave_.bytesToWrite(); }

private:
    QTimer poll_;
    QTemporaryDir dir_;
    QProcess octave_;
    bool started_ = false;
};

// A folder in dir, named after its count, of that many small function files:
// a user's folder as Octave lists it.
inline QString MakeFunctionFolder(const QTemporaryDir &dir, int files)
{
    const QString folder = dir.filePath(QStringLiteral("files ") + QString::number(files));
    QDir().mkpath(folder);
    for (int n = 0; n < files; ++n) {
        QFile file(folder + QStringLiteral("/f%1.m").arg(n));
        if (file.open(QIODevice::WriteOnly))
            file.write("x = 1;\n");
    }
    return folder;
}
