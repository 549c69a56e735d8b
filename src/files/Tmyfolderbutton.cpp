// A folder path bar button.
#include "files/Tmyfolderbutton.h"

#include "core/FileUtilities.h"
#include "files/FileBrowserStrings.h"
#include "files/FolderTree.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>

Tmyfolderbutton::Tmyfolderbutton(const QString &caption, const QString &path, bool dropDown, QWidget *parent)
    : QToolButton(parent), path_(path)
{
    setText(caption);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button sends itself, so the bar can find its place with buttons_.indexOf and drop the
    // buttons to its right.
    connect(this, &QToolButton::clicked, this, [this] { emit Clicked(this); });
    if (!dropDown)
        return;
    menu_ = new QMenu(this);
    setMenu(menu_);
    setPopupMode(QToolButton::MenuButtonPopup);
    // The menu is filled each time it opens, not here, so it lists the subfolders that exist at
    // that moment.
    connect(menu_, &QMenu::aboutToShow, this, &Tmyfolderbutton::FillMenu);
}

void Tmyfolderbutton::FillMenu()
{
    // If the folder is gone, the entries from the last opening stay and are not cleared.
    if (!menu_ || !QFileInfo(path_).isDir())
        return;
    menu_->clear();
    const QStringList names = ListSubfolders(path_);
    const QIcon folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    for (const QString &name : names) {
        // Doubling '&' shows a name such as "A&B" as written, not as a keyboard mnemonic.
        QAction *item = menu_->addAction(folder, QString(name).replace(u'&', QStringLiteral("&&")));
        connect(item, &QAction::triggered, this, [this, name] {
            const QString chosen = WithTrailingSeparator(path_ + name);
            // A name that leaves the path unchanged, such as an empty one, emits nothing.
            if (chosen != WithTrailingSeparator(path_))
                emit SubfolderChosen(chosen);
        });
    }
    setToolTip(names.isEmpty() ? rsNoPathsFound : QString());
}
