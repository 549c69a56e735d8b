// Accepting relay connections, framing, acknowledgement.
#include "core/TRelayServer.h"

#include "core/RelayProtocol.h"
#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"
#include "platform/UserOnlySockets.h"

#include <QLocalSocket>
#include <QTimer>
#include <algorithm>

namespace {
// Sockets accepted by the system but not yet taken into service; the rest
// wait in the system's queue without using a descriptor of ours.
constexpr int MaxPendingConnections = 2;
// That queue's length (the system may cap it): a burst of clients waits
// there instead of being refused.
constexpr int ListenBacklog = 4096;
}

TRelayServer::TRelayServer(QObject *parent) : QObject(parent), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    server_->setMaxPendingConnections(MaxPendingConnections);
    server_->setListenBacklogSize(ListenBacklog);
    connect(server_, &QLocalServer::newConnection, this, &TRelayServer::AcceptConnections);
}

TRelayServer::~TRelayServer()
{
    // The open connections die with the server; their signals must not reach
    // this half-destroyed object.
    for (QLocalSocket *socket : server_->findChildren<QLocalSocket *>()) {
        socket->disconnect(this);
        delete socket;
    }
    Close();
}

bool TRelayServer::Listen(const QString &name)
{
    Close();
    if (name.isEmpty())
        return false;
    // Listening would silently replace the socket of a running server, so
    // ask first; a socket that nobody answers on was left behind and goes.
    if (RelayProtocol::ServerAnswers(name))
        return false;
    QLocalServer::removeServer(name);
    if (!server_->listen(name))
        return false;
    name_ = name;
    return true;
}

void TRelayServer::Close()
{
    name_.clear();
    server_->close();
}

void TRelayServer::KeepListening()
{
    if (name_.isEmpty() || server_->isListening())
        return;
    const QString error = server_->errorString();
    QLocalServer::removeServer(name_);
    const bool listening = server_->listen(name_);
    if (Session)
        Session->LogText((listening ? rsServerListeningAgain : rsServerNotListening).arg(name_, error));
}

void TRelayServer::AcceptConnections()
{
    KeepListening();
    while (server_->hasPendingConnections()) {
        if (connections_.size() >= MaxOpenConnections && !DropOldestSilent())
            return;
        QLocalSocket *socket = server_->nextPendingConnection();
        if (!socket)
            return;
        // A client that left while it waited in the pending list took its
        // connection with it: nobody is left to check, and nobody to refuse.
        if (socket->state() != QLocalSocket::ConnectedState) {
            socket->deleteLater();
            continue;
        }
        if (!PeerIsSameUser(socket->socketDescriptor())) {
            if (Session)
                Session->LogText(rsForeignClientRefused.arg(name_));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        TConnection &connection = connections_[socket];
        connection.Order = ++accepted_;
        connection.Deadline = new QTimer(socket);
        connection.Deadline->setSingleShot(true);
        connect(connection.Deadline, &QTimer::timeout, this, [this, socket] { Drop(socket); });
        connection.Deadline->start(std::min(deadline_, SilenceDeadline));
        // A relay that waited in the queue wrote its message long ago: take
        // what is there now, so that it is not counted as silent.
        socket->waitForReadyRead(0);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { ClientLeft(socket); });
        // A socket that waited in the pending list may have received its
        // message, or lost its client, before anything listened to it.
        if (socket->bytesAvailable() > 0)
            ReadFrom(socket);
        if (connections_.contains(socket) && socket->state() != QLocalSocket::ConnectedState)
            ClientLeft(socket);
    }
}

void TRelayServer::ClientLeft(QLocalSocket *socket)
{
    const auto connection = connections_.find(socket);
    if (connection == connections_.end())
        return;
    if (connection->Handling)
        connection->Gone = true;
    else
        Drop(socket);
}

void TRelayServer::Drop(QLocalSocket *socket)
{
    if (!connections_.remove(socket))
        return;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    // A place is free: take the next waiting client, once the caller is done
    // with this one (its handler may open a modal window).
    QMetaObject::invokeMethod(this, &TRelayServer::AcceptConnections, Qt::QueuedConnection);
}

bool TRelayServer::DropOldestSilent()
{
    QLocalSocket *oldest = nullptr;
    quint64 order = 0;
    for (auto it = connections_.cbegin(); it != connections_.cend(); ++it) {
        if (!it->Spoken && !it->Handling && (!oldest || it->Order < order)) {
            oldest = it.key();
            order = it->Order;
        }
    }
    if (!oldest)
        return false;
    Drop(oldest);
    return true;
}

void TRelayServer::ReadFrom(QLocalSocket *socket)
{
    auto connection = connections_.find(socket);
    if (connection == connections_.end() || connection->Handling)
        return;
    const QByteArray bytes = socket->readAll();
    if (bytes.isEmpty())
        return;
    if (!connection->Spoken) {
        // The message has begun: it has the whole delivery deadline.
        connection->Spoken = true;
        connection->Deadline->start(deadline_);
    }
    connection->Buffer.append(bytes);
    const RelayProtocol::TTakeResult taken = RelayProtocol::TakeMessage(connection->Buffer);
    if (taken.Status == RelayProtocol::TakeStatus::Incomplete)
        return;
    if (taken.Status == RelayProtocol::TakeStatus::Invalid) {
        Drop(socket);
        return;
    }
    // One message per connection: whatever follows it is not read. The
    // handler may take as long as its modal window stays open.
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    connection->Buffer.clear();
    connection->Deadline->stop();
    connection->Handling = true;
    HandleMessage(taken.Text);

    // The table may have grown meanwhile: find the entry again.
    connection = connections_.find(socket);
    connection->Handling = false;
    if (connection->Gone || socket->state() != QLocalSocket::ConnectedState) {
        Drop(socket);
        return;
    }
    socket->write(&RelayProtocol::Acknowledgement, 1);
    // Writing to a client that has just gone reports it at once, and the
    // connection is dropped inside the flush.
    socket->flush();
    connection = connections_.find(socket);
    if (connection != connections_.end())
        connection->Deadline->start(deadline_);
}
