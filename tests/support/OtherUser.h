// A second local user for tests of what another user can do to the program:
// created with useradd when the tests run as root, removed again afterwards.
// Anywhere else the user is not available and such tests skip.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include "support/ScopedEnvironment.h"

class TOtherUser {
public:
    TOtherUser()
    {
        if (!IsRoot() || QStandardPaths::findExecutable(QStringLiteral("useradd")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty()
            || !QFileInfo(Python()).isExecutable())
            return;
        name_ = QStringLiteral("kelmoraother%1").arg(QCoreApplication::applicationPid());
        if (QProcess::execute(QStringLiteral("useradd"), {QStringLiteral("-M"), QStringLiteral("-N"), name_}) != 0)
            name_.clear();
    }
    ~TOtherUser()
    {
        if (!name_.isEmpty())
            QProcess::execute(QStringLiteral("userdel"), {name_});
    }
    TOtherUser(const TOtherUser &) = delete;
    TOtherUser &operator=(const TOtherUser &) = delete;

    bool Available() const { return !name_.isEmpty(); }
    QString Name() const { return name_; }
    qint64 Uid() const
    {
        QProcess id;
        id.start(QStringLiteral("id"), {QStringLiteral("-u"), name_});
        id.waitForFinished();
        return id.readAllStandardOutput().trimmed().toLongLong();
    }

    // A system interpreter the other user can run (not one in root's home).
    static QString Python() { return QStringLiteral("/usr/bin/python3"); }

    // Starts a Python script as the other user.
    void StartPython(QProcess &process, const QString &script, const QStringList &arguments = {}) const
    {
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), name_, QStringLiteral("--"), Python(), QStringLiteral("-c"),
                                  script} + arguments);
    }

    // Starts a Python script as the other user and gives the first line it
    // prints ("ready" once it is in place); empty when it ended first.
    QByteArray StartScript(QProcess &process, const QString &script, const QStringList &arguments = {}) const
    {
        StartPython(process, script, arguments);
        return FirstLine(process);
    }

    // The next line a script prints; empty when it ended first.
    static QByteArray FirstLine(QProcess &process)
    {
        if (!process.waitForStarted()
            || !QTest::qWaitFor([&] { return process.canReadLine() || process.state() == QProcess::NotRunning; },
                                WaitMs))
            return {};
        return process.readLine().trimmed();
    }

    // Closes the script's input, which ends it, and gives all it printed
    // since its last line read.
    static QString Finished(QProcess &process)
    {
        process.closeWriteChannel();
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, WaitMs))
            return QStringLiteral("still running");
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
    }

    static constexpr int WaitMs = 20000;

private:
    static bool IsRoot()
    {
        QProcess id;
        id.start(QStringLiteral("id"), {QStringLiteral("-u")});
        return id.waitForFinished() && id.readAllStandardOutput().trimmed() == "0";
    }

    QString name_;
};

// A folder that every user may write to, as the shared temporary folder is,
// made this process's temporary folder while the scope lasts, with no
// runtime folder and a home folder of root's inside it: where the program
// has to find a folder of its own for its servers' sockets.
class TSharedTemporaryFolder {
public:
    TSharedTemporaryFolder()
        : tmp_("TMPDIR", dir_.path().toUtf8()), home_("HOME", Home().toUtf8()), xdg_("XDG_RUNTIME_DIR", QByteArray())
    {
        valid_ = dir_.isValid() && QFile::setPermissions(dir_.path(), QFileDevice::Permissions(0x7777))
                 && QDir().mkpath(Home());
    }

    bool IsValid() const { return valid_; }
    QString Path() const { return dir_.path(); }
    QString Home() const { return dir_.filePath(QStringLiteral("home")); }

private:
    QTemporaryDir dir_{QStringLiteral("/tmp/kelmora-shared-XXXXXX")};
    TScopedEnvironment tmp_, home_, xdg_;
    bool valid_ = false;
};

// What the other user runs against the program's message servers.
namespace OtherUserScripts {

// Squats where a careless program would put its servers: makes the folder
// (open to all) and listens under each name given, and under each further
// name read from its input, saying "squatting NAME" for each; a name may be
// a path of its own. When its input closes it prints how many connections
// reached it and the bytes they sent.
inline const QString Squatter = QStringLiteral(R"(
import os, select, socket, sys
folder = sys.argv[1]
os.mkdir(folder)
os.chmod(folder, 0o777)
servers = []
def squat(name):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.bind(os.path.join(folder, name))
    s.listen(5)
    servers.append(s)
for name in sys.argv[2:]:
    squat(name)
print('ready', flush=True)
connections, got, pending = 0, b'', b''
while True:
    readable = select.select(servers + [sys.stdin], [], [])[0]
    for s in readable:
        if s is not sys.stdin:
            c, _ = s.accept()
            connections += 1
            got += c.recv(65536)
            c.close()
    if sys.stdin in readable:
        data = os.read(0, 4096)
        if not data:
            break
        pending += data
        while b'\n' in pending:
            line, pending = pending.split(b'\n', 1)
            squat(line.decode())
            print('squatting', line.decode(), flush=True)
print('received', connections, got, flush=True)
)");

// Connects to the socket (printing "refused" and the error's name when it
// cannot, "ready" when it can), sends the framed message text and prints
// whatever comes back before the server closes the connection, which may
// be before the message is sent.
inline const QString ForeignClient = QStringLiteral(R"(
import socket, struct, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
try:
    s.connect(sys.argv[1])
except OSError as e:
    print('refused', type(e).__name__, flush=True)
    sys.exit(0)
print('ready', flush=True)
text = sys.argv[2].encode()
got = b''
try:
    # A server that hangs up at once may do so before the message is out.
    s.sendall(struct.pack('>Q', len(text)) + text)
    while True:
        part = s.recv(16)
        if not part:
            break
        got += part
except (BrokenPipeError, ConnectionResetError):
    pass
print('answer', got, flush=True)
)");

} // namespace OtherUserScripts
