// The history panel: the commands typed in the console, one a line, in a
// read-only editor; loaded from the history file at start and saved at exit,
// with the overflow into the backup file.
#pragma once

#include "console/TConsoleHistory.h"
#include "files/THistoryLines.h"

#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class QsciScintilla;
class QStatusBar;

class Thistoryform : public QWidget, public TConsoleHistory {
    Q_OBJECT
public:
    explicit Thistoryform(QWidget *parent = nullptr);

    // Fills the pop-up menu with the main window's actions of those names.
    void UseActions(const std::function<QAction *(const QString &)> &action);

    void AddToHistory(const QString &text) override;
    // Whether the console line is replaced, and by what.
    bool RecallHistoryLine(const QString &prefix, QString &recalled, const QString &direction) override;
    void SetRecallCursor(int value) override { lines_.SetRecallCursor(value); }
    void HighlightHistoryLine(int line);

    // Saves the lines at exit into the file read at start, or into a new
    // one; false when they could not be saved (the lines stay).
    bool SaveHistory();
    void DeleteHistorySelection();
    void EvaluateHistorySelection();
    void PrintHistory();

    QsciScintilla *Editor() const { return history_; }
    QMenu *PopupMenu() const { return PopupMenu_history; }
    const QStringList &Lines() const { return lines_.Lines(); }

signals:
    // The selected lines, to be run in the console as one write.
    void EvaluateRequested(const QString &text);
    // F and Ctrl+F ask for the main window's find action.
    void FindRequested();
    // A click into the panel, for the ribbon's page switch.
    void Activated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowLines();
    void Overflow();
    bool SaveTo(const QString &fileName);

    THistoryLines lines_;
    // The history file's line end, and the file the lines were read from at
    // start (none when nothing was read): the one file written over at exit.
    QByteArray lineEnd_ = QByteArrayLiteral("\r\n");
    QString readAtStart_;
    QsciScintilla *history_;
    QStatusBar *historyStatusBar_;
    QMenu *PopupMenu_history;
};

// The one history panel.
extern Thistoryform *historyform;
