// What keeps the message servers private to the user: the folder their
// sockets live in, the check that the other end of a connection runs as the
// same user, and the open-file limit that bounds how many connections a
// process can hold.
#pragma once

#include <QString>
#include <QtGlobal>

// The folder for the servers' sockets, ending with a separator: the user's
// runtime folder when it is private, else a folder of ours that only the
// user can enter (in the temporary folder, else in the home folder). Empty
// when no such folder can be had. Every call checks afresh, so a folder that
// another user took meanwhile is never used.
QString PrivateSocketFolder();

// The full name to listen and connect under for a server's short name: the
// name inside the private socket folder; empty when there is none. On
// Windows, where local servers are named pipes protected by an access list,
// the short name itself.
QString PrivateServerName(const QString &name);

// Whether the process at the other end of a connected local socket runs as
// the same user as this one.
bool PeerIsSameUser(qintptr socketDescriptor);

// The soft limit on open files of this process, and setting it (within the
// hard limit); -1 and false where the system has no such limit.
qint64 OpenFileLimit();
bool SetOpenFileLimit(qint64 limit);
