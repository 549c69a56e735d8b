// Takes what the program sends to the interpreter while it lives, as if one
// were running, and gives the input back to whoever had it before: each
// write as it came, or trimmed for tests that compare commands without
// their line ends.
#pragma once

#include "console/CommandSenders.h"
#include "core/CallbackFolder.h"

#include <QByteArray>
#include <QCoreApplication>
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

    // The "interpreter" waits for its next line (requests go at once) until
    // told otherwise.
    bool Waits = true;

    // While it waits, it waits at Octave's own prompt (not in a program's
    // read of its input) until told otherwise.
    bool OwnPrompt = true;

    bool IsRunning() const override { return Running; }
    bool AtOwnPrompt() const override { return Waits && OwnPrompt; }
    qint64 ProcessId() const override { return process_; }
    bool WaitsForInput() const override { return Waits; }

    // From here on the senders take this input for an interpreter whose
    // set-up was sent, as a started console's is: requests go in their step.
    // The set-up itself is not kept. The test's own process stands in for
    // the interpreter's, so the senders see a folder of their own.
    void KnowRequestStep()
    {
        process_ = QCoreApplication::applicationPid();
        TCallbackInstall install;
        install.Folder = install.Scripts = QStringLiteral("/kelmora-callbacks/");
        install.EntryName = QStringLiteral("Kelmora_enter_test");
        install.RefreshMark = QStringLiteral("\x1b]kelmora-refresh;test\x07");
        SendSetUp(install);
        Writes.clear();
    }
    void Write(const QByteArray &bytes) override
    {
        const QString text = QString::fromUtf8(bytes);
        Writes << (keep_ == Keep::Trimmed ? text.trimmed() : text);
    }

private:
    Keep keep_;
    TOctaveInput *previous_;
    qint64 process_ = 0;
};
