// What the console asks of word completion when Tab is pressed after the
// prompt. The completion pop-up provides it.
#pragma once

class QsciScintilla;

class TConsoleCompletion {
public:
    virtual ~TConsoleCompletion() = default;

    // True when the completion took the key.
    virtual bool ShowCompletion(QsciScintilla *editor, int key) = 0;
};
