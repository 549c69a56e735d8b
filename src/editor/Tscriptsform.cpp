// The script panel: tabs of scripts, their files and the status bar.
#include "editor/Tscriptsform.h"

#include "core/CommandCatalogue.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "console/ConsoleState.h"
#include "core/TWorkspaceNotifier.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "docking/TmyExtendedNotebook.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStatusBar>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <stdexcept>

Tscriptsform *scriptsform = nullptr;

namespace {

constexpr int StatusPanelWidths[4] = {100, 75, 75, 50};

QString StartFolder()
{
    return Session ? Session->DefaultFolder(CurrentDirectory) : CurrentDirectory;
}

void Note(const QString &text)
{
    if (Session)
        Session->LogText(text);
}

QStringList LinesOf(const QsciScintilla *editor)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return editor->text().split(lineEnd);
}

bool IsFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool SameFile(const QString &a, const QString &b)
{
    return IsFile(a) && IsFile(b) && QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

} // namespace

Tscriptsform::Tscriptsform(TSettings &settings, QWidget *parent)
    : QWidget(parent), Config(settings)
{
    setObjectName(QStringLiteral("scriptsform"));
    setWindowTitle(rsScriptsCaption);

    // The debugger's state follows each workspace dump; the dump arrives before
    // the interpreter prints its next prompt, so the console expects the right one.
    connect(&WorkspaceNotifier(), &TWorkspaceNotifier::WorkspaceChanged, this,
            [] { DebugMode = !WorkspaceDebugStack.isEmpty(); });

    scriptsnotebook = new TmyExtendedNotebook(this);
    scriptsnotebook->SetOptions(TmyExtendedNotebook::nboShowCloseButtons);
    scriptsnotebook->SetTabDragMode(TmyExtendedNotebook::TDragMode::Automatic);
    scriptsnotebook->SetTabDragAcceptMode(TmyExtendedNotebook::TDragMode::Automatic);
    scriptsnotebook->SetTabColor(Config.ModifiedTabColor);
    scriptsnotebook->SetTabAlpha(Config.ModifiedTabAlpha);
    connect(scriptsnotebook, &TmyExtendedNotebook::CloseTabClicked, this, [this](QWidget *page) {
        if (TOctavefile *script = ScriptOfPage(page))
            CloseScript(script, script->Editor->isModified());
    });
    connect(scriptsnotebook, &QTabWidget::currentChanged, this, [this](int index) {
        if (TOctavefile *script = ScriptOfPage(scriptsnotebook->widget(index)))
            ScriptTabShow(script);
    });

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(status);
        StatusPanels[i]->setMinimumWidth(StatusPanelWidths[i]);
        status->addWidget(StatusPanels[i], i == 3 ? 1 : 0);
    }
    StatusPanels[0]->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scriptsnotebook, 1);
    layout->addWidget(status);

    PreviousFilesPopup = new QMenu(this);
    connect(PreviousFilesPopup, &QMenu::aboutToShow, this, &Tscriptsform::PopupPreviousFilesPopup);
    connect(PreviousFilesPopup, &QMenu::triggered, this,
            [this](QAction *item) { PreviousFileClick(item->data().toString()); });

    RestoreScripts();
}

Tscriptsform::~Tscriptsform()
{
    // Releasing the pages moves the notebook's current tab; the scripts being
    // released must not be looked up meanwhile.
    scriptsnotebook->disconnect(this);
    Active = nullptr;
    Scripts.clear();
}

void Tscriptsform::RestoreScripts()
{
    for (const QString &file : std::as_const(Config.ScriptOpenList)) {
        if (file.isEmpty())
            continue;
        if (!IsFile(file)) {
            Note(rsScriptNotReopened + file);
            continue;
        }
        TOctavefile *script = AddScriptTab();
        try {
            LoadScriptFile(script, file);
        } catch (const std::runtime_error &error) {
            Note(QString::fromStdString(error.what()));
            CloseScript(script, false);
        }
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

TOctavefile *Tscriptsform::ScriptOfPage(QWidget *page) const
{
    if (!page)
        return nullptr;
    const auto found = std::find_if(Scripts.begin(), Scripts.end(),
                                    [page](const auto &script) { return script->Page == page; });
    return found == Scripts.end() ? nullptr : found->get();
}

TOctavefile *Tscriptsform::ScriptOfEditor(QObject *editor) const
{
    const auto found = std::find_if(Scripts.begin(), Scripts.end(),
                                    [editor](const auto &script) { return script->Editor == editor; });
    return found == Scripts.end() ? nullptr : found->get();
}

TOctavefile *Tscriptsform::AddScriptTab()
{
    Scripts.push_back(std::make_unique<TOctavefile>(scriptsnotebook, Config));
    TOctavefile *script = Scripts.back().get();
    QsciScintilla *editor = script->Editor;
    editor->viewport()->installEventFilter(this);
    connect(editor, &QsciScintilla::modificationChanged, editor, [this, script] { UpdateScriptStatus(script); });
    connect(editor, &QsciScintilla::cursorPositionChanged, editor, [this, script] { UpdateScriptStatus(script); });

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
        if (QFileInfo(file).suffix() == QLatin1String("xfig"))
            continue;
        LoadScriptFile(AddScriptTab(), file);
    }
}

void Tscriptsform::LoadScriptFile(TOctavefile *script, const QString &name)
{
    const TFileStamp stamp = FileStampOf(name);
    const TScriptText text = ReadScriptText(name);
    script->FilePath = name;
    script->DisplayName = ScriptDisplayName(name);
    scriptsnotebook->setTabText(scriptsnotebook->indexOf(script->Page), script->DisplayName);
    script->FileAge = stamp;
    script->SetLoadedText(text);
    script->HasFile = true;
    AddfiletoPreviousFiles(PreviousFilesList, name);
    ScriptTabShow(script);
}

void Tscriptsform::OpenScript(const QString &path)
{
    const int index = FindScriptByPath(path);
    if (index >= 0) {
        scriptsnotebook->setCurrentWidget(Scripts[index]->Page);
        emit ShowRequested();
        return;
    }
    LoadScriptFile(AddScriptTab(), path);
}

void Tscriptsform::PreviousFileClick(const QString &path)
{
    if (!IsFile(path))
        return;
    const auto open = std::find_if(Scripts.begin(), Scripts.end(), [&](const auto &script) {
        return script->HasFile && script->FilePath == path;
    });
    if (open != Scripts.end()) {
        scriptsnotebook->setCurrentWidget((*open)->Page);
        return;
    }
    LoadScriptFile(AddScriptTab(), path);
    emit ShowRequested();
}

void Tscriptsform::PopupPreviousFilesPopup()
{
    PreviousFilesPopup->clear();
    for (const QString &file : PreviousFilesMenuEntries(PreviousFilesList, Config.MaxPreviousFiles)) {
        QString caption = file;
        QAction *item = PreviousFilesPopup->addAction(caption.replace(u'&', QStringLiteral("&&")));
        item->setData(file);
    }
}

bool Tscriptsform::WriteScript(TOctavefile *script, const QString &path)
{
    QString error;
    if (!WriteScriptText(path, script->Editor->text(), &error)) {
        Dialogs().MessageDlg(rsError, rsScriptNotSaved.arg(path, error), TMsgDlgType::Error, mbOK);
        return false;
    }
    script->HasFile = true;
    script->FilePath = path;
    script->FileAge = FileStampOf(path);
    script->DisplayName = ScriptDisplayName(path);
    script->Editor->setModified(false);
    scriptsnotebook->setTabText(scriptsnotebook->indexOf(script->Page), script->DisplayName);
    emit FileSaved(path);
    return true;
}

bool Tscriptsform::SaveScript(TOctavefile *script, bool ForceDialog)
{
    if (!script)
        return false;
    if (!IsFile(script->FilePath))
        return SaveScriptAs(script, ProposeScriptFileName(LinesOf(script->Editor), script->FilePath));
    if (ForceDialog)
        return SaveScriptAs(script, ScriptDisplayName(script->FilePath));
    if (!WriteScript(script, script->FilePath))
        return false;
    PadTabCaption(script->Page);
    UpdateScriptStatus(script);
    return true;
}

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
    if (QFileInfo::exists(name) && !SameFile(name, script->FilePath)
        && Dialogs().MessageDlg(rsQuestion, rsReplaceExistingFile.arg(name), TMsgDlgType::Confirmation,
                                mbYes | mbNo)
               != TModalResult::Yes)
        return false;
    if (!WriteScript(script, name))
        return false;
    AddfiletoPreviousFiles(PreviousFilesList, name);
    UpdateScriptStatus(script);
    return true;
}

bool Tscriptsform::CloseScript(TOctavefile *script, bool Ask)
{
    if (!script)
        return false;
    if (Ask
        && Dialogs().MessageDlg(rsQuestion, rsDoYouWantToCloseFile + u'\n' + script->DisplayName,
                                TMsgDlgType::Confirmation, mbYes | mbNo)
               != TModalResult::Yes)
        return false;
    if (script->Editor->isModified()) {
        const TModalResult answer =
            Dialogs().MessageDlg(rsQuestion, rsSaveModifiedScripts + u'\n' + script->DisplayName,
                                 TMsgDlgType::Confirmation, mbYes | mbNo | mbIgnore);
        if (answer == TModalResult::Yes) {
            const bool saved = IsFile(script->FilePath) ? WriteScript(script, script->FilePath)
                                                        : SaveScript(script, true);
            if (!saved)
                return false;
        } else if (answer != TModalResult::No) {
            return false;
        }
    }
    const auto found = std::find_if(Scripts.begin(), Scripts.end(),
                                    [script](const auto &entry) { return entry.get() == script; });
    std::unique_ptr<TOctavefile> closing = std::move(*found);
    Scripts.erase(found);
    if (Active == script)
        Active = nullptr;
    closing.reset();
    Active = ScriptOfPage(scriptsnotebook->currentWidget());
    return true;
}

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

QString Tscriptsform::StatusText(int panel) const
{
    return panel >= 0 && panel < 4 ? StatusPanels[panel]->text() : QString();
}

void Tscriptsform::PadTabCaption(QWidget *page)
{
    const int index = scriptsnotebook->indexOf(page);
    scriptsnotebook->setTabText(index, scriptsnotebook->tabText(index) + QStringLiteral("      "));
}

int Tscriptsform::FindScriptByPath(const QString &path) const
{
    for (std::size_t i = 0; i < Scripts.size(); ++i) {
        if (Scripts[i]->FilePath == path)
            return static_cast<int>(i);
    }
    return -1;
}

void Tscriptsform::CheckFileOnDisk(TOctavefile *script)
{
    if (!script || !script->HasFile)
        return;
    const TFileStamp stamp = FileStampOf(script->FilePath);
    if (!stamp.Exists) {
        if (Dialogs().MessageDlg(rsQuestion, rsFileOnDiskNotFound, TMsgDlgType::Information,
                                 mbYes | mbNo | mbCancel)
            == TModalResult::Yes)
            SaveScript(script, true);
        return;
    }
    if (stamp != script->FileAge
        && Dialogs().MessageDlg(rsQuestion, rsFileOnDiskMoreRecent, TMsgDlgType::Information,
                                mbYes | mbNo | mbCancel)
               == TModalResult::Yes)
        ReloadScript(script);
}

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
    if (event->type() == QEvent::MouseButtonPress) {
        if (TOctavefile *script = ScriptOfEditor(watched->parent())) {
            if (Config.AutoSwitchPages)
                emit EditorClicked();
            CheckFileOnDisk(script);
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
    std::vector<TOctavefile *> scripts;
    for (const auto &script : Scripts)
        scripts.push_back(script.get());
    for (TOctavefile *script : scripts)
        SaveScript(script, false);
}

void Tscriptsform::CloseActive()
{
    if (Active)
        CloseScript(Active, Active->Editor->isModified());
}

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

bool Tscriptsform::CloseQuery()
{
    if (!AnyModified())
        return true;
    Dialogs().MessageDlg(rsWarning, rsModifiedScriptsFound, TMsgDlgType::Warning, mbOK);
    for (std::size_t i = Scripts.size(); i-- > 0;) {
        TOctavefile *script = Scripts[i].get();
        if (!script->Editor->isModified())
            continue;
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

void Tscriptsform::StoreScriptLists(TSettings &settings) const
{
    settings.ScriptOpenList.clear();
    for (const auto &script : Scripts)
        settings.ScriptOpenList.append(script->HasFile && IsFile(script->FilePath) ? script->FilePath : QString());
    settings.ScriptOpenActive = Active && Active->HasFile ? Active->FilePath : QString();
    settings.PreviousFilesLoadList = PreviousFilesList;
}
