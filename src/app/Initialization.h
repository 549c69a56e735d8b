// Program-wide initialisation, before any window: the message servers, the
// session with its log and folders, the settings' defaults and local.ini
// read over them.
#pragma once

#include "core/TkelmoraSession.h"

void InitializeGlobals(const TkelmoraSession::Folders &folders = {});
