// The "Paths" window: Octave's search path as the interpreter reported it,
// with adding and removing folders, removing the missing ones, opening a
// folder and making it Octave's current folder. OnPathList, the handler of
// the path-list reply, fills it and shows it modally without waiting for it
// to close: the interpreter runs the commands the window sends while it
// stays open, and the list they ask for again fills the open window.
#pragma once

#include <QDialog>
#include <functional>

class QMenu;
class QPushButton;
class QTreeWidget;

class TPathsform : public QDialog {
    Q_OBJECT
public:
    explicit TPathsform(QWidget *parent = nullptr);

    void Fill(const QStringList &folders);
    // Fills the list, selects its first row and shows the window.
    void ShowPathList(const QStringList &folders);
    int RowCount() const;
    QString Folder(int row) const;
    void SelectRow(int row);
    // The selected row's folder; empty when none.
    QString SelectedFolder() const;

    void BitBtn2Click();
    void BitBtn_updatepathsClick();
    void MenuItem2Click();
    void BitBtn3Click();
    void BitBtn7Click();
    void directorylistDblClick();
    void MenuItem6Click();
    void MenuItem5Click();
    void pathPopupPopup();
    void directorylistColumnClick(int column);

    QTreeWidget *directorylist = nullptr;
    QMenu *pathPopup = nullptr;

    // Shows the window modally and returns at once; tests replace it to act
    // in its place.
    std::function<void(TPathsform &)> ShowModal;

signals:
    void ShowConsoleRequested();
    // The window shows a new path list.
    void PathListShown();

private:
    QAction *removeItem_ = nullptr;
    QAction *osOpenItem_ = nullptr;
    QAction *setCurrentItem_ = nullptr;
    bool sortAscending_ = false;
};

extern TPathsform *Pathsform;

// Handler of the Kelmora_PathList reply.
void OnPathList(const QString &replyFile);
