// The history panel.
#include "files/Thistoryform.h"

#include "core/CommandCatalogue.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "core/kelmorastrings.h"
#include "dialogs/Printing.h"
#include "editor/TOctaveLexer.h"
#include "editor/Tscriptfindtextform.h"
#include "files/HistoryFiles.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QStatusBar>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

Thistoryform *historyform = nullptr;

Thistoryform::Thistoryform(QWidget *parent)
    : QWidget(parent), history_(new QsciScintilla(this)), historyStatusBar_(new QStatusBar(this)),
      PopupMenu_history(new QMenu(this))
{
    setObjectName(QStringLiteral("historyform"));
    setWindowTitle(QStringLiteral("History"));
    history_->setObjectName(QStringLiteral("history"));
    history_->setReadOnly(true);
    history_->setUtf8(true);
    history_->setFont(Settings.EditorFont.font);
    history_->setLexer(new TOctaveLexer(Settings, history_));
    history_->setPaper(WinColorToQColor(Settings.BackgroundColor));
    history_->setMarginType(0, QsciScintilla::NumberMargin);
    history_->setMarginWidth(0, QStringLiteral("00000"));
    history_->setMarginsBackgroundColor(WinColorToQColor(Settings.ScriptHighlighter.GutterColor));
    history_->setMarginsForegroundColor(WinColorToQColor(Settings.ScriptHighlighter.GutterNumberColor));
    // Key presses reach the editor itself, while mouse presses reach its viewport; eventFilter
    // needs both to see the keys and the clicks.
    history_->installEventFilter(this);
    history_->viewport()->installEventFilter(this);
    PopupMenu_history->setObjectName(QStringLiteral("PopupMenu_history"));
    // A custom context menu request replaces Scintilla's own menu with PopupMenu_history, popped
    // up at the click point mapped to screen coordinates.
    history_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(history_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu_history->popup(history_->mapToGlobal(at)); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(history_);
    layout->addWidget(historyStatusBar_);

    // The file is read only when the history file is in use and exists. On success, readAtStart_
    // records which file was read, and SaveHistory passes it to HistorySaveTarget.
    const QString file = HistoryFileToRead(Settings.HistoryFile, Session->SettingsFolder());
    if (Settings.UseHistoryFile && QFileInfo(file).isFile()) {
        QString error;
        if (const std::optional<THistoryFileText> read = ReadHistoryFile(file, &error)) {
            lines_.SetLines(read->Lines, read->Kept);
            lineEnd_ = read->LineEnd;
            readAtStart_ = file;
        } else {
            // Not read, so never written over: the lines typed go elsewhere.
            Session->LogText(error);
        }
    }
    // Runs whether or not a file was read, so the caret and scrolling are set even for an empty
    // history.
    ShowLines();
}

void Thistoryform::UseActions(const std::function<QAction *(const QString &)> &action)
{
    // Actions that the lookup cannot find are skipped, so a missing handler leaves no empty item.
    const auto add = [&](QMenu *menu, const char *name) {
        if (QAction *a = action(QString::fromLatin1(name)))
            menu->addAction(a);
    };
    add(PopupMenu_history, "H_evalselection");
    PopupMenu_history->addSeparator();
    add(PopupMenu_history, "H_deleteselection");
    add(PopupMenu_history, "H_copy");
    // The item names the key: F and Ctrl+F in the editor ask for the main
    // window's find action, and so does a click on it; it is available
    // when that action is.
    QAction *find = PopupMenu_history->addAction(QStringLiteral("Find"));
    find->setObjectName(QStringLiteral("MenuItem1"));
    find->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    // The widget shortcut context ties Ctrl+F to the menu widget only, so it does not compete with
    // a window-wide shortcut; in the editor the key is handled by eventFilter.
    find->setShortcutContext(Qt::WidgetShortcut);
    connect(find, &QAction::triggered, this, &Thistoryform::FindRequested);
    // The local item copies the enabled state of H_find and follows its changed signal; without an
    // H_find action the item stays enabled.
    if (QAction *findAction = action(QStringLiteral("H_find"))) {
        find->setEnabled(findAction->isEnabled());
        connect(findAction, &QAction::changed, find, [find, findAction] { find->setEnabled(findAction->isEnabled()); });
    }
    PopupMenu_history->addSeparator();
    QMenu *exportMenu = PopupMenu_history->addMenu(QStringLiteral("Export"));
    add(exportMenu, "H_exportTXT");
    add(exportMenu, "H_exportHTML");
    add(PopupMenu_history, "H_print");
}

void Thistoryform::ShowLines()
{
    history_->setText(lines_.Lines().join(u'\n'));
    // Scintilla counts at least one line even for empty text, so last is never negative; the caret
    // goes after the last character of the last line.
    const int last = history_->lines() - 1;
    history_->setCursorPosition(last, history_->lineLength(last));
    history_->ensureLineVisible(last);
    // The caret at the end of a long last line would scroll every line
    // sideways, also while the panel is still hidden and has no width yet.
    history_->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, 0UL);
}

void Thistoryform::AddToHistory(const QString &text)
{
    // When Append reports no change, the view is not redrawn and no overflow check runs.
    if (!lines_.Append(text))
        return;
    ShowLines();
    // The overflow limit applies only while a history file is in use.
    if (Settings.UseHistoryFile && lines_.Overflows(Settings.MaxHistoryLines))
        Overflow();
}

void Thistoryform::Overflow()
{
    const QString backup = HistoryBackupFile(Settings.HistoryFile, Session->SettingsFolder());
    QString error;
    // All lines are written to the backup file, along with whether that file already exists. The
    // panel's lines are replaced with a note naming the backup only after the write succeeds.
    if (!SaveHistoryLines(backup, lines_, QFileInfo::exists(backup), &error, lineEnd_)) {
        // The lines stay in the panel; the next command tries again.
        Dialogs().MessageDlg(rsError, error, TMsgDlgType::Error, mbOK);
        return;
    }
    lines_.ReplaceWithNote(backup);
    ShowLines();
}

bool Thistoryform::RecallHistoryLine(const QString &prefix, QString &recalled, const QString &direction)
{
    // The search and its state live in lines_. When Replace is false, recalled is left untouched
    // and the caller keeps its own text. A line number, when given, is scrolled to and gets the
    // caret.
    const THistoryLines::TRecall recall = lines_.RecallHistoryLine(prefix, direction);
    if (!recall.Replace)
        return false;
    recalled = recall.Recalled;
    if (recall.Line)
        HighlightHistoryLine(*recall.Line);
    return true;
}

void Thistoryform::HighlightHistoryLine(int line)
{
    // The line is scrolled into view first, then the caret is placed at its start.
    history_->ensureLineVisible(line);
    history_->setCursorPosition(line, 0);
}

bool Thistoryform::SaveTo(const QString &fileName)
{
    QString error;
    // Passes false where Overflow passes whether the backup exists. A failure is shown to the
    // user, and success is logged with the path.
    if (!SaveHistoryLines(fileName, lines_, false, &error, lineEnd_)) {
        Dialogs().MessageDlg(rsError, error, TMsgDlgType::Error, mbOK);
        return false;
    }
    Session->LogText(rsHistorySavedTo + fileName);
    return true;
}

// Returns true when saving is off or the user cancels the dialog or the replace prompt; it returns
// false only when a write fails.
bool Thistoryform::SaveHistory()
{
    if (!Settings.UseHistoryFile)
        return true;
    const THistorySaveTarget target = HistorySaveTarget(Settings.HistoryFile, Session->SettingsFolder(), readAtStart_);
    if (!target.Ask) {
        // With no file configured, the target chosen by HistorySaveTarget becomes the setting, so
        // later saves go to the same file.
        if (Settings.HistoryFile.trimmed().isEmpty())
            Settings.HistoryFile = target.File;
        return SaveTo(target.File);
    }
    TFileDialogRequest request;
    request.Caption = rsSaveHistoryTo;
    request.Filter = rsHistoryFileFilter;
    const QString config = Session->SettingsFolder() + QStringLiteral("config");
    // The dialog opens in the settings folder's config subfolder when that exists, otherwise in
    // the settings folder itself.
    request.InitialDir = QFileInfo(config).isDir() ? config : Session->SettingsFolder();
    const auto chosen = Dialogs().SaveFile(request);
    if (!chosen || !ConfirmReplace(*chosen))
        return true;
    Settings.HistoryFile = *chosen;
    return SaveTo(*chosen);
}

void Thistoryform::DeleteHistorySelection()
{
    if (!history_->hasSelectedText())
        return;
    int firstLine = 0, firstIndex = 0, lastLine = 0, lastIndex = 0;
    history_->getSelection(&firstLine, &firstIndex, &lastLine, &lastIndex);
    // Only the line numbers of the selection are used. Each line the selection touches is deleted
    // whole, even if only part of it is selected.
    lines_.DeleteLines(firstLine, lastLine);
    ShowLines();
}

void Thistoryform::EvaluateHistorySelection()
{
    // Only the selected text is sent, not the whole lines it spans; with no selection nothing is
    // emitted.
    if (history_->hasSelectedText())
        emit EvaluateRequested(history_->selectedText());
}

void Thistoryform::PrintHistory()
{
    PrintEditor(history_, GetStr(273));
}

bool Thistoryform::eventFilter(QObject *watched, QEvent *event)
{
    // Consuming these keys keeps them from the read-only editor. F with any modifier, Ctrl+F
    // included, asks for find. F3 repeats a search only after one has been made, and Shift+F3
    // passes true to FindNext.
    if (event->type() == QEvent::KeyPress && watched == history_) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F) {
            emit FindRequested();
            return true;
        }
        if (key->key() == Qt::Key_F3 && !LastSearchText.isEmpty()) {
            FindNext(history_, key->modifiers() & Qt::ShiftModifier);
            return true;
        }
        if (key->key() == Qt::Key_F1) {
            Session->ShowHelpPage(QStringLiteral("history.html"));
            return true;
        }
    }
    // Mouse presses from the editor or its viewport report activation when page switching is on.
    // They are not consumed, so the click still moves the caret.
    if (event->type() == QEvent::MouseButtonPress && Settings.AutoSwitchPages)
        emit Activated();
    return QWidget::eventFilter(watched, event);
}
