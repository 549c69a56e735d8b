// The common part of the program's two message servers: a local server that
// only the same user can reach, receiving one relay message per connection
// and acknowledging it after the message has been handled.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QString>

class QLocalSocket;

class TRelayServer : public QObject {
    Q_OBJECT
public:
    explicit TRelayServer(QObject *parent = nullptr);
    ~TRelayServer() override;

    // Listens under the name. A name left behind by a server that no longer
    // answers is taken over; a name that a running server holds is not.
    bool Listen(const QString &name);
    void Close();
    bool IsListening() const { return server_.isListening(); }
    QString ServerName() const { return server_.serverName(); }

protected:
    virtual void HandleMessage(const QString &text) = 0;

private:
    void AcceptConnections();
    void ReadFrom(QLocalSocket *socket);

    QLocalServer server_;
    QHash<QLocalSocket *, QByteArray> buffers_;
};
