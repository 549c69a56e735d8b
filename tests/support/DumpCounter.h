// Tells a test which workspace dump answers the command it just sent. Octave
// answers in the order it reads, and each workspace refresh written to it
// brings one dump: so the dump that follows a command is the answer to the
// first refresh written after it, whatever earlier refreshes are still on
// their way. Made before anything is sent, it counts both sides.
#pragma once

#include "core/CommandCatalogue.h"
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

    // To be handed everything written to the interpreter.
    void Written(const QByteArray &bytes) { refreshes_ += bytes.count(Refresh()); }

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
    // The refresh's call, in its plain text as in its request step.
    static QByteArray Refresh() { return GetCommandTemplate(0).trimmed().section(u'(', 0, 0).toUtf8() + '('; }

    QMetaObject::Connection connection_;
    int dumps_ = 0;
    int refreshes_ = 0;
};
