// The modal "Find files" dialog: a file mask, an optional text, and where to
// search (the folder it was opened for, with its subfolders, Octave's search
// path or a chosen folder). The search itself runs on a worker thread
// (TFileSearch); the dialog shows its status and lists the found files, which
// its pop-up opens, imports, runs with the system or views.
#pragma once

#include "files/BrowserCommands.h"

#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class TFileSearch;
struct TFileSearchOutcome;

class TsearcherForm : public QDialog {
    Q_OBJECT
public:
    explicit TsearcherForm(QWidget *parent = nullptr);

    // Builds the results' pop-up from the main window's actions.
    void UseActions(const std::function<QAction *(const QString &)> &action);

    // Set by every opening; a search gives it a trailing separator.
    void SetSearchFolder(const QString &folder);
    QString SearchFolder() const { return searchFolder_; }

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void SearchInComboChange(int index);

    void LoadOrOpenFoundFile();
    void ImportFoundFile();
    void OsExecuteFoundFiles();
    void ShowFoundFileContents();

    // The full paths of the selected rows, in list order.
    QStringList SelectedPaths() const;
    TFileSearch *Search() const { return search_; }

    QLabel *Label1 = nullptr;
    QComboBox *SearchForCombo = nullptr;
    QToolButton *ToggleBox1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *SearchInCombo = nullptr;
    QCheckBox *findtextCheck = nullptr;
    QComboBox *FindTextCombo = nullptr;
    QCheckBox *matchcaseCheck = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QTreeWidget *resultslist = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QStatusBar *StatusBar = nullptr;

    // The folders of Octave's search path as last listed; the program gives
    // it the search-path window's rows.
    std::function<QStringList()> SearchPathRows;
    // Shows the dialog modally; tests replace it to act in its place.
    std::function<void(TsearcherForm &)> ShowModal;

signals:
    // A found file to open by its kind (script tab, data load, import).
    void OpenRequested(TOpenKind kind, const QString &path);
    // Found files for the quick viewer.
    void ShowContentsRequested(const QStringList &paths);

public slots:
    void reject() override;

private:
    void AddFound(const QStringList &paths);
    void SearchFinished(const TFileSearchOutcome &outcome);
    void ShowStatus(const QString &text);

    TFileSearch *search_;
    QString searchFolder_;
};

extern TsearcherForm *searcherForm;
