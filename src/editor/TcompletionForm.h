// The completion pop-up "completionForm": Tab in the console or a script
// opens it with the names that begin with the word at the caret; typing
// narrows the list, and the name taken is completed at the caret by the part
// still missing. The names and the filter are TCompletionList's.
#pragma once

#include "console/TConsoleCompletion.h"
#include "editor/TCompletionList.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;

class TcompletionForm : public QDialog, public TConsoleCompletion {
    Q_OBJECT
public:
    explicit TcompletionForm(QWidget *parent = nullptr);

    // The Tab path: true when the pop-up ran (also with nothing to offer
    // for the word); false when there is no word at the caret and the key
    // goes on to the editor.
    bool ShowCompletion(QsciScintilla *editor, int key) override;

    // Runs the pop-up; tests replace it. Returns the dialog's result.
    std::function<int(TcompletionForm &)> ShowModal;

    QString TypedWord() const { return typed_; }
    // The entries shown now.
    QStringList Entries() const;
    // Takes the selected entry and closes (double click, Enter).
    void ListBox1DblClick();

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QListWidget *ListBox1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PopupCompletionList(QsciScintilla *editor, const QString &word);
    void Edit1Change();
    void PlaceAtCaret(QsciScintilla *editor);
    bool Edit1KeyDown(int key);
    bool ListBox1KeyDown(int key, const QString &text);

    TCompletionList list_;
    QString typed_;
    QString chosen_;
};

extern TcompletionForm *completionForm;
