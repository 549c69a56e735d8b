// Creation of the two message servers.
#include "core/IpcServers.h"

#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"

std::unique_ptr<Tkelmora_octave_communication> OctaveLinkServer;
std::unique_ptr<Tkelmora_FileServer> FileServer;

void CreateIpcServers()
{
    OctaveLinkServer = std::make_unique<Tkelmora_octave_communication>();
    FileServer = std::make_unique<Tkelmora_FileServer>();
    // A negative Number() leads to the not-started message, logged only while Session exists;
    // FileServer still holds the object.
    if (FileServer->Number() < 0 && Session)
        Session->LogText(rsServerNotStarted.arg(QStringLiteral("kelmora")));
}
