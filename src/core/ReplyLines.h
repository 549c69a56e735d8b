// Reading the reply files that the Octave-side callbacks write: one item a
// line, lines ended by LF or CR LF, read front to back. A malformed file
// raises EReplyFileError naming the line, so a reader can report it and keep
// the state it had.
#pragma once

#include "core/CallbackFolder.h"
#include "core/ETracedError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class EReplyFileError : public ETracedError {
public:
    using ETracedError::ETracedError;
};

class TReplyLines {
public:
    explicit TReplyLines(const QByteArray &content);

    bool AtEnd() const { return next_ >= lines_.size(); }
    // The number (from 1) of the line read last.
    int LineNumber() const { return int(next_); }

    // The next line without its line end; raises at the end of the file.
    QString NextLine();
    // The next line as one decimal integer, blanks around it allowed.
    qint64 NextInteger();
    int NextInt32();
    // The first count blank-separated integers of the next line; the rest of
    // the line is ignored.
    QList<qint64> NextIntegers(int count);

private:
    [[noreturn]] void Fail(const QString &what) const;

    QList<QByteArray> lines_;
    qsizetype next_ = 0;
};

// The whole content of a reply file, in one read; nothing when it cannot be
// opened or is larger than maxBytes.
std::optional<QByteArray> ReadReplyFile(const QString &name, qint64 maxBytes = MaxReplyBytes);
