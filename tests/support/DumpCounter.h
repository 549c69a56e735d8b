// Tells a test which workspace dump answers the command it just sent. Octave
// answers in the order it reads, and each workspace refresh written to it
// brings one dump: so the dump that follows a command is the answer to the
// first refresh written after it, whatever earlier refreshes are still on
// their way. Made before anything is sent, it counts both sides.
#pragma once

#include "core/RequestGuard.h"
#include "core/TWorkspaceNotifier.h"

#include <QByteArray>
#include <QObject>
#include <QTest>

class TDumpCounter {
public:
    static constexpr int TimeoutMs = 20000;

    TDumpCounter()
    {
        connection_ = QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged,
                                       [this] { ++dumps_; });
    }
    ~TDumpCounter() { QObject::disconnect(connection_); }
    TDumpCounter(const TDumpCounter &) = delete;
    TDumpCounter &operator=(const TDumpCounter &) = delete;

    // To be handed everything written to the interpreter, whole lines. A
    // refresh is a line of its own; its call's name may also stand in other
    // lines (in a text, or as a variable of the user's named like it).
    void Written(const QByteArray &bytes)
    {
        const QString request = RefreshRequest();
        const QByteArray stepped = RequestStatement(request).toUtf8();
        const QByteArray plain = PlainRequest(request).trimmed().toUtf8();
        for (const QByteArray &line : bytes.split('\n')) {
            const QByteArray text = line.trimmed();
            if (text == stepped || text == plain)
                ++refreshes_;
        }
    }

    // Runs the step, which sends a command, and waits until a refresh written
    // after it has been answered, with every refresh written by then, and
    // ready() holds.
    template <typename Step, typename Ready>
    bool SendAndWait(Step step, Ready ready)
    {
        const int own = refreshes_ + 1;
        step();
        return QTest::qWaitFor([&] { return refreshes_ >= own && dumps_ >= refreshes_ && ready(); }, TimeoutMs);
    }

    // Waits until every refresh written so far has been answered and ready()
    // holds.
    template <typename Ready>
    bool Settle(Ready ready)
    {
        return QTest::qWaitFor([&] { return dumps_ >= refreshes_ && ready(); }, TimeoutMs);
    }

    int Dumps() const { return dumps_; }
    int Refreshes() const { return refreshes_; }

private:
    QMetaObject::Connection connection_;
    int dumps_ = 0;
    int refreshes_ = 0;
};
