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
    // Connections served at once; later clients wait in the system's queue
    // until one of these ends, so that idle clients cannot use up the
    // program's file descriptors.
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
        // While its message is handled a connection is never freed, even
        // when its client goes away inside a modal window's event loop.
        bool Handling = false;
        bool Gone = false;
    };

    void AcceptConnections();
    void ReadFrom(QLocalSocket *socket);
    void ClientLeft(QLocalSocket *socket);
    void Drop(QLocalSocket *socket);
    // The system closes the listening socket when accepting fails (out of
    // file descriptors); listen again, and say so in the session log.
    void KeepListening();

    QLocalServer *server_;
    QString name_;
    std::chrono::milliseconds deadline_ = DefaultDeliveryDeadline;
    QHash<QLocalSocket *, TConnection> connections_;
};
