// The folder path bar of the main window's top bar: one button per component
// of the shown folder, root on the left, each with a drop-down of its
// subfolders; a click beside the buttons swaps them for an editable list of
// recent folders. Choosing a folder by any of these fires OnpathSet; the
// bar itself never changes Octave's folder.
#pragma once

#include "files/FolderStamp.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class Tmyfolderbutton;

class Tmyfolderselection : public QWidget {
    Q_OBJECT
public:
    explicit Tmyfolderselection(QWidget *parent = nullptr);

    // Shows the folder; nothing happens unless it exists. Never fires OnpathSet.
    void SetPath(const QString &folder);
    const QString &Path() const { return path_; }

    // The recent folders of the list.
    QStringList Items() const;
    void AddItems(const QStringList &folders);

    // The buttons, root first.
    QList<Tmyfolderbutton *> Buttons() const;
    QComboBox *PathList() const { return pathList_; }
    // The click beside the buttons: toggles between buttons and list.
    void ToggleList();
    // The list's choice: its text when it names an existing other folder.
    void ListChosen(bool closeUp);

signals:
    void OnpathSet(const QString &path);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ButtonClicked(Tmyfolderbutton *button);
    void ShowList(bool show);
    void DropMissingItems();

    QString path_;
    QHBoxLayout *buttonsLayout_;
    QList<Tmyfolderbutton *> buttons_;  // root first
    // Taken when the buttons were made.
    TFolderStamp shown_;
    QComboBox *pathList_;
    int comboWidth_ = 0;
};
