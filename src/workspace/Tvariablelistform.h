// The variable list panel: Octave's workspace as a table of local variables,
// globals or function handles, refilled after every workspace dump, with the
// variable commands on its tool bar, keys and pop-up menu.
#pragma once

#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QTableView;
class QToolBar;
class QToolButton;
class TVariableListModel;

class Tvariablelistform : public QWidget {
    Q_OBJECT
public:
    explicit Tvariablelistform(QWidget *parent = nullptr);

    // Builds the tool bar and the pop-up from the main window's actions;
    // names the lookup does not know are left out.
    void UseActions(const std::function<QAction *(const QString &)> &action);

    // The refill after a dump: the current view, the selection kept by name.
    void WorkspaceChanged();
    void vartypeshowChange(int mode);
    void varlistColumnClick(int column);
    void varlistDblClick();
    void UpdateVariableListButtons();
    void RememberVariableSelection();
    int IndexOfVariable(const QString &name) const;
    void RenameSelectedVariable();
    // Sends the plot command of a pop-up item ("Plot", "Bar", "stem", ...)
    // for the first selected row.
    void PlotSelected(const QString &item);

    QStringList SelectedNames() const;
    void SelectNames(const QStringList &names);
    int SelectedCount() const;
    int ItemCount() const;
    int Mode() const;

    TVariableListModel *Model() const { return model_; }
    QTableView *varlist = nullptr;
    QComboBox *vartypeshow = nullptr;
    QToolButton *ToolButton3 = nullptr;
    QToolButton *ToolButton4 = nullptr;
    QMenu *varlistPopup = nullptr;

signals:
    // A variable to open in the viewer.
    void OpenVariableInViewer(const QString &name, const QString &className, bool sparse);
    // A click into the list, for the ribbon's page switch.
    void Activated();
    void FilesDropped(const QStringList &files);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void varlistKeyDown(QKeyEvent *event);
    void varlistPopupPopup();
    void PlotMenu();

    TVariableListModel *model_;
    QToolBar *varlistToolBar_ = nullptr;
    QList<QAction *> rowActions_;
    QMenu *sortMenu_ = nullptr;
};

extern Tvariablelistform *variablelistform;
