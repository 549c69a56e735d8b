// Shared pieces of the console tests: a plain-string console document, a
// recorder standing in for the interpreter's input, a scripted history and a
// fixture that puts the console's state and settings back to a known start.
#pragma once

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "console/TConsoleDocument.h"
#include "console/TConsoleHistory.h"
#include "core/TSettings.h"
#include "support/RecordingInput.h"

#include <QStringList>
#include <gtest/gtest.h>

class StringDocument : public TConsoleDocument {
public:
    QString Text;

    int LineCount() const override { return static_cast<int>(Text.count(u'\n')) + 1; }
    QString LastLine() const override { return Text.mid(Text.lastIndexOf(u'\n') + 1); }
    void ReplaceLastLine(const QString &text) override { Text = Text.left(Text.lastIndexOf(u'\n') + 1) + text; }
    void AppendText(const QString &text) override { Text += text; }
    int TextLength() const override { return static_cast<int>(Text.size()); }
    int LineOfPosition(int position) const override { return static_cast<int>(Text.left(position).count(u'\n')); }
    int LineStartPosition(int line) const override
    {
        qsizetype position = 0;
        for (int i = 0; i < line; ++i)
            position = Text.indexOf(u'\n', position) + 1;
        return static_cast<int>(position);
    }
    QString TextBetween(int from, int to) const override { return Text.mid(from, to - from); }
    void RemoveTextBefore(int position) override { Text.remove(0, position); }
    void RemoveTextFrom(int position) override { Text.truncate(position); }
};

class ScriptedHistory : public TConsoleHistory {
public:
    QStringList Added;
    int RecallCursor = -1;
    // The answer to the next recall; the prefix and direction asked are kept.
    bool RecallResult = true;
    QString Recalled;
    QString AskedPrefix;
    QString AskedDirection;

    void AddToHistory(const QString &text) override { Added << text; }
    bool RecallHistoryLine(const QString &prefix, QString &recalled, const QString &direction) override
    {
        AskedPrefix = prefix;
        AskedDirection = direction;
        recalled = Recalled;
        return RecallResult;
    }
    void SetRecallCursor(int value) override { RecallCursor = value; }
};

// Every console test starts from the console's state at program start and
// from default settings.
class ConsoleStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSettings_ = Settings;
        Settings = TSettings{};
        RefreshAtPrompt = false;
        CommandRunning = false;
        DebugMode = false;
        SwallowNextPrompt = false;
        InputStart = 0;
        PendingInputStart = -1;
    }
    void TearDown() override { Settings = savedSettings_; }

private:
    TSettings savedSettings_;
};
