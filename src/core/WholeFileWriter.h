// Every file the program writes goes through here. New content is written
// beside the file and takes its name only once it is written whole, so a full
// disk or a failing device leaves the old content byte for byte, and the
// caller gets one message that names the file and the reason.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

class QIODevice;

// Whose file it is. A user's file (a script, an export) behind a symbolic
// link is written at the link's target, as editors do. The program's own
// files (settings, history) are never written through a link, since that
// would rewrite and lock away some other file, and only their owner may read
// them.
enum class TFileOwner { User, Program };

// The message for the user, or nothing when the file was written.
using TWriteFailure = std::optional<QString>;
// Fills the device; returns the reason when it could not.
using TContentWriter = std::function<std::optional<QString>(QIODevice &)>;

TWriteFailure WriteWholeFile(const QString &fileName, const TContentWriter &write,
                             TFileOwner owner = TFileOwner::User);
TWriteFailure WriteWholeFile(const QString &fileName, QByteArrayView data, TFileOwner owner = TFileOwner::User);

// Adds data at the end of the file (made when missing); when it cannot all
// be added, the file is cut back to what it held before.
TWriteFailure AppendWholeFile(const QString &fileName, QByteArrayView data, TFileOwner owner = TFileOwner::User);
