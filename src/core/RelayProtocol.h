// The wire format between the relay kmsg and the program's message servers,
// shared by both ends: one message per connection, an 8-byte big-endian byte
// count and that many bytes of UTF-8 text (keyword, tab, payload); the server
// answers with one acknowledgement byte once the message has been handled.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace RelayProtocol {

inline constexpr char Acknowledgement = '\x06';
// Messages carry a keyword and a file name; anything longer is refused.
inline constexpr qint64 MaxMessageBytes = 64 * 1024;
inline constexpr int ConnectTimeoutMs = 5000;

// "kelmora" followed by the number in decimal, inside the user's private
// socket folder; empty when the user has none.
QString ServerName(qint64 number);

// The keyword, a tab and the payload.
QString MessageText(const QString &keyword, const QString &payload);

QByteArray Frame(const QString &text);

// Takes one message from the front of a server's receive buffer.
enum class TakeStatus { Incomplete, Message, Invalid };
struct TTakeResult {
    TakeStatus Status = TakeStatus::Incomplete;
    QString Text;
};
TTakeResult TakeMessage(QByteArray &buffer);

// Client side: connects to the server, sends the text and waits, for as long
// as the server keeps the connection, until the message has been handled.
// A server run by another user gets nothing.
enum class SendStatus { Acknowledged, NoServer, ForeignServer, NotAcknowledged };
SendStatus SendMessage(const QString &serverName, const QString &text);

// Whether a server of that name, run by this user, accepts a connection.
bool ServerAnswers(const QString &serverName);

} // namespace RelayProtocol
