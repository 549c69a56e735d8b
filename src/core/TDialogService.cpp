// The installed dialog service.
#include "core/TDialogService.h"

#include "core/kelmorastrings.h"

#include <QFileInfo>
#include <stdexcept>

namespace {
// The service Dialogs() returns; it stays null until SetDialogService is called, and it is not
// owned here.
TDialogService *installed = nullptr;
}

TDialogService &Dialogs()
{
    // With nothing installed, Dialogs() throws rather than dereferencing null.
    if (!installed)
        throw std::logic_error("Dialogs: no dialog service installed");
    return *installed;
}

void SetDialogService(TDialogService *service)
{
    installed = service;
}

bool ConfirmReplace(const QString &file)
{
    // An absent file needs no question. Otherwise only Yes agrees, so closing the box counts as
    // No.
    return !QFileInfo::exists(file)
           || Dialogs().MessageDlg(rsQuestion, rsReplaceExistingFile.arg(file), TMsgDlgType::Confirmation,
                                   mbYes | mbNo)
                  == TModalResult::Yes;
}
