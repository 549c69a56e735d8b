// The variable viewer panel: one tab per opened variable, each a grid over
// the page that Octave's viewer reply describes. It sends the viewer
// requests, builds or refreshes a tab from each paired reply, opens cell
// elements and structure fields as tabs of their own, and turns the tool
// bar's edits into Octave commands followed by a refresh of the tab.
#pragma once

#include "workspace/TViewerPage.h"
#include "workspace/ViewerEdits.h"
#include "workspace/ViewerRequests.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QModelIndex;
class QStatusBar;
class QTableView;
class QTimer;
class QToolBar;
class QToolButton;
class TViewerGridModel;
class TmyExtendedNotebook;

// One viewer tab.
struct Tvarviewdata {
    QString Name;  // the tab's caption
    int Kind = vkFloat;
    bool ListMode = false;
    QWidget *Sheet = nullptr;
    QTableView *Grid = nullptr;
    TViewerGridModel *Model = nullptr;
    QLabel *Note = nullptr;  // what the page leaves out; hidden when nothing
    TViewerPick Pick = TViewerPick::Cells;  // how the grid's selection was made
};

class Tvariableviewerform : public QWidget {
    Q_OBJECT
public:
    explicit Tvariableviewerform(QWidget *parent = nullptr);

    // Builds the tool bar and the menus from the main window's actions.
    void UseActions(const std::function<QAction *(const QString &)> &action);

    // Requests
    void OpenVariableInViewer(const QString &name, const QString &className, bool sparse);
    void RefreshViewerTab();

    // Reply handlers (the relay's Kelmora_DataView, ..., with the reply file).
    void OnDataView(const QString &file);
    void OnCellView(const QString &file);
    void OnChView(const QString &file);
    void OnStView(const QString &file);
    // Builds or refills the tab of the request's variable from the page.
    void BuildViewerPage(const TViewerRequest &request, std::shared_ptr<const TViewerPage> page);

    // Tabs
    int ActiveViewerTabIndex() const;
    const Tvarviewdata *ActiveTab() const;
    bool ViewerSelectionIsRange() const;
    // The active grid has at least one cell selected.
    bool ViewerHasSelection() const;
    int PageCount() const;
    void CloseViewerTab(int pageIndex, bool &handled);
    void ViewerTabCloseClicked(QWidget *sender);
    void OpenCellElement(const Tvarviewdata &tab, const QModelIndex &index);
    void OpenStructField(const Tvarviewdata &tab, const QModelIndex &index);
    void OpenElement(const QString &elementClass, const QString &text,
                     std::initializer_list<const char *> classesInText, const QString &name);
    void ViewerGridHeaderClick(Tvarviewdata &tab, bool column, int index);
    // The active grid's selection, in Octave's numbering.
    TViewerSelection Selection(const Tvarviewdata &tab) const;
    void SetSelection(const Tvarviewdata &tab, const TViewerSelection &selection);

    // Formats
    void SetViewerFormat(const QString &name);
    QString ViewerFormat;

    // Edits
    void CutViewerSelection();
    void CopyViewerSelection();
    void PasteIntoViewer();
    void DeleteViewerRows();
    void DeleteViewerColumns();
    void ViewerGridKeyDown(const Tvarviewdata &tab, int key, Qt::KeyboardModifiers modifiers);
    void ViewerGridColRowMoved(const Tvarviewdata &tab, bool column, int source, int destination);

    void ShowStatus(const QString &text);
    // A reply that could not be shown: said on the status bar, where it stays,
    // and in the console.
    void ShowRefusal(const QString &name, const QString &reason);

    TmyExtendedNotebook *ViewerNotebook = nullptr;
    QList<Tvarviewdata> ViewerTabs;
    QString RequestedName;
    int ViewerKind = vkFloat;
    bool ViewerListMode = false;
    TViewerLimits Limits;
    int GridCounter = 0;
    bool ShiftHeld = false;
    qint64 StructElementCount = 0;

    QStatusBar *varviewStatus = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QToolButton *ToolButton8 = nullptr;
    QMenu *PopupMenu_format = nullptr;
    QMenu *PopupMenuvar = nullptr;
    QMenu *PopupSAVE = nullptr;
    QTimer *tm1 = nullptr;

signals:
    // A click into the viewer or a change of tab, for the ribbon's page switch.
    void Activated();
    // A page was built: the panel comes forward.
    void ShowRequested();
    void FocusConsoleRequested();
    void FilesDropped(const QStringList &files);
    // An export wrote (or had Octave write) this file.
    void FileExported(const QString &file);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void HandleReply(const QString &keyword, int kind, const QString &missingMessage, const QString &file);
    Tvarviewdata &TabFor(const QString &name);
    const Tvarviewdata *TabOfGrid(const QObject *grid) const;
    Tvarviewdata *TabOfGrid(const QObject *grid);
    const Tvarviewdata *TabOfHeader(const QObject *headerViewport) const;
    const Tvarviewdata *TabOfSheet(const QWidget *sheet) const;
    TViewerTarget Target(const Tvarviewdata &tab) const;
    void SizeColumns(const Tvarviewdata &tab);
    void Apply(const TViewerEdit &edit);
    void SendRequest(const QString &name, int kind, bool listMode, bool refresh);
    void PageControl1Change();

    QHash<QString, QAction *> formatActions_;
    // The selection as it was when a header was pressed, before Qt's own
    // handling of the press changed it.
    std::optional<TViewerSelection> selectionAtHeaderPress_;
};

extern Tvariableviewerform *variableviewerform;
