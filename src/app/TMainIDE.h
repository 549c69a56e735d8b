// The main window: a strip across the top of the screen with the top bar
// (page buttons, the current-folder path bar and its buttons) and the ribbon
// of twelve pages, each a tool bar of actions. It owns the action list with
// every command of the program, recomputes which actions are enabled once a
// second, and runs the close query and the shut-down steps.
#pragma once

#include "app/ActionEnabling.h"
#include "app/TStartupFileQueue.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolButton;
class Tmytoolbar;

class TMainIDE : public QWidget {
    Q_OBJECT
public:
    explicit TMainIDE(QWidget *parent = nullptr);

    // Where the window goes on a screen of that geometry: the frame's top
    // left corner and the size of the window's inside.
    static QRect Placement(const QRect &screen, bool dockable);

    // The action of that name (nullptr when there is none).
    QAction *Action(const QString &name) const;
    QList<QAction *> ActionList1() const { return actionList_; }

    // Installs what an action does. An action without a handler stays
    // disabled, whatever its enabling rule says.
    void SetActionHandler(const QString &name, std::function<void()> handler);
    bool HasHandler(const QString &name) const;

    // Panels add what they know to the snapshot that Timer1 takes.
    void AddStateContributor(std::function<void(TActionState &)> contributor);
    TActionState TakeStateSnapshot() const;
    void Timer1Timer();
    QTimer *Timer1 = nullptr;

    // Gives every ribbon button of the action the drop-down menu.
    void SetActionMenu(const QString &name, QMenu *menu);

    // Page selection by the page's name ("Tab_history").
    void SelectPage(const QString &pageName);
    QString ActivePage() const;

    // The drop-down menu of an action's button on one ribbon page.
    void SetButtonMenu(const QString &pageName, const QString &action, QMenu *menu);

    // The path bar's place in the top bar.
    void SetPathBar(QWidget *pathBar);

    // Opens the files named on the command line, the first time only;
    // called at the end of every connection.
    void OpenCommandLineFiles();
    static QStringList CommandLineFiles(const QStringList &arguments);
    // A path from the file server: held back until start-up is complete.
    void ReceiveFileServerPath(const QString &path);
    TStartupFileQueue &FileQueue() { return fileQueue_; }

    // The close query and the close handler; false keeps the program open.
    bool FormCloseQuery();
    bool FormClose();

    // The settings file was saved by hand: the close handler does not write it.
    bool SkipSettingsSave = false;

    QTabWidget *PageControl1 = nullptr;
    QToolButton *menu_file = nullptr;
    QToolButton *menu_edit = nullptr;
    QToolButton *menu_view = nullptr;
    QToolButton *menu_run = nullptr;
    QToolButton *menu_others = nullptr;
    QToolButton *menu_help = nullptr;
    QLabel *zabel2 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QMenu *MenuPlugins = nullptr;
    // The command buttons of the User page.
    Tmytoolbar *UserToolbar = nullptr;

signals:
    // The enabled states of the last tick, for controls of the panels.
    void ControlStatesChanged(const QHash<QString, bool> &states);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Files dropped on the main window go to the drop handler.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void FormCreate();
    void BuildActions();
    QWidget *BuildTopBar();
    QWidget *BuildRibbon();
    void InstallOwnHandlers();
    void ExecuteAction(const QString &name);
    void ApplyEnabledStates(const QHash<QString, bool> &states);
    void ResetPageButtons();

    QList<QAction *> actionList_;
    QHash<QString, QAction *> actions_;
    std::map<QString, std::function<void()>> handlers_;
    std::vector<std::function<void(TActionState &)>> contributors_;
    QHash<QString, QToolButton *> pageButtons_;
    QWidget *pathBarPlace_ = nullptr;
    QWidget *pathBar_ = nullptr;
    TStartupFileQueue fileQueue_;
    bool CommandLineFilesOpened = false;
};

extern TMainIDE *MainIDE;
