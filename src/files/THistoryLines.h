// The command history as lines: adding without repeats, recalling by prefix
// with the Up and Down keys, and the overflow into the backup file. The
// history panel shows these lines; the console adds to them and recalls.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class THistoryLines {
public:
    const QStringList &Lines() const { return lines_; }
    // kept: per line, the bytes a history file held for it where its text
    // would not give them back (none: every line is its text).
    void SetLines(const QStringList &lines, const QList<QByteArray> &kept = {});
    // The bytes line i was read as, line end included; null for a line
    // whose text is written.
    const QByteArray &Kept(qsizetype i) const;

    // Appends the command's lines, each unless it equals the last line or is
    // blank; false for an empty command.
    bool Append(const QString &text);

    // The outcome of a recall: whether the console line is replaced, by what,
    // and which line to bring into view (none when the input is emptied).
    struct TRecall {
        bool Replace = false;
        QString Recalled;
        std::optional<int> Line;
    };
    // direction is "up" or "down"; any other text recalls nothing.
    TRecall RecallHistoryLine(const QString &prefix, const QString &direction);

    // The distance from the last line of the entry last recalled; the console
    // sets 0 when output arrives or Left or Right is pressed, 1 on Enter.
    int RecallCursor() const { return recallCursor_; }
    void SetRecallCursor(int value) { recallCursor_ = value; }

    // Deletes the lines first..last (clipped to the lines there are).
    void DeleteLines(int first, int last);

    // When there are more than maxLines lines: the lines to move to the
    // backup file, after which the history holds only the note line.
    bool Overflows(int maxLines) const { return lines_.size() > maxLines; }
    void ReplaceWithNote(const QString &backupFile);

private:
    QStringList lines_;
    QList<QByteArray> kept_;  // as many as lines_
    int recallCursor_ = 0;
};
