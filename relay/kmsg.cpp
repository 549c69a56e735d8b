// kmsg, the relay: "kmsg NUMBER KEYWORD [FILE]" sends KEYWORD, a tab and FILE
// to the message server "kelmora" + NUMBER (an interpreter's link server, or
// a file server) in the user's private socket folder and returns once the
// server has handled it. Only a server run by the same user is talked to.
// Exit status 0 when handled, 1 for bad arguments, 2 when no server of the
// user answered.
#include "core/RelayProtocol.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool isNumber = false;
    const qint64 number = args.size() > 1 ? args[1].toLongLong(&isNumber) : 0;
    if (args.size() < 3 || args.size() > 4 || !isNumber || number < 0) {
        std::fputs("usage: kmsg NUMBER KEYWORD [FILE]\n", stderr);
        return 1;
    }
    const QString server = RelayProtocol::ServerName(number);
    if (server.isEmpty()) {
        std::fputs("kmsg: there is no private folder for the servers' sockets\n", stderr);
        return 2;
    }
    const QString text = RelayProtocol::MessageText(args[2], args.size() > 3 ? args[3] : QString());
    switch (RelayProtocol::SendMessage(server, text)) {
    case RelayProtocol::SendStatus::Acknowledged:
        return 0;
    case RelayProtocol::SendStatus::NoServer:
        std::fprintf(stderr, "kmsg: no server %s answers\n", qPrintable(server));
        return 2;
    case RelayProtocol::SendStatus::ForeignServer:
        std::fprintf(stderr, "kmsg: %s belongs to another user\n", qPrintable(server));
        return 2;
    case RelayProtocol::SendStatus::NotAcknowledged:
        std::fprintf(stderr, "kmsg: %s closed before handling the message\n", qPrintable(server));
        return 2;
    }
    return 2;
}
