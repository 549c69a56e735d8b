// History lines and their recall.
#include "files/THistoryLines.h"

#include "core/kelmorastrings.h"

void THistoryLines::SetLines(const QStringList &lines, const QList<QByteArray> &kept)
{
    lines_ = lines;
    kept_ = kept;
    // Pads with null arrays, or cuts, so there is exactly one kept entry per line; a short or
    // empty kept list is allowed.
    kept_.resize(lines_.size());
    recallCursor_ = 0;
}

const QByteArray &THistoryLines::Kept(qsizetype i) const
{
    static const QByteArray none;
    return i >= 0 && i < kept_.size() ? kept_[i] : none;
}

// A command pasted as several lines is kept line by line, as the panel shows
// it and as the history file holds it: a line the user selects in the panel
// is then the line that is deleted or evaluated.
bool THistoryLines::Append(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (QString line : text.split(u'\n')) {
        // Removing carriage returns makes a pasted CRLF text give the same lines; a repeat is
        // tested against the last line, including one just added from the same paste.
        line.remove(u'\r');
        if (!line.trimmed().isEmpty() && (lines_.isEmpty() || lines_.last() != line)) {
            lines_ << line;
            kept_ << QByteArray();
        }
    }
    // True even when every line was blank or a repeat and nothing was added.
    return true;
}

THistoryLines::TRecall THistoryLines::RecallHistoryLine(const QString &prefix, const QString &direction)
{
    const int n = static_cast<int>(lines_.size());
    if (n == 0 || (direction != QStringLiteral("up") && direction != QStringLiteral("down")))
        return {};
    const bool up = direction == QStringLiteral("up");
    const QString p = prefix.trimmed();

    if (p.isEmpty()) {
        if (up) {
            if (++recallCursor_ > n)
                recallCursor_ = 1;
        } else if (--recallCursor_ < 1) {
            recallCursor_ = n;
            return {true, QString(), std::nullopt};
        }
        const int line = n - recallCursor_;
        return {true, lines_[line], line};
    }

    const auto matchAt = [&](int i) -> TRecall {
        // The cursor moves to the match so the next key searches on from it; only the text after
        // the prefix is returned.
        recallCursor_ = n - i;
        return {true, lines_[i].mid(p.size()), i};
    };
    if (up) {
        if (++recallCursor_ > n) {
            recallCursor_ = n;
            return {};
        }
        for (int i = n - recallCursor_; i >= 0; --i) {
            if (lines_[i].startsWith(p))
                return matchAt(i);
        }
        return {};
    }
    if (--recallCursor_ < 1) {
        recallCursor_ = 1;
        return {};
    }
    // A cursor beyond the lines, as SetRecallCursor or DeleteLines can leave it, empties the
    // input.
    if (recallCursor_ > n) {
        recallCursor_ = n - 1;
        return {true, QString(), std::nullopt};
    }
    for (int i = n - recallCursor_; i <= n - 1; ++i) {
        if (lines_[i].startsWith(p))
            return matchAt(i);
    }
    return {};
}

void THistoryLines::DeleteLines(int first, int last)
{
    // Removed from the highest index down, so the indices still to remove stay valid; kept_
    // shrinks along with lines_.
    for (int i = std::min<int>(last, static_cast<int>(lines_.size()) - 1); i >= std::max(first, 0); --i) {
        lines_.removeAt(i);
        kept_.removeAt(i);
    }
}

void THistoryLines::ReplaceWithNote(const QString &backupFile)
{
    lines_ = {QStringLiteral("% ") + rshistorymaxachieved.arg(backupFile)};
    kept_ = {QByteArray()};
}
