// The script panel: tabs of scripts, their files and the status bar.
#include "editor/Tscriptsform.h"

#include "console/CommandSenders.h"
#include "core/CommandCatalogue.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "console/ConsoleState.h"
#include "core/TWorkspaceNotifier.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "dialogs/TFileDropFilter.h"
#include "dialogs/WidgetUtilities.h"
#include "docking/TmyExtendedNotebook.h"
#include "editor/FunctionList.h"
#include "editor/ScriptEditorText.h"
#include "editor/TScriptDebugger.h"
#include "editor/TStatusPanels.h"
#include "editor/TcompletionForm.h"
#include "editor/TgotoForm.h"
#include "editor/Tscriptfindtextform.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

// Manages the script panel: one TOctavefile per tab, owned by Scripts, with Active pointing at the
// script whose tab is shown or whose editor last took a key; the status bar shows only Active's
// state. Opening reads a file before AddScriptTab makes a tab, and ShowLoadedFile then fills it.
// Saving goes from SaveScript or SaveScriptAs to WriteScript, which checks the encoding and
// outside changes, writes the file and records its new stamp. The form filters each editor's mouse
// and key events to check the file on disk and to run key commands. The toolbar and popup menus
// are filled from actions looked up by name in UseActions. The settings' open lists are taken once
// at construction and written back by StoreScriptLists.
Tscriptsform *scriptsform = nullptr;

namespace {

// Falls back to CurrentDirectory when there is no session.
QString StartFolder()
{
    return Session ? Session->DefaultFolder(CurrentDirectory) : CurrentDirectory;
}

// Used as the refuse callback while restoring scripts, so missing or unreadable files are logged
// rather than shown in a message box. Without a session they are dropped.
void Note(const QString &text)
{
    if (Session)
        Session->LogText(text);
}

// An empty path is false without asking the file system.
bool IsFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// Canonical paths make two spellings of one existing file count as the same. Both files must
// exist: canonicalFilePath is empty for a missing file, so two missing files would otherwise
// compare equal.
bool SameFile(const QString &a, const QString &b)
{
    return IsFile(a) && IsFile(b) && QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

// Ctrl+G.
bool GotoLine(TScriptEditor *editor)
{
    // Cancel leaves the caret where it is and returns false; the number from the dialog goes to
    // GoToLine unchanged.
    int line = 0;
    if (ExecuteGotoDialog(line) != QDialog::Accepted)
        return false;
    editor->GoToLine(line);
    return true;
}

} // namespace

Tscriptsform::Tscriptsform(TSettings &settings, QWidget *parent)
    : QWidget(parent), Config(settings)
{
    setObjectName(QStringLiteral("scriptsform"));
    setWindowTitle(rsScriptsCaption);

    // The debugger's state follows each workspace dump; the dump arrives before
    // the interpreter prints its next prompt, so the console expects the right one.
    DebuggerPart = new TScriptDebugger(*this, Config);
    connect(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged, this, [this] {
        DebuggerPart->UpdateDebugState();
        DebuggerPart->ShowDebugMarks();
    });

    // The filter watches the form itself here, and AddScriptTab adds each editor's viewport.
    FileDrops = new TFileDropFilter(this);
    FileDrops->Watch(this);
    connect(FileDrops, &TFileDropFilter::FilesDropped, this, &Tscriptsform::FilesDropped);

    scriptsnotebook = new TmyExtendedNotebook(this);
    scriptsnotebook->SetOptions(TmyExtendedNotebook::nboShowCloseButtons);
    scriptsnotebook->SetTabDragMode(TmyExtendedNotebook::TDragMode::Automatic);
    scriptsnotebook->SetTabDragAcceptMode(TmyExtendedNotebook::TDragMode::Automatic);
    scriptsnotebook->SetTabColor(Config.ModifiedTabColor);
    scriptsnotebook->SetTabAlpha(Config.ModifiedTabAlpha);
    // A close button asks for confirmation only when its script is modified; CloseScript then asks
    // about saving as well.
    connect(scriptsnotebook, &TmyExtendedNotebook::CloseTabClicked, this, [this](QWidget *page) {
        if (TOctavefile *script = ScriptOfPage(page))
            CloseScript(script, script->Editor->isModified());
    });
    // Showing a tab makes its script Active and refreshes the status. A page that belongs to no
    // script is ignored.
    connect(scriptsnotebook, &QTabWidget::currentChanged, this, [this](int index) {
        if (TOctavefile *script = ScriptOfPage(scriptsnotebook->widget(index)))
            ScriptTabShow(script);
    });

    // Four panels with the given widths, filled by UpdateScriptStatus with position, modified
    // state, insert or overwrite mode and file path.
    auto *status = new TStatusPanels({100, 75, 75, 50}, this);
    for (int i = 0; i < 4; ++i)
        StatusPanels[i] = status->Panel(i);
    StatusPanels[0]->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar->setIconSize(QSize(16, 16));
    layout->addWidget(ToolBar);
    layout->addWidget(scriptsnotebook, 1);
    layout->addWidget(status);

    // The menu is rebuilt each time it opens; each item's data holds the path without escaping,
    // for PreviousFileClick.
    PreviousFilesPopup = new QMenu(this);
    connect(PreviousFilesPopup, &QMenu::aboutToShow, this, &Tscriptsform::PopupPreviousFilesPopup);
    connect(PreviousFilesPopup, &QMenu::triggered, this,
            [this](QAction *item) { PreviousFileClick(item->data().toString()); });
    FunctionPopupMenu = new QMenu(this);
    FunctionPopupMenu->setObjectName(QStringLiteral("functionPopup"));
    // Rebuilt from Active's text each time the menu opens, so the list follows edits.
    connect(FunctionPopupMenu, &QMenu::aboutToShow, this, [this] {
        if (Active)
            FillFunctionList(Active);
    });
    connect(FunctionPopupMenu, &QMenu::triggered, this,
            [this](QAction *item) { FunctionItemClick(item->data().toString()); });
    PopupfoldingMenu = new QMenu(this);
    PopupfoldingMenu->setObjectName(QStringLiteral("Popupfolding"));
    ScriptPopupMenu = new QMenu(this);
    ScriptPopupMenu->setObjectName(QStringLiteral("ScriptPopup"));
    connect(ScriptPopupMenu, &QMenu::aboutToShow, this, &Tscriptsform::ScriptPopupPopup);
    PopupNotebookMenu = new QMenu(this);
    PopupNotebookMenu->setObjectName(QStringLiteral("PopupNotebook"));
    scriptsnotebook->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The tab bar's menu opens only once BuildPopups has filled it.
    connect(scriptsnotebook->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (!PopupNotebookMenu->isEmpty())
            PopupNotebookMenu->popup(scriptsnotebook->tabBar()->mapToGlobal(at));
    });

    // Runs last, when the notebook, the status panels and the drop filter all exist, because
    // opening a script uses them.
    RestoreScripts();
}

Tscriptsform::~Tscriptsform()
{
    // Releasing the pages moves the notebook's current tab; the scripts being
    // released must not be looked up meanwhile.
    scriptsnotebook->disconnect(this);
    // Active is cleared before Scripts, so nothing keeps a pointer into a released script.
    Active = nullptr;
    Scripts.clear();
}

// Empty entries are skipped; StoreScriptLists writes them for scripts without a file. Missing
// files and read errors go to the log through Note. The active script is then found by path
// without regard to case. The settings lists are cleared once taken, so they are used only once.
void Tscriptsform::RestoreScripts()
{
    for (const QString &file : std::as_const(Config.ScriptOpenList)) {
        if (file.isEmpty())
            continue;
        if (!IsFile(file)) {
            Note(rsScriptNotReopened + file);
            continue;
        }
        OpenScriptTab(file, Note);
    }
    if (!Config.ScriptOpenActive.isEmpty()) {
        const auto named = std::find_if(Scripts.begin(), Scripts.end(), [&](const auto &script) {
            return script->FilePath.compare(Config.ScriptOpenActive, Qt::CaseInsensitive) == 0;
        });
        if (named != Scripts.end())
            scriptsnotebook->setCurrentWidget((*named)->Page);
    }
    Config.ScriptOpenList.clear();
    Config.ScriptOpenActive.clear();
    PreviousFilesList = Config.PreviousFilesLoadList;
    Config.PreviousFilesLoadList.clear();
}

bool Tscriptsform::ActiveModified() const
{
    return Active && Active->Editor->isModified();
}

bool Tscriptsform::AnyModified() const
{
    return std::any_of(Scripts.begin(), Scripts.end(),
                       [](const auto &script) { return script->Editor->isModified(); });
}

// Linear search; a null page or an unknown page gives nullptr.
TOctavefile *Tscriptsform::ScriptOfPage(QWidget *page) const
{
    if (!page)
        return nullptr;
    const auto found = std::find_if(Scripts.begin(), Scripts.end(),
                                    [page](const auto &script) { return script->Page == page; });
    return found == Scripts.end() ? nullptr : found->get();
}

// eventFilter passes either an editor or a viewport's parent; any object that is no script's
// editor gives nullptr.
TOctavefile *Tscriptsform::ScriptOfEditor(QObject *editor) const
{
    const auto found = std::find_if(Scripts.begin(), Scripts.end(),
                                    [editor](const auto &script) { return script->Editor == editor; });
    return found == Scripts.end() ? nullptr : found->get();
}

// The new script is owned by Scripts. The form filters the editor for keys and its viewport for
// mouse presses. The lambdas use the editor as their context, so they are disconnected when the
// editor is destroyed.
TOctavefile *Tscriptsform::AddScriptTab()
{
    Scripts.push_back(std::make_unique<TOctavefile>(scriptsnotebook, Config));
    TOctavefile *script = Scripts.back().get();
    QsciScintilla *editor = script->Editor;
    editor->viewport()->installEventFilter(this);
    editor->installEventFilter(this);
    FileDrops->Watch(editor->viewport());
    connect(editor, &QsciScintilla::modificationChanged, editor, [this, script] { UpdateScriptStatus(script); });
    connect(editor, &QsciScintilla::cursorPositionChanged, editor, [this, script] { UpdateScriptStatus(script); });
    // QScintilla counts lines from 0 and the debugger from 1, hence line + 1.
    connect(editor, &QsciScintilla::marginClicked, editor, [this, script](int margin, int line, Qt::KeyboardModifiers) {
        // The line numbers and the marks are the gutter; the fold margin folds.
        if (margin <= 1)
            DebuggerPart->EditorGutterClick(script, line + 1);
    });
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(editor, &QWidget::customContextMenuRequested, editor, [this, editor](const QPoint &at) {
        if (!ScriptPopupMenu->isEmpty())
            ScriptPopupMenu->popup(editor->mapToGlobal(at));
    });

    // The new tab is shown and made Active. Focus is taken only once StartupComplete is set.
    scriptsnotebook->setCurrentWidget(script->Page);
    Active = script;
    emit ShowRequested();
    if (StartupComplete)
        editor->setFocus();
    UpdateScriptStatus(script);
    return script;
}

void Tscriptsform::ScriptTabShow(TOctavefile *script)
{
    Active = script;
    UpdateScriptStatus(script);
}

// An empty list means the dialog was cancelled. Files with the suffix xfig, compared with case,
// are skipped. Every other file opens a new tab even when it is already open, since OpenScriptTab
// does not look for it.
void Tscriptsform::OpenScriptFiles()
{
    TFileDialogRequest request;
    request.Caption = rsscriptdialogtitle;
    request.InitialDir = StartFolder();
    request.Filter = rsscriptfilter;
    request.FilterIndex = 1;
    request.MultiSelect = true;
    const QStringList files = Dialogs().OpenFiles(request);
    if (files.isEmpty())
        return;
    emit ShowRequested();
    for (const QString &file : files) {
        if (QFileInfo(file).suffix() != QLatin1String("xfig"))
            OpenScriptTab(file);
    }
}

void Tscriptsform::RefuseOpening(const QString &why)
{
    Dialogs().MessageDlg(rsError, why, TMsgDlgType::Error, mbOK);
}

// Returns the new script, or nullptr when reading throws a runtime_error. The reason goes to
// refuse when one is given, otherwise to an error box.
TOctavefile *Tscriptsform::OpenScriptTab(const QString &path, const std::function<void(const QString &)> &refuse)
{
    // Read before the tab is made: a file refused leaves nothing behind.
    const TFileStamp stamp = FileStampOf(path);
    // The stamp is taken before the read, so a change made during the read leaves an older stamp
    // and is caught by the next check.
    TScriptText text;
    try {
        text = ReadScriptText(path);
    } catch (const std::runtime_error &error) {
        const QString why = QString::fromStdString(error.what());
        if (refuse)
            refuse(why);
        else
            RefuseOpening(why);
        return nullptr;
    }
    TOctavefile *script = AddScriptTab();
    ShowLoadedFile(script, path, stamp, text);
    return script;
}

// Unlike OpenScriptTab, a read error is not caught here and reaches the caller.
void Tscriptsform::LoadScriptFile(TOctavefile *script, const QString &name)
{
    const TFileStamp stamp = FileStampOf(name);
    ShowLoadedFile(script, name, stamp, ReadScriptText(name));
}

// Records the name, stamp and text, adds the file to the previous-files list and makes the script
// Active. Both callers pass the stamp taken before the read.
void Tscriptsform::ShowLoadedFile(TOctavefile *script, const QString &name, const TFileStamp &stamp,
                                  const TScriptText &text)
{
    script->FilePath = name;
    script->DisplayName = ScriptDisplayName(name);
    scriptsnotebook->setTabText(scriptsnotebook->indexOf(script->Page), script->DisplayName);
    script->FileAge = stamp;
    script->SetLoadedText(text);
    script->HasFile = true;
    AddfiletoPreviousFiles(PreviousFilesList, name);
    ScriptTabShow(script);
}

// Paths are compared exactly, with case, so another spelling of an open file opens a second tab.
void Tscriptsform::OpenScript(const QString &path)
{
    const int index = FindScriptByPath(path);
    if (index >= 0) {
        scriptsnotebook->setCurrentWidget(Scripts[index]->Page);
        emit ShowRequested();
        return;
    }
    OpenScriptTab(path);
}

// Only scripts that have a file match, by exact path. ShowRequested is emitted only when opening
// succeeds.
void Tscriptsform::PreviousFileClick(const QString &path)
{
    const auto open = std::find_if(Scripts.begin(), Scripts.end(), [&](const auto &script) {
        return script->HasFile && script->FilePath == path;
    });
    if (open != Scripts.end()) {
        scriptsnotebook->setCurrentWidget((*open)->Page);
        return;
    }
    if (OpenScriptTab(path))
        emit ShowRequested();
}

// Ampersands are doubled in the caption, so "a&b" appears as written instead of making b a
// mnemonic; the data keeps the path unchanged.
void Tscriptsform::PopupPreviousFilesPopup()
{
    PreviousFilesPopup->clear();
    for (const QString &file : PreviousFilesMenuEntries(PreviousFilesList, Config.MaxPreviousFiles)) {
        QString caption = file;
        QAction *item = PreviousFilesPopup->addAction(caption.replace(u'&', QStringLiteral("&&")));
        item->setData(file);
    }
}

// Writing to a different file, or to this file while its stamp still equals the one recorded at
// load or last save, needs no question. Only a changed stamp on the same file asks, and only Yes
// allows the write.
bool Tscriptsform::MayWriteOver(TOctavefile *script, const QString &path)
{
    if (!SameFile(path, script->FilePath) || FileStampOf(path) == script->FileAge)
        return true;
    return Dialogs().MessageDlg(rsQuestion, rsFileChangedOutside.arg(path), TMsgDlgType::Warning, mbYes | mbNo)
           == TModalResult::Yes;
}

bool Tscriptsform::WriteScript(TOctavefile *script, const QString &path)
{
    // The bytes are taken once, so the text the question is about is the text that gets written.
    const QByteArray bytes = WholeBytes(script->Editor);
    TTextEncoding encoding = script->Encoding;
    // Spelling the file anew changes bytes the user never touched: only
    // when they agree, knowing which file and which encodings.
    if (const QString question = CannotHoldQuestion(path, bytes, encoding); !question.isEmpty()) {
        if (Dialogs().MessageDlg(rsQuestion, question, TMsgDlgType::Warning, mbYes | mbNo) != TModalResult::Yes)
            return false;
        // Agreeing switches the script to UTF-8; this is kept only if the write succeeds.
        encoding = TTextEncoding::Utf8;
    }
    // Last, right before the write: the file may change while a question is open.
    if (!MayWriteOver(script, path))
        return false;
    QString error;
    if (!WriteScriptText(path, bytes, encoding, &error)) {
        Dialogs().MessageDlg(rsError, error, TMsgDlgType::Error, mbOK);
        return false;
    }
    // After a successful write the script takes the path, encoding and a fresh stamp, so later
    // checks compare against what was just written.
    script->Encoding = encoding;
    script->HasFile = true;
    script->FilePath = path;
    script->FileAge = FileStampOf(path);
    script->DisplayName = ScriptDisplayName(path);
    // Clearing the modified flag emits modificationChanged, which refreshes the status through the
    // connection made in AddScriptTab.
    script->Editor->setModified(false);
    scriptsnotebook->setTabText(scriptsnotebook->indexOf(script->Page), script->DisplayName);
    emit FileSaved(path);
    return true;
}

bool Tscriptsform::SaveScript(TOctavefile *script, bool ForceDialog)
{
    if (!script)
        return false;
    const bool modified = script->Editor->isModified();
    // Applies to a modified script saved in place while some frame of the debug stack shows its
    // file. The user must agree to quit debugging before it is written.
    if (!ForceDialog && DebugMode && modified && IsFile(script->FilePath)
        && std::any_of(WorkspaceDebugStack.cbegin(), WorkspaceDebugStack.cend(), [script](const T_debugStack &frame) {
               return TScriptDebugger::ShowsFile(script, frame.file);
           })) {
        if (Dialogs().MessageDlg(rsQuestion, rsScriptBeingDebugged, TMsgDlgType::Confirmation, mbYes | mbNo)
            != TModalResult::Yes)
            return false;
        DebuggerPart->DebugQuit();
        if (!WriteScript(script, script->FilePath))
            return false;
        DebuggerPart->ClearBreakpointMarks(script);
        UpdateScriptStatus(script);
        return true;
    }
    // A script without a file always goes to Save As, with a name proposed from its text, even
    // when ForceDialog is false.
    if (!IsFile(script->FilePath))
        return SaveScriptAs(script, ProposeScriptFileName(script->Editor->Lines(), script->FilePath));
    // Save As of a script with a file proposes its display name; the dialog opens in StartFolder.
    if (ForceDialog)
        return SaveScriptAs(script, ScriptDisplayName(script->FilePath));
    if (!WriteScript(script, script->FilePath))
        return false;
    // Octave drops the breakpoints of a file that changes on disk.
    if (modified)
        DebuggerPart->ClearBreakpointMarks(script);
    // UpdateScriptStatus compares the trimmed caption, so the padding added here survives the
    // refresh that follows.
    PadTabCaption(script->Page);
    UpdateScriptStatus(script);
    return true;
}

// A cancelled dialog or an empty name returns false. request.FilterIndex is read after the dialog
// has run.
bool Tscriptsform::SaveScriptAs(TOctavefile *script, const QString &proposed, const QString &folder,
                                int filterIndex)
{
    TFileDialogRequest request;
    request.Caption = rsSaveScriptFileAs;
    request.InitialDir = folder.isEmpty() ? StartFolder() : folder;
    request.FileName = proposed;
    request.Filter = rsscriptsavefilter;
    request.FilterIndex = filterIndex;
    const auto chosen = Dialogs().SaveFile(request);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString name = ForceScriptExtension(*chosen, request.FilterIndex);
    // A name other than the script's own file must pass ConfirmReplace. The script's own file is
    // still checked by MayWriteOver inside WriteScript.
    if (!SameFile(name, script->FilePath) && !ConfirmReplace(name))
        return false;
    // Read before the write, because a successful write clears the flag.
    const bool modified = script->Editor->isModified();
    if (!WriteScript(script, name))
        return false;
    if (modified)
        DebuggerPart->ClearBreakpointMarks(script);
    AddfiletoPreviousFiles(PreviousFilesList, name);
    UpdateScriptStatus(script);
    return true;
}

bool Tscriptsform::CloseScript(TOctavefile *script, bool Ask)
{
    if (!script)
        return false;
    // With Ask set, a close question comes first; No keeps the tab.
    if (Ask
        && Dialogs().MessageDlg(rsQuestion, rsDoYouWantToCloseFile + u'\n' + script->DisplayName,
                                TMsgDlgType::Confirmation, mbYes | mbNo)
               != TModalResult::Yes)
        return false;
    if (script->Editor->isModified()) {
        const TModalResult answer =
            Dialogs().MessageDlg(rsQuestion, rsSaveModifiedScripts + u'\n' + script->DisplayName,
                                 TMsgDlgType::Confirmation, mbYes | mbNo | mbIgnore);
        // Yes saves in place, or through Save As when the script has no file. No discards the
        // edits. Ignore, or closing the box, keeps the tab, as does a failed or cancelled save.
        if (answer == TModalResult::Yes) {
            const bool saved = IsFile(script->FilePath) ? WriteScript(script, script->FilePath)
                                                        : SaveScript(script, true);
            if (!saved)
                return false;
        } else if (answer != TModalResult::No) {
            return false;
        }
    }
    // script must be one of Scripts, or found would be the end iterator.
    const auto found = std::find_if(Scripts.begin(), Scripts.end(),
                                    [script](const auto &entry) { return entry.get() == script; });
    // The script is taken out of Scripts, and cleared from Active, before it is destroyed. Any
    // currentChanged fired while it goes away therefore cannot find it.
    std::unique_ptr<TOctavefile> closing = std::move(*found);
    Scripts.erase(found);
    if (Active == script)
        Active = nullptr;
    closing.reset();
    // Active becomes the script whose tab the notebook shows now, or nullptr when no tab is left.
    Active = ScriptOfPage(scriptsnotebook->currentWidget());
    return true;
}

// The caption is the file's display name, or the settings' new-script name, with a leading "*"
// while modified. A modified caption that already starts with "*" is kept. For example, modified
// "a.m" becomes "*a.m"; once saved, "*a.m" no longer equals "a.m" and is reset.
void Tscriptsform::UpdateScriptStatus(TOctavefile *script)
{
    if (!script)
        return;
    const int index = scriptsnotebook->indexOf(script->Page);
    const QString caption = scriptsnotebook->tabText(index);
    const bool modified = script->Editor->isModified();
    QString name = script->HasFile ? ScriptDisplayName(script->FilePath) : Config.NewScriptName;
    const bool keepCaption = modified && caption.startsWith(u'*');
    if (modified && !keepCaption)
        name = u'*' + name;
    if (!keepCaption) {
        script->DisplayName = name;
        // Trimmed before comparing, so the spaces PadTabCaption appends cause no reset.
        if (caption.trimmed() != name)
            scriptsnotebook->setTabText(index, script->DisplayName);
    }
    // The status bar belongs to the tab on show; a script saved in the
    // background must not put its texts there.
    if (script != Active)
        return;
    int line = 0;
    int column = 0;
    script->Editor->getCursorPosition(&line, &column);
    StatusPanels[0]->setText(FormatStr2(GetStr(277), QString::number(line + 1), QString::number(column + 1)));
    StatusPanels[1]->setText(modified ? rsStatusModified : QString());
    StatusPanels[2]->setText(script->Editor->overwriteMode() ? rsStatusOverwrite : rsStatusInsert);
    StatusPanels[3]->setText(script->FilePath);
}

// A panel outside 0 to 3 gives an empty string.
QString Tscriptsform::StatusText(int panel) const
{
    return panel >= 0 && panel < 4 ? StatusPanels[panel]->text() : QString();
}

void Tscriptsform::PadTabCaption(QWidget *page)
{
    const int index = scriptsnotebook->indexOf(page);
    scriptsnotebook->setTabText(index, scriptsnotebook->tabText(index) + QStringLiteral("      "));
}

// Exact comparison with case; returns the first matching index, or -1.
int Tscriptsform::FindScriptByPath(const QString &path) const
{
    for (std::size_t i = 0; i < Scripts.size(); ++i) {
        if (Scripts[i]->FilePath == path)
            return static_cast<int>(i);
    }
    return -1;
}

// Returns true when it handled a difference, so the caller drops the click. Returns false when
// there is no file or the stamp still matches. A missing file offers Save As, and any answer
// counts as handled.
bool Tscriptsform::CheckFileOnDisk(TOctavefile *script)
{
    if (!script || !script->HasFile)
        return false;
    const TFileStamp stamp = FileStampOf(script->FilePath);
    if (!stamp.Exists) {
        if (Dialogs().MessageDlg(rsQuestion, rsFileOnDiskNotFound, TMsgDlgType::Information,
                                 mbYes | mbNo | mbCancel)
            == TModalResult::Yes)
            SaveScript(script, true);
        return true;
    }
    if (stamp == script->FileAge)
        return false;
    // A different stamp counts as handled whatever the user answers.
    AskReload(script);
    return true;
}

bool Tscriptsform::AskReload(TOctavefile *script)
{
    // A reload starts a new undo history: edits not saved are gone for good.
    QString question = rsFileOnDiskMoreRecent;
    if (script->Editor->isModified())
        question += u'\n' + rsUnsavedEditsLost;
    // Only Yes reloads. No and Cancel keep the text and the old stamp, so the question comes back
    // at the next check.
    if (Dialogs().MessageDlg(rsQuestion, question, TMsgDlgType::Information, mbYes | mbNo | mbCancel)
        != TModalResult::Yes)
        return false;
    ReloadScript(script);
    return true;
}

// The stamp is taken before the read, as when opening. A failed read keeps the old text and the
// old stamp.
void Tscriptsform::ReloadScript(TOctavefile *script)
{
    const TFileStamp stamp = FileStampOf(script->FilePath);
    try {
        script->SetLoadedText(ReadScriptText(script->FilePath));
    } catch (const std::runtime_error &error) {
        Dialogs().MessageDlg(rsError, QString::fromStdString(error.what()), TMsgDlgType::Error, mbOK);
        return;
    }
    script->FileAge = stamp;
    UpdateScriptStatus(script);
}

bool Tscriptsform::eventFilter(QObject *watched, QEvent *event)
{
    // Presses come from a viewport, whose parent is the editor.
    if (event->type() == QEvent::MouseButtonPress) {
        if (TOctavefile *script = ScriptOfEditor(watched->parent())) {
            if (Config.AutoSwitchPages)
                emit EditorClicked();
            // A click into the gutter makes its own check before it toggles
            // a breakpoint.
            const int gutter = script->Editor->marginWidth(0) + script->Editor->marginWidth(1);
            // The question takes the button's release, so the editor must
            // not see the press either: it would go on selecting text as the
            // mouse moves.
            if (static_cast<QMouseEvent *>(event)->position().x() >= gutter && CheckFileOnDisk(script))
                return true;
        }
    }
    // Key events come from the editor itself, which is filtered along with its viewport.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        if (TOctavefile *script = ScriptOfEditor(watched)) {
            auto *key = static_cast<QKeyEvent *>(event);
            // The editor's own keys win over the main window's short cuts.
            if (event->type() == QEvent::ShortcutOverride) {
                // Accepting the ShortcutOverride for any key that maps to a script command makes
                // Qt deliver it as a KeyPress to the editor instead of firing a window shortcut.
                if (ScriptKeyOf(key->key(), key->modifiers()).Command != TScriptKeyCommand::None) {
                    event->accept();
                    return true;
                }
            } else if (EditorKeyDown(script, key)) {
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tscriptsform::NewFile()
{
    AddScriptTab();
}

void Tscriptsform::Save()
{
    SaveScript(Active, false);
}

void Tscriptsform::SaveAs()
{
    SaveScript(Active, true);
}

void Tscriptsform::SaveAll()
{
    // A script that is not modified has nothing to save: writing it again
    // would put its stale copy over a file another program changed.
    std::vector<TOctavefile *> scripts;
    for (const auto &script : Scripts) {
        if (script->Editor->isModified())
            scripts.push_back(script.get());
    }
    for (TOctavefile *script : scripts)
        SaveScript(script, false);
}

void Tscriptsform::CloseActive()
{
    if (Active)
        CloseScript(Active, Active->Editor->isModified());
}

// Walks from the last script to the first by index, so erasing the current entry leaves those
// still to visit in place. skip stays open, and the first script the user keeps open stops the
// walk.
void Tscriptsform::CloseAllFromLast(TOctavefile *skip)
{
    for (std::size_t i = Scripts.size(); i-- > 0;) {
        TOctavefile *script = Scripts[i].get();
        if (script != skip && !CloseScript(script, script->Editor->isModified()))
            return;
    }
}

void Tscriptsform::CloseAll()
{
    CloseAllFromLast(nullptr);
}

void Tscriptsform::CloseAllExceptActive()
{
    CloseAllFromLast(Active);
}

// With nothing modified, closing is allowed at once. Otherwise one warning is shown, then each
// modified script is saved from last to first. The first refusal returns false, leaving the rest
// unsaved.
bool Tscriptsform::CloseQuery()
{
    if (!AnyModified())
        return true;
    Dialogs().MessageDlg(rsWarning, rsModifiedScriptsFound, TMsgDlgType::Warning, mbOK);
    for (std::size_t i = Scripts.size(); i-- > 0;) {
        TOctavefile *script = Scripts[i].get();
        if (!script->Editor->isModified())
            continue;
        // The save dialog names no script: its tab on show tells the user
        // which text is being saved.
        scriptsnotebook->setCurrentWidget(script->Page);
        // A script with a file is offered under its own name in its own
        // folder, so that Save writes the user's file rather than a copy in
        // the interpreter's folder that leaves the original unsaved.
        const QFileInfo file(script->FilePath);
        const bool saved = IsFile(script->FilePath)
                               ? SaveScriptAs(script, file.fileName(), file.absolutePath(),
                                              ScriptFilterIndex(script->FilePath))
                               : SaveScript(script, true);
        if (!saved)
            return false;
    }
    return true;
}

// One entry per script, in the order of Scripts, which is the order the tabs were made. Scripts
// without an existing file get an empty entry, which RestoreScripts skips.
void Tscriptsform::StoreScriptLists(TSettings &settings) const
{
    settings.ScriptOpenList.clear();
    for (const auto &script : Scripts)
        settings.ScriptOpenList.append(script->HasFile && IsFile(script->FilePath) ? script->FilePath : QString());
    settings.ScriptOpenActive = Active && Active->HasFile ? Active->FilePath : QString();
    settings.PreviousFilesLoadList = PreviousFilesList;
}

void Tscriptsform::UseActions(const std::function<QAction *(const QString &)> &action)
{
    BuildToolBar(action);
    BuildPopups(action);
}

void Tscriptsform::BuildToolBar(const std::function<QAction *(const QString &)> &action)
{
    // Returns null when the name finds no action, so that button is simply left out.
    const auto add = [&](const char *name) -> QToolButton * {
        QAction *found = action(QString::fromLatin1(name));
        if (!found)
            return nullptr;
        ToolBar->addAction(found);
        return qobject_cast<QToolButton *>(ToolBar->widgetForAction(found));
    };
    // The drop-downs are actions of the bar, as the others are, so that a
    // bar too narrow for all its buttons still offers them in its overflow
    // menu; there they are named by their hint.
    const auto own = [&](const char *name, const QString &hint, const QString &glyph, QMenu *menu,
                         QToolButton::ToolButtonPopupMode mode) {
        auto *item = new QAction(hint, ToolBar);
        item->setIconText(glyph);
        item->setToolTip(hint);
        item->setMenu(menu);
        ToolBar->addAction(item);
        auto *button = qobject_cast<QToolButton *>(ToolBar->widgetForAction(item));
        button->setObjectName(QString::fromLatin1(name));
        button->setPopupMode(mode);
        return button;
    };
    add("S_NewFile");
    // The previous-files menu opens from the arrow beside the Open button; the button itself runs
    // the action.
    if (QToolButton *open = add("S_openfile")) {
        open->setMenu(PreviousFilesPopup);
        open->setPopupMode(QToolButton::MenuButtonPopup);
    }
    add("S_save");
    ToolBar->addSeparator();
    for (const char *name : {"S_Undo", "S_Redo"})
        add(name);
    ToolBar->addSeparator();
    for (const char *name : {"S_Cut", "S_Copy", "S_paste", "S_saveall"})
        add(name);
    ToolBar->addSeparator();
    for (const char *name : {"SE_Run", "SE_DBstep", "se_dbquit"})
        add(name);
    ToolBar->addSeparator();
    ToolBtn_fcn = own("ToolBtn_fcn", rsShowFunctions, QStringLiteral("f()"), FunctionPopupMenu,
                      QToolButton::InstantPopup);
    for (const char *name : {"S_find", "S_print"})
        add(name);
    ToolBar->addSeparator();
    for (const char *name : {"S_Indent", "S_unindent", "S_comment", "S_uncomment"})
        add(name);
    ToolBar->addSeparator();
    ToolBtn_folding = own("ToolBtn_folding", rsFolding, QStringLiteral("\u2212"), PopupfoldingMenu,
                          QToolButton::MenuButtonPopup);
    // Clicking the button itself toggles folding; its menu holds fold and unfold.
    connect(ToolBtn_folding->defaultAction(), &QAction::triggered, this, &Tscriptsform::ToolBtn_foldingClick);
    add("S_saveas");
    ToolBar->addSeparator();
    Toolbtn_debugStack = own("Toolbtn_debugStack", rsDebuggingStack, QStringLiteral("\u2630"),
                             DebuggerPart->DebugPopup(), QToolButton::InstantPopup);
    for (const char *name : {"SE_dbdown", "SE_dbup"})
        add(name);
}

void Tscriptsform::BuildPopups(const std::function<QAction *(const QString &)> &action)
{
    const auto add = [&](QMenu *menu, const char *name) {
        if (QAction *found = action(QString::fromLatin1(name)))
            menu->addAction(found);
    };
    for (const char *name : {"s_fold", "s_unfold"})
        add(PopupfoldingMenu, name);
    for (const char *name : {"S_CloseActive", "S_closeallexceptActive", "S_closeAll"})
        add(PopupNotebookMenu, name);

    for (const char *name : {"S_Cut", "S_Copy", "S_paste"})
        add(ScriptPopupMenu, name);
    ScriptPopupMenu->addSeparator();
    for (const char *name : {"S_Undo", "S_Redo"})
        add(ScriptPopupMenu, name);
    ScriptPopupMenu->addSeparator();
    QMenu *select = ScriptPopupMenu->addMenu(QStringLiteral("Select"));
    for (const char *name : {"S_selectall", "S_selectline", "S_selectparagraf"})
        add(select, name);
    QMenu *textCase = ScriptPopupMenu->addMenu(QStringLiteral("Case"));
    for (const char *name : {"S_selectedtexttoLowercase", "S_selectedtexttoUppercase"})
        add(textCase, name);
    ScriptPopupMenu->addSeparator();
    for (const char *name : {"S_Indent", "S_unindent", "S_comment", "S_uncomment"})
        add(ScriptPopupMenu, name);
    ScriptPopupMenu->addSeparator();
    evalexecute = ScriptPopupMenu->addAction(QStringLiteral("Evaluate selection"));
    evalexecute->setObjectName(QStringLiteral("evalexecute"));
    connect(evalexecute, &QAction::triggered, this, [this] { DebuggerPart->EvaluateSelection(Active); });
    QMenu *scriptPath = ScriptPopupMenu->addMenu(rsScriptPath);
    MenuItem_setcurrentpath = scriptPath->addAction(QStringLiteral("Set as current directory"));
    MenuItem_setcurrentpath->setObjectName(QStringLiteral("MenuItem_setcurrentpath"));
    connect(MenuItem_setcurrentpath, &QAction::triggered, this, &Tscriptsform::SetScriptFolderCurrent);
    MenuItem_addtopath = scriptPath->addAction(QStringLiteral("Add to paths"));
    MenuItem_addtopath->setObjectName(QStringLiteral("MenuItem_addtopath"));
    connect(MenuItem_addtopath, &QAction::triggered, this, &Tscriptsform::AddScriptFolderToPath);
    ScriptPopupMenu->addSeparator();
    for (const char *name : {"SE_Run", "S_find", "S_print"})
        add(ScriptPopupMenu, name);
}

void Tscriptsform::ApplyControlStates(const QHash<QString, bool> &states)
{
    // Only the three drop-down buttons are set. A name missing from states means enabled, and
    // buttons that BuildToolBar has not made yet are skipped.
    for (QToolButton *button : {ToolBtn_fcn, ToolBtn_folding, Toolbtn_debugStack}) {
        if (button)
            button->defaultAction()->setEnabled(states.value(button->objectName(), true));
    }
}

void Tscriptsform::ScriptPopupPopup()
{
    // evalexecute stays null until BuildPopups has run.
    if (!evalexecute)
        return;
    // Everything is disabled or hidden first, so with no Active script none of these entries is
    // offered. Evaluate needs a selection; the path entries need an existing file.
    MenuItem_setcurrentpath->setEnabled(false);
    MenuItem_addtopath->setEnabled(false);
    evalexecute->setVisible(false);
    if (!Active)
        return;
    evalexecute->setVisible(Active->Editor->hasSelectedText());
    const bool hasFile = IsFile(Active->FilePath);
    MenuItem_setcurrentpath->setEnabled(hasFile);
    MenuItem_addtopath->setEnabled(hasFile);
}

QString Tscriptsform::ActiveScriptFolder() const
{
    if (!Active || !IsFile(Active->FilePath))
        return QString();
    const QString folder = QFileInfo(Active->FilePath).absolutePath();
    // Empty when the script has no file or its folder is not a directory.
    return QFileInfo(folder).isDir() ? folder : QString();
}

// The panels follow Octave's folder and path from the dump that comes next.
void Tscriptsform::SetScriptFolderCurrent()
{
    const QString folder = ActiveScriptFolder();
    if (folder.isEmpty())
        return;
    // Set before the change, so the refresh waits for the next prompt.
    RefreshAtPrompt = true;
    ChangeDirectory(folder);
}

void Tscriptsform::AddScriptFolderToPath()
{
    const QString folder = ActiveScriptFolder();
    if (folder.isEmpty())
        return;
    RefreshAtPrompt = true;
    AddPath(folder);
}

void Tscriptsform::EditSelection(TOctavefile *script, const std::function<bool(TScriptEditor &)> &command)
{
    // The status is refreshed only when the command reports true.
    if (script && command(*script->Editor))
        UpdateScriptStatus(script);
}

void Tscriptsform::IndentSelection(TOctavefile *script)
{
    EditSelection(script, &TScriptEditor::IndentSelection);
}

void Tscriptsform::UnindentSelection(TOctavefile *script)
{
    EditSelection(script, &TScriptEditor::UnindentSelection);
}

void Tscriptsform::CommentSelection(TOctavefile *script)
{
    EditSelection(script, &TScriptEditor::CommentSelection);
}

void Tscriptsform::UncommentSelection(TOctavefile *script)
{
    EditSelection(script, &TScriptEditor::UncommentSelection);
}

void Tscriptsform::ChangeSelectionCase(TOctavefile *script, bool lower)
{
    EditSelection(script, [lower](TScriptEditor &editor) { return editor.ChangeSelectionCase(lower); });
}

void Tscriptsform::FillFunctionList(TOctavefile *script)
{
    FunctionPopupMenu->clear();
    if (!script)
        return;
    // Ampersands are doubled in the caption, as in the previous-files menu; the data keeps the
    // caption FunctionItemLine reads.
    for (const QString &caption : FunctionListCaptions(script->Editor->Lines())) {
        QString text = caption;
        QAction *item = FunctionPopupMenu->addAction(text.replace(u'&', QStringLiteral("&&")));
        item->setData(caption);
    }
}

void Tscriptsform::FunctionItemClick(const QString &caption)
{
    // The line in the caption counts from 1. It is converted to 0-based and clamped at 0, so a
    // line of 0 or less goes to the first line.
    const std::optional<int> line = FunctionItemLine(caption);
    if (Active && line)
        Active->Editor->setCursorPosition(std::max(*line - 1, 0), 0);
}

void Tscriptsform::FoldAll(bool fold)
{
    if (!Active)
        return;
    Active->Editor->FoldAll(fold);
    // FoldingImage records the last state for ToolBtn_foldingClick, and the button shows "−" after
    // folding and "+" after unfolding.
    FoldingImage = fold ? FoldImage : UnfoldImage;
    if (ToolBtn_folding)
        ToolBtn_folding->defaultAction()->setIconText(fold ? QStringLiteral("\u2212") : QStringLiteral("+"));
}

void Tscriptsform::ToolBtn_foldingClick()
{
    // Folds when the last state was unfolded, and unfolds otherwise.
    if (Active)
        FoldAll(FoldingImage == UnfoldImage);
}

bool Tscriptsform::EditorKeyDown(TOctavefile *script, QKeyEvent *event)
{
    // The script becomes Active first, so the command and the status refresh act on it.
    Active = script;
    // The keypad flag is ignored, so keypad keys act like their main-keyboard twins.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // A plain Tab goes to completion first and is consumed only when completion shows something.
    if (event->key() == Qt::Key_Tab && modifiers == Qt::NoModifier && completionForm
        && completionForm->ShowCompletion(script->Editor, event->key()))
        return true;
    const TScriptKey key = ScriptKeyOf(event->key(), event->modifiers());
    if (key.Command == TScriptKeyCommand::None)
        return false;
    const bool done = RunKeyCommand(script, key.Command);
    // Closing released the script; running leaves the status as it is.
    if (key.Command != TScriptKeyCommand::Close && key.Command != TScriptKeyCommand::Run)
        UpdateScriptStatus(script);
    // Yes always consumes the key. WhenDone consumes it only when the command succeeded, so Undo
    // with nothing to undo passes it on. No leaves it to the editor.
    switch (key.Consumed) {
    case TKeyConsumed::Yes: return true;
    case TKeyConsumed::WhenDone: return done;
    case TKeyConsumed::No: break;
    }
    // The notebook would switch the tab a second time, and round the end.
    return key.Command == TScriptKeyCommand::NextTab || key.Command == TScriptKeyCommand::PreviousTab;
}

// Returns whether the command was carried out. It is false for Undo with nothing to undo, a
// cancelled goto, find-next without a search text, and None.
bool Tscriptsform::RunKeyCommand(TOctavefile *script, TScriptKeyCommand command)
{
    using C = TScriptKeyCommand;
    TScriptEditor *editor = script->Editor;
    switch (command) {
    case C::NextTab:
    case C::PreviousTab: {
        const int step = command == C::NextTab ? 1 : -1;
        // Clamped, so tabs do not wrap: on the last of three tabs (index 2) NextTab stays at 2.
        const int index = std::clamp(scriptsnotebook->currentIndex() + step, 0, scriptsnotebook->count() - 1);
        scriptsnotebook->setCurrentIndex(index);
        return true;
    }
    case C::SelectAll: editor->selectAll(); return true;
    case C::Find:
    case C::Replace: ShowFindForScript(editor, command == C::Replace); return true;
    case C::GotoLine: return GotoLine(editor);
    case C::Indent: IndentSelection(script); return true;
    case C::Unindent: UnindentSelection(script); return true;
    case C::Comment: CommentSelection(script); return true;
    case C::Uncomment: UncommentSelection(script); return true;
    case C::Nothing: return true;
    case C::NewScript: AddScriptTab(); return true;
    case C::OpenScripts: OpenScriptFiles(); return true;
    case C::Save: SaveScript(script, false); return true;
    case C::Undo:
        if (!editor->isUndoAvailable())
            return false;
        editor->undo();
        return true;
    case C::FontBigger: ZoomEditorFont(editor, 1); return true;
    case C::FontSmaller: ZoomEditorFont(editor, -1); return true;
    // The script is released here; the caller must not use it after this returns.
    case C::Close: CloseScript(script, editor->isModified()); return true;
    case C::Help:
        if (Session)
            Session->ShowHelpPage(QStringLiteral("scripts.html"));
        return true;
    case C::FindNext:
    case C::FindPrevious:
        if (LastSearchText.isEmpty())
            return false;
        FindNext(editor, command == C::FindPrevious);
        return true;
    case C::Run: DebuggerPart->RunScript(script); return true;
    case C::Step: DebuggerPart->DebugStep(); return true;
    // The step runs 300 ms later through a single-shot timer owned by the debugger.
    case C::PausedStep: QTimer::singleShot(300, DebuggerPart, &TScriptDebugger::DebugStep); return true;
    case C::Continue: DebuggerPart->DebugContinue(); return true;
    case C::Evaluate: DebuggerPart->EvaluateSelection(script); return true;
    case C::ToggleBreakpoint: {
        int line = 0;
        int index = 0;
        editor->getCursorPosition(&line, &index);
        // The caret line counts from 0 and the breakpoint line from 1.
        DebuggerPart->ToggleBreakpoint(script, line + 1);
        return true;
    }
    case C::None: break;
    }
    return false;
}
