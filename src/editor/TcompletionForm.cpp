// The completion pop-up.
#include "editor/TcompletionForm.h"

#include "dialogs/WidgetUtilities.h"
#include "editor/ScriptEditorText.h"
#include "editor/TDocumentText.h"

#include <Qsci/qsciscintilla.h>

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

// Runs the completion pop-up for an editor's Tab. The word at the caret is read, the list is
// refilled and narrowed by the filter edit, and the dialog runs modally through ShowModal. An
// entry taken by Enter or double click is then written into the editor at the caret. typed_ holds
// the word the filter may not shrink below, and chosen_ holds the entry taken. PopupCompletionList
// clears chosen_ before the dialog runs, so a pop-up closed by Escape inserts nothing. Both child
// widgets route their key presses through eventFilter to the two KeyDown handlers.
TcompletionForm *completionForm = nullptr;

namespace {

using Sci = QsciScintillaBase;

// The word at the caret, and the caret's place in the line in characters.
QString WordAtEditorCaret(QsciScintilla *editor)
{
    // Scintilla positions are byte offsets into the document. The line's bytes are decoded so that
    // the caret's offset from the line start can be turned into a character index for WordAtCaret.
    const long position = editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long line = editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, position);
    const long lineStart = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long lineEnd = editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    const TDocumentText text(EditorBytes(editor, lineStart, lineEnd));
    return WordAtCaret(text.Text(), text.ToCharacter(static_cast<int>(position - lineStart)));
}

bool IsNameKey(const QString &text)
{
    // Only a single typed character counts: keys with empty text (arrows, modifiers) and input of
    // several characters are not name keys.
    if (text.size() != 1)
        return false;
    const char16_t c = text.at(0).unicode();
    // ASCII letters, digits and underscore only; a non-ASCII letter typed in the list is passed on
    // instead of being added to the filter.
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

} // namespace

TcompletionForm::TcompletionForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("completionForm"));
    setWindowTitle(QStringLiteral("Select"));
    setWindowFlag(Qt::Tool);
    resize(230, 270);
    Label1 = new QLabel(QStringLiteral("Filter"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Both children report to eventFilter, which handles Escape, Enter, the arrows and typed
    // characters for the dialog.
    for (QWidget *widget : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(ListBox1)}) {
        UsePanelColours(widget);
        widget->installEventFilter(this);
    }
    auto *top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Edit1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(ListBox1, 1);
    connect(Edit1, &QLineEdit::textChanged, this, &TcompletionForm::Edit1Change);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TcompletionForm::ListBox1DblClick);
    // The default runs the dialog modally; tests assign another callable so that no event loop
    // blocks.
    ShowModal = [](TcompletionForm &form) { return form.exec(); };
}

QStringList TcompletionForm::Entries() const
{
    QStringList entries;
    for (int row = 0; row < ListBox1->count(); ++row)
        entries << ListBox1->item(row)->text();
    return entries;
}

bool TcompletionForm::ShowCompletion(QsciScintilla *editor, int)
{
    // The key argument is not used: only the word at the caret decides whether the pop-up opens.
    const QString word = WordAtEditorCaret(editor);
    if (word.isEmpty())
        return false;
    PopupCompletionList(editor, word);
    return true;
}

// With nothing to offer for the word the pop-up still opens, empty: a Tab
// that neither completes nor shows anything looks like a lost key.
void TcompletionForm::PopupCompletionList(QsciScintilla *editor, const QString &word)
{
    typed_ = word;
    // Cleared first so that a previous run's choice is not inserted when this run ends without a
    // choice.
    chosen_.clear();
    // Refilled on every opening, so the names come from the sources as they are now.
    list_.Fill(CompletionSources());
    PlaceAtCaret(editor);
    {
        // The blocker keeps setText from calling Edit1Change; it is called explicitly right after,
        // so the list is filled once from the word.
        const QSignalBlocker blocker(Edit1);
        Edit1->setText(word);
    }
    Edit1Change();
    Edit1->setFocus();
    // Deselecting and putting the cursor at the end means the next typed key extends the word
    // instead of replacing it.
    Edit1->deselect();
    Edit1->setCursorPosition(static_cast<int>(word.size()));
    ShowModal(*this);
    if (chosen_.isEmpty())
        return;
    const QByteArray tail = CompletionTail(word, chosen_).toUtf8();
    // SCI_ADDTEXT takes the UTF-8 bytes with an explicit length and inserts them at the caret.
    editor->SendScintilla(Sci::SCI_ADDTEXT, static_cast<uintptr_t>(tail.size()), tail.constData());
}

void TcompletionForm::PlaceAtCaret(QsciScintilla *editor)
{
    const long position = editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    // The point 12 pixels right of and below the caret, in viewport coordinates, is mapped to the
    // screen.
    const int x = static_cast<int>(editor->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, position)) + 12;
    const int y = static_cast<int>(editor->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, position)) + 12;
    QPoint point = editor->viewport()->mapToGlobal(QPoint(x, y));
    const QScreen *screen = editor->screen() ? editor->screen() : QGuiApplication::primaryScreen();
    // When the dialog plus a 20-pixel margin would run past the screen's height, it is moved up by
    // its own height so that it opens above the caret.
    if (screen && point.y() + height() + 20 > screen->geometry().height())
        point.ry() -= height();
    move(point);
}

// The filter cannot go below the word typed in the editor.
void TcompletionForm::Edit1Change()
{
    QString filter = Edit1->text();
    // A filter that no longer starts with the typed word is put back to the word and the full list
    // is refilled; a filter equal to the word refills too. For example, with "pl" typed, editing
    // to "p" restores "pl", while "plo" keeps list_ and only filters it.
    if (!filter.startsWith(typed_) || filter == typed_) {
        list_.Fill(CompletionSources());
        if (filter != typed_) {
            // The blocker keeps the reset from calling Edit1Change again.
            const QSignalBlocker blocker(Edit1);
            Edit1->setText(typed_);
        }
        filter = typed_;
    }
    ListBox1->clear();
    ListBox1->addItems(list_.Filter(filter));
}

void TcompletionForm::ListBox1DblClick()
{
    // With no current item (an empty list) nothing is taken and the dialog stays open.
    if (QListWidgetItem *item = ListBox1->currentItem()) {
        chosen_ = item->text();
        accept();
    }
}

bool TcompletionForm::eventFilter(QObject *watched, QEvent *event)
{
    // A dialog being shown hands its focus widget a Tab focus, and a line
    // edit selects its whole text on that: the first key typed would then
    // replace the word instead of extending it.
    if (watched == Edit1 && event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(event)->reason() == Qt::TabFocusReason) {
        // A focus-in with another reason is sent in place of the original, which is swallowed, so
        // the edit still gets focus without selecting all of its text.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(Edit1, &plain);
        return true;
    }
    // Returning true from the handlers swallows the key; false lets the widget process it
    // normally.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == Edit1)
            return Edit1KeyDown(key->key());
        if (watched == ListBox1)
            return ListBox1KeyDown(key->key(), key->text());
    }
    return QDialog::eventFilter(watched, event);
}

bool TcompletionForm::Edit1KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        reject();
        return true;
    // Either arrow moves into the list at its first row.
    case Qt::Key_Down:
    case Qt::Key_Up:
        ListBox1->setFocus();
        if (ListBox1->count() > 0)
            ListBox1->setCurrentRow(0);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ListBox1DblClick();
        return true;
    default:
        return false;
    }
}

bool TcompletionForm::ListBox1KeyDown(int key, const QString &text)
{
    // Any key in the list clears a previous choice; Enter then sets it again from the current
    // item.
    chosen_.clear();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ListBox1DblClick();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Up:
        // Up on the first row goes back to the filter; on any other row the list moves the
        // selection itself.
        if (ListBox1->currentRow() == 0) {
            Edit1->setFocus();
            return true;
        }
        return false;
    default:
        break;
    }
    // A name character typed in the list is appended to the filter and focus returns to the edit.
    // This setText is not blocked, so Edit1Change narrows the list.
    if (!IsNameKey(text))
        return false;
    Edit1->setText(Edit1->text() + text);
    Edit1->setFocus();
    Edit1->deselect();
    Edit1->setCursorPosition(static_cast<int>(Edit1->text().size()));
    return true;
}
