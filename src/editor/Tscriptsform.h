// The script panel "scriptsform": one tab per open script in a notebook,
// with new, open, save, save as, close, the recent files, the status bar and
// the check of each file against its copy on disk. The main window's actions
// call the public operations; the panel asks for its own display by signal.
#pragma once

#include "editor/ScriptKeyTable.h"
#include "editor/TOctavefile.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class TFileDropFilter;
class TScriptDebugger;
class TmyExtendedNotebook;
struct TSettings;

class Tscriptsform : public QWidget {
    Q_OBJECT

public:
    // Reopens the scripts of settings.ScriptOpenList, makes the one named by
    // ScriptOpenActive active and takes over settings.PreviousFilesLoadList.
    // The settings must outlive the panel.
    explicit Tscriptsform(TSettings &settings, QWidget *parent = nullptr);
    ~Tscriptsform() override;

    // The open scripts in creation order, and the one of the active tab.
    const std::vector<std::unique_ptr<TOctavefile>> &ScriptArray() const { return Scripts; }
    TOctavefile *ActiveScript() const { return Active; }
    bool ActiveModified() const;
    bool AnyModified() const;
    TmyExtendedNotebook *Notebook() const { return scriptsnotebook; }
    const QStringList &PreviousFiles() const { return PreviousFilesList; }
    // The drop-down of the open button, refilled each time it opens.
    QMenu *PopupPreviousFiles() const { return PreviousFilesPopup; }

    // New editors take the focus only once start-up has finished.
    void SetStartupComplete(bool complete) { StartupComplete = complete; }

    // Builds the tool bar and the pop-up menus from the main window's
    // actions, looked up by name.
    void UseActions(const std::function<QAction *(const QString &)> &action);
    // The enabled state of the panel's own buttons, by control name.
    void ApplyControlStates(const QHash<QString, bool> &states);
    TScriptDebugger *Debugger() const { return DebuggerPart; }
    QToolBar *ToolBar1() const { return ToolBar; }
    QMenu *ScriptPopup() const { return ScriptPopupMenu; }
    QMenu *PopupNotebook() const { return PopupNotebookMenu; }
    QMenu *FunctionPopup() const { return FunctionPopupMenu; }

    // The editing commands on a script's selection.
    void IndentSelection(TOctavefile *script);
    void UnindentSelection(TOctavefile *script);
    void CommentSelection(TOctavefile *script);
    void UncommentSelection(TOctavefile *script);
    void ChangeSelectionCase(TOctavefile *script, bool lower);
    void FillFunctionList(TOctavefile *script);
    void FunctionItemClick(const QString &caption);
    // Fold all or unfold all in the active script; the folding button's
    // click alternates between them, starting with unfold.
    void FoldAll(bool fold);
    void ToolBtn_foldingClick();
    bool FoldingShowsFold() const { return FoldingImage == FoldImage; }
    // The editors' key table; true when the key is used up.
    bool EditorKeyDown(TOctavefile *script, QKeyEvent *event);
    // The state of the editor pop-up's own items before it opens.
    void ScriptPopupPopup();
    // The question whether to load the file that changed on disk, warning
    // of the edits it drops; true when the file was loaded.
    bool AskReload(TOctavefile *script);
    // The active script's folder made Octave's current folder, or put on
    // Octave's path; only for a script whose file and folder exist.
    void SetScriptFolderCurrent();
    void AddScriptFolderToPath();

    TOctavefile *AddScriptTab();
    void OpenScriptFiles();
    // Every way of opening a file in a new tab ends here. A file that cannot
    // be read as a script gets no tab: refuse (by default a message box) is
    // told which file and why, and nullptr is returned.
    TOctavefile *OpenScriptTab(const QString &path, const std::function<void(const QString &why)> &refuse = {});
    // Loads the file into the script's tab; throws std::runtime_error when the
    // file is missing or unreadable, leaving the tab as it was.
    void LoadScriptFile(TOctavefile *script, const QString &name);
    // Opens the file, or brings its tab forward when it is already open.
    void OpenScript(const QString &path);
    // True when the text was written.
    bool SaveScript(TOctavefile *script, bool ForceDialog);
    bool CloseScript(TOctavefile *script, bool Ask);
    void UpdateScriptStatus(TOctavefile *script);
    void PadTabCaption(QWidget *page);
    int FindScriptByPath(const QString &path) const;
    // The check of the loaded copy against the file on disk, made before the
    // editor takes a click.
    // True when it asked the user about the file.
    bool CheckFileOnDisk(TOctavefile *script);

    // The main window's script actions.
    void NewFile();
    void Save();
    void SaveAs();
    void SaveAll();
    void CloseActive();
    void CloseAll();
    void CloseAllExceptActive();
    void PreviousFileClick(const QString &path);

    // The shut-down questions for modified scripts; false keeps the program open.
    bool CloseQuery();
    // Puts the open scripts, the active one and the recent files into the
    // settings lists that the settings writer saves.
    void StoreScriptLists(TSettings &settings) const;

    // Status bar texts, panels 0 to 3.
    QString StatusText(int panel) const;

signals:
    // The panel wants to be shown (ShowDockForm("scriptsform")).
    void ShowRequested();
    // A click into an editor: the ribbon's Scripts page may come forward.
    void EditorClicked();
    // A file was written: folder views may refresh.
    void FileSaved(const QString &path);
    // Files dropped on the panel or an editor, for the program to open.
    void FilesDropped(const QStringList &files);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TOctavefile *ScriptOfPage(QWidget *page) const;
    TOctavefile *ScriptOfEditor(QObject *editor) const;
    void ScriptTabShow(TOctavefile *script);
    static void RefuseOpening(const QString &why);
    void ShowLoadedFile(TOctavefile *script, const QString &name, const TFileStamp &stamp, const TScriptText &text);
    void ReloadScript(TOctavefile *script);
    // False when path is the script's own file, changed on disk since the
    // script last read or wrote it, and the user does not want it written over.
    bool MayWriteOver(TOctavefile *script, const QString &path);
    // Writes the script's text to path in the script's encoding, asking
    // first when the file changed on disk or when the encoding cannot spell
    // the text; on refusal or failure (reported) the script stays modified.
    bool WriteScript(TOctavefile *script, const QString &path);
    // The save dialog, in the given folder (empty: the default folder) with
    // the given filter chosen.
    bool SaveScriptAs(TOctavefile *script, const QString &proposed, const QString &folder = QString(),
                      int filterIndex = 1);
    void PopupPreviousFilesPopup();
    void BuildToolBar(const std::function<QAction *(const QString &)> &action);
    void BuildPopups(const std::function<QAction *(const QString &)> &action);
    // A line or case command of the script's editor; the status follows
    // when it changed something.
    void EditSelection(TOctavefile *script, const std::function<bool(TScriptEditor &)> &command);
    // True when the command did its work.
    bool RunKeyCommand(TOctavefile *script, TScriptKeyCommand command);
    QString ActiveScriptFolder() const;
    void RestoreScripts();
    void CloseAllFromLast(TOctavefile *skip);

    TSettings &Config;
    TmyExtendedNotebook *scriptsnotebook;
    QMenu *PreviousFilesPopup;
    QLabel *StatusPanels[4];
    TScriptDebugger *DebuggerPart;
    TFileDropFilter *FileDrops;
    QToolBar *ToolBar = nullptr;
    QToolButton *ToolBtn_fcn = nullptr;
    QToolButton *ToolBtn_folding = nullptr;
    QToolButton *Toolbtn_debugStack = nullptr;
    QMenu *FunctionPopupMenu;
    QMenu *PopupfoldingMenu;
    QMenu *ScriptPopupMenu;
    QMenu *PopupNotebookMenu;
    QAction *evalexecute = nullptr;
    QAction *MenuItem_setcurrentpath = nullptr;
    QAction *MenuItem_addtopath = nullptr;
    // The folding button's image: 55 shows the fold state, 56 the unfold one.
    static constexpr int FoldImage = 55;
    static constexpr int UnfoldImage = 56;
    int FoldingImage = FoldImage;
    std::vector<std::unique_ptr<TOctavefile>> Scripts;
    TOctavefile *Active = nullptr;
    QStringList PreviousFilesList;
    bool StartupComplete = false;
};

// The one script panel.
extern Tscriptsform *scriptsform;
