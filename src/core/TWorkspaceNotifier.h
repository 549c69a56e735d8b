// Announces what the interpreter's replies changed, so that the panels follow
// the workspace state instead of being called by the readers: the variable
// list, the script editor's debug marks, the folder browser and path bar,
// the configuration view, and the console for reply files that were refused.
#pragma once

#include <QObject>
#include <QString>

class TWorkspaceNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Logs a malformed or refused reply file in the session log, keeps the
    // text and announces it.
    void ReportReplyError(const QString &message);
    QString LastReplyError() const { return lastReplyError_; }

signals:
    // WorkspaceVariables, WorkspaceBreakpoints and WorkspaceDebugStack were
    // replaced by a new dump.
    void WorkspaceChanged();
    // A dump named this existing folder as Octave's current one.
    void CurrentDirectoryChanged(const QString &folder);
    void CompletionNamesChanged();
    // OctaveConfiguration holds a new reply; the configuration view shows it.
    void ConfigurationReceived();
    void ReplyFileError(const QString &message);

private:
    QString lastReplyError_;
};

TWorkspaceNotifier &WorkspaceNotifier();
