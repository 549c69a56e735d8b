// Framing of relay messages and the client side of the exchange.
#include "core/RelayProtocol.h"

#include "platform/UserOnlySockets.h"

#include <QLocalSocket>
#include <QtEndian>

namespace RelayProtocol {

namespace {
constexpr qint64 HeaderBytes = 8;
}

QString ServerName(qint64 number)
{
    return PrivateServerName(QStringLiteral("kelmora") + QString::number(number));
}

QString MessageText(const QString &keyword, const QString &payload)
{
    return keyword + u'\t' + payload;
}

QByteArray Frame(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray frame(HeaderBytes, Qt::Uninitialized);
    qToBigEndian<quint64>(quint64(bytes.size()), frame.data());
    return frame + bytes;
}

TTakeResult TakeMessage(QByteArray &buffer)
{
    if (buffer.size() < HeaderBytes)
        return {};
    const quint64 length = qFromBigEndian<quint64>(buffer.constData());
    if (length > quint64(MaxMessageBytes))
        return {TakeStatus::Invalid, {}};
    if (quint64(buffer.size() - HeaderBytes) < length)
        return {};
    const QByteArray bytes = buffer.mid(HeaderBytes, qsizetype(length));
    buffer.remove(0, HeaderBytes + qsizetype(length));
    return {TakeStatus::Message, QString::fromUtf8(bytes)};
}

SendStatus SendMessage(const QString &serverName, const QString &text)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return SendStatus::NoServer;
    // Whatever a server of another user would answer, it must not learn the
    // message (and the relay must not wait on it).
    if (!PeerIsSameUser(socket.socketDescriptor()))
        return SendStatus::ForeignServer;
    socket.write(Frame(text));
    if (!socket.waitForBytesWritten(ConnectTimeoutMs) && socket.bytesToWrite() > 0)
        return SendStatus::NotAcknowledged;
    // The server answers only after its handler returned, which may include a
    // modal window: wait as long as the connection stands.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(-1))
            return SendStatus::NotAcknowledged;
    }
    char answer = 0;
    socket.read(&answer, 1);
    return answer == Acknowledgement ? SendStatus::Acknowledged : SendStatus::NotAcknowledged;
}

bool ServerAnswers(const QString &serverName)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    const bool answers = socket.waitForConnected(ConnectTimeoutMs) && PeerIsSameUser(socket.socketDescriptor());
    socket.abort();
    return answers;
}

} // namespace RelayProtocol
