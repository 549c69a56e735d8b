// Stands between the command senders and the interpreter's input that is
// installed when it is made, so that a dump counter sees every refresh the
// program writes. Made after the console panel (which installs its process)
// and before the connection.
#pragma once

#include "DumpCounter.h"
#include "console/CommandSenders.h"

class TCountedOctaveInput : public TOctaveInput {
public:
    explicit TCountedOctaveInput(TDumpCounter &counter) : counter_(counter), inner_(OctaveInput())
    {
        SetOctaveInput(this);
    }
    ~TCountedOctaveInput() override
    {
        if (OctaveInput() == this)
            SetOctaveInput(inner_);
    }
    TCountedOctaveInput(const TCountedOctaveInput &) = delete;
    TCountedOctaveInput &operator=(const TCountedOctaveInput &) = delete;

    bool IsRunning() const override { return inner_ && inner_->IsRunning(); }
    qint64 ProcessId() const override { return inner_ ? inner_->ProcessId() : 0; }
    qint64 BytesToWrite() const override { return inner_ ? inner_->BytesToWrite() : 0; }
    bool WaitsForInput() const override { return inner_ && inner_->WaitsForInput(); }
    bool AtOwnPrompt() const override { return inner_ && inner_->AtOwnPrompt(); }
    void Write(const QByteArray &bytes) override
    {
        counter_.Written(bytes);
        inner_->Write(bytes);
    }

private:
    TDumpCounter &counter_;
    TOctaveInput *inner_;
};
