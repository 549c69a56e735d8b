// The folder browser panel.
#include "files/Tdirectoryviewerform.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/CommandCatalogue.h"
#include "core/FileUtilities.h"
#include "core/OctaveQuoting.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "core/WinColor.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"
#include "files/ArchiveWriter.h"
#include "files/FileBrowserStrings.h"
#include "files/FileClipboardData.h"
#include "files/FileTransfer.h"
#include "files/FolderTree.h"
#include "files/TFileListModel.h"
#include "files/Tfilepropertyform.h"
#include "files/TviewcontentsForm.h"
#include "workspace/VariableCommands.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

Tdirectoryviewerform *directoryviewerform = nullptr;

namespace {

// Deleting this many rows or more asks without listing them.
constexpr int MaxListedDeletes = 14;

// The parent folder of the path with a trailing separator, so that a new name can be appended to
// it directly.
QString FolderOf(const QString &path)
{
    return WithTrailingSeparator(QFileInfo(path).path());
}

// A name with a control character cannot stand in an Octave command.
void RefuseName(const QString &name)
{
    Dialogs().MessageDlg(rsError, rsNameNotSent + u'\n' + name, TMsgDlgType::Error, mbOK);
}

// Asks Octave to change to the folder and to report back.
void EnterFolder(const QString &folder)
{
    // A folder that OctaveQuote cannot quote is refused with a message, and nothing is sent to
    // Octave.
    if (!OctaveQuote(folder)) {
        RefuseName(folder);
        return;
    }
    ChangeDirectory(folder);
    RefreshVariables();
}

// The note naming the pipes, sockets and devices a paste or an archive left
// out.
QString SkippedText(const QStringList &skipped)
{
    return rsSpecialFilesSkipped + u'\n' + skipped.join(u'\n');
}

} // namespace

// The model is parented to the form and so deleted with it; the toolbar and the popup stay empty
// until UseActions supplies the actions.
Tdirectoryviewerform::Tdirectoryviewerform(QWidget *parent) : QWidget(parent), model_(new TFileListModel(this))
{
    setObjectName(QStringLiteral("directoryviewerform"));
    setWindowTitle(rsDirectoryContent);
    setAcceptDrops(true);
    resize(320, 240);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    dirlistToolBar_ = new QToolBar(this);
    dirlistToolBar_->setObjectName(QStringLiteral("dirlistToolBar"));
    layout->addWidget(dirlistToolBar_);

    filelist = new QTreeView(this);
    filelist->setObjectName(QStringLiteral("filelist"));
    filelist->setModel(model_);
    filelist->setRootIsDecorated(false);
    filelist->setItemsExpandable(false);
    filelist->setUniformRowHeights(true);
    filelist->setSelectionBehavior(QAbstractItemView::SelectRows);
    filelist->setSelectionMode(QAbstractItemView::ExtendedSelection);
    filelist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    filelist->setContextMenuPolicy(Qt::CustomContextMenu);
    filelist->header()->setSectionsClickable(true);
    filelist->header()->setStretchLastSection(true);
    filelist->header()->resizeSection(0, 180);
    QPalette palette = filelist->palette();
    palette.setColor(QPalette::Base, WinColorToQColor(Settings.BackgroundColor));
    palette.setColor(QPalette::Text, WinColorToQColor(Settings.ScriptHighlighter.IdentifierColor));
    filelist->setPalette(palette);
    // Key presses and shortcut overrides reach the filter from the list itself, and mouse presses
    // from its viewport, which is the widget that receives the clicks.
    filelist->installEventFilter(this);
    filelist->viewport()->installEventFilter(this);
    layout->addWidget(filelist, 1);
    connect(filelist, &QTreeView::doubleClicked, this, [this] { OpenFileByExtension(); });
    connect(filelist->header(), &QHeaderView::sectionClicked, model_, &TFileListModel::SortByColumn);

    variablelistStatus = new QStatusBar(this);
    variablelistStatus->setObjectName(QStringLiteral("variablelistStatus"));
    variablelistStatus->setSizeGripEnabled(false);
    layout->addWidget(variablelistStatus);

    Popup_files = new QMenu(this);
    Popup_files->setObjectName(QStringLiteral("Popup_files"));
    connect(filelist, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The item states are worked out anew just before each showing, from the selection at that
        // moment.
        Popup_filesPopup();
        Popup_files->popup(filelist->viewport()->mapToGlobal(at));
    });
}

void Tdirectoryviewerform::UseActions(const std::function<QAction *(const QString &)> &action,
                                      const std::function<bool(const QString &)> &available)
{
    action_ = action;
    available_ = available;
    for (const char *name : {"DF_refresh", "", "DF_goup", "DF_Newfolder", "DF_NavigateToFolder", "",
                             "DF_createNewScript", "", "DF_addtoPaths", "DF_SearchinFiles"}) {
        // Empty names become separators; a name with no action is skipped, while the separators
        // around it are still added.
        if (!*name)
            dirlistToolBar_->addSeparator();
        else if (QAction *found = action(QString::fromLatin1(name)))
            dirlistToolBar_->addAction(found);
    }
    for (const char *name : {"DF_OSrun", "Df_showcontents", "DF_import"})
        AddPopupItem(Popup_files, name);
    Popup_files->addSeparator()->setObjectName(QStringLiteral("MenuItem11"));
    for (const char *name : {"DF_Newfolder", "DF_createNewScript", "df_cut", "df_copy", "df_paste"})
        AddPopupItem(Popup_files, name);
    QMenu *compress = Popup_files->addMenu(QStringLiteral("Compress"));
    compress->setObjectName(QStringLiteral("MenuItem1"));
    AddPopupItem(compress, "DF_zip");
    AddPopupItem(compress, "DF_tar");
    for (const char *name : {"DF_rename", "DF_delete"})
        AddPopupItem(Popup_files, name);
    QMenu *toPath = Popup_files->addMenu(QStringLiteral("Add to path"));
    toPath->setObjectName(QStringLiteral("mi_add2path_parent"));
    toPath->setToolTip(QStringLiteral("Add to Octave search paths"));
    AddPopupItem(toPath, "DF_addSelectedTopaths");
    AddPopupItem(toPath, "DF_addselectedwithSubFolders");
    AddPopupItem(Popup_files, "DF_Showfilepropertes");
}

void Tdirectoryviewerform::AddPopupItem(QMenu *menu, const char *name)
{
    QAction *action = action_(QString::fromLatin1(name));
    if (!action)
        return;
    // The item is a copy with the action's icon and text taken once; it forwards its trigger to
    // the action, so its enabled and visible states can be set apart from the action's.
    QAction *item = menu->addAction(action->icon(), action->text());
    item->setObjectName(QString::fromLatin1(name));
    connect(item, &QAction::triggered, action, &QAction::trigger);
    popupItems_.insert(QString::fromLatin1(name), item);
}

void Tdirectoryviewerform::Popup_filesPopup()
{
    // Emitted first, so that anything updating the action states on this signal does so before
    // available_ is asked.
    emit ActionStatesNeeded();
    const int n = SelectedCount();
    const QStringList paths = CollectSelectedPaths();
    // The file is read for the text test only when exactly one row is selected.
    const bool oneTextFile = n == 1 && FileIsText(paths.first());
    const bool folders = n > 0 && SelectedAreFolders();
    const auto set = [this](const char *name, bool enabled, bool visible) {
        QAction *item = popupItems_.value(QString::fromLatin1(name));
        if (!item)
            return;
        // An item is enabled only when its own condition holds and available_, where given, allows
        // the name.
        item->setEnabled(enabled && (!available_ || available_(QString::fromLatin1(name))));
        item->setVisible(visible);
    };
    set("DF_OSrun", n == 1, n == 1);
    set("Df_showcontents", n > 0, n > 0);
    set("DF_import", oneTextFile, true);
    set("DF_Newfolder", n == 0, n == 0);
    set("DF_createNewScript", n == 0, n == 0);
    set("df_cut", n > 0, true);
    set("df_copy", n > 0, true);
    set("df_paste", CanPasteFiles(), true);
    set("DF_zip", n > 0, n > 0);
    set("DF_tar", n > 0, n > 0);
    set("DF_rename", n == 1, true);
    set("DF_delete", n > 0, true);
    set("DF_addSelectedTopaths", folders, true);
    set("DF_addselectedwithSubFolders", folders, true);
    set("DF_Showfilepropertes", n == 1, true);
    // The separator after the open items shows only with no selection, the same case as the
    // new-folder and new-script items below it; the two submenus are enabled through their menu
    // actions.
    for (QAction *item : Popup_files->actions()) {
        if (item->objectName() == QLatin1String("MenuItem11"))
            item->setVisible(n == 0);
        if (QMenu *sub = item->menu()) {
            if (sub->objectName() == QLatin1String("MenuItem1"))
                item->setEnabled(n > 0);
            if (sub->objectName() == QLatin1String("mi_add2path_parent"))
                item->setEnabled(folders);
        }
    }
}

bool Tdirectoryviewerform::HasFolder() const
{
    return !CurrentDirectory.isEmpty();
}

void Tdirectoryviewerform::FillFileList(const QString &folder)
{
    FillFileList(folder, Settings.CompareDirContentBeforeFill);
}

void Tdirectoryviewerform::FillFileList(const QString &folder, bool compareFirst)
{
    // The selection is kept only when the same folder is filled again; QFileInfo equality compares
    // the two paths.
    const QStringList selected = QFileInfo(model_->Listing().Root()) == QFileInfo(folder)
                                     ? CollectSelectedPaths()
                                     : QStringList();
    // When no refill is needed, the rows and the selection are left as they are.
    if (!model_->Fill(folder, compareFirst))
        return;
    QStringList names;
    for (const QString &path : selected)
        names << QFileInfo(path).fileName();
    // Rows are found again by name, so an entry renamed or removed drops out of the selection; an
    // empty list clears it.
    SelectNames(names);
}

void Tdirectoryviewerform::RefreshFileList()
{
    // Read anew even when the names are the same: a file written over in
    // place (a save, an export) shows its new size.
    if (HasFolder())
        FillFileList(CurrentDirectory, false);
}

QStringList Tdirectoryviewerform::CollectSelectedPaths() const
{
    QList<int> rows;
    for (const QModelIndex &index : filelist->selectionModel()->selectedRows())
        rows << index.row();
    // selectedRows follows the order of selecting; sorting makes the paths run top to bottom, so
    // paths.first() is the topmost selected row, the one that rename and the archive name use.
    std::sort(rows.begin(), rows.end());
    QStringList paths;
    for (int row : rows)
        paths << model_->Listing().PathOf(row);
    return paths;
}

void Tdirectoryviewerform::SelectNames(const QStringList &names)
{
    QItemSelection selection;
    const QList<TFolderRow> &rows = model_->Listing().Rows();
    for (int row = 0; row < rows.size(); ++row) {
        if (names.contains(rows.at(row).Name))
            selection.select(model_->index(row, 0), model_->index(row, 2));
    }
    filelist->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

int Tdirectoryviewerform::SelectedCount() const
{
    return static_cast<int>(filelist->selectionModel()->selectedRows().size());
}

bool Tdirectoryviewerform::SelectedAreFolders() const
{
    const QStringList paths = CollectSelectedPaths();
    return !paths.isEmpty()
           && std::all_of(paths.begin(), paths.end(), [](const QString &path) { return QFileInfo(path).isDir(); });
}

void Tdirectoryviewerform::OpenFileByExtension()
{
    const QStringList paths = CollectSelectedPaths();
    // Only a single selected row is opened; a folder is entered through Octave, and an entry of
    // kind None does nothing.
    if (paths.size() != 1)
        return;
    const TOpenKind kind = OpenKindOf(paths.first());
    if (kind == TOpenKind::Folder)
        EnterFolder(paths.first());
    else if (kind != TOpenKind::None) {
        emit OpenRequested(kind, paths.first());
    }
}

void Tdirectoryviewerform::GoToParentFolder()
{
    GoUpOneFolder();
}

void Tdirectoryviewerform::GoBack()
{
    const QString previous = model_->Listing().PreviousFolder();
    // TFolderListing::Refill records the folder left as the previous one, so Backspace moves
    // between two folders: after A then B it goes to A, and pressing it again returns to B.
    if (previous.isEmpty() || !QFileInfo(previous).isDir() || SameFolderText(previous, CurrentDirectory))
        return;
    EnterFolder(previous);
}

void Tdirectoryviewerform::NavigateToFolder()
{
    // The dialog starts from the session's default folder when a session exists, and otherwise
    // from the current folder.
    const QString start = Session ? Session->DefaultFolder(CurrentDirectory) : CurrentDirectory;
    const std::optional<QString> folder = Dialogs().SelectDirectory(QString(), start);
    if (!folder)
        return;
    if (!OctaveQuote(*folder)) {
        RefuseName(*folder);
        return;
    }
    // Unlike EnterFolder, this sets RefreshAtPrompt before the change and sends no
    // RefreshVariables request.
    RefreshAtPrompt = true;
    ChangeDirectory(*folder);
}

void Tdirectoryviewerform::AddCurrentFolderToPath()
{
    if (!HasFolder())
        return;
    // Two checks: a name that OctaveQuote rejects gets a message, while an empty result from
    // QuotedPathFolder sends nothing without one.
    if (!OctaveQuote(CurrentDirectory))
        RefuseName(CurrentDirectory);
    else if (const std::optional<QString> quoted = QuotedPathFolder(CurrentDirectory))
        SendRequest(FormatStr1(GetCommandTemplate(10), *quoted));
}

void Tdirectoryviewerform::AddSelectedFoldersToPath(bool withSubfolders)
{
    QStringList kept;
    bool nonFolder = false;
    for (const QString &path : CollectSelectedPaths()) {
        if (QFileInfo(path).isDir())
            kept << path;
        else
            nonFolder = true;
    }
    // With nothing selected there is nothing to do, and no question is asked.
    if (kept.isEmpty() && !nonFolder)
        return;
    // Any selected file or other non-folder makes the user confirm going on with the folders
    // alone.
    if (nonFolder
        && Dialogs().MessageDlg(rsWarning, rsNonFoldersSelected, TMsgDlgType::Confirmation, mbYes | mbNo)
               != TModalResult::Yes)
        return;
    QStringList subfolders;
    if (withSubfolders) {
        for (const QString &folder : std::as_const(kept))
            subfolders << CollectFolderTree(folder);
    }
    // Every folder, subfolders included, is checked before any command is sent, so one bad name
    // sends none of them.
    for (const QString &folder : kept + subfolders) {
        if (!OctaveQuote(folder)) {
            RefuseName(folder);
            return;
        }
        if (!QuotedPathFolder(folder))
            return;
    }
    if (!withSubfolders) {
        if (const std::optional<QString> command = AddPathListCommand(kept))
            SendActionRequest(*command, false);
        return;
    }
    // The count in the question covers the selected folders and all their subfolders: 2 folders
    // with 5 subfolders ask about 7.
    const QString question = rsFoldersWillBeAdded.arg(kept.size() + subfolders.size());
    if (Dialogs().MessageDlg(rsQuestion, question, TMsgDlgType::Confirmation, mbYes | mbNo) != TModalResult::Yes)
        return;
    // Two commands are sent, the selected folders first and their subfolders second.
    for (const QStringList &folders : {kept, subfolders}) {
        if (const std::optional<QString> command = AddPathListCommand(folders))
            SendActionRequest(*command, false);
    }
}

std::optional<QString> Tdirectoryviewerform::AskEntryName(const QString &caption, const QString &prompt,
                                                          const QString &value)
{
    const std::optional<QString> answer = Dialogs().InputQuery(caption, prompt, value);
    // Cancel and a blank answer both give nullopt without a message; the trimmed name is what is
    // checked and returned.
    if (!answer || answer->trimmed().isEmpty())
        return std::nullopt;
    const QString name = answer->trimmed();
    if (!IsSingleEntryName(name)) {
        Dialogs().MessageDlg(rsError, rsNotSingleName.arg(name), TMsgDlgType::Error, mbOK);
        return std::nullopt;
    }
    return name;
}

void Tdirectoryviewerform::CreateNewFolder()
{
    if (!HasFolder())
        return;
    const std::optional<QString> name = AskEntryName(rsQuestion, rsPickDirectoryName, QStringLiteral("NewFolder"));
    if (!name)
        return;
    const QString target = WithTrailingSeparator(CurrentDirectory) + *name;
    // An existing folder gets its own message; an existing file of that name makes mkdir fail and
    // gets the general one.
    if (QFileInfo(target).isDir()) {
        Dialogs().MessageDlg(rsError, rsDirectoryExists, TMsgDlgType::Error, mbOK);
        return;
    }
    if (!QDir().mkdir(target)) {
        Dialogs().MessageDlg(rsError, rsCannotCreateDirectory, TMsgDlgType::Error, mbOK);
        return;
    }
    RefreshFileList();
}

void Tdirectoryviewerform::CreateNewScriptFile()
{
    if (!HasFolder())
        return;
    std::optional<QString> name = AskEntryName(rsQuestion, rsPickFileName, QStringLiteral("Untitled.m"));
    if (!name)
        return;
    // The ending given by GetStr(84) is appended unless the name already has it.
    if (!name->endsWith(GetStr(84)))
        *name += GetStr(84);
    const QString target = WithTrailingSeparator(CurrentDirectory) + *name;
    // isSymLink catches a link whose target is missing, for which exists() is false.
    if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) {
        Dialogs().MessageDlg(rsError, rsFileNameExists, TMsgDlgType::Error, mbOK);
        return;
    }
    QFile file(target);
    // NewOnly fails if the file appeared after the check, so an existing file is never opened for
    // writing.
    if (!file.open(QIODevice::NewOnly)) {
        Dialogs().MessageDlg(rsError, rsCannotCreateFile + QStringLiteral(": ") + file.errorString(),
                             TMsgDlgType::Error, mbOK);
        return;
    }
    file.close();
    RefreshFileList();
}

void Tdirectoryviewerform::RenameSelectedFile()
{
    const QStringList paths = CollectSelectedPaths();
    if (paths.isEmpty() || !HasFolder())
        return;
    const QString old = paths.first();
    const std::optional<QString> name = AskEntryName(rsRenameCaption, rsSelectValidName, QFileInfo(old).fileName());
    // A cancelled dialog or an unchanged name ends here without a message.
    if (!name || *name == QFileInfo(old).fileName())
        return;
    const QString target = FolderOf(old) + *name;
    // A rename never replaces another entry: only a change of letter case
    // of the same entry may find its own new name taken.
    const QFileInfo existing(target);
    // Both canonical paths agree when the target resolves to the old entry itself, as when
    // "data.m" becomes "Data.m" on a file system that ignores case.
    if ((existing.exists() || existing.isSymLink()) && existing.canonicalFilePath() != QFileInfo(old).canonicalFilePath()) {
        Dialogs().MessageDlg(rsError, rsNameTaken.arg(*name), TMsgDlgType::Error, mbOK);
        return;
    }
    if (!QDir().rename(old, target)) {
        Dialogs().MessageDlg(rsError, rsCannotRename, TMsgDlgType::Error, mbOK);
        return;
    }
    // Unlike the other changes, this fill follows the compare-first setting; the selection is
    // restored by name, so the renamed entry is no longer selected.
    FillFileList(CurrentDirectory);
}

void Tdirectoryviewerform::DeleteSelectedFiles()
{
    const QStringList paths = CollectSelectedPaths();
    if (paths.isEmpty() || !HasFolder())
        return;
    // Once the check box is ticked, dontAskDelete_ skips the question on later deletes.
    if (!dontAskDelete_) {
        QString text = rsConfirmDelete.arg(paths.size()) + u'\n';
        // The paths are listed only below MaxListedDeletes: 13 rows are named, while 14 give only
        // the count.
        if (paths.size() < MaxListedDeletes)
            text += paths.join(u'\n');
        if (Dialogs().QuestionWithCheck(rsQuestion, text, mbYes | mbNo, rsDontShowAnymore, &dontAskDelete_)
            != TModalResult::Yes)
            return;
    }
    QStringList failed;
    for (const QString &path : paths) {
        // Each entry is deleted on its own; the failures are gathered into one message, and the
        // list is refreshed even after failures.
        if (!DeleteEntry(path))
            failed << path;
    }
    if (!failed.isEmpty())
        ShowFailures(rsInformation, rsCouldNotDelete + u'\n' + failed.join(u'\n'));
    RefreshFileList();
}

void Tdirectoryviewerform::OpenSelectedWithOs()
{
    const QStringList paths = CollectSelectedPaths();
    // Only a single existing entry is handed to the desktop's default opener.
    if (paths.size() == 1 && QFileInfo::exists(paths.first()))
        QDesktopServices::openUrl(QUrl::fromLocalFile(paths.first()));
}

void Tdirectoryviewerform::ShowSelectedFileProperties()
{
    const QStringList paths = CollectSelectedPaths();
    // Properties are shown only for a regular file; isFile follows links, so a link to a file
    // qualifies.
    if (paths.size() == 1 && QFileInfo(paths.first()).isFile())
        ShowFileProperties(paths.first());
}

void Tdirectoryviewerform::ShowSelectedFileContents()
{
    const QStringList paths = CollectSelectedPaths();
    if (!paths.isEmpty() && viewcontentsForm)
        viewcontentsForm->ShowFileContents(paths);
}

// Any text file may be imported, a script or a data file by its name too.
void Tdirectoryviewerform::ImportSelectedTextFile()
{
    const QStringList paths = CollectSelectedPaths();
    // With one row selected, a non-text file is ignored silently; with none or several, the user
    // picks a file in a dialog instead.
    if (paths.size() == 1) {
        if (FileIsText(paths.first()))
            emit OpenRequested(TOpenKind::TextFile, paths.first());
        return;
    }
    TFileDialogRequest request;
    request.InitialDir = CurrentDirectory;
    // The filter is written as caption and pattern pairs separated by bars.
    request.Filter = QStringLiteral("Ascii File (*.txt)|*.txt|All Files (*)|*");
    const QStringList chosen = Dialogs().OpenFiles(request);
    if (chosen.isEmpty())
        return;
    if (FileIsText(chosen.first()))
        emit OpenRequested(TOpenKind::TextFile, chosen.first());
    else
        Dialogs().MessageDlg(rsError, QStringLiteral("File \"%1\" not a text (ascii) file. Aborting...").arg(chosen.first()),
                             TMsgDlgType::Error, mbOK);
}

bool Tdirectoryviewerform::CanPasteFiles()
{
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    // Paste is offered only when the clipboard data also decodes, not merely when the format is
    // present.
    return mime && mime->hasFormat(FileClipboardFormat) && DecodeFileClipboard(mime->data(FileClipboardFormat));
}

void Tdirectoryviewerform::CutSelectedFiles()
{
    PutSelectionOnClipboard(false);
}

void Tdirectoryviewerform::CopySelectedFiles()
{
    PutSelectionOnClipboard(true);
}

void Tdirectoryviewerform::PutSelectionOnClipboard(bool copy)
{
    const QStringList paths = CollectSelectedPaths();
    if (paths.isEmpty())
        return;
    // setMimeData hands ownership of the data to the clipboard, so it is not deleted here.
    auto *mime = new QMimeData;
    // The flag is true for copy and false for cut; PasteFilesHere reads it to choose between
    // copying and moving.
    mime->setData(FileClipboardFormat, EncodeFileClipboard({copy, paths}));
    QGuiApplication::clipboard()->setMimeData(mime);
}

void Tdirectoryviewerform::PasteFilesHere()
{
    if (!HasFolder())
        return;
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(FileClipboardFormat))
        return;
    const std::optional<TFileClipboardList> list = DecodeFileClipboard(mime->data(FileClipboardFormat));
    if (!list)
        return;
    TTransferReport report;
    const bool ok = list->Copy ? CopyFileList(list->Paths, CurrentDirectory, report)
                               : MoveFileList(list->Paths, CurrentDirectory, report);
    // Failures are shown only when the transfer reports not ok; the skipped special files are
    // named in either case, under an error caption only after a failure.
    QString text = ok ? QString() : report.Failures;
    if (!report.Skipped.isEmpty())
        text += SkippedText(report.Skipped);
    if (!text.isEmpty())
        ShowFailures(ok ? rsInformation : rsError, text);
    RefreshFileList();
}

void Tdirectoryviewerform::ZipSelection()
{
    WriteArchive(true);
}

void Tdirectoryviewerform::TarSelection()
{
    WriteArchive(false);
}

void Tdirectoryviewerform::WriteArchive(bool zip)
{
    const QStringList paths = CollectSelectedPaths();
    if (paths.isEmpty() || !HasFolder())
        return;
    const TArchiveKind kind = zip ? TArchiveKind::Zip : TArchiveKind::Tar;
    // The counts of folders and files found are shown in the status bar while the content is
    // gathered.
    const TArchiveContent content = CollectArchiveContent(paths, [this](int folders, int files) {
        variablelistStatus->showMessage(rsFoldersAndFilesFound.arg(folders).arg(files));
    });
    // Asked before the name is taken: cancelling leaves the folder as it was.
    if (const std::optional<QString> question = ArchiveLossQuestion(content)) {
        // Anything but OK cancels, refreshes the list and clears the status text, and no archive
        // file is created.
        if (Dialogs().MessageDlg(rsWarning, *question, TMsgDlgType::Warning, mbOK | mbCancel) != TModalResult::OK) {
            RefreshFileList();
            variablelistStatus->clearMessage();
            return;
        }
    }
    // The archive is named after the first, topmost selected path.
    const QString target = UniqueArchiveName(ArchivePathFor(paths.first(), kind), kind);
    QString shown = target;
    const QString current = WithTrailingSeparator(CurrentDirectory);
    // Inside the current folder the path is shown relative: "<folder>/a.zip" appears as "./a.zip".
    if (shown.startsWith(current))
        shown = QStringLiteral("./") + shown.mid(current.size());
    std::function<void(double)> progress;
    // Only the zip writer gets a progress callback; for tar, progress stays empty.
    if (zip)
        progress = [this, shown](double percent) {
            variablelistStatus->showMessage(rsCompressingTo.arg(shown, QString::number(percent, 'f', 1)));
            // repaint draws at once, whereas update would wait for the event loop, which the
            // archive write holds up until it ends.
            variablelistStatus->repaint();
        };
    const std::optional<QString> error = ::WriteArchive(kind, target, content.Files, progress);
    // The skipped special files are reported only when writing succeeded.
    if (error)
        Dialogs().MessageDlg(rsError, *error, TMsgDlgType::Error, mbOK);
    else if (!content.Skipped.isEmpty())
        ShowFailures(rsInformation, SkippedText(content.Skipped));
    RefreshFileList();
    variablelistStatus->clearMessage();
}

void Tdirectoryviewerform::ShowFailures(const QString &caption, const QString &text)
{
    // The caption chooses the icon: rsError gives an error box, and anything else an information
    // box.
    Dialogs().MessageDlg(caption, text.trimmed(), caption == rsError ? TMsgDlgType::Error : TMsgDlgType::Information,
                         mbOK);
}

void Tdirectoryviewerform::Execute(const QString &action)
{
    emit ActionStatesNeeded();
    // The action runs only when it exists and is enabled after the states are refreshed, so a key
    // does nothing where its action is disabled.
    if (QAction *found = action_ ? action_(action) : nullptr) {
        if (found->isEnabled())
            found->trigger();
    }
}

void Tdirectoryviewerform::FileListKeyDown(QKeyEvent *event, bool &consumed)
{
    // The keypad modifier is dropped so that keypad Enter and Delete count as the plain keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    consumed = true;
    switch (event->key()) {
    case Qt::Key_Delete:
        // Delete with a modifier is still consumed, but does nothing.
        if (modifiers == Qt::NoModifier)
            Execute(QStringLiteral("DF_delete"));
        return;
    // F5, Insert, Backspace and Enter act whatever the modifiers.
    case Qt::Key_F5: Execute(QStringLiteral("DF_refresh")); return;
    case Qt::Key_Insert: Execute(QStringLiteral("DF_rename")); return;
    case Qt::Key_Backspace: GoBack(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: OpenFileByExtension(); return;
    default: break;
    }
    if (ctrl) {
        switch (event->key()) {
        case Qt::Key_F: Execute(QStringLiteral("DF_SearchinFiles")); return;
        case Qt::Key_H: Execute(QStringLiteral("DF_createNewScript")); return;
        case Qt::Key_C: Execute(QStringLiteral("df_copy")); return;
        case Qt::Key_X: Execute(QStringLiteral("df_cut")); return;
        case Qt::Key_V: Execute(QStringLiteral("df_paste")); return;
        default: break;
        }
    }
    // Any other key goes on to the list's own handling.
    consumed = false;
}

bool Tdirectoryviewerform::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == filelist && event->type() == QEvent::KeyPress) {
        bool consumed = false;
        FileListKeyDown(static_cast<QKeyEvent *>(event), consumed);
        if (consumed)
            return true;
    } else if (watched == filelist && event->type() == QEvent::ShortcutOverride) {
        // The list's own keys win over the main window's short cuts.
        auto *key = static_cast<QKeyEvent *>(event);
        static const QList<int> ctrlKeys{Qt::Key_F, Qt::Key_H, Qt::Key_C, Qt::Key_X, Qt::Key_V};
        static const QList<int> plainKeys{Qt::Key_Delete, Qt::Key_F5, Qt::Key_Insert, Qt::Key_Backspace};
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        // Accepting the override makes Qt deliver the key to the list as a key press rather than
        // as a window shortcut; the plain keys are claimed whatever modifiers are held.
        if ((ctrl && ctrlKeys.contains(key->key())) || plainKeys.contains(key->key())) {
            event->accept();
            return true;
        }
    } else if (watched == filelist->viewport() && event->type() == QEvent::MouseButtonPress) {
        // The press is still passed on, so the click selects as usual.
        if (Settings.AutoSwitchPages)
            emit Activated();
    }
    return QWidget::eventFilter(watched, event);
}

void Tdirectoryviewerform::dragEnterEvent(QDragEnterEvent *event)
{
    // Any URL drag is accepted here; the drop then keeps only local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Tdirectoryviewerform::dropEvent(QDropEvent *event)
{
    const QStringList files = DroppedLocalFiles(event->mimeData());
    // A drop with no local files is neither forwarded nor accepted.
    if (!files.isEmpty()) {
        emit FilesDropped(files);
        event->acceptProposedAction();
    }
}
