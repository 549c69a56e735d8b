// The console's editor and its key handling.
#include "console/TConsoleEditor.h"

#include "console/CommandSenders.h"
#include "console/ConsoleAccessibility.h"
#include "console/ConsoleState.h"
#include "console/TConsoleCompletion.h"
#include "console/TConsoleEngine.h"
#include "console/TConsoleHistory.h"
#include "core/CommandCatalogue.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"

#include <Qsci/qscicommandset.h>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>

namespace {

using Sci = QsciScintillaBase;

// The marker of a line that continues the one before it, in the symbol margin.
constexpr int ContinuationMarker = 0;
constexpr int ContinuationMask = 1 << ContinuationMarker;

bool IsArrowKey(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Keys that only look around and never change the text.
bool IsNavigationKey(int key)
{
    return IsArrowKey(key) || key == Qt::Key_Meta || key == Qt::Key_Super_L || key == Qt::Key_Super_R ||
           key == Qt::Key_Escape || (key >= Qt::Key_F1 && key <= Qt::Key_F12) || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown || key == Qt::Key_End || key == Qt::Key_Home;
}

} // namespace

int InterruptionQtKey(int virtualKey)
{
    if (virtualKey >= 65 && virtualKey <= 90)
        return Qt::Key_A + (virtualKey - 65);
    if (virtualKey >= 48 && virtualKey <= 57)
        return Qt::Key_0 + (virtualKey - 48);
    return 0;
}

TConsoleEditor::TConsoleEditor(QWidget *parent) : QsciScintilla(parent)
{
    InstallConsoleAccessibility();
    setUtf8(true);
    setEolMode(EolUnix);
    // Output lines are kept as the interpreter wrote them and wrapped on
    // screen, between words; the arrow at a wrap tells it from a line end.
    // (Word wrap would also break wherever the style changes, which the
    // lexer does every second character.)
    setWrapMode(WrapWhitespace);
    setWrapVisualFlags(WrapFlagByText);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    markerDefine(ThreeRightArrows, ContinuationMarker);
    // Output scrolls by: lines laid out once stay laid out while they are on
    // the page, so each read costs the new text, not the whole page.
    SendScintilla(Sci::SCI_SETLAYOUTCACHE, static_cast<unsigned long>(Sci::SC_CACHE_PAGE));
    // QsciScintilla shows annotations, and with them the editor lays out
    // every line that text is added to at once, to fit the annotation's
    // height; the console has none, and leaves laying out to the paint.
    setAnnotationDisplay(AnnotationHidden);
    // The key handling below protects the output; these commands would edit
    // whole lines, or zoom past the console's own font zoom.
    for (QsciCommand::Command command :
         {QsciCommand::LineCut, QsciCommand::LineDelete, QsciCommand::LineTranspose, QsciCommand::LineDuplicate,
          QsciCommand::SelectionDuplicate, QsciCommand::DeleteLineLeft, QsciCommand::MoveSelectedLinesUp,
          QsciCommand::MoveSelectedLinesDown, QsciCommand::ReverseLines, QsciCommand::ZoomIn,
          QsciCommand::ZoomOut}) {
        if (QsciCommand *bound = standardCommands()->find(command)) {
            bound->setKey(0);
            bound->setAlternateKey(0);
        }
    }
    // Its menu's Cut, Paste and Delete would bypass the protection; the
    // panel's own menu comes with the main window's actions.
    setContextMenuPolicy(Qt::NoContextMenu);
}

int TConsoleEditor::LineCount() const
{
    return static_cast<int>(SendScintilla(Sci::SCI_GETLINECOUNT));
}

QString TConsoleEditor::LastLine() const
{
    return text(LineCount() - 1);
}

void TConsoleEditor::AppendText(const QString &newText)
{
    const QByteArray bytes = newText.toUtf8();
    EditWithoutUndo([&] { SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData()); });
}

QString TConsoleEditor::TextBetween(int from, int to) const
{
    return text(from, to);
}

void TConsoleEditor::RemoveTextFrom(int position)
{
    const int length = TextLength();
    if (position >= length)
        return;
    EditWithoutUndo([&] {
        SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(position), static_cast<long>(length - position));
    });
}

// QScintilla tells assistive technology of every text change, counting the
// characters from the start of the text each time: with megabytes of output
// that cost more than everything else the console does with a read, and a
// typed key cost twenty times more with 4,500 lines than on an empty
// console. The console's edits, its own and the user's, go untold (the
// editor sends no change notice at all) while no assistive technology
// listens.
void TConsoleEditor::WithoutChangeNotices(const std::function<void()> &edit)
{
    const long events = SendScintilla(Sci::SCI_GETMODEVENTMASK);
    if (!AssistiveTechnologyListens())
        SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
    edit();
    SendScintilla(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(events));
}

void TConsoleEditor::EditWithoutUndo(const std::function<void()> &edit)
{
    WithoutChangeNotices([&] {
        SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
        edit();
        SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    });
    // The new text is styled at once: the caret's line is laid out right
    // after the edit, and text not yet styled is one run of one style, which
    // the editor measures slowly (see TConsoleLexer).
    if (lexer())
        SendScintilla(Sci::SCI_COLOURISE, SendScintilla(Sci::SCI_GETENDSTYLED), -1L);
}

void TConsoleEditor::ReplaceLastLine(const QString &newText)
{
    const int line = LineCount() - 1;
    const QString old = text(line);
    EditWithoutUndo([&] {
        if (newText.startsWith(old)) {
            const QByteArray tail = newText.mid(old.size()).toUtf8();
            SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(tail.size()), tail.constData());
        } else {
            const QByteArray all = newText.toUtf8();
            SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(LineStartPosition(line)),
                          static_cast<long>(TextLength()));
            SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(all.size()), all.constData());
        }
    });
}

int TConsoleEditor::TextLength() const
{
    return static_cast<int>(SendScintilla(Sci::SCI_GETLENGTH));
}

int TConsoleEditor::LineOfPosition(int position) const
{
    return static_cast<int>(SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
}

int TConsoleEditor::LineStartPosition(int line) const
{
    return static_cast<int>(SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
}

// The editor gives the first line left the marks of the removed lines: it
// keeps its own.
void TConsoleEditor::RemoveTextBefore(int position)
{
    const bool caretInRemovedText = CaretPosition() < position;
    const bool continues = IsContinuation(LineOfPosition(position));
    EditWithoutUndo([&] {
        SendScintilla(Sci::SCI_DELETERANGE, 0UL, static_cast<long>(position));
    });
    markerDelete(0, ContinuationMarker);
    if (continues)
        markerAdd(0, ContinuationMarker);
    if (caretInRemovedText)
        CaretToEnd();
}

// The margin that shows the marks opens with the first one.
void TConsoleEditor::MarkContinuation(int line)
{
    if (marginWidth(1) == 0)
        setMarginWidth(1, fontMetrics().horizontalAdvance(QStringLiteral(">>>")));
    markerAdd(line, ContinuationMarker);
}

bool TConsoleEditor::IsContinuation(int line) const
{
    return (SendScintilla(Sci::SCI_MARKERGET, static_cast<unsigned long>(line)) & ContinuationMask) != 0;
}

int TConsoleEditor::ContinuationCount() const
{
    int count = 0;
    for (long line = SendScintilla(Sci::SCI_MARKERNEXT, 0UL, static_cast<long>(ContinuationMask)); line >= 0;
         line = SendScintilla(Sci::SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), static_cast<long>(ContinuationMask)))
        ++count;
    return count;
}

QString TConsoleEditor::OutputText(int from, int to) const
{
    QString joined;
    int start = from;
    const int lastLine = LineOfPosition(to);
    for (long line = SendScintilla(Sci::SCI_MARKERNEXT, static_cast<unsigned long>(LineOfPosition(from) + 1),
                                   static_cast<long>(ContinuationMask));
         line >= 0 && line <= lastLine;
         line = SendScintilla(Sci::SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), static_cast<long>(ContinuationMask))) {
        const int lineStart = LineStartPosition(static_cast<int>(line));
        joined += TextBetween(start, lineStart - 1);
        start = lineStart;
    }
    return joined + TextBetween(start, to);
}

QMimeData *TConsoleEditor::toMimeData(const QByteArray &text, bool rectangular) const
{
    const int from = static_cast<int>(SendScintilla(Sci::SCI_GETSELECTIONSTART));
    const int to = static_cast<int>(SendScintilla(Sci::SCI_GETSELECTIONEND));
    if (rectangular || to - from != text.size())
        return QsciScintilla::toMimeData(text, rectangular);
    return QsciScintilla::toMimeData(OutputText(from, to).toUtf8(), false);
}

int TConsoleEditor::CaretPosition() const
{
    return static_cast<int>(SendScintilla(Sci::SCI_GETCURRENTPOS));
}

int TConsoleEditor::AnchorPosition() const
{
    return static_cast<int>(SendScintilla(Sci::SCI_GETANCHOR));
}

void TConsoleEditor::SetSelection(int anchor, int caret)
{
    SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), static_cast<long>(caret));
}

void TConsoleEditor::CaretToEnd()
{
    SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(TextLength()));
}

QString TConsoleEditor::TypedText() const
{
    const int length = TextLength();
    return text(std::min(InputStart, length), length);
}

void TConsoleEditor::ClearAll()
{
    EditWithoutUndo([&] { SendScintilla(Sci::SCI_CLEARALL); });
    markerDeleteAll();
    CaretToEnd();
}

int TConsoleEditor::InputRow() const
{
    return LineOfPosition(std::clamp(InputStart, 0, TextLength()));
}

void TConsoleEditor::keyPressEvent(QKeyEvent *event)
{
    if (HandleKey(event))
        event->accept();
    else
        WithoutChangeNotices([&] { QsciScintilla::keyPressEvent(event); });
}

bool TConsoleEditor::HandleKey(QKeyEvent *event)
{
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (!IsOctaveRunning()) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            emit ReconnectRequested();
        return true;
    }
    if (ctrl && key == InterruptionQtKey(Settings.InterruptionKey)) {
        emit InterruptRequested();
        return false;
    }
    if (key == Qt::Key_Control || key == Qt::Key_Shift)
        return false;
    if (hasSelectedText()) {
        const int selectionStart = static_cast<int>(SendScintilla(Sci::SCI_GETSELECTIONSTART));
        if (selectionStart < InputStart) {
            if (!ctrl)
                return !IsArrowKey(key);
            if (key == Qt::Key_X)
                copy();
            return key != Qt::Key_A && key != Qt::Key_C;
        }
        if (ctrl && key == Qt::Key_C) {
            copy();
            return true;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Enter();
        return true;
    }
    if (ctrl && (event->modifiers() & Qt::KeypadModifier) && (key == Qt::Key_Plus || key == Qt::Key_Minus)) {
        ZoomEditorFont(this, key == Qt::Key_Plus ? 1 : -1);
        return true;
    }
    if (ctrl && key == Qt::Key_F) {
        emit FindRequested();
        return true;
    }
    int caretLine = 0;
    int caretIndex = 0;
    getCursorPosition(&caretLine, &caretIndex);
    if (caretLine >= InputRow())
        return HandleInputRowKey(event, caretLine, caretIndex);
    // In earlier output: typing goes to the end of the last line.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return true;
    if (!IsNavigationKey(key))
        CaretToEnd();
    return false;
}

bool TConsoleEditor::HandleInputRowKey(QKeyEvent *event, int caretLine, int caretIndex)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QString prompt = CurrentPrompt();
    const bool promptLine = LastLine().startsWith(prompt);
    const bool onInputRow = caretLine == InputRow();
    const bool insidePrompt = promptLine && onInputRow && caretIndex < prompt.size();
    const int caret = CaretPosition();

    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (history_)
            history_->SetRecallCursor(0);
        return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (insidePrompt)
            return false;
        return RecallHistory(key == Qt::Key_Up, caretLine, caretIndex);
    case Qt::Key_Backspace:
        if (hasSelectedText())
            return false;
        if (caret <= InputStart)
            return true;
        if (!promptLine ? caretIndex == 0 : onInputRow && caretIndex <= prompt.size())
            return true;
        if (modifiers == Qt::ControlModifier) {
            DeleteWordLeftOfInput(caret);
            return true;
        }
        return false;
    case Qt::Key_Delete:
        return !hasSelectedText() && (caret < InputStart || insidePrompt);
    case Qt::Key_X:
        if (modifiers == Qt::ControlModifier) {
            if (hasSelectedText())
                cut();
            return true;
        }
        break;
    case Qt::Key_Tab:
        if (modifiers == Qt::NoModifier && !insidePrompt && completion_ &&
            completion_->ShowCompletion(this, key))
            return true;
        break;
    default:
        break;
    }
    if (IsNavigationKey(key))
        return false;
    if (insidePrompt)
        return true;
    // Output that does not begin with the prompt (an input() question) is
    // protected too: typing there goes to the end.
    if (caret < InputStart)
        CaretToEnd();
    return false;
}

// The word to the left may run on into the output: a bracket typed right
// after the prompt is one word with it. Only the typed part of it goes.
void TConsoleEditor::DeleteWordLeftOfInput(int caret)
{
    SendScintilla(Sci::SCI_WORDLEFT);
    const int start = std::max(CaretPosition(), InputStart);
    SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(start), static_cast<long>(caret - start));
    SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(start));
}

bool TConsoleEditor::RecallHistory(bool up, int caretLine, int caretIndex)
{
    if (!history_)
        return true;
    const QString prompt = CurrentPrompt();
    const QString line = text(caretLine).remove(u'\n');
    const bool promptLine = line.startsWith(prompt);
    QString prefix = line.left(caretIndex).leftJustified(caretIndex, u' ');
    if (promptLine)
        prefix.remove(0, prompt.size());
    QString recalled;
    if (!history_->RecallHistoryLine(prefix, recalled, GetStr(up ? 94 : 95)))
        return true;
    // The history matches the prefix without its blanks and returns what
    // follows them in the line found: blanks typed after the prefix would
    // otherwise stand in the command twice. Those before it only part the
    // command from the prompt.
    if (!prefix.trimmed().isEmpty()) {
        while (prefix.back().isSpace())
            prefix.chop(1);
    }
    const QString replacement = (promptLine ? prompt : QString()) + prefix + recalled;
    const int start = LineStartPosition(caretLine);
    const int end = static_cast<int>(SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(caretLine)));
    const QByteArray bytes = replacement.toUtf8();
    SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), static_cast<long>(end));
    SendScintilla(Sci::SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    // The caret stays behind the prefix, so that the next Up or Down searches
    // with the same prefix and walks on through the history.
    const QByteArray kept = ((promptLine ? prompt : QString()) + prefix).toUtf8();
    SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(start + kept.size()));
    return true;
}

// The interpreter does not echo the line end: the console adds it, so that
// the answer, even the bare prompt of an empty command, starts a new line.
void TConsoleEditor::Enter()
{
    const QString command = TypedText().trimmed();
    EditWithoutUndo([&] { SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(1), "\n"); });
    CaretToEnd();
    if (!command.isEmpty()) {
        RefreshAtPrompt = true;
        CommandRunning = true;
        if (history_) {
            history_->SetRecallCursor(1);
            history_->AddToHistory(command);
        }
    }
    SendToOctave(command);
    InputStart = TextLength();
}

void TConsoleEditor::keyReleaseEvent(QKeyEvent *event)
{
    QsciScintilla::keyReleaseEvent(event);
    emit StatusTextRequested(TConsoleEngine::BeginsWithPrompt(LastLine()) ? rsReady : rsBusy);
    const int key = event->key();
    if (event->modifiers() & Qt::ShiftModifier) {
        if ((key == Qt::Key_End || key == Qt::Key_Home) && hasSelectedText() &&
            selectedText().startsWith(MainPrompt())) {
            const int promptBytes = static_cast<int>(MainPrompt().toUtf8().size());
            int anchor = static_cast<int>(SendScintilla(Sci::SCI_GETANCHOR));
            int caret = CaretPosition();
            if (caret < anchor)
                caret += promptBytes;
            else
                anchor += promptBytes;
            SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), static_cast<long>(caret));
        }
    } else if (key == Qt::Key_Home) {
        int caretLine = 0;
        int caretIndex = 0;
        getCursorPosition(&caretLine, &caretIndex);
        const QString line = text(caretLine);
        for (const QString &prompt : {MainPrompt(), Settings.DebugPrompt}) {
            if (line.startsWith(prompt)) {
                setCursorPosition(caretLine, static_cast<int>(prompt.size()));
                break;
            }
        }
    }
    if (key == Qt::Key_F1 && Session)
        Session->ShowHelpPage(QStringLiteral("Console.html"));
}

int TConsoleEditor::PositionAt(const QPointF &point) const
{
    return static_cast<int>(SendScintilla(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(point.x()),
                                          static_cast<long>(point.y())));
}

void TConsoleEditor::AddToInput(const QString &text)
{
    CaretToEnd();
    const QByteArray bytes = text.toUtf8();
    SendScintilla(Sci::SCI_ADDTEXT, static_cast<uintptr_t>(bytes.size()), bytes.constData());
}

// The mouse keeps the output as the keys do: a press into a selection that
// reaches the output starts a new selection instead of dragging that text
// away, and text dropped or middle-click pasted onto the output goes to the
// end of the input.
void TConsoleEditor::mousePressEvent(QMouseEvent *event)
{
    if (Settings.AutoSwitchPages)
        emit ShowConsolePageRequested();
    const int position = PositionAt(event->position());
    if (event->button() == Qt::MiddleButton && position < InputStart) {
        if (const QMimeData *selection = QApplication::clipboard()->mimeData(QClipboard::Selection))
            AddToInput(selection->text());
        event->accept();
        return;
    }
    const long selectionStart = SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long selectionEnd = SendScintilla(Sci::SCI_GETSELECTIONEND);
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier) &&
        selectionStart < InputStart && selectionStart <= position && position < selectionEnd)
        SendScintilla(Sci::SCI_SETEMPTYSELECTION, static_cast<unsigned long>(position));
    QsciScintilla::mousePressEvent(event);
}

void TConsoleEditor::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText() || PositionAt(event->position()) >= InputStart) {
        QsciScintilla::dropEvent(event);
        return;
    }
    AddToInput(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
