// Accepting relay connections, framing, acknowledgement.
#include "core/TRelayServer.h"

#include "core/RelayProtocol.h"

#include <QLocalSocket>
#include <QPointer>

TRelayServer::TRelayServer(QObject *parent) : QObject(parent)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &TRelayServer::AcceptConnections);
}

TRelayServer::~TRelayServer()
{
    // The open connections die with the server; their signals must not reach
    // this half-destroyed object.
    for (QLocalSocket *socket : server_.findChildren<QLocalSocket *>()) {
        socket->disconnect(this);
        delete socket;
    }
    Close();
}

bool TRelayServer::Listen(const QString &name)
{
    Close();
    // Listening would silently replace the socket of a running server, so
    // ask first; a socket that nobody answers on was left behind and goes.
    if (RelayProtocol::ServerAnswers(name))
        return false;
    QLocalServer::removeServer(name);
    return server_.listen(name);
}

void TRelayServer::Close()
{
    server_.close();
}

void TRelayServer::AcceptConnections()
{
    while (QLocalSocket *socket = server_.nextPendingConnection()) {
        buffers_.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            buffers_.remove(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            ReadFrom(socket);
    }
}

void TRelayServer::ReadFrom(QLocalSocket *socket)
{
    auto buffer = buffers_.find(socket);
    if (buffer == buffers_.end())
        return;
    buffer->append(socket->readAll());
    const RelayProtocol::TTakeResult taken = RelayProtocol::TakeMessage(*buffer);
    if (taken.Status == RelayProtocol::TakeStatus::Incomplete)
        return;
    // One message per connection: whatever follows it is not read.
    buffers_.remove(socket);
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    if (taken.Status == RelayProtocol::TakeStatus::Invalid) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // A handler may run a modal window, and with it a nested event loop in
    // which the client can go away and its socket be deleted.
    QPointer<QLocalSocket> guarded(socket);
    struct Acknowledge {
        QPointer<QLocalSocket> &Socket;
        ~Acknowledge()
        {
            if (Socket && Socket->state() == QLocalSocket::ConnectedState) {
                Socket->write(&RelayProtocol::Acknowledgement, 1);
                Socket->flush();
            }
        }
    } acknowledge{guarded};
    HandleMessage(taken.Text);
}
