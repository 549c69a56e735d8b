// The "Installed Packages" window: one row per package that the interpreter
// reported, with installing, uninstalling, loading, unloading, the details
// and the package functions. OnPckList, the handler of the package-list
// reply, fills it and shows it without waiting.
#pragma once

#include "packages/PackageListReply.h"

#include <QWidget>

class QMenu;
class QPushButton;
class QTreeWidget;

class Tinspackages : public QWidget {
    Q_OBJECT
public:
    explicit Tinspackages(QWidget *parent = nullptr);

    // Refills the rows; after an uninstall, says in the console when Octave
    // still lists the package.
    void Fill(const QList<TInstalledPackage> &packages);
    int RowCount() const;
    // The fields of the row, caption first.
    QStringList Row(int row) const;
    // Selects the row whose caption is name; false when none.
    bool SelectPackage(const QString &name);
    // The selected row's caption, trimmed; empty when none.
    QString SelectedName() const;

    void BitBtn2Click();
    void BitBtn_refreshClick();
    void BitBtn3Click();
    void BitBtn4Click();
    void packagesClick();
    void packagesDblClick();
    void MenuItem8Click();
    void MenuItem7Click();
    void installedpackagesPopupPopup();

    QTreeWidget *packages = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;
    QMenu *installedpackagesPopup = nullptr;

signals:
    void ShowConsoleRequested();

private:
    void LoadSelected(bool load);

    QList<QAction *> rowItems_;
    QString removed_;  // the package whose uninstall awaits the next list
};

extern Tinspackages *inspackages;

// Handler of the Kelmora_PckList reply.
void OnPckList(const QString &replyFile);
