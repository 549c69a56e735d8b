// The search-path window and the path-list reply's handler.
#include "packages/TPathsform.h"

#include "console/CommandSenders.h"
#include "console/ConsoleState.h"
#include "core/ReplyLines.h"
#include "core/TDialogService.h"
#include "core/TSettings.h"
#include "core/TkelmoraSession.h"
#include "core/WorkspaceState.h"
#include "core/kelmorastrings.h"
#include "dialogs/WidgetUtilities.h"
#include "packages/PackageStrings.h"
#include "packages/PathListReply.h"

#include <QBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>

// The window the path-list reply fills; OnPathList does nothing while it is null.
TPathsform *Pathsform = nullptr;

namespace {

bool IsFolder(const QString &folder)
{
    // The empty check rejects blank rows before the file system is asked.
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

} // namespace

TPathsform::TPathsform(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(rsPathsCaption);
    resize(640, 420);
    directorylist = new QTreeWidget(this);
    directorylist->setObjectName(QStringLiteral("directorylist"));
    directorylist->setRootIsDecorated(false);
    directorylist->setHeaderLabels({rsPathsColumn});
    directorylist->header()->setSectionsClickable(true);
    directorylist->setColumnWidth(0, 497);
    // Rows are read-only and selected one at a time, so SelectedFolder sees at most one selection.
    directorylist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    directorylist->setSelectionMode(QAbstractItemView::SingleSelection);
    directorylist->setContextMenuPolicy(Qt::CustomContextMenu);
    UsePanelColours(directorylist);

    pathPopup = new QMenu(this);
    connect(pathPopup->addAction(rsPathRefresh), &QAction::triggered, this, [this] { MenuItem2Click(); });
    connect(pathPopup->addAction(rsAddFoldersToList), &QAction::triggered, this, [this] { BitBtn2Click(); });
    pathPopup->addSeparator();
    // Kept so pathPopupPopup can enable or disable the actions that need a selected row.
    removeItem_ = pathPopup->addAction(rsRemoveSelectedPath);
    connect(removeItem_, &QAction::triggered, this, [this] { BitBtn3Click(); });
    pathPopup->addSeparator();
    setCurrentItem_ = pathPopup->addAction(rsSetToCurrentDirectory);
    connect(setCurrentItem_, &QAction::triggered, this, [this] { MenuItem6Click(); });
    osOpenItem_ = pathPopup->addAction(rsOSOpen);
    connect(osOpenItem_, &QAction::triggered, this, [this] { MenuItem5Click(); });

    auto *side = new QVBoxLayout;
    // Caption and handler pairs. The context menu uses the same handlers, so a button and its menu
    // item behave alike.
    const std::pair<const QString *, void (TPathsform::*)()> buttons[] = {
        {&rsAddPath, &TPathsform::BitBtn2Click},
        {&rsUpdatePaths, &TPathsform::BitBtn_updatepathsClick},
        {&rsRemoveSelected, &TPathsform::BitBtn3Click},
        {&rsBrokenDirectories, &TPathsform::BitBtn7Click},
    };
    for (const auto &[caption, handler] : buttons) {
        auto *button = new QPushButton(*caption, this);
        // The member pointer is captured by value, so each button calls its own handler.
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        side->addWidget(button);
    }
    side->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(side);
    top->addWidget(directorylist, 1);
    auto *bottom = new QHBoxLayout;
    auto *helpbtn = new QPushButton(rsHelpButton, this);
    auto *okbtn = new QPushButton(rsOKButton, this);
    auto *cancelbtn = new QPushButton(rsCancelButton, this);
    bottom->addWidget(helpbtn);
    bottom->addStretch();
    bottom->addWidget(okbtn);
    bottom->addWidget(cancelbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    connect(helpbtn, &QPushButton::clicked, this, [] { Session->ShowHelpPage(QStringLiteral("Paths.html")); });
    connect(okbtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(directorylist, &QTreeWidget::itemDoubleClicked, this, [this] { directorylistDblClick(); });
    connect(directorylist->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { directorylistColumnClick(column); });
    connect(directorylist, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // Enabling is refreshed just before the menu shows, so it matches the selection at that
        // moment.
        pathPopupPopup();
        pathPopup->popup(directorylist->viewport()->mapToGlobal(at));
    });
    // The interpreter waits in its callback until the reply's handler
    // returns: waiting here for the window to close would hold back the
    // window's own commands, and the list would show the path as it was.
    ShowModal = [](TPathsform &form) {
        if (!form.isVisible())
            form.open();
        form.raise();
        form.activateWindow();
    };
}

void TPathsform::Fill(const QStringList &folders)
{
    // The whole list is replaced, so each reply shows only the current path.
    directorylist->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const QString &folder : folders) {
        auto *item = new QTreeWidgetItem(directorylist, {folder});
        item->setIcon(0, icon);
    }
}

void TPathsform::ShowPathList(const QStringList &folders)
{
    Fill(folders);
    // The first row is selected when there is one, so the remove and open actions have a target at
    // once.
    if (RowCount() > 0)
        SelectRow(0);
    ShowModal(*this);
    // Emitted once the window is opened rather than after it closes, because ShowModal returns at
    // once.
    emit PathListShown();
}

int TPathsform::RowCount() const
{
    return directorylist->topLevelItemCount();
}

QString TPathsform::Folder(int row) const
{
    const QTreeWidgetItem *item = directorylist->topLevelItem(row);
    // A row out of range gives an empty string.
    return item ? item->text(0) : QString();
}

void TPathsform::SelectRow(int row)
{
    directorylist->setCurrentItem(directorylist->topLevelItem(row));
}

QString TPathsform::SelectedFolder() const
{
    const QList<QTreeWidgetItem *> selected = directorylist->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

void TPathsform::BitBtn2Click()
{
    const std::optional<QString> chosen = Dialogs().SelectDirectory(rsSelectDirectory, CurrentDirectory);
    if (!chosen)
        return;
    const QString folder = chosen->trimmed();
    if (!IsFolder(folder))
        return;
    // The folder joins the user path list only on Yes and only if not already listed. It is added
    // to the interpreter's path either way.
    if (Dialogs().MessageDlg(rsQuestion, rsAddAtStartQuestion, TMsgDlgType::Confirmation, mbYes | mbNo) ==
            TModalResult::Yes &&
        IndexOfFolder(Settings.UserPathList, folder) < 0)
        Settings.UserPathList << folder;
    // The window closes before the command goes out; the list is not refreshed here.
    close();
    AddPath(folder);
    emit ShowConsoleRequested();
}

void TPathsform::BitBtn_updatepathsClick()
{
    // Closes the window, then asks for the path again; the reply reopens the window through
    // OnPathList.
    close();
    RequestPathList();
}

void TPathsform::MenuItem2Click()
{
    // The same request without closing, so the list refills in place.
    RequestPathList();
}

void TPathsform::BitBtn3Click()
{
    const QString folder = SelectedFolder();
    if (folder.isEmpty())
        return;
    if (Dialogs().MessageDlg(rsQuestion, rsDeletePathQuestion + u'\n' + folder, TMsgDlgType::Confirmation,
                             mbYes | mbNo) != TModalResult::Yes)
        return;
    // A folder that is also in the user path list gets a second question. Answering No keeps it in
    // that list, while it still leaves the interpreter's path.
    const qsizetype user = IndexOfFolder(Settings.UserPathList, folder);
    if (user >= 0 && Dialogs().MessageDlg(rsQuestion, rsUserPathQuestion, TMsgDlgType::Confirmation,
                                          mbYes | mbNo) == TModalResult::Yes)
        Settings.UserPathList.removeAt(user);
    // When RemovePath returns false, no refresh is asked for.
    if (RemovePath(folder))
        RequestPathList();
}

void TPathsform::BitBtn7Click()
{
    QStringList missing;
    for (int row = 0; row < RowCount(); ++row) {
        // Any row whose folder does not exist, a blank row included, counts as broken.
        if (!IsFolder(Folder(row)))
            missing << Folder(row);
    }
    if (missing.isEmpty()) {
        Dialogs().MessageDlg(rsInformation, rsNoBrokenPaths, TMsgDlgType::Information, mbOK);
        return;
    }
    if (Dialogs().MessageDlg(rsQuestion, rsBrokenPathsQuestion + u'\n' + missing.join(u'\n') + u'\n',
                             TMsgDlgType::Confirmation, mbOK | mbCancel) != TModalResult::OK)
        return;
    bool sent = false;
    for (const QString &folder : missing)
        sent = RemovePath(folder) || sent;
    if (sent)
        RequestPathList();
}

void TPathsform::directorylistDblClick()
{
    const QString folder = SelectedFolder();
    if (!IsFolder(folder))
        return;
    close();
    // Choosing the directory that is already current does nothing beyond closing.
    if (folder != CurrentDirectory) {
        // The flag is raised before the directory change is sent, here and in MenuItem6Click
        // alike.
        RefreshAtPrompt = true;
        ChangeDirectory(folder);
    }
}

void TPathsform::MenuItem6Click()
{
    // Unlike the double click, this does not check that the folder exists or differs from the
    // current one.
    const QString folder = SelectedFolder();
    if (folder.isEmpty())
        return;
    close();
    RefreshAtPrompt = true;
    ChangeDirectory(folder);
}

void TPathsform::MenuItem5Click()
{
    const QString folder = SelectedFolder();
    // The folder is opened only if it exists.
    if (IsFolder(folder))
        Session->OpenUrl(QUrl::fromLocalFile(folder));
}

void TPathsform::pathPopupPopup()
{
    const bool selected = !SelectedFolder().isEmpty();
    for (QAction *item : {removeItem_, osOpenItem_, setCurrentItem_})
        item->setEnabled(selected);
}

void TPathsform::directorylistColumnClick(int column)
{
    // Each click flips the order, whichever column is clicked.
    sortAscending_ = !sortAscending_;
    directorylist->sortItems(column, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void OnPathList(const QString &replyFile)
{
    const std::optional<QByteArray> content = ReadReplyFile(replyFile);
    // Without content or a window, the reply file is left where it is; it is removed only once
    // parsed.
    if (!content || !Pathsform)
        return;
    // The scripts folder and the session's callback folder are passed to ParsePathList as folders
    // to hide from the list.
    const QStringList hidden{Settings.ScriptsFolder, Session ? Session->CallbackFolder() : QString()};
    const QStringList folders = ParsePathList(*content, hidden);
    // The reply file is deleted before the window is shown.
    QFile::remove(replyFile);
    Pathsform->ShowPathList(folders);
}
