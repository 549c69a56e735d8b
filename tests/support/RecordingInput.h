// Takes what the program sends to the interpreter while it lives, as if one
// were running, and gives the input back to whoever had it before: each
// write as it came, or trimmed for tests that compare commands without
// their line ends.
#pragma once

#include "console/CommandSenders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class RecordingInput : public TOctaveInput {
public:
    enum class Keep { AsWritten, Trimmed };

    explicit RecordingInput(Keep keep = Keep::AsWritten) : keep_(keep), previous_(OctaveInput())
    {
        SetOctaveInput(this);
    }
    ~RecordingInput() override { SetOctaveInput(previous_); }
    RecordingInput(const RecordingInput &) = delete;
    RecordingInput &operator=(const RecordingInput &) = delete;

    // "Runs" until told otherwise.
    bool Running = true;
    QStringList Writes;

    // Everything written, in one text.
    QString Sent() const { return Writes.join(QString()); }

    bool IsRunning() const override { return Running; }
    void Write(const QByteArray &bytes) override
    {
        const QString text = QString::fromUtf8(bytes);
        Writes << (keep_ == Keep::Trimmed ? text.trimmed() : text);
    }

private:
    Keep keep_;
    TOctaveInput *previous_;
};
