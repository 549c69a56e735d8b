// The script panel "scriptsform": one tab per open script in a notebook,
// with new, open, save, save as, close, the recent files, the status bar and
// the check of each file against its copy on disk. The main window's actions
// call the public operations; the panel asks for its own display by signal.
#pragma once

#include "editor/TOctavefile.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QMenu;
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

    TOctavefile *AddScriptTab();
    void OpenScriptFiles();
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
    void CheckFileOnDisk(TOctavefile *script);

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TOctavefile *ScriptOfPage(QWidget *page) const;
    TOctavefile *ScriptOfEditor(QObject *editor) const;
    void ScriptTabShow(TOctavefile *script);
    // Writes the script's text to path; on failure reports it and leaves the
    // script modified.
    bool WriteScript(TOctavefile *script, const QString &path);
    // The save dialog, in the given folder (empty: the default folder) with
    // the given filter chosen.
    bool SaveScriptAs(TOctavefile *script, const QString &proposed, const QString &folder = QString(),
                      int filterIndex = 1);
    void ReloadScript(TOctavefile *script);
    void PopupPreviousFilesPopup();
    void RestoreScripts();
    void CloseAllFromLast(TOctavefile *skip);

    TSettings &Config;
    TmyExtendedNotebook *scriptsnotebook;
    QMenu *PreviousFilesPopup;
    QLabel *StatusPanels[4];
    std::vector<std::unique_ptr<TOctavefile>> Scripts;
    TOctavefile *Active = nullptr;
    QStringList PreviousFilesList;
    bool StartupComplete = false;
};

// The one script panel.
extern Tscriptsform *scriptsform;
