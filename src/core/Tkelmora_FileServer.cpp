// Taking the file server's name and passing received paths on.
#include "core/Tkelmora_FileServer.h"

#include "core/RelayProtocol.h"

#include <QFileInfo>

namespace {
// Names held by running instances are skipped; this many names that nobody
// holds and still cannot be taken mean that no local server can be made.
constexpr int MaxAttempts = 1000;
}

Tkelmora_FileServer::Tkelmora_FileServer(QObject *parent) : TRelayServer(parent)
{
    for (qint64 n = 0, failures = 0; failures < MaxAttempts; ++n) {
        if (Listen(RelayProtocol::ServerName(n))) {
            number_ = n;
            return;
        }
        if (!RelayProtocol::ServerAnswers(RelayProtocol::ServerName(n)))
            ++failures;
    }
}

void Tkelmora_FileServer::OnOpenFileMessage(const QString &message)
{
    const qsizetype tab = message.indexOf(u'\t');
    const QString path = tab < 0 ? message : message.mid(tab + 1);
    if (QFileInfo(path).isFile())
        emit OpenFilesRequested({path});
}
