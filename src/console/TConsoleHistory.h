// What the console asks of the command history: recording each command it
// sends and recalling earlier ones with the arrow keys. The history panel
// provides it; without one the console records and recalls nothing.
#pragma once

#include <QString>

class TConsoleHistory {
public:
    virtual ~TConsoleHistory() = default;

    virtual void AddToHistory(const QString &text) = 0;
    // Whether the console line is to be replaced, and by what ("up" or "down").
    virtual bool RecallHistoryLine(const QString &prefix, QString &recalled, const QString &direction) = 0;
    virtual void SetRecallCursor(int value) = 0;
};
