// The file server: "kelmora" + the first number from 0 that no running
// instance holds, listening for the whole run. Any process of the same user
// can send it a path (kmsg NUMBER open PATH); an existing file is passed on
// to be opened by its extension.
#pragma once

#include "core/TRelayServer.h"

#include <QString>
#include <QStringList>

class Tkelmora_FileServer : public TRelayServer {
    Q_OBJECT
public:
    // Takes the first free number and listens.
    explicit Tkelmora_FileServer(QObject *parent = nullptr);

    // -1 when no name could be taken.
    qint64 Number() const { return number_; }

    // The message is a path, or a keyword, a tab and a path.
    void OnOpenFileMessage(const QString &message);

signals:
    // The files to open, as dropped files are.
    void OpenFilesRequested(const QStringList &files);

protected:
    void HandleMessage(const QString &text) override { OnOpenFileMessage(text); }

private:
    qint64 number_ = -1;
};
