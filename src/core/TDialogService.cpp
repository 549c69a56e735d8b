// The installed dialog service.
#include "core/TDialogService.h"

#include <stdexcept>

namespace {
TDialogService *installed = nullptr;
}

TDialogService &Dialogs()
{
    if (!installed)
        throw std::logic_error("Dialogs: no dialog service installed");
    return *installed;
}

void SetDialogService(TDialogService *service)
{
    installed = service;
}
