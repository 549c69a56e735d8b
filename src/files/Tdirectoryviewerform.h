// The folder browser panel "Directory content": Octave's current folder as a
// sorted list with the file actions of its tool bar, keys and pop-up menu.
// It never changes folder by itself: navigation asks Octave, and the list
// follows the next workspace dump (FillFileList). File operations work in
// the current folder and refill the list at once.
#pragma once

#include "files/BrowserCommands.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class QStatusBar;
class QToolBar;
class QTreeView;
class TFileListModel;

class Tdirectoryviewerform : public QWidget {
    Q_OBJECT
public:
    explicit Tdirectoryviewerform(QWidget *parent = nullptr);

    // Builds the tool bar and the pop-up from the main window's actions and
    // lets the keys execute them; available tells which actions have a
    // handler (the pop-up offers no item that would do nothing).
    void UseActions(const std::function<QAction *(const QString &)> &action,
                    const std::function<bool(const QString &)> &available = {});

    // After a dump: refills unless nothing changed.
    void FillFileList(const QString &folder);
    // The current folder read anew (the Refresh action, file operations).
    void RefreshFileList();

    void OpenFileByExtension();
    void GoToParentFolder();
    void GoBack();
    void NavigateToFolder();
    void AddCurrentFolderToPath();
    void AddSelectedFoldersToPath(bool withSubfolders);
    void CreateNewFolder();
    void CreateNewScriptFile();
    void RenameSelectedFile();
    void DeleteSelectedFiles();
    void OpenSelectedWithOs();
    // The property window for exactly one selected file (not a folder).
    void ShowSelectedFileProperties();
    // The selected entries in the quick viewer.
    void ShowSelectedFileContents();
    void ImportSelectedTextFile();
    void CutSelectedFiles();
    void CopySelectedFiles();
    void PasteFilesHere();
    void ZipSelection();
    void TarSelection();
    // Shows and enables the pop-up's items for the selection.
    void Popup_filesPopup();

    // The paths of the selected rows, in list order.
    QStringList CollectSelectedPaths() const;
    // Selects the rows of these names (tests, and after a refill).
    void SelectNames(const QStringList &names);
    int SelectedCount() const;
    bool SelectedAreFolders() const;
    static bool CanPasteFiles();

    TFileListModel *Model() const { return model_; }
    QTreeView *filelist = nullptr;
    QStatusBar *variablelistStatus = nullptr;
    QMenu *Popup_files = nullptr;

signals:
    // A file to open by its kind (folders are entered by the panel itself).
    void OpenRequested(TOpenKind kind, const QString &path);
    // A click into the list, for the ribbon's page switch.
    void Activated();
    void FilesDropped(const QStringList &files);
    // The selection or the clipboard may have changed since the main window
    // last enabled its actions; they are about to be used.
    void ActionStatesNeeded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // No file operation before a dump has named Octave's folder.
    bool HasFolder() const;
    void FillFileList(const QString &folder, bool compareFirst);
    void FileListKeyDown(QKeyEvent *event, bool &consumed);
    // A pop-up item of its own that runs the main window's action: the
    // pop-up shows and enables items by its own rules without touching the
    // actions that the ribbon and the tool bar show.
    void AddPopupItem(QMenu *menu, const char *name);
    void Execute(const QString &action);
    void WriteArchive(bool zip);
    void PutSelectionOnClipboard(bool copy);
    void ShowFailures(const QString &caption, const QString &text);
    // Asks for a single entry name; nothing when cancelled, empty or refused.
    std::optional<QString> AskEntryName(const QString &caption, const QString &prompt, const QString &value);

    TFileListModel *model_;
    QToolBar *dirlistToolBar_ = nullptr;
    std::function<QAction *(const QString &)> action_;
    std::function<bool(const QString &)> available_;
    QHash<QString, QAction *> popupItems_;
    bool dontAskDelete_ = false;
};

extern Tdirectoryviewerform *directoryviewerform;
