// The one "Find and Replace" dialog of the program. It searches the editor
// that its caller makes the target (a script, the console or the history),
// remembers the search texts of the run and serves find-next (F3) without
// being shown. The search itself is the engine of TTextSearch.
#pragma once

#include "editor/TTextSearch.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QRadioButton;
class QPushButton;
class QToolButton;
class QsciScintilla;

class Tscriptfindtextform : public QDialog {
    Q_OBJECT
public:
    explicit Tscriptfindtextform(QWidget *parent = nullptr);

    // Runs the dialog; tests replace it. Returns the dialog's result.
    std::function<int(Tscriptfindtextform &)> ShowModal;

    // The options the controls stand for.
    TSearchOptions Options() const;

    QComboBox *findcombo = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;        // "Replace with"
    QCheckBox *CheckBox_replaceall = nullptr;
    QPlainTextEdit *replacememo = nullptr;
    QCheckBox *CheckBox2 = nullptr;        // "Backwards"
    QCheckBox *CheckBox3 = nullptr;        // "Case sensitive"
    QCheckBox *CheckBox_wholewords = nullptr;
    QRadioButton *RadioButton1 = nullptr;  // "From Cursor"
    QRadioButton *RadioButton2 = nullptr;  // "From Beginning"
    QRadioButton *RadioButton_global = nullptr;
    QRadioButton *RadioButton_seltext = nullptr;
    QPushButton *helpbtn = nullptr;
    QPushButton *okbtn = nullptr;
    QPushButton *cancelbtn = nullptr;

    // The replace text follows "Replace with".
    void CheckBox1Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SpeedButton1Click();
};

extern Tscriptfindtextform *scriptfindtextform;
// The editor the next search works on, and the last search text as typed.
extern QsciScintilla *FindTargetEditor;
extern QString LastSearchText;

// Shows the dialog on FindTargetEditor; on OK searches.
void ShowFindDialog();
// One search (or replace) in FindTargetEditor with the dialog's options,
// from the caret whatever the dialog's origin: the find-next path; false when
// nothing was found (the user has been told).
bool ExecuteFind();

// The find dialog for a script editor: replace available; with tickReplace
// "Replace with" is ticked as well.
void ShowFindForScript(QsciScintilla *editor, bool tickReplace);
// The find dialog for the console or the history: find only.
void ShowFindForPanel(QsciScintilla *editor);
// F3 and Shift+F3: searches the editor again without the dialog, while a
// search text is remembered; false when nothing was searched or found.
bool FindNext(QsciScintilla *editor, bool backwards);
