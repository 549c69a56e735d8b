// The viewer's requests to Octave: the page kind of each class, the request
// texts of the open and refresh forms, and the queue that pairs each reply
// with the request it answers (the reply's file name carries the request's
// number, so a request that Octave refused cannot shift the pairing).
#pragma once

#include <QString>
#include <deque>
#include <optional>

// The page kinds, as `ViewerKind` numbers them.
enum TViewerKind : int { vkFloat = 0, vkInteger = 1, vkChar = 2, vkCell = 3, vkStruct = 4, vkLogical = 5 };

// The page kind of an Octave class; nothing for a class the viewer cannot show.
std::optional<int> ViewerKindOfClass(const QString &className);

// True for a name the viewer may place bare in a command: a variable, then
// any chain of cell elements {r,c}, structure elements (n) and fields .name.
bool IsViewerName(const QString &name);

// The request that opens (or refreshes) the variable on a page of that kind,
// with the number format and the request's number; nothing when the name is
// not a viewer name or the format holds a control character.
std::optional<QString> ViewerOpenRequest(const QString &name, int kind, const QString &format, int id);
std::optional<QString> ViewerRefreshRequest(const QString &name, int kind, const QString &format, int id);

struct TViewerRequest {
    int Id = 0;
    QString Name;
    int Kind = vkFloat;
    bool ListMode = false;
};

// Requests in the order sent. A reply takes its own request; requests sent
// before it got no reply (Octave raised an error) and leave the queue.
class TViewerRequestQueue {
public:
    int Add(const QString &name, int kind, bool listMode);
    std::optional<TViewerRequest> Take(int id);
    qsizetype Count() const { return static_cast<qsizetype>(pending_.size()); }
    // Forgets every request and numbers from 1 again.
    void Clear()
    {
        pending_.clear();
        next_ = 1;
    }

private:
    std::deque<TViewerRequest> pending_;
    int next_ = 1;
};
TViewerRequestQueue &ViewerRequests();

// The request number carried by the name of a reply file of that keyword
// ("Kelmora_DataView7.reply" gives 7); -1 for none.
int ViewerReplyId(const QString &keyword, const QString &replyFile);
