// The folder browser panel and the folder path bar of the top bar: both
// follow the folder each workspace dump names, and both navigate only by
// asking Octave to change folder.
#include "app/wiring/PanelWiringParts.h"

#include "app/DockForms.h"
#include "app/TFormRegistry.h"
#include "app/TMainIDE.h"
#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/OctaveQuoting.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/TWorkspaceNotifier.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "editor/Tscriptsform.h"
#include "files/Tdirectoryviewerform.h"
#include "files/Tmyfolderselection.h"
#include "workspace/Tvariableviewerform.h"
#include "workspace/VariableCommands.h"

#include <QAction>

namespace {

// Set to nullptr when the bar is destroyed, so StorePathBarHistory skips it.
Tmyfolderselection *idedirs = nullptr;

void OpenInScriptTab(const QString &path)
{
    // Without a scripts panel the file is not opened at all.
    if (!scriptsform)
        return;
    scriptsform->OpenScript(path);
    ShowDockForm(QStringLiteral("scriptsform"));
}

void CreatePathBar()
{
    idedirs = new Tmyfolderselection;
    // Seeded from the saved navigation history; StorePathBarHistory writes the items back.
    idedirs->AddItems(Settings.NavigationHistory);
    MainIDE->SetPathBar(idedirs);
    QObject::connect(idedirs, &Tmyfolderselection::OnpathSet, [](const QString &path) {
        // A path that cannot be quoted for Octave is reported with an error dialog and no folder
        // change is sent.
        if (!OctaveQuote(path)) {
            Dialogs().MessageDlg(rsError, rsNameNotSent + u'\n' + path, TMsgDlgType::Error, mbOK);
            return;
        }
        // The bar is not updated here; it shows the new folder only when the workspace dump
        // reports CurrentDirectoryChanged.
        RefreshAtPrompt = true;
        ChangeDirectory(path);
    });
    // With idedirs as the context object, the connection ends when the bar is destroyed.
    QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::CurrentDirectoryChanged, idedirs,
                     [](const QString &folder) { idedirs->SetPath(folder); });
    QObject::connect(idedirs, &QObject::destroyed, [] { idedirs = nullptr; });
    Handle("CD_goup", [] { GoUpOneFolder(); });
    Handle("CD_gotohome", [] {
        RefreshAtPrompt = true;
        ChangeDirectory(Settings.StartupDirectory);
    });
}

} // namespace

// Only DataFile, Script and TextFile do anything; a data file with no load option is neither
// loaded nor recorded in LastDataFile.
void OpenFileByKind(TOpenKind kind, const QString &path)
{
    switch (kind) {
    case TOpenKind::DataFile:
        // LastDataFile is set only when a load option exists, just before loading.
        if (const std::optional<QString> option = LoadOptionOfFile(path)) {
            LastDataFile = path;
            LoadVariableFile(path, *option);
        }
        break;
    case TOpenKind::Script: OpenInScriptTab(path); break;
    case TOpenKind::TextFile:
        // Text files go to the import wizard; a program without one shows
        // them in a script tab.
        if (Forms().Find(QStringLiteral("importForm")))
            emit VariableCommandEvents().ImportTextFileRequested(path, QStringLiteral(" "));
        else
            OpenInScriptTab(path);
        break;
    case TOpenKind::Folder:
    case TOpenKind::None: break;
    }
}

// Once the bar is gone the saved history is left as it was.
void StorePathBarHistory()
{
    if (idedirs)
        Settings.NavigationHistory = idedirs->Items();
}

// The path bar is built together with the viewer, before the form, so both follow the same folder
// reports.
QWidget *CreateDirectoryViewer()
{
    CreatePathBar();
    auto *form = directoryviewerform = new Tdirectoryviewerform;
    // The form looks actions and handlers up through the main window, so its controls share the
    // ribbon's actions and their enabled states.
    form->UseActions([](const QString &name) { return MainIDE->Action(name); },
                     [](const QString &name) { return MainIDE->HasHandler(name); });
    QObject::connect(&WorkspaceNotifier(), &TWorkspaceNotifier::CurrentDirectoryChanged, form,
                     [form](const QString &folder) { form->FillFileList(folder); });
    QObject::connect(form, &Tdirectoryviewerform::OpenRequested, OpenFileByKind);
    QObject::connect(form, &Tdirectoryviewerform::Activated, [] {
        if (QAction *page = MainIDE->Action(QStringLiteral("I_showDirFiles")))
            page->trigger();
    });
    // The form can ask for an immediate recompute of enabled states instead of waiting for the
    // tick.
    QObject::connect(form, &Tdirectoryviewerform::ActionStatesNeeded, MainIDE, &TMainIDE::Timer1Timer);
    QObject::connect(form, &Tdirectoryviewerform::FilesDropped, HandToDropHandler);
    // The refresh links to the scripts panel and the variable viewer are made only if those panels
    // were created before this one.
    if (scriptsform)
        QObject::connect(scriptsform, &Tscriptsform::FileSaved, form, [form] { form->RefreshFileList(); });
    if (variableviewerform)
        QObject::connect(variableviewerform, &Tvariableviewerform::FileExported, form,
                         [form] { form->RefreshFileList(); });
    QObject::connect(form, &QObject::destroyed, [] { directoryviewerform = nullptr; });

    // Each handler captures this form's pointer at creation and calls it directly.
    Handle("DF_refresh", [form] { form->RefreshFileList(); });
    Handle("DF_goup", [form] { form->GoToParentFolder(); });
    Handle("DF_NavigateToFolder", [form] { form->NavigateToFolder(); });
    Handle("DF_Newfolder", [form] { form->CreateNewFolder(); });
    Handle("DF_createNewScript", [form] { form->CreateNewScriptFile(); });
    Handle("DF_rename", [form] { form->RenameSelectedFile(); });
    Handle("DF_delete", [form] { form->DeleteSelectedFiles(); });
    Handle("df_cut", [form] { form->CutSelectedFiles(); });
    Handle("df_copy", [form] { form->CopySelectedFiles(); });
    Handle("df_paste", [form] { form->PasteFilesHere(); });
    Handle("DF_import", [form] { form->ImportSelectedTextFile(); });
    Handle("DF_OSrun", [form] { form->OpenSelectedWithOs(); });
    Handle("Df_showcontents", [form] { form->ShowSelectedFileContents(); });
    Handle("DF_Showfilepropertes", [form] { form->ShowSelectedFileProperties(); });
    Handle("DF_zip", [form] { form->ZipSelection(); });
    Handle("DF_tar", [form] { form->TarSelection(); });
    Handle("DF_addtoPaths", [form] { form->AddCurrentFolderToPath(); });
    Handle("DF_addSelectedTopaths", [form] { form->AddSelectedFoldersToPath(false); });
    Handle("DF_addselectedwithSubFolders", [form] { form->AddSelectedFoldersToPath(true); });
    // Selection count, folder flag and clipboard state are read fresh on each snapshot.
    MainIDE->AddStateContributor([form](TActionState &state) {
        state.FilesSelected = form->SelectedCount();
        state.SelectedAreFolders = form->SelectedAreFolders();
        state.CanPasteFiles = Tdirectoryviewerform::CanPasteFiles();
    });
    return form;
}
