// The program's two message servers, created during initialisation: the link
// server for the interpreter's replies and the file server for paths sent
// by other processes.
#pragma once

#include "core/Tkelmora_FileServer.h"
#include "core/Tkelmora_octave_communication.h"

#include <memory>

extern std::unique_ptr<Tkelmora_octave_communication> OctaveLinkServer;
extern std::unique_ptr<Tkelmora_FileServer> FileServer;

// The link server stays inactive until the first connection; the file server
// listens from now on.
void CreateIpcServers();
