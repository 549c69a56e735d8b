// The program's one workspace notifier.
#include "core/TWorkspaceNotifier.h"

#include "core/TkelmoraSession.h"

void TWorkspaceNotifier::ReportReplyError(const QString &message)
{
    // With no session the message is not logged, but it is still kept and announced.
    if (Session)
        Session->LogText(message);
    lastReplyError_ = message;
    emit ReplyFileError(message);
}

TWorkspaceNotifier &WorkspaceNotifier()
{
    // A function-local static, built on the first call and shared by every caller.
    static TWorkspaceNotifier notifier;
    return notifier;
}
