// The common part of the program's two message servers: a local server that
// only the same user can reach, receiving one relay message per connection
// and acknowledging it after the message has been handled.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QString>
#include <chrono>

class QLocalSocket;
class QTimer;

class TRelayServer : public QObject {
    Q_OBJECT
public:
    // A client has this long to deliver its message, and again to go away
    // once it has been answered; a client that holds a connection idle
    // beyond that is dropped.
    static constexpr std::chrono::milliseconds DefaultDeliveryDeadline{10000};
    // The relay writes its message as soon as it is connected: a client that
    // has sent nothing for this long (or the delivery deadline, when
    // shorter) is dropped.
    static constexpr std::chrono::milliseconds SilenceDeadline{3000};
    // Connections served at once; later clients wait in the system's queue
    // until one of these ends, so that idle clients cannot use up the
    // program's file descriptors. While clients wait, the connections that
    // have sent nothing make room for them, the oldest first: a flood of
    // idle connections cannot hold a real message back.
    static constexpr int MaxOpenConnections = 64;

    explicit TRelayServer(QObject *parent = nullptr);
    ~TRelayServer() override;

    // Listens under the name. A name left behind by a server that no longer
    // answers is taken over; a name that a running server holds is not.
    bool Listen(const QString &name);
    void Close();
    bool IsListening() const { return server_->isListening(); }
    QString ServerName() const { return name_; }

    void SetDeliveryDeadline(std::chrono::milliseconds deadline) { deadline_ = deadline; }
    // The connections being served, handled or waiting to be closed.
    int OpenConnections() const { return int(connections_.size()); }

protected:
    virtual void HandleMessage(const QString &text) = 0;

private:
    struct TConnection {
        QByteArray Buffer;
        QTimer *Deadline = nullptr;
        quint64 Order = 0;    // the order of acceptance
        bool Spoken = false;  // some bytes have arrived
        // While its message is handled a connection is never freed, even
        // when its client goes away inside a modal window's event loop.
        bool Handling = false;
        bool Gone = false;
    };

    void AcceptConnections();
    void ReadFrom(QLocalSocket *socket);
    void ClientLeft(QLocalSocket *socket);
    void Drop(QLocalSocket *socket);
    // Drops the oldest connection that has sent nothing; false when every
    // connection has.
    bool DropOldestSilent();
    // The system closes the listening socket when accepting fails (out of
    // file descriptors); listen again, and say so in the session log.
    void KeepListening();

    QLocalServer *server_;
    QString name_;
    std::chrono::milliseconds deadline_ = DefaultDeliveryDeadline;
    QHash<QLocalSocket *, TConnection> connections_;
    quint64 accepted_ = 0;
};
