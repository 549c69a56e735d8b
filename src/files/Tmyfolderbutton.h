// One component of the folder path bar: a button standing for a folder,
// whose drop-down lists that folder's subfolders when it opens.
#pragma once

#include <QToolButton>

class QMenu;

class Tmyfolderbutton : public QToolButton {
    Q_OBJECT
public:
    // caption: the component's name; path: the folder with a trailing separator.
    Tmyfolderbutton(const QString &caption, const QString &path, bool dropDown, QWidget *parent);

    const QString &path() const { return path_; }
    // Fills the drop-down with the folder's subfolders (or the hint "No
    // paths found." when it has none).
    void FillMenu();

signals:
    void Clicked(Tmyfolderbutton *button);
    // A subfolder chosen from the drop-down.
    void SubfolderChosen(const QString &path);

private:
    QString path_;
    QMenu *menu_ = nullptr;
};
