// The find and replace dialog.
#include "editor/Tscriptfindtextform.h"

#include "core/TDialogService.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"
#include "editor/ScriptEditorText.h"
#include "editor/TEditorSearchTarget.h"

#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

// Keeps the single find dialog, the editor it searches and the last search text in globals, and
// runs each search through the Search helper below. ShowFindForScript and ShowFindForPanel set
// FindTargetEditor and switch the replace controls on or off, then ShowFindDialog runs the dialog
// and searches once on OK. FindNext and ExecuteFind skip the dialog and search again from the
// caret with whatever the controls hold. None of them does anything until scriptfindtextform has
// been created. Search turns the controls into TSearchOptions, converts the replacement's line
// ends and passes both to SearchReplace through a TEditorSearchTarget.
Tscriptfindtextform *scriptfindtextform = nullptr;
QsciScintilla *FindTargetEditor = nullptr;
QString LastSearchText;

namespace {

// Where the target's caret and view were before a search from the beginning.
struct TSavedView {
    int Line = 0;
    int Index = 0;
    int FirstVisibleLine = 0;
};

// Records the caret as a line and an index, plus the top visible line, so that a failed search
// from the beginning can put the view back the way the user left it.
TSavedView SaveView(QsciScintilla *editor)
{
    TSavedView view;
    editor->getCursorPosition(&view.Line, &view.Index);
    view.FirstVisibleLine = editor->firstVisibleLine();
    return view;
}

// The top line is set after the caret, so any scrolling that moving the caret causes is overridden
// by the saved view.
void RestoreView(QsciScintilla *editor, const TSavedView &view)
{
    editor->setCursorPosition(view.Line, view.Index);
    editor->setFirstVisibleLine(view.FirstVisibleLine);
}

// One search with the dialog's options. From the beginning, it starts at the
// start of the text, or of the selection when the search keeps to it (moving
// the caret there would drop the selection); when nothing is found the caret
// goes back to where it was. A match found stays selected, so that the user
// sees it. Find-next (goOn) goes on from that match, within the selected text
// that the search started in.
bool Search(bool fromBeginning, bool goOn)
{
    // Without both a dialog and a target there is nothing to search, and no message is shown.
    Tscriptfindtextform *form = scriptfindtextform;
    QsciScintilla *editor = FindTargetEditor;
    if (!form || !editor)
        return false;
    const QString text = form->findcombo->currentText();
    // Text made only of blanks counts as empty. Nothing is searched, no history entry is added and
    // LastSearchText keeps its old value.
    if (text.trimmed().isEmpty())
        return false;
    // The combo's insert policy is NoInsert, so the history is kept here. MatchFixedString
    // compares without case, so "foo" is not added when "Foo" is already listed.
    if (form->findcombo->findText(text, Qt::MatchFixedString) < 0)
        form->findcombo->addItem(text);
    // Stored before the search, so F3 can repeat this text even when nothing is found.
    LastSearchText = text;
    TSearchOptions options = form->Options();
    std::optional<TSavedView> saved;
    if (fromBeginning) {
        // A search from the beginning starts at position 0, so it always runs forward whatever
        // Backwards says.
        options &= ~ssoBackwards;
        if (!(options & ssoSelectedOnly && editor->hasSelectedText())) {
            saved = SaveView(editor);
            editor->setCursorPosition(0, 0);
        }
    }
    TEditorSearchTarget target(editor);
    // The memo's line breaks are line feeds; a CRLF file gets CR LF.
    const QString replacement = WithEditorLineEnds(editor, form->replacememo->toPlainText());
    // A result above zero counts as found. goOn is passed on, so find-next continues from the
    // current match.
    if (SearchReplace(target, text, replacement, options, goOn) > 0)
        return true;
    // Only a search that moved the caret to the start has a view to restore.
    if (saved)
        RestoreView(editor, *saved);
    Dialogs().MessageDlg(rsInformation, rsSearchNoResults, TMsgDlgType::Information, mbOK);
    return false;
}

} // namespace

// All controls are created as children of the dialog, so Qt deletes them with it. The find combo
// is editable but has NoInsert and no completer: Search keeps the history and the speed button
// switches completion on.
Tscriptfindtextform::Tscriptfindtextform(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("scriptfindtextform"));
    setWindowTitle(QStringLiteral("Find and Replace"));
    setFixedSize(334, 341);

    findcombo = new QComboBox(this);
    findcombo->setObjectName(QStringLiteral("findcombo"));
    findcombo->setEditable(true);
    findcombo->setInsertPolicy(QComboBox::NoInsert);
    findcombo->setCompleter(nullptr);
    // Both the combo and its line edit are filtered, so Return typed into either reaches
    // eventFilter.
    findcombo->installEventFilter(this);
    findcombo->lineEdit()->installEventFilter(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("ab."));
    SpeedButton1->setToolTip(QStringLiteral("Auto complete find list"));
    SpeedButton1->setCheckable(true);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tscriptfindtextform::SpeedButton1Click);

    CheckBox1 = new QCheckBox(QStringLiteral("Replace with"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    connect(CheckBox1, &QCheckBox::toggled, this, &Tscriptfindtextform::CheckBox1Click);
    CheckBox_replaceall = new QCheckBox(QStringLiteral("Replace all"), this);
    CheckBox_replaceall->setObjectName(QStringLiteral("CheckBox_replaceall"));
    replacememo = new QPlainTextEdit(this);
    replacememo->setObjectName(QStringLiteral("replacememo"));
    replacememo->setFixedHeight(48);
    // Called once the memo exists, so the memo and Replace all start in the state of the unticked
    // box, which is disabled.
    CheckBox1Click();

    CheckBox2 = new QCheckBox(QStringLiteral("Backwards"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(QStringLiteral("Case sensitive"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox_wholewords = new QCheckBox(QStringLiteral("Whole words"), this);
    CheckBox_wholewords->setObjectName(QStringLiteral("CheckBox_wholewords"));

    auto *origin = new QGroupBox(QStringLiteral("Origin"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("From Cursor"), origin);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // The defaults are From Cursor and, below, Global scope.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("From Beginning"), origin);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto *originLayout = new QVBoxLayout(origin);
    originLayout->addWidget(RadioButton1);
    originLayout->addWidget(RadioButton2);
    auto *scope = new QGroupBox(QStringLiteral("Scope"), this);
    RadioButton_global = new QRadioButton(QStringLiteral("Global"), scope);
    RadioButton_global->setObjectName(QStringLiteral("RadioButton_global"));
    RadioButton_global->setChecked(true);
    RadioButton_seltext = new QRadioButton(QStringLiteral("Selected Text"), scope);
    RadioButton_seltext->setObjectName(QStringLiteral("RadioButton_seltext"));
    auto *scopeLayout = new QVBoxLayout(scope);
    scopeLayout->addWidget(RadioButton_global);
    scopeLayout->addWidget(RadioButton_seltext);

    helpbtn = new QPushButton(QStringLiteral("&Help"), this);
    helpbtn->setObjectName(QStringLiteral("helpbtn"));
    okbtn = new QPushButton(QStringLiteral("&OK"), this);
    okbtn->setObjectName(QStringLiteral("okbtn"));
    okbtn->setDefault(true);
    cancelbtn = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelbtn->setObjectName(QStringLiteral("cancelbtn"));
    // OK only accepts; the search runs in ShowFindDialog after the dialog returns Accepted.
    connect(okbtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);

    UsePanelColours(findcombo);
    UsePanelColours(replacememo);

    auto *layout = new QVBoxLayout(this);
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(findcombo, 1);
    findRow->addWidget(SpeedButton1);
    layout->addLayout(findRow);
    auto *replaceRow = new QHBoxLayout;
    replaceRow->addWidget(CheckBox1);
    replaceRow->addWidget(CheckBox_replaceall);
    layout->addLayout(replaceRow);
    layout->addWidget(replacememo);
    auto *options = new QGridLayout;
    options->addWidget(CheckBox2, 0, 0);
    options->addWidget(CheckBox3, 0, 1);
    options->addWidget(CheckBox_wholewords, 1, 0);
    layout->addLayout(options);
    auto *groups = new QHBoxLayout;
    groups->addWidget(origin);
    groups->addWidget(scope);
    layout->addLayout(groups);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(helpbtn);
    buttons->addStretch(1);
    buttons->addWidget(okbtn);
    buttons->addWidget(cancelbtn);
    layout->addLayout(buttons);

    // By default runs the dialog's own modal loop and returns the result code that ShowFindDialog
    // compares with QDialog::Accepted.
    ShowModal = [](Tscriptfindtextform &form) { return form.exec(); };
}

// Always includes ssoPrompt. Replace all counts only while Replace with is ticked. For example,
// ticking Replace with, Backwards and Whole words gives
// ssoPrompt|ssoReplace|ssoBackwards|ssoWholeWord. From Beginning is no flag: Search handles it by
// moving the caret.
TSearchOptions Tscriptfindtextform::Options() const
{
    TSearchOptions options = ssoPrompt;
    if (CheckBox1->isChecked()) {
        options |= ssoReplace;
        if (CheckBox_replaceall->isChecked())
            options |= ssoReplaceAll;
    }
    if (CheckBox2->isChecked())
        options |= ssoBackwards;
    if (CheckBox3->isChecked())
        options |= ssoMatchCase;
    if (CheckBox_wholewords->isChecked())
        options |= ssoWholeWord;
    if (RadioButton_seltext->isChecked())
        options |= ssoSelectedOnly;
    return options;
}

// Each time the dialog appears, the previous search text is focused and selected, so typing
// replaces it.
void Tscriptfindtextform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    findcombo->setFocus();
    findcombo->lineEdit()->selectAll();
}

// Return or Enter clicks OK and is consumed, so neither the combo nor its line edit handles the
// key. Every other event goes on to the base class.
bool Tscriptfindtextform::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            okbtn->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Both controls need the box to be ticked and enabled, so a disabled box keeps them off even while
// it is ticked.
void Tscriptfindtextform::CheckBox1Click()
{
    replacememo->setEnabled(CheckBox1->isChecked() && CheckBox1->isEnabled());
    CheckBox_replaceall->setEnabled(CheckBox1->isChecked() && CheckBox1->isEnabled());
}

// Toggles completion: either a new case-insensitive completer over the combo's own item model, or
// none. The button's checked state is set from the result, so it always matches whether a
// completer exists.
void Tscriptfindtextform::SpeedButton1Click()
{
    if (findcombo->completer()) {
        findcombo->setCompleter(nullptr);
    } else {
        auto *completer = new QCompleter(findcombo->model(), findcombo);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        findcombo->setCompleter(completer);
    }
    SpeedButton1->setChecked(findcombo->completer() != nullptr);
}

// Cancel searches nothing. When From Beginning is chosen the search starts at the top, and goOn is
// false because this is a new search.
void ShowFindDialog()
{
    Tscriptfindtextform *form = scriptfindtextform;
    if (!form || !FindTargetEditor)
        return;
    if (form->ShowModal(*form) != QDialog::Accepted)
        return;
    Search(form->RadioButton2->isChecked(), false);
}

// The origin belongs to the dialog's own search: find-next goes on from the
// match that search left selected.
bool ExecuteFind()
{
    return Search(false, true);
}

// Enabling the box again undoes a panel search's disabling. tickReplace only ever ticks the box
// and never clears it. The explicit CheckBox1Click is needed because enabling a box emits no
// toggled signal.
void ShowFindForScript(QsciScintilla *editor, bool tickReplace)
{
    if (!scriptfindtextform)
        return;
    FindTargetEditor = editor;
    scriptfindtextform->CheckBox1->setEnabled(true);
    if (tickReplace)
        scriptfindtextform->CheckBox1->setChecked(true);
    scriptfindtextform->CheckBox1Click();
    ShowFindDialog();
}

// Unticks and disables Replace with, so Options never carries replace flags for the console or the
// history. The memo and Replace all are also disabled directly.
void ShowFindForPanel(QsciScintilla *editor)
{
    if (!scriptfindtextform)
        return;
    FindTargetEditor = editor;
    scriptfindtextform->CheckBox1->setChecked(false);
    scriptfindtextform->CheckBox1->setEnabled(false);
    scriptfindtextform->replacememo->setEnabled(false);
    scriptfindtextform->CheckBox_replaceall->setEnabled(false);
    ShowFindDialog();
}

// Without a dialog or a remembered text this returns false and shows no message. Backwards is set
// from the key pressed and stays that way in the dialog afterwards.
bool FindNext(QsciScintilla *editor, bool backwards)
{
    if (!scriptfindtextform || LastSearchText.isEmpty())
        return false;
    scriptfindtextform->CheckBox2->setChecked(backwards);
    FindTargetEditor = editor;
    return ExecuteFind();
}
