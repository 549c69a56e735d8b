// The link server: receives the replies of the Octave-side callbacks, relayed
// by kmsg to "kelmora" + the interpreter's process id, and hands each to the
// handler of its keyword. Handlers run before the relay is answered, so the
// interpreter's callback waits for them, modal windows included.
#pragma once

#include "core/TRelayServer.h"

#include <QHash>
#include <QString>
#include <functional>

class Tkelmora_octave_communication : public TRelayServer {
    Q_OBJECT
public:
    using THandler = std::function<void(const QString &payload)>;

    // Inactive until StartServer; the readers of this link (workspace dump,
    // version, configuration) are registered already.
    explicit Tkelmora_octave_communication(QObject *parent = nullptr);

    // Listens as "kelmora" + the process id, dropping the previous name, so
    // replies of an earlier interpreter are no longer received.
    bool StartServer(qint64 processId);
    qint64 ProcessId() const { return processId_; }

    // Sets (or, with an empty function, removes) the handler of a keyword of
    // the table; false for any other keyword.
    bool SetHandler(const QString &keyword, THandler handler);

    // Splits the message at its first tab; the payload-less keywords clc,
    // history and Kelmora_cest run their handler; the others need a payload
    // naming an existing reply file inside the current callback folder.
    void DispatchOctaveMessage(const QString &message);

protected:
    void HandleMessage(const QString &text) override { DispatchOctaveMessage(text); }

private:
    QHash<QString, THandler> handlers_;
    qint64 processId_ = -1;
};
