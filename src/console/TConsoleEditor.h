// The console's editor: the interpreter's output with the command being typed
// after it. It keeps the output before InputStart out of reach of the keys,
// sends the command on Enter and recalls history lines with Up and Down; the
// output engine writes into it through TConsoleDocument.
#pragma once

#include "console/TConsoleDocument.h"

#include <Qsci/qsciscintilla.h>
#include <functional>

class TConsoleCompletion;
class TConsoleHistory;

// The Qt key of a Windows virtual-key code (letters and digits); 0 for none.
int InterruptionQtKey(int virtualKey);

class TConsoleEditor : public QsciScintilla, public TConsoleDocument {
    Q_OBJECT
public:
    explicit TConsoleEditor(QWidget *parent = nullptr);

    void SetHistory(TConsoleHistory *history) { history_ = history; }
    TConsoleHistory *History() const { return history_; }
    void SetCompletion(TConsoleCompletion *completion) { completion_ = completion; }

    // TConsoleDocument
    int LineCount() const override;
    QString LastLine() const override;
    void ReplaceLastLine(const QString &text) override;
    void AppendText(const QString &text) override;
    int TextLength() const override;
    int LineOfPosition(int position) const override;
    int LineStartPosition(int line) const override;
    QString TextBetween(int from, int to) const override;
    void RemoveTextBefore(int position) override;
    void RemoveTextFrom(int position) override;
    int CaretPosition() const override;
    int AnchorPosition() const override;
    void SetSelection(int anchor, int caret) override;
    void MarkContinuation(int line) override;
    int ContinuationCount() const override;

    // The text between the positions as the interpreter wrote it: the
    // pieces of a long line shown broken are joined again.
    QString OutputText(int from, int to) const;

    void CaretToEnd();
    // The text typed after InputStart.
    QString TypedText() const;
    // Removes every line; the caret stays at the end of the empty text.
    void ClearAll();

signals:
    void InterruptRequested();
    // Enter while no interpreter runs.
    void ReconnectRequested();
    void FindRequested();
    void ShowConsolePageRequested();
    // The status after a key: "Ready" at a prompt, else "Busy".
    void StatusTextRequested(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Copies and drags take the lines as the interpreter wrote them.
    QMimeData *toMimeData(const QByteArray &text, bool rectangular) const override;

private:
    // True when the key is consumed; false lets the editor act on it.
    bool HandleKey(QKeyEvent *event);
    bool HandleInputRowKey(QKeyEvent *event, int caretLine, int caretIndex);
    bool RecallHistory(bool up, int caretLine, int caretIndex);
    void DeleteWordLeftOfInput(int caret);
    void Enter();
    // Changes made by the console itself, outside the user's undo history.
    void EditWithoutUndo(const std::function<void()> &edit);
    // Changes of which assistive technology is told only while it listens.
    void WithoutChangeNotices(const std::function<void()> &edit);
    int InputRow() const;
    int PositionAt(const QPointF &point) const;
    // Text the mouse brings, added where the keys would type it.
    void AddToInput(const QString &text);
    bool IsContinuation(int line) const;

    TConsoleHistory *history_ = nullptr;
    TConsoleCompletion *completion_ = nullptr;
};
