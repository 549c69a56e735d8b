// Paths that reach the program before start-up has finished (the file server
// listens from the first moment) wait here and are opened, in the order they
// came, once start-up is complete; later paths are opened at once.
#pragma once

#include <QStringList>
#include <functional>

class TStartupFileQueue {
public:
    using Opener = std::function<void(const QStringList &files)>;

    void SetOpener(Opener opener) { opener_ = std::move(opener); }
    void Receive(const QString &path);
    // Start-up is complete: hands on what waited.
    void Complete();
    bool IsComplete() const { return complete_; }
    QStringList Pending() const { return pending_; }

private:
    Opener opener_;
    QStringList pending_;
    bool complete_ = false;
};
