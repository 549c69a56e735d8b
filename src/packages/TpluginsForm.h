// The "Plugins" window: the registered plug-ins in a list, with enabling,
// disabling, removing and adding plug-ins. Every change is written to the
// registry at once and ends in the offer to restart, since pages, buttons
// and menu items change only at the next start. Creating the window creates
// the program's plug-in manager.
#pragma once

#include <QDialog>
#include <functional>

class QPushButton;
class QTabWidget;
class QMenu;
class QTreeWidget;

class TpluginsForm : public QDialog {
    Q_OBJECT
public:
    // The manager gets the ribbon, the "Plugins" menu, local.ini and the
    // plugins folder.
    TpluginsForm(QTabWidget *pages, QMenu *menu, const QString &settingsFile, const QString &pluginsFolder,
                 QWidget *parent = nullptr);
    ~TpluginsForm() override;

    // Fills the list and shows the window modally.
    void Execute();

    void BitBtn_RefreshClick();
    void plugins_listMouseUp();
    void BitBtn_enableClick();
    void BitBtn_disableClick();
    void BitBtn_remClick();
    void BitBtn_addpluginClick();

    int RowCount() const;
    // The row's texts, caption first.
    QStringList Row(int row) const;
    // Selects the first row of that caption; false when none.
    bool SelectPlugin(const QString &name);

    QTreeWidget *plugins_list = nullptr;
    QPushButton *BitBtn_rem = nullptr;
    QPushButton *BitBtn_disable = nullptr;
    QPushButton *BitBtn_enable = nullptr;

    // Shows the window modally; tests replace it to act in its place.
    std::function<void(TpluginsForm &)> ShowModal;

private:
    void SetEnabled(bool enabled);
    void FillList();
    QString SelectedName() const;
};

extern TpluginsForm *pluginsForm;
