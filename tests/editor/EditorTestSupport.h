// What the script editor's tests share: a stand-in for the interpreter's
// input that records every line sent.
#pragma once

#include "console/CommandSenders.h"

#include <QString>

class RecordingInput : public TOctaveInput {
public:
    bool IsRunning() const override { return true; }
    void Write(const QByteArray &bytes) override { Sent += QString::fromUtf8(bytes); }
    QString Sent;
};
