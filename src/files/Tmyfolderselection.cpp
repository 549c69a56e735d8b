// The folder path bar.
#include "files/Tmyfolderselection.h"

#include "core/FileUtilities.h"
#include "core/TDialogService.h"
#include "core/kelmorastrings.h"
#include "files/FileBrowserStrings.h"
#include "files/FolderTree.h"
#include "files/TFolderListing.h"
#include "files/Tmyfolderbutton.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The smallest width in pixels the recent-folders list gets when it takes the buttons' place.
constexpr int MinimumListWidth = 400;

} // namespace

// buttonsLayout_ is made without a parent and is owned by the outer layout once addLayout takes
// it.
Tmyfolderselection::Tmyfolderselection(QWidget *parent)
    : QWidget(parent), buttonsLayout_(new QHBoxLayout), pathList_(new QComboBox(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buttonsLayout_->setContentsMargins(0, 0, 0, 0);
    buttonsLayout_->setSpacing(0);
    layout->addLayout(buttonsLayout_);
    pathList_->setObjectName(QStringLiteral("pathlist"));
    pathList_->setEditable(true);
    // With NoInsert, typed text never becomes an entry by itself; entries are added only by
    // AddItems, SetPath and ToggleList.
    pathList_->setInsertPolicy(QComboBox::NoInsert);
    pathList_->hide();
    layout->addWidget(pathList_);
    layout->addStretch(1);
    // Both the combo and its edit field are filtered, so eventFilter sees Return whichever of the
    // two gets the key.
    pathList_->installEventFilter(this);
    pathList_->lineEdit()->installEventFilter(this);
    // activated fires for an entry picked from the drop-down; closeUp true means a pick that names
    // no folder ends in an error message instead of restoring the text.
    connect(pathList_, &QComboBox::activated, this, [this] { ListChosen(true); });
}

QStringList Tmyfolderselection::Items() const
{
    QStringList items;
    for (int i = 0; i < pathList_->count(); ++i)
        items << pathList_->itemText(i);
    return items;
}

void Tmyfolderselection::AddItems(const QStringList &folders)
{
    pathList_->addItems(folders);
}

QList<Tmyfolderbutton *> Tmyfolderselection::Buttons() const
{
    return buttons_;
}

// If the list is showing, its current entry follows the new folder first; then the buttons are
// rebuilt unless the same folder is shown and unchanged.
void Tmyfolderselection::SetPath(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    if (pathList_->isVisible()) {
        // The match is exact text, so "/a/b" and "/a/b/" are separate entries.
        int index = pathList_->findText(folder, Qt::MatchExactly);
        if (index < 0) {
            pathList_->addItem(folder);
            index = pathList_->count() - 1;
        }
        pathList_->setCurrentIndex(index);
    }
    // Each workspace refresh names the shown folder again: its buttons stand
    // while no entry there was added, removed or renamed, since a new or
    // removed subfolder changes the drop-down of the deepest button.
    if (WithTrailingSeparator(folder) == path_ && !buttons_.isEmpty() && shown_.Unchanged(folder))
        return;
    // The stamp is taken before the rebuild, so the next call compares against the folder as it
    // was when these buttons were made.
    shown_ = TFolderStamp::Take(folder);
    path_ = WithTrailingSeparator(folder);
    // A folder chosen from a button's drop-down arrives here from inside that
    // menu's own action: the old buttons and their menus leave the bar now
    // and are deleted once the action has returned.
    for (Tmyfolderbutton *button : std::as_const(buttons_)) {
        buttonsLayout_->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    buttons_.clear();
    // A root "/" is a component of its own; below it the folders follow.
    QStringList components;
    QString prefix;
    // For example, "/home/u/" gives the components "/", "home" and "u", with captions to match and
    // button paths "/", "/home/" and "/home/u/".
    QString rest = path_;
    // For example, "//srv/share/" keeps "//" as a prefix and gives "srv" and "share"; the first
    // caption is "//srv", with the paths "//srv/" and "//srv/share/".
    if (rest.startsWith(QStringLiteral("//"))) {
        prefix = QStringLiteral("//");
        rest = rest.mid(2);
    } else if (rest.startsWith(u'/')) {
        components << QStringLiteral("/");
        rest = rest.mid(1);
    }
    for (const QString &part : rest.split(u'/', Qt::SkipEmptyParts)) {
        // Parts that are only whitespace get no button.
        if (!part.trimmed().isEmpty())
            components << part;
    }
    QString built = prefix;
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString &component = components.at(i);
        built += component == QStringLiteral("/") ? component : component + u'/';
        const bool deepest = i + 1 == components.size();
        // Every button above the deepest has at least the next component as a subfolder, so it
        // always gets a drop-down; the deepest gets one only if it has subfolders.
        const bool dropDown = !deepest || !ListSubfolders(built).isEmpty();
        QString caption = i == 0 ? prefix + component : component;
        auto *button = new Tmyfolderbutton(caption.replace(u'&', QStringLiteral("&&")), built, dropDown, this);
        // Buttons made while the list is shown stay hidden until ShowList(false).
        button->setVisible(!pathList_->isVisible());
        connect(button, &Tmyfolderbutton::Clicked, this, &Tmyfolderselection::ButtonClicked);
        // A pick from a drop-down both rebuilds the bar and reports the folder, unlike an outside
        // SetPath call.
        connect(button, &Tmyfolderbutton::SubfolderChosen, this, [this](const QString &chosen) {
            SetPath(chosen);
            emit OnpathSet(chosen);
        });
        buttonsLayout_->addWidget(button);
        buttons_ << button;
    }
}

// For example, with the buttons "/", "home" and "u", a click on "home" (index 1) deletes "u", sets
// path_ to "/home/" and reports it.
void Tmyfolderselection::ButtonClicked(Tmyfolderbutton *button)
{
    const qsizetype index = buttons_.indexOf(button);
    if (index < 0)
        return;
    while (buttons_.size() > index + 1)
        buttons_.takeLast()->deleteLater();
    path_ = button->path();
    emit OnpathSet(path_);
}

void Tmyfolderselection::ShowList(bool show)
{
    for (Tmyfolderbutton *button : std::as_const(buttons_))
        button->setVisible(!show);
    pathList_->setVisible(show);
}

void Tmyfolderselection::ToggleList()
{
    if (pathList_->isVisible()) {
        ShowList(false);
        return;
    }
    // The width only grows: the largest of the minimum, the last width and every button's right
    // edge, so the list covers at least the span the buttons had.
    int width = std::max(MinimumListWidth, comboWidth_);
    for (Tmyfolderbutton *button : std::as_const(buttons_))
        width = std::max(width, button->geometry().right());
    comboWidth_ = width;
    pathList_->setMinimumWidth(width);
    int index = pathList_->findText(path_, Qt::MatchExactly);
    if (index < 0) {
        // A shown folder missing from the list is inserted at the top.
        pathList_->insertItem(0, path_);
        index = 0;
    }
    pathList_->setCurrentIndex(index);
    ShowList(true);
}

void Tmyfolderselection::ListChosen(bool closeUp)
{
    // A typed name counts from the folder shown, as Octave's cd counts it,
    // not from the program's own working folder.
    const QString typed = pathList_->currentText();
    // A relative name is resolved against path_, so with path_ "/home/u/" the text "../data"
    // becomes "/home/data"; empty or absolute text is used as typed.
    const QString text = typed.isEmpty() || path_.isEmpty() || QDir::isAbsolutePath(typed)
                             ? typed
                             : QDir::cleanPath(QDir(path_).filePath(typed));
    const bool isFolder = !text.isEmpty() && QFileInfo(text).isDir();
    // Return on text that names no folder puts the shown folder back into the field and keeps the
    // list open.
    if (!closeUp && !isFolder) {
        pathList_->setEditText(path_);
        return;
    }
    ShowList(false);
    if (isFolder) {
        if (!SameFolderText(text, path_)) {
            SetPath(text);
            emit OnpathSet(text);
        }
        return;
    }
    // This is reached only from a drop-down pick that names no folder; the list is already hidden.
    Dialogs().MessageDlg(rsError, rsDirectoryNotFound, TMsgDlgType::Error, mbOK);
}

void Tmyfolderselection::DropMissingItems()
{
    // The loop runs backwards, so a removal never shifts an index still to be checked.
    for (int i = pathList_->count() - 1; i >= 0; --i) {
        if (!QFileInfo(pathList_->itemText(i)).isDir())
            pathList_->removeItem(i);
    }
}

void Tmyfolderselection::mousePressEvent(QMouseEvent *event)
{
    // Only presses on the bar itself, outside its buttons and list, reach here.
    ToggleList();
    QWidget::mousePressEvent(event);
}

bool Tmyfolderselection::eventFilter(QObject *watched, QEvent *event)
{
    // The list takes the keys itself and hands them to its edit field
    // directly, past that field's filters.
    if ((watched == pathList_ || watched == pathList_->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ListChosen(false);
            return true;
        }
    } else if (watched == pathList_ && event->type() == QEvent::MouseButtonPress) {
        // The filter runs before the combo handles the press, so stale folders leave before its
        // pop-up opens.
        DropMissingItems();
    }
    return QWidget::eventFilter(watched, event);
}
