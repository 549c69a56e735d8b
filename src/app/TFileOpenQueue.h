// Files that reach the program from outside (drops, the command line, the
// file server) are opened one after another in the order they came. Opening
// one can run the event loop (a message box, a modal load selection), and a
// drop arriving then joins the end of the line instead of cutting in, so two
// drops never interleave.
#pragma once

#include <QStringList>

#include <deque>
#include <functional>

class TFileOpenQueue {
public:
    // Opens one file; true when it was anything but a script.
    using Opener = std::function<bool(const QString &file)>;
    // Runs once the line is empty; refresh tells whether any file was not a script.
    using Finisher = std::function<void(bool refresh)>;

    TFileOpenQueue(Opener opener, Finisher finisher);
    void Add(const QStringList &files);
    bool IsBusy() const { return busy_; }

private:
    Opener opener_;
    Finisher finisher_;
    std::deque<QString> pending_;
    bool busy_ = false;
};
