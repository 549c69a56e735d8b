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
#include <algorithm>
#include <vector>
#include <gtest/gtest.h>

class StringDocument : public TConsoleDocument {
public:
    QString Text;
    // Like the editor's, they move with text removed before them and stay
    // put when text is added at or after them.
    int Caret = 0;
    int Anchor = 0;
    // Lines marked as continuing the one before.
    std::vector<int> Continuations;

    int LineCount() const override { return static_cast<int>(Text.count(u'\n')) + 1; }
    QString LastLine() const override { return Text.mid(Text.lastIndexOf(u'\n') + 1); }
    void ReplaceLastLine(const QString &text) override
    {
        const int lineStart = static_cast<int>(Text.lastIndexOf(u'\n') + 1);
        Text = Text.left(lineStart) + text;
        Caret = std::min(Caret, lineStart);
        Anchor = std::min(Anchor, lineStart);
    }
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
    void RemoveTextBefore(int position) override
    {
        const int removedLines = LineOfPosition(position);
        for (int &line : Continuations)
            line -= removedLines;
        std::erase_if(Continuations, [](int line) { return line < 0; });
        Text.remove(0, position);
        Caret = std::max(0, Caret - position);
        Anchor = std::max(0, Anchor - position);
    }
    void RemoveTextFrom(int position) override
    {
        const int lastLine = LineOfPosition(position);
        std::erase_if(Continuations, [&](int line) { return line > lastLine; });
        Text.truncate(position);
        Caret = std::min(Caret, position);
        Anchor = std::min(Anchor, position);
    }
    int CaretPosition() const override { return Caret; }
    int AnchorPosition() const override { return Anchor; }
    void MarkContinuation(int line) override { Continuations.push_back(line); }
    int ContinuationCount() const override { return static_cast<int>(Continuations.size()); }
    void SetSelection(int anchor, int caret) override
    {
        Anchor = anchor;
        Caret = caret;
    }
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
        AtKeyboardPrompt = false;
        InputStart = 0;
        PendingInputStart = -1;
        ForgetShownMainPrompt();
    }
    void TearDown() override { Settings = savedSettings_; }

private:
    TSettings savedSettings_;
};
