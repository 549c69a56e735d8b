// The window-free half of the load selection: the queue that pairs each
// listing request with its reply, the reader of the listing reply, and the
// conflict check and load command for the chosen variables.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

struct TLoadVar {
    QString name;
    QString size;
    QString bytes;
    QString className;
};

// The variables of the last listing, in reply order.
extern QList<TLoadVar> LoadVarList;
// "Dont show this dialog anymore" at the last OK: later listings load whole.
extern bool LoadWithoutAsking;

struct TLoadRequest {
    int Id = 0;
    QString File;
    QString Option;
};

// Listing requests in the order sent. Each reply names its request's number;
// requests before it got no reply (Octave could not read the file) and leave.
class TLoadRequestQueue {
public:
    int Add(const QString &file, const QString &option);
    std::optional<TLoadRequest> Take(int id);
    qsizetype Count() const { return static_cast<qsizetype>(pending_.size()); }
    void Clear() { pending_.clear(); }

private:
    std::deque<TLoadRequest> pending_;
    int next_ = 1;
};
TLoadRequestQueue &LoadRequests();

// The command that lists a data file's variables for the request id.
// Nothing when the file name cannot stand in an Octave string.
std::optional<QString> LoadListingCommand(const QString &file, const QString &option, int id);
// The request number carried by a reply file's name, -1 for none.
int LoadReplyId(const QString &replyFile);

// Reads the listing (name|size|bytes|class a line), deletes the file and
// gives the variables; names that are not Octave identifiers are left out.
// Nothing when the file cannot be opened.
std::optional<QList<TLoadVar>> ReadLoadVarsReply(const QString &replyFile);

// The chosen names that a workspace variable already has.
QStringList LoadConflicts(const QStringList &names);
// load(...) of the chosen names from the file; nothing when no name is
// chosen or the file cannot be quoted.
std::optional<QString> LoadCommand(const QString &option, const QString &file, const QStringList &names);
