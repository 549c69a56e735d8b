// A session with the real octave-cli running and the link server listening
// for it, for the tests that follow a reply the whole way through Octave.
// What Octave prints gathers in output; what is written to it is counted, so
// that a test can wait for the dump of its own refresh.
#pragma once

#include "RelayFixtures.h"

#include "core/CommandCatalogue.h"
#include "core/IpcServers.h"
#include "support/DumpCounter.h"

#include <QObject>
#include <QProcess>
#include <QString>

namespace RelayFixtures {

class OctaveRelayFixture : public SessionFixture {
protected:
    // Starts octave-cli plain and quiet and the link server for it; the
    // session is to be made first.
    void StartOctave()
    {
        OctaveLinkServer = std::make_unique<Tkelmora_octave_communication>();
        octave.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&octave, &QProcess::readyReadStandardOutput,
                         [this] { output += QString::fromUtf8(octave.readAllStandardOutput()); });
        octave.start(QStringLiteral("/usr/bin/octave-cli"),
                     {QStringLiteral("-i"), QStringLiteral("--braindead"), QStringLiteral("--no-init-file"),
                      QStringLiteral("-q")});
        ASSERT_TRUE(octave.waitForStarted());
        ASSERT_TRUE(OctaveLinkServer->StartServer(octave.processId()));
    }

    void TearDown() override
    {
        octave.closeWriteChannel();
        if (!octave.waitForFinished(5000))
            octave.kill();
        octave.waitForFinished();
        OctaveLinkServer.reset();
        SessionFixture::TearDown();
    }

    void Send(const QString &command)
    {
        const QByteArray bytes = (command + u'\n').toUtf8();
        dumps.Written(bytes);
        octave.write(bytes);
    }

    // Sends the refresh and waits for its own dump.
    bool Refresh()
    {
        return dumps.SendAndWait([this] { Send(GetCommandTemplate(0)); }, [] { return true; });
    }

    TDumpCounter dumps;
    QProcess octave;
    QString output;
};

} // namespace RelayFixtures
