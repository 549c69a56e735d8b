// The installed-packages window and the package-list reply's handler.
#include "packages/Tinspackages.h"

#include "console/CommandSenders.h"
#include "console/Tconsoleform.h"
#include "core/CommandCatalogue.h"
#include "core/ReplyLines.h"
#include "core/TDialogService.h"
#include "core/TkelmoraSession.h"
#include "core/WholeFileWriter.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"
#include "packages/PackageCommands.h"
#include "packages/PackageDescriptions.h"
#include "packages/PackageStrings.h"
#include "packages/TPackageinstallationaskForm.h"
#include "packages/TpackageinfoForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

Tinspackages *inspackages = nullptr;

namespace {

// Column captions in the order of a package's fields. This array and Widths are both read by index
// up to PackageFieldCount.
const char *const Columns[] = {"Name",        "Version",      "Author(s)",   "Categories", "Folder",
                               "Maintainer",  "Date",         "Web Url",     "Title",      "License",
                               "Depends on",  "Dep. Version", "Description", "Arch prefix", "Autoload",
                               "Loaded"};
// A width of -1 leaves that column at its default width.
const int Widths[] = {80, -1, 100, 56, 100, 100, -1, -1, 35, 51, 75, 78, 72, 69, 61, 51};

} // namespace

Tinspackages::Tinspackages(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(rsInstalledPackagesCaption);
    resize(760, 400);
    packages = new QTreeWidget(this);
    packages->setObjectName(QStringLiteral("packages"));
    packages->setRootIsDecorated(false);
    packages->setColumnCount(PackageFieldCount);
    QStringList captions;
    for (const char *caption : Columns)
        captions << QString::fromLatin1(caption);
    packages->setHeaderLabels(captions);
    for (int column = 0; column < PackageFieldCount; ++column) {
        if (Widths[column] > 0)
            packages->setColumnWidth(column, Widths[column]);
    }
    packages->setEditTriggers(QAbstractItemView::NoEditTriggers);
    packages->setSelectionBehavior(QAbstractItemView::SelectRows);
    packages->setSortingEnabled(true);
    // Rows start sorted by name, ascending.
    packages->sortByColumn(0, Qt::AscendingOrder);
    packages->setContextMenuPolicy(Qt::CustomContextMenu);
    UsePanelColours(packages);

    installedpackagesPopup = new QMenu(this);
    QAction *load = installedpackagesPopup->addAction(rsMenuLoad);
    QAction *unload = installedpackagesPopup->addAction(rsMenuUnload);
    QAction *refresh = installedpackagesPopup->addAction(rsMenuRefreshList);
    QAction *add = installedpackagesPopup->addAction(rsMenuAddPackage);
    QAction *remove = installedpackagesPopup->addAction(rsMenuRemovePackage);
    QAction *view = installedpackagesPopup->addAction(rsMenuView);
    // These items need a selected row and are enabled or disabled before each popup. Refresh and
    // add are always enabled.
    rowItems_ = {view, load, unload, remove};
    connect(load, &QAction::triggered, this, [this] { MenuItem8Click(); });
    connect(unload, &QAction::triggered, this, [this] { MenuItem7Click(); });
    // Refreshing only asks for the list. The reply reaches OnPckList, which refills this window.
    connect(refresh, &QAction::triggered, this, [] { RequestPackageList(); });
    connect(add, &QAction::triggered, this, [this] { BitBtn2Click(); });
    connect(remove, &QAction::triggered, this, [this] { BitBtn3Click(); });
    connect(view, &QAction::triggered, this, [this] { packagesDblClick(); });

    auto *addButton = new QPushButton(rsAddPackage, this);
    auto *refreshButton = new QPushButton(rsRefreshPackages, this);
    BitBtn3 = new QPushButton(rsRemoveSelected, this);
    // Removing and listing functions stay disabled until a row click enables them.
    BitBtn3->setEnabled(false);
    BitBtn4 = new QPushButton(rsPackageFunctionsButton, this);
    BitBtn4->setEnabled(false);
    auto *helpbtn = new QPushButton(rsHelpButton, this);
    auto *okbtn = new QPushButton(rsOKButton, this);
    auto *cancelbtn = new QPushButton(rsCancelButton, this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {addButton, refreshButton, BitBtn3, BitBtn4})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton *button : {helpbtn, okbtn, cancelbtn})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(packages, 1);
    layout->addLayout(buttons);

    connect(addButton, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(refreshButton, &QPushButton::clicked, this, [this] { BitBtn_refreshClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(helpbtn, &QPushButton::clicked, this, [] { Session->ShowHelpPage(QStringLiteral("Packages.html")); });
    // OK and Cancel both only close the window, since nothing in it is applied.
    connect(okbtn, &QPushButton::clicked, this, &QWidget::close);
    connect(cancelbtn, &QPushButton::clicked, this, &QWidget::close);
    connect(packages, &QTreeWidget::itemClicked, this, [this] { packagesClick(); });
    connect(packages, &QTreeWidget::itemDoubleClicked, this, [this] { packagesDblClick(); });
    // The items are enabled first, and the click point is mapped from viewport to screen
    // coordinates for the popup.
    connect(packages, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        installedpackagesPopupPopup();
        installedpackagesPopup->popup(packages->viewport()->mapToGlobal(at));
    });
}

void Tinspackages::Fill(const QList<TInstalledPackage> &list)
{
    // removed_ is taken and cleared here, so only the first list after an uninstall is checked.
    // That list is checked by comparing each package's first field exactly with the removed name.
    const QString removed = std::exchange(removed_, QString());
    if (!removed.isEmpty() && consoleform
        && std::any_of(list.begin(), list.end(), [&](const TInstalledPackage &p) { return p.value(0) == removed; }))
        consoleform->ShowNote(rsPackageStillListed.arg(removed));
    // Sorting is off while rows are added, so a row's index matches its insertion order. Turning
    // it back on re-sorts by the header's current column.
    packages->setSortingEnabled(false);
    packages->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const TInstalledPackage &fields : list)
        new QTreeWidgetItem(packages, fields);
    // Each row gets the drive icon in its first column.
    for (int row = 0; row < RowCount(); ++row)
        packages->topLevelItem(row)->setIcon(0, icon);
    packages->setSortingEnabled(true);
}

int Tinspackages::RowCount() const
{
    return packages->topLevelItemCount();
}

QStringList Tinspackages::Row(int row) const
{
    QStringList fields;
    // A row out of range gives an empty list.
    if (const QTreeWidgetItem *item = packages->topLevelItem(row)) {
        for (int column = 0; column < PackageFieldCount; ++column)
            fields << item->text(column);
    }
    return fields;
}

bool Tinspackages::SelectPackage(const QString &name)
{
    for (int row = 0; row < RowCount(); ++row) {
        // The caption is compared untrimmed, unlike SelectedName. packagesClick is called because
        // setCurrentItem does not emit itemClicked, and the buttons would otherwise stay disabled.
        if (packages->topLevelItem(row)->text(0) == name) {
            packages->setCurrentItem(packages->topLevelItem(row));
            packagesClick();
            return true;
        }
    }
    return false;
}

QString Tinspackages::SelectedName() const
{
    const QList<QTreeWidgetItem *> selected = packages->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0).trimmed();
}

void Tinspackages::BitBtn2Click()
{
    TPackageinstallationaskForm &ask = *PackageinstallationaskForm;
    // A false result from the form means it was cancelled, and nothing is installed.
    if (!ask.ShowModal(ask))
        return;
    const QString file = ask.packageedit->text();
    if (!QFileInfo(file).isFile()) {
        Dialogs().MessageDlg(rsError, rsPackageFileNotFound, TMsgDlgType::Error, mbOK);
        return;
    }
    // The third and fourth flags come from combo positions: the install box's second entry and the
    // loading box's first entry each give true.
    InstallPackage(file, ask.CheckBox_checkdependency->isChecked(), ask.ComboBox_install->currentIndex() == 1,
                   ask.ComboBox_loadingatstartup->currentIndex() == 0, ask.CheckBox_printadditional->isChecked());
}

void Tinspackages::BitBtn_refreshClick()
{
    RequestPackageList();
}

void Tinspackages::BitBtn3Click()
{
    const QString name = SelectedName();
    // Nothing happens without a selected row or a running interpreter.
    if (name.isEmpty() || !IsOctaveRunning())
        return;
    if (Dialogs().MessageDlg(rsQuestion, rsUninstallQuestion + u'\n' + name, TMsgDlgType::Confirmation,
                             mbYes | mbNo) != TModalResult::Yes)
        return;
    // The window closes and asks for the console before the uninstall is sent.
    close();
    emit ShowConsoleRequested();
    // The name is remembered and the list requested only when the uninstall was sent. Fill then
    // reports the package if it is still listed.
    if (UninstallPackage(name)) {
        removed_ = name;
        RequestPackageList();
    }
}

void Tinspackages::BitBtn4Click()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    // OnGpd reads SelectedPackageName to open the functions window on this package's node.
    SelectedPackageName = name;
    RequestPackageDescriptions();
}

void Tinspackages::packagesClick()
{
    const bool selected = !packages->selectedItems().isEmpty();
    BitBtn3->setEnabled(selected);
    BitBtn4->setEnabled(selected);
}

void Tinspackages::packagesDblClick()
{
    const QList<QTreeWidgetItem *> selected = packages->selectedItems();
    if (selected.isEmpty())
        return;
    // The index is taken in the current sorted order, which is also the order Row reads.
    packageinfoForm->ShowPackage(Row(packages->indexOfTopLevelItem(selected.first())));
}

void Tinspackages::MenuItem8Click()
{
    LoadSelected(true);
}

void Tinspackages::MenuItem7Click()
{
    LoadSelected(false);
}

void Tinspackages::LoadSelected(bool load)
{
    const QList<QTreeWidgetItem *> selected = packages->selectedItems();
    if (selected.isEmpty())
        return;
    // When no load command can be built for the name, nothing is sent.
    const std::optional<QString> command = PackageLoadCommand(selected.first()->text(0), load);
    if (!command)
        return;
    SendActionRequest(*command);
    // The list is requested again so the window reflects the load or unload.
    RequestPackageList();
}

void Tinspackages::installedpackagesPopupPopup()
{
    const bool selected = !packages->selectedItems().isEmpty();
    for (QAction *item : rowItems_)
        item->setEnabled(selected);
}

void OnPckList(const QString &replyFile)
{
    const std::optional<QByteArray> content = ReadReplyFile(replyFile);
    // Without a readable reply, the console gets a note, the catalogue's command is sent and the
    // window is emptied but not shown.
    if (!content) {
        if (consoleform)
            consoleform->ShowNote(rsCannotObtainPackages);
        SendActionRequest(GetStr(56));
        inspackages->Fill({});
        return;
    }
    QList<TInstalledPackage> list;
    // On a malformed reply the error box is shown and the function returns. The reply file stays
    // on disk and the rows are left as they were.
    try {
        list = ParsePackageList(*content);
    } catch (const EReplyFileError &error) {
        Dialogs().MessageDlg(rsError,
                             rsFileIOError + u'\n' + QStringLiteral("EReplyFileError") + u'\n' +
                                 QString::fromUtf8(error.what()) + u'\n' + rsMalformedReply,
                             TMsgDlgType::Error, mbOK);
        return;
    }
    // The reply file is deleted only after it has parsed.
    QFile::remove(replyFile);
    inspackages->Fill(list);
    // An empty list never shows the window. The marker file in the settings folder is overwritten
    // with "0\n" only when it already exists, and a message built around rsNoPackagesInstalled is
    // sent to the interpreter.
    if (list.isEmpty()) {
        const QString marker = Session->SettingsFolder() + GetStr(54);
        if (QFileInfo::exists(marker)) {
            if (const TWriteFailure failure = WriteWholeFile(marker, QByteArrayView("0\n"), TFileOwner::Program))
                Session->LogText(*failure);
        }
        SendActionRequest(GetStr(10) + rsNoPackagesInstalled + GetStr(55));
        return;
    }
    // A non-empty list brings the window to the front without blocking.
    inspackages->show();
    inspackages->raise();
    inspackages->activateWindow();
}
