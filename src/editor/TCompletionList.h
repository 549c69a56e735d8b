// Word completion without a window: the names offered (workspace variables,
// the extra names of the last workspace dump, the built-in list), the
// case-sensitive prefix filter applied on every typed key, the word at the
// caret and the part of a chosen name that is still missing.
#pragma once

#include <QString>
#include <QStringList>

class TCompletionList {
public:
    // Sets the names offered, in order; duplicates stay.
    void Fill(const QStringList &names);
    // The names that begin with the text (case-sensitive), in list order.
    // A text that extends the previous one filters only what that showed.
    const QStringList &Filter(const QString &text);
    const QStringList &Names() const { return all_; }

private:
    QStringList all_;
    QStringList shown_;
    QString shownFor_;
    bool filtered_ = false;
};

// The 460 Octave names always offered.
const QStringList &BuiltinCompletionNames();
// The workspace variables' names, the dump's completion names and the
// built-in names, in that order.
QStringList CompletionSources();
// The run of letters, digits and "_" that holds or ends at the index.
QString WordAtCaret(const QString &line, int index);
// What to insert for the chosen name after the typed word: the rest of it
// when it begins with the word, else the whole name.
QString CompletionTail(const QString &typed, const QString &chosen);
